#pragma once

#include <cstddef>
#include <cstdint>

#include "ExifFields.h"
#include "TiffView.h"

struct CameraMaker;

// A Sony maker note with its signature ("SONY DSC \0\0\0", "SONY CAM \0\0\0"
// or "SONY MOBILE\0"): its IFD 12 bytes in, offsets counting from the file's
// header. False when no such signature is there.
bool ReadSonyMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                       ExifFields& fields, std::size_t& needed);

// A Sony maker note without signature: a bare IFD. Only the bodies whose row
// in the table of bodies names the places of their block 0x9050 give
// anything: the main count (a 24-bit little-endian number at the body's
// offset), the second and third counts and the internal serial where their
// layout keeps them.
void ReadBareSonyMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                           ExifFields& fields, std::size_t& needed);

// A byte of an enciphered block as the camera wrote it before enciphering:
// the camera stores each byte from 2 to 247 as its cube modulo 249, and
// leaves the others as they are.
std::uint8_t DecipherSonyByte(std::uint8_t stored);
