#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "FileBytes.h"

// Where a HEIF file (ISO base media, as HEIC, HEIF and HIF files) keeps its
// EXIF: the item of type "Exif" that the "meta" box lists in "iinf" and
// places in "iloc" (in the file, or in the meta box's "idat"). The item
// starts with a 32-bit offset from its fifth byte to the TIFF header.
struct HeifExif {
    std::uint64_t tiffStart;  // file offset of the TIFF header
    std::uint64_t end;        // the item's end
};

// The Exif item of `file`, when its boxes are at hand and consistent; a box
// or item not at hand is noted as needed, wherever it lies: the meta box may
// follow the image data, and the item lie anywhere in the file.
std::optional<HeifExif> FindHeifExif(const FileBytes& file, std::size_t& needed);
