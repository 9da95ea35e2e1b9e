#pragma once

#include <cstdint>
#include <span>

#include "ExifFields.h"

// Reads the EXIF structure from the start of a photo file: a JPEG's APP1
// "Exif" segment, or a TIFF-based raw file (NEF, NRW) from its own header.
// From IFD0 it takes Make, Model and Software, from the Exif IFD
// DateTimeOriginal and the maker note, and from a Nikon maker note (any of its
// three layouts) SerialNumber and ShutterCount. A pure function of the bytes:
// it never reads outside them, follows no chain of directories (so never
// loops), and throws nothing. When a structure it looks for lies past the
// bytes given, `bytesNeeded` says how much of the file it needs.
ExifParse ParseExif(std::span<const std::uint8_t> file);
