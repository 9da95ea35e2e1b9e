#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Starts of JPEG files shaped like those of each camera: what every reader
// looks for, at the places it looks (built with PhotoBytes).
namespace CraftedPhotos {

// "NIKON D70" in the header, `serial` after "NO=", `count` 876 bytes before it.
std::string D70(std::string_view serial, std::uint32_t count);
// A "Nikon" maker note with `count` 484 bytes after it; its header names the
// D50, so the D70 reader refuses it.
std::string D50(std::uint32_t count);
// A big-endian directory entry with tag 0x00A7 and `count` as its value.
std::string D2(std::uint32_t count);

// A JPEG as a Nikon writes it, with its EXIF Model, and when given its serial
// (maker note 0x001D), date taken ("YYYY:MM:DD HH:MM:SS") and count (0x00A7).
std::string NikonExif(std::string_view model, std::string_view serial, std::string_view date,
                      std::optional<std::uint32_t> count);

// Files whose metadata lies past their first MiB, as a Nikon Z 9 would write
// them (Model "NIKON Z 9", serial `serial`, date `date`, maker note 0x00A7
// `count`). A DNG-like raw whose directories follow `imageBytes` of image
// data (IFD0 at 8 + imageBytes), in the byte order asked for.
std::string FarTiff(bool bigEndian, std::size_t imageBytes, std::string_view serial,
                    std::string_view date, std::uint32_t count);
// A HEIF file of `imageBytes` of image data followed by its Exif item, with
// its "meta" box after the image data (`metaLast`, as libheif writes it) or
// before it (the item alone then lies far, as phones write it).
std::string FarHeif(bool bigEndian, std::size_t imageBytes, bool metaLast, std::string_view serial,
                    std::string_view date, std::uint32_t count);

// A raw like FarTiff() whose IFD0 also names a Software text of 5 MiB at
// 2 MiB: more than a reading ever reads far into a file.
std::string ScatteredTiff(bool bigEndian);

}  // namespace CraftedPhotos
