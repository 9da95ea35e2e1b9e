#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// What the EXIF structure of a photo says about the camera and the shot.
// Strings are as stored up to their first NUL, without trailing blanks; each
// field is empty when the photo does not hold it (or its maker keeps it in the
// camera: see CountPlaceOf in CameraBodies.h to tell the two apart).
struct ExifFields {
    std::optional<std::string> make;              // IFD0 0x010F
    std::optional<std::string> model;             // IFD0 0x0110
    std::optional<std::string> software;          // IFD0 0x0131
    std::optional<std::string> dateTimeOriginal;  // Exif IFD 0x9003
    std::optional<std::string> serialNumber;      // Exif 0xA431, else the maker note's
    // A number the maker keeps inside the body, which is not the one printed
    // on it (Canon 0x0096, Fujifilm 0x0010, Sony's block, Panasonic 0x0025...).
    std::optional<std::string> internalSerialNumber;
    std::optional<std::uint32_t> shutterCount;            // Nikon 0x00A7, Pentax 0x005D, Canon
    std::optional<std::uint32_t> mechanicalShutterCount;  // Nikon maker note 0x0037
    // Sony's second and third counters of its block 0x9050, kept beside the
    // main one (shutterCount) by the bodies whose layout places them; which of
    // the three counts the shutter alone is not published.
    std::optional<std::uint32_t> shutterCount2;
    std::optional<std::uint32_t> shutterCount3;
    // Fujifilm 0x1438: the images taken, which some firmware updates reset;
    // not a shutter count.
    std::optional<std::uint32_t> imageCount;

    bool operator==(const ExifFields&) const = default;
};

// Largest start of a file the parse may ask for.
inline constexpr std::size_t kExifReadCap = std::size_t(1) << 20;

// Bytes at an offset of a file.
struct ByteRange {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;

    bool operator==(const ByteRange&) const = default;
};

struct ExifParse {
    ExifFields fields;
    // Zero when the bytes given held every structure the parse looked for (or
    // the photo ends there); otherwise how many bytes from the start of the
    // file it needs to read them, at most kExifReadCap.
    std::size_t bytesNeeded = 0;
    // A structure that lies past the first kExifReadCap bytes (a raw file's
    // directory far into the file, a HEIF file's metadata after its image):
    // the bytes it needs, wherever they lie, to be read at their offset and
    // handed to the parse beside the start (FileBytes). The first one missing.
    std::optional<ByteRange> rangeNeeded;

    bool operator==(const ExifParse&) const = default;
};
