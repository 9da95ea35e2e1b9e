#pragma once

#include <cstdint>
#include <optional>

#include "RatedShutterLife.h"
#include "RecordFields.h"

// The three machine-readable fields of a count against its body's rated
// shutter life, shared by the per-photo and the per-body records:
// "ratedShutterCycles" (150000), "ratedShutterSource" (the maker's page) and
// "wearPercent" (16.5, of the mechanical shutter's own count where the
// camera gives one: WornCountOf). Each is null without a rating; the last
// also without a count.
FieldValue RatedCyclesValue(const RatedShutterLife* rated);
FieldValue RatedSourceValue(const RatedShutterLife* rated);
FieldValue WearPercentValue(const RatedShutterLife* rated, const std::optional<WornCount>& worn);
