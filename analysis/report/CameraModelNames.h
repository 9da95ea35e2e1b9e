#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CameraModels.h"

// The names of the camera models of CameraModels(), as the texts list them:
// help texts, error texts and documents take their lists of models from here,
// so that a new model appears in all of them.
namespace CameraModelNames {

// "D70, D50, D2H, D2X, D200": every model's short name, in table order.
std::vector<std::string> ShortNames();

// The names a command line takes for `model`: "D2H", "D2H (ou D2HS, D2H(s))".
std::string WithOtherNames(const CameraModel& model, std::string_view orWord);

// `names` joined by ", ", the last two by `lastSeparator` (" ou ", " and ").
std::string Joined(const std::vector<std::string>& names, std::string_view lastSeparator = ", ");

// The French word for the count of models: "cinq".
std::string_view FrenchCount();

}  // namespace CameraModelNames
