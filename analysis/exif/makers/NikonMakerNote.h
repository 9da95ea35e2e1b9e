#pragma once

#include <cstddef>
#include <cstdint>

#include "ExifFields.h"
#include "TiffView.h"

struct CameraMaker;

// A Nikon maker note with its "Nikon\0" signature: 2.x with a TIFF header of
// its own 10 bytes in (offsets counting from it), or 1.x with its IFD 8 bytes
// in (offsets counting from the file's header). False when the signature is
// not there (or not at hand).
bool ReadNikonMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                        ExifFields& fields, std::size_t& needed);

// A Nikon maker note without signature: a bare IFD, offsets counting from the
// file's header.
void ReadBareNikonMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                            ExifFields& fields, std::size_t& needed);
