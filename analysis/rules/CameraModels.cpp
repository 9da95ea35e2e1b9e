/*
 * Keeps one constant table tying each model's code and names to its reader, and searches it in row
 * order, first match winning. The readers come back here by code to fetch the label they print.
 */
#include "CameraModels.h"

#include <algorithm>
#include <cctype>

#include "D2Reader.h"
#include "D50Reader.h"
#include "D70Reader.h"

namespace {

constexpr CameraModel kModels[] = {
    {kCameraD70, "D70", "Nikon D70 : ", {}, ReadD70Shot},
    {kCameraD50, "D50", "Nikon D50 : ", {}, ReadD50Shot},
    {kCameraD2H, "D2H", "Nikon D2H : ", {"D2HS", "D2H(s)"}, ReadD2Report},
    {kCameraD2X, "D2X", "Nikon D2X : ", {}, ReadD2Report},
    {kCameraD200, "D200", "Nikon D200 : ", {}, ReadD2Report},
#ifdef OBTURON3_MORE_CAMERA_MODELS
// Rows a test adds: a model that reads by another's rule (tests/tools/another-rule/).
#include OBTURON3_MORE_CAMERA_MODELS
#endif
};

bool SameLetters(std::string_view a, std::string_view b) {
    // Sizes go first because std::equal reads as many characters of b as a has; the casts keep
    // toupper off negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::span<const CameraModel> CameraModels() {
    return kModels;
}

const CameraModel* CameraModelByCode(std::int32_t code) {
    for (const CameraModel& model : kModels) {
        if (model.code == code) return &model;
    }
    return nullptr;
}

const CameraModel* CameraModelByName(std::string_view name) {
    for (const CameraModel& model : kModels) {
        if (SameLetters(name, model.shortName)) return &model;
        for (const std::string_view other : model.otherNames) {
            // Unused slots are empty strings; without this test an empty name would match the D70
            // row.
            if (!other.empty() && SameLetters(name, other)) return &model;
        }
    }
    return nullptr;
}
