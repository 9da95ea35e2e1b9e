#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "ExifFields.h"
#include "TiffView.h"

// The makers whose photos this program knows, what each stores and where,
// and the bodies that keep their count elsewhere or at a place of their own.
// A maker is one row of the makers' table (CameraMakers.cpp) and one file
// for its note; a body, one row of the bodies' table (CameraBodies.cpp).
// The parse, the report tool, the window's line and the help all name
// makers and bodies through here.

// Where a camera's photos keep the shutter count.
enum class CountPlace : std::uint8_t {
    MakerNoteTag,          // a tag of the maker note (Nikon 0x00A7, Pentax 0x005D enciphered)
    CanonFileInfo,         // Canon FileInfo 0x0093: a 32-bit count from its second value on
    CanonFileInfoSwapped,  // the same with its two 16-bit halves swapped
    CanonCameraInfo,       // Canon CameraInfo 0x000D: a 32-bit count at the body's own offset
    SonyCipherBlock,       // Sony 0x9050, enciphered: a 24-bit count at the body's own offset
    NotPublished,          // in the photos, but at a place no published layout establishes
    InCamera,              // nowhere in the photos: only the camera knows it
};

struct CameraMaker;
struct CameraModel;

// Reads a maker note bearing the maker's own signature at `offset` in `view`
// (the structure holding the Exif IFD), whatever the photo's Make; false
// when the signature is not there.
using SignedNoteReader = bool (*)(const TiffView& view, std::uint64_t offset,
                                  const CameraMaker& maker, ExifFields& fields,
                                  std::size_t& needed);

// Reads the maker note at `offset` of a photo whose Make names `maker` (no
// maker's signature was found on it).
using NoteReader = void (*)(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                            ExifFields& fields, std::size_t& needed);

struct CameraMaker {
    std::string_view name;                         // "Nikon", as texts name it
    std::array<std::string_view, 3> makePrefixes;  // EXIF Make starts so (any case)
    CountPlace place;                              // for a body without a row of its own
    SignedNoteReader readSignedNote;               // nullptr: its notes carry no signature
    NoteReader readNote;                           // nullptr: nothing is read from its note
    // What the EXIF reading takes from its photos, as the report's --help
    // says it after "La lecture EXIF donne le nombre"; empty when none.
    std::string_view countsText;
};

// Sony's enciphered block 0x9050: where a body's layout keeps its main
// count, the counts beside it and its internal serial; 0 where it keeps none.
// The flash status byte comes right before the main count's place.
struct SonyBlockPlaces {
    std::uint16_t count = 0;        // 24 bits, little-endian
    std::uint16_t secondCount = 0;  // 24 bits, little-endian; not kept when the flash fired
    std::uint16_t thirdCount = 0;   // 32 bits, little-endian; 0 stored means none
    std::uint16_t serial = 0;       // `serialBytes` bytes, written as lowercase hex
    std::uint8_t serialBytes = 0;
    // Firmware (IFD0 Software starting so) that moved the second count, and
    // where to.
    std::array<std::string_view, 2> movingFirmware{};
    std::uint16_t movedSecondCount = 0;
    // The layout holds only when the block begins with this many zero bytes
    // (0: always); otherwise nothing is read from the block.
    std::uint8_t zeroPrefix = 0;
    // The main count is the mechanical shutter's alone (not raised by shots
    // of the electronic shutter): also given as the mechanical count.
    bool mechanicalCount = false;
};

// One body's row, written with the names of the fields it needs: a Nikon's
// fixed-position rule, a Canon's CameraInfo place, a Sony's block layout.
struct CameraBody {
    std::string_view maker{};      // its maker's name, as in the makers' table
    std::string_view exifModel{};  // EXIF Model, exactly as stored (a prefix when `modelPrefix`)
    bool modelPrefix = false;
    CountPlace place = CountPlace::InCamera;
    std::uint16_t offset = 0;    // CanonCameraInfo: byte offset of the count
    std::uint8_t addend = 0;     // CanonCameraInfo: added to the stored value
    std::int32_t ruleModel = 0;  // the fixed-position reader's model code, 0 for none
    SonyBlockPlaces sony{};      // Sony bodies only
};

std::span<const CameraMaker> CameraMakers();
std::span<const CameraBody> CameraBodies();

// The maker whose EXIF Make is `make`, or nullptr.
const CameraMaker* CameraMakerOf(std::string_view make);

// The body row of `maker` matching the EXIF Model `model`, or nullptr.
const CameraBody* CameraBodyOf(const CameraMaker& maker, std::string_view model);

// The body row, any maker, whose EXIF Model is exactly `model`, or nullptr.
const CameraBody* CameraBodyByExifModel(std::string_view model);

// The fixed-position model whose camera writes `exifModel` (exact text, as
// stored), or nullptr: its body row's `ruleModel`.
const CameraModel* CameraModelByExifModel(std::string_view exifModel);

// Where a photo with this EXIF Make and Model keeps its count; InCamera for
// a known body or maker that writes none; nothing for a maker not read here.
std::optional<CountPlace> CountPlaceOf(std::string_view make, std::string_view model);
