#pragma once

#include <cstdint>

#include "SharedState.h"
#include "ShotReport.h"

// Reading of a Nikon D70 photo: model check on "D70" in positions 0..1000,
// serial after "NO=", counter bytes 876..873 before it. Pure; reads nothing
// outside the buffer.
ShotReading ReadD70Report(const PhotoBuffer& buffer);

// The same for the model of `modelCode` (the D70 or a body that reads by
// its rule), labelled by that model's row of the table of camera models.
ShotReading ReadD70Shot(const PhotoBuffer& buffer, std::int32_t modelCode);
