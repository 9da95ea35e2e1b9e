#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "JsonLine.h"
#include "RatedShutterLife.h"

// The three machine-readable fields of a count against its body's rated
// shutter life, shared by the per-photo and per-body outputs:
// "ratedShutterCycles", "ratedShutterSource" (the maker's page) and
// "wearPercent" (one decimal). Without a rating all three are absent; without
// a count, the last.
inline constexpr const char* kWearCsvHeader = "ratedShutterCycles,ratedShutterSource,wearPercent";

// ,"ratedShutterCycles":150000,"ratedShutterSource":"https://...","wearPercent":16.5
void AppendJsonWear(JsonLine& line, const RatedShutterLife* rated,
                    const std::optional<std::uint32_t>& count);

// The same as CSV fields, empty when absent.
std::array<std::string, 3> WearCsvFields(const RatedShutterLife* rated,
                                         const std::optional<std::uint32_t>& count);
