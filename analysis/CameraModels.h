#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// The five camera models with a reader: their code, the names they go by and
// the label the readers print. Every other part names a model through here.
struct CameraModel {
    std::int32_t code;                           // CameraModelCode
    std::string_view shortName;                  // "D70", as the report tool writes it
    std::string_view readerLabel;                // "Nikon D70 : ", as the window draws it
    std::array<std::string_view, 2> exifModels;  // EXIF Model values this camera writes
    std::array<std::string_view, 2> otherNames;  // further names on a command line
};

std::span<const CameraModel> CameraModels();

// The model of `code`, or nullptr for a code without reader.
const CameraModel* CameraModelByCode(std::int32_t code);

// The model whose camera writes `exifModel` (exact text, as stored), or nullptr.
const CameraModel* CameraModelByExifModel(std::string_view exifModel);

// The model named `name` (short name or other name, any case), or nullptr.
const CameraModel* CameraModelByName(std::string_view name);
