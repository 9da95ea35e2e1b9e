#pragma once

#include <cstdint>

#include "SharedState.h"
#include "ShotReport.h"

// Reading of a D2H(s), D2X or D200 photo (model code 3, 4 or 5): counter bytes
// 7..10 after the first byte 0xA7 in positions 0..2000.
ShotReading ReadD2Report(const PhotoBuffer& buffer, std::int32_t modelCode);
