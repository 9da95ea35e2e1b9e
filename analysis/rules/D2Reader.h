#pragma once

#include <string_view>

#include "SharedState.h"
#include "ShotReport.h"

// Reading of a D2H(s), D2X or D200 photo, or of a body that reads by their
// rule: counter bytes 7..10 after the first byte 0xA7 in positions 0..2000;
// labelled `label`, the model's own (its row in the table of camera models).
ShotReading ReadD2Report(const PhotoBuffer& buffer, std::string_view label);
