#pragma once

#include <cstddef>
#include <cstdint>

#include "ExifFields.h"
#include "TiffView.h"

struct CameraMaker;

// A Ricoh maker note. "RICOH\0" and a byte order (the GR III and later, in
// Pentax's layout): its IFD 8 bytes in, offsets counting from the note's
// start, the body serial 0x0229. "Ricoh" or "RICOH" then two zero bytes
// (the GR Digital bodies and other compacts): its IFD 8 bytes in, offsets
// from the file's header, in either byte order; 0x0005 holds 16 bytes, the
// serial when they are letters, digits, dashes and blanks, else an internal
// number (given in hexadecimal). Its files hold no shutter count. False when
// neither signature is there.
bool ReadRicohMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                        ExifFields& fields, std::size_t& needed);
