/*
 * Translates camera model names to codes and back with one table, which both directions search
 * from the top. An unknown name gives nothing and an unknown code an empty text.
 */
#include "CameraModelName.h"

#include <cctype>
#include <string>

#include "SharedState.h"

namespace {

struct NamedModel {
    std::string_view name;  // in capitals
    std::int32_t code;
};

// Names must be in capitals because the input is capitalised before comparing: "d2hs" is looked up
// as "D2HS". "D2H" must stay ahead of its variants.
constexpr NamedModel kModelNames[] = {
    {"D70", kCameraD70},    {"D50", kCameraD50}, {"D2H", kCameraD2H},   {"D2HS", kCameraD2H},
    {"D2H(S)", kCameraD2H}, {"D2X", kCameraD2X}, {"D200", kCameraD200},
};

}  // namespace

std::optional<std::int32_t> ParseCameraModelName(std::string_view name) {
    std::string upper(name);
    for (char& character : upper) {
        character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    }
    for (const NamedModel& model : kModelNames) {
        if (model.name == upper) {
            return model.code;
        }
    }
    return std::nullopt;
}

std::string_view CameraModelName(std::int32_t modelCode) {
    for (const NamedModel& model : kModelNames) {
        if (model.code == modelCode) {
            return model.name;  // the first name of each code is its short name
        }
    }
    return {};
}
