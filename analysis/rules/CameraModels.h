#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "SharedState.h"
#include "ShotReport.h"

// The fixed-position reader of a model: the reading of the first bytes of a
// photo, for the model code given.
using ShotReaderFunction = ShotReading (*)(const PhotoBuffer& buffer, std::int32_t modelCode);

// The five camera models with a fixed-position reader: their code, the names
// they go by, the label the readers print and the reader itself. Every other
// part names a model through here; which EXIF Model values each camera
// writes is in the table of bodies (CameraBodies.h), whose rows point here.
struct CameraModel {
    std::int32_t code;                           // CameraModelCode
    std::string_view shortName;                  // "D70", as the report tool writes it
    std::string_view readerLabel;                // "Nikon D70 : ", as the window draws it
    std::array<std::string_view, 2> otherNames;  // further names on a command line
    ShotReaderFunction reader;
};

std::span<const CameraModel> CameraModels();

// The model of `code`, or nullptr for a code without reader.
const CameraModel* CameraModelByCode(std::int32_t code);

// The model named `name` (short name or other name, any case), or nullptr.
const CameraModel* CameraModelByName(std::string_view name);
