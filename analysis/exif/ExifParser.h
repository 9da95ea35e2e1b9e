#pragma once

#include <cstdint>
#include <span>

#include "ExifFields.h"
#include "FileBytes.h"

// Reads the EXIF structure from the start of a photo file, by its content
// (PhotoContainer): a JPEG's APP1 "Exif" segment, a TIFF-based raw file from
// its own header, a CR3's CMT boxes, or the JPEG a RAF embeds. From IFD0 it
// takes Make, Model and Software, from the Exif IFD DateTimeOriginal and the
// maker note, and from the maker note of a Nikon, Pentax or Canon camera the
// serial and the shutter count (MakerNoteReader). A pure function of the
// bytes: it never reads outside them, follows no chain of directories and
// walks each box once (so never loops), and throws nothing. When a structure it looks for lies past
// the bytes given, `bytesNeeded` says how much of the file it needs (within
// its first kExifReadCap bytes, of which alone `file` counts).
ExifParse ParseExif(std::span<const std::uint8_t> file);

// The same with pieces of the file read at their own offsets: where a raw
// TIFF or HEIF structure points past the first kExifReadCap bytes, the parse
// reads those pieces, and `rangeNeeded` names the first range it lacks
// (JPEG, CR3 and RAF files keep their EXIF at the start and never ask).
ExifParse ParseExif(std::span<const std::uint8_t> start, std::span<const FarPiece> far);
