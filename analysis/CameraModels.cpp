/*
 * Holds a constant table of camera models and looks rows up by code, by EXIF model or by
 * command-line name. The lookups return a pointer into that table, valid for the whole run, or
 * nullptr when no row matches. EXIF text must match exactly, whereas names match in any case.
 */
#include "CameraModels.h"

#include <algorithm>
#include <cctype>

#include "SharedState.h"

namespace {

constexpr CameraModel kModels[] = {
    {kCameraD70, "D70", "Nikon D70 : ", {"NIKON D70", "NIKON D70s"}, {}},
    {kCameraD50, "D50", "Nikon D50 : ", {"NIKON D50", {}}, {}},
    {kCameraD2H, "D2H", "Nikon D2H : ", {"NIKON D2H", "NIKON D2Hs"}, {"D2HS", "D2H(S)"}},
    {kCameraD2X, "D2X", "Nikon D2X : ", {"NIKON D2X", "NIKON D2Xs"}, {}},
    {kCameraD200, "D200", "Nikon D200 : ", {"NIKON D200", {}}, {}},
};

bool SameLetters(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal takes its length from `a` alone and would read
    // past a shorter `b`.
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

const CameraModel* CameraModelByExifModel(std::string_view exifModel) {
    for (const CameraModel& model : kModels) {
        for (const std::string_view name : model.exifModels) {
            // Unused name slots are empty, so an empty EXIF model must not match them.
            if (!name.empty() && name == exifModel) return &model;
        }
    }
    return nullptr;
}

const CameraModel* CameraModelByName(std::string_view name) {
    for (const CameraModel& model : kModels) {
        if (SameLetters(name, model.shortName)) return &model;
        for (const std::string_view other : model.otherNames) {
            if (!other.empty() && SameLetters(name, other)) return &model;
        }
    }
    return nullptr;
}
