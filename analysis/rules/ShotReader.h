#pragma once

#include <cstdint>
#include <optional>

#include "SharedState.h"
#include "ShotReport.h"

// Runs the reader of `modelCode` over the buffer; nothing for a code that has
// no reader (0: no model chosen yet).
std::optional<ShotReading> ReadShot(const PhotoBuffer& buffer, std::int32_t modelCode);
