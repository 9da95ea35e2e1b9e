#pragma once

#include <cstddef>
#include <cstdint>

#include "ExifFields.h"
#include "TiffView.h"

struct CameraMaker;

// A Sigma maker note: "SIGMA\0\0\0" or "FOVEON\0\0" and two bytes, then an
// IFD whose offsets count from the file's header. Its files hold no shutter
// count: gives the body serial, 0x0002. False when the signature is not there.
bool ReadSigmaMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                        ExifFields& fields, std::size_t& needed);
