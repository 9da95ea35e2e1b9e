#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The makers whose photos this program reads a shutter count from, and the
// bodies that keep it elsewhere or at a place of their own: what each stores
// and where. The report tool, the window's line and the help all name makers
// and bodies through here.

// Where a camera's photos keep the shutter count.
enum class CountPlace : std::uint8_t {
    MakerNoteTag,          // a tag of the maker note (Nikon 0x00A7, Pentax 0x005D enciphered)
    CanonFileInfo,         // Canon FileInfo 0x0093: a 32-bit count from its second value on
    CanonFileInfoSwapped,  // the same with its two 16-bit halves swapped
    CanonCameraInfo,       // Canon CameraInfo 0x000D: a 32-bit count at the body's own offset
    InCamera,              // nowhere in the photos: only the camera knows it
};

enum class Maker : std::uint8_t { Nikon, Pentax, Canon };

struct CameraMaker {
    Maker maker;
    std::string_view name;                         // "Nikon", as texts name it
    std::array<std::string_view, 2> makePrefixes;  // EXIF Make starts so (any case)
    CountPlace place;                              // for a body without a row of its own
};

struct CameraBody {
    Maker maker;
    std::string_view exifModel;  // EXIF Model, exactly as stored (a prefix when `modelPrefix`)
    bool modelPrefix;
    CountPlace place;
    std::uint16_t offset;    // CameraInfo: byte offset of the count
    std::uint8_t addend;     // CameraInfo: added to the stored value
    std::int32_t ruleModel;  // the fixed-position reader's model code, 0 for none
};

std::span<const CameraMaker> CameraMakers();
std::span<const CameraBody> CameraBodies();

// The maker whose EXIF Make is `make`, or nullptr.
const CameraMaker* CameraMakerOf(std::string_view make);

// The body row of `maker` matching the EXIF Model `model`, or nullptr.
const CameraBody* CameraBodyOf(Maker maker, std::string_view model);

// The body row, any maker, whose EXIF Model is exactly `model`, or nullptr.
const CameraBody* CameraBodyByExifModel(std::string_view model);

// Where a photo with this EXIF Make and Model keeps its count; InCamera for
// a known body or maker that writes none; nothing for a maker not read here.
std::optional<CountPlace> CountPlaceOf(std::string_view make, std::string_view model);
