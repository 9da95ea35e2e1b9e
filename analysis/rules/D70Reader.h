#pragma once

#include <string_view>

#include "SharedState.h"
#include "ShotReport.h"

// Reading of a Nikon D70 photo, or of a body that reads by its rule: model
// check on "D70" in positions 0..1000, serial after "NO=", counter bytes
// 876..873 before it; labelled `label`, the model's own (its row in the
// table of camera models). Pure; reads nothing outside the buffer.
ShotReading ReadD70Shot(const PhotoBuffer& buffer, std::string_view label);
