#pragma once

#include <cstdint>

#include "SharedState.h"
#include "ShotReport.h"

// Reading of a Nikon D50 photo: counter bytes 484..487 after the first "Nikon".
ShotReading ReadD50Report(const PhotoBuffer& buffer);

// The same for the model of `modelCode` (the D50 or a body that reads by
// its rule), labelled by that model's row of the table of camera models.
ShotReading ReadD50Shot(const PhotoBuffer& buffer, std::int32_t modelCode);
