#pragma once

#include <string_view>

#include "SharedState.h"
#include "ShotReport.h"

// Reading of a Nikon D50 photo, or of a body that reads by its rule:
// counter bytes 484..487 after the first "Nikon"; labelled `label`, the
// model's own (its row in the table of camera models).
ShotReading ReadD50Shot(const PhotoBuffer& buffer, std::string_view label);
