#pragma once

#include <cstddef>
#include <cstdint>

#include "ExifFields.h"
#include "TiffView.h"

struct CameraMaker;

// A Panasonic maker note: "Panasonic\0\0\0", then an IFD whose offsets count
// from the file's header, in the file's byte order or, where its entries
// plainly read in the other one, in that. Its files hold no shutter count:
// gives the internal serial, 0x0025 (a number unique to the body, with its
// date of manufacture, but not the one printed on it). False when the
// signature is not there.
bool ReadPanasonicMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                            ExifFields& fields, std::size_t& needed);
