#pragma once

#include "SharedState.h"
#include "ShotReport.h"

// Reading of a Nikon D50 photo: counter bytes 484..487 after the first "Nikon".
ShotReading ReadD50Report(const PhotoBuffer& buffer);

// The same, as the table of camera models calls a reader.
ShotReading ReadD50Shot(const PhotoBuffer& buffer, std::int32_t modelCode);
