#pragma once

#include <cstddef>
#include <cstdint>

#include "ExifFields.h"
#include "TiffView.h"

struct CameraMaker;

// An Olympus or OM System maker note, in one of its three forms: "OLYMP\0"
// and two bytes, then an IFD whose offsets count from the file's header;
// "OLYMPUS\0" and its byte order, then an IFD 12 bytes in whose offsets count
// from the note's start; "OM SYSTEM\0\0\0" and its byte order, the same 16
// bytes in. Its files hold no shutter count: gives the body serial, 0x0101 of
// the Equipment directory (0x2010, a sub-IFD pointed to or stored in place).
// False when none of the signatures is there.
bool ReadOlympusMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                          ExifFields& fields, std::size_t& needed);
