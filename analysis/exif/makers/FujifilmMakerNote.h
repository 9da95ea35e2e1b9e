#pragma once

#include <cstddef>
#include <cstdint>

#include "ExifFields.h"
#include "TiffView.h"

struct CameraMaker;

// A Fujifilm maker note: "FUJIFILM", then the 32-bit little-endian offset of
// its IFD, which is little-endian whatever the file's byte order and whose
// offsets count from the note's start. Gives the serial (0x0010) and the
// image counter (0x1438, its low 15 bits): a count of images that some
// firmware updates reset, never a shutter count. False when the signature
// is not there.
bool ReadFujifilmMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                           ExifFields& fields, std::size_t& needed);
