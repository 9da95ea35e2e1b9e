#pragma once

#include "SharedState.h"
#include "ShotReport.h"

// Reading of a Nikon D70 photo: model check on "D70" in positions 0..1000,
// serial after "NO=", counter bytes 876..873 before it. Pure; reads nothing
// outside the buffer.
ShotReading ReadD70Report(const PhotoBuffer& buffer);

// The same, as the table of camera models calls a reader.
ShotReading ReadD70Shot(const PhotoBuffer& buffer, std::int32_t modelCode);
