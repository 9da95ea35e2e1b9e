#pragma once

#include <cstddef>
#include <cstdint>

#include "ExifFields.h"
#include "TiffView.h"

// Reads the shutter count (and the serial, where the maker keeps one there)
// from the maker note whose bytes lie at `offset` in `view` (the structure
// holding the Exif IFD), choosing the maker's layout from the note's own
// signature or, for a note without one, from the EXIF Make already read.
void ReadMakerNote(const TiffView& view, std::uint64_t offset, ExifFields& fields,
                   std::size_t& needed);
