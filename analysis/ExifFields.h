#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// What the EXIF structure of a photo says about the camera and the shot.
// Strings are as stored, without their trailing NULs and blanks; each field is
// empty when the photo does not hold it.
struct ExifFields {
    std::optional<std::string> make;              // IFD0 0x010F
    std::optional<std::string> model;             // IFD0 0x0110
    std::optional<std::string> software;          // IFD0 0x0131
    std::optional<std::string> dateTimeOriginal;  // Exif IFD 0x9003
    std::optional<std::string> serialNumber;      // Nikon maker note 0x001D
    std::optional<std::uint32_t> shutterCount;    // Nikon maker note 0x00A7

    bool operator==(const ExifFields&) const = default;
};

// Largest start of a file the parse may ask for.
inline constexpr std::size_t kExifReadCap = std::size_t(1) << 20;

struct ExifParse {
    ExifFields fields;
    // Zero when the bytes given held every structure the parse looked for (or
    // the photo ends there); otherwise how many bytes from the start of the
    // file it needs to read them, at most kExifReadCap.
    std::size_t bytesNeeded = 0;

    bool operator==(const ExifParse&) const = default;
};
