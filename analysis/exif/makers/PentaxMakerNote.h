#pragma once

#include <cstddef>
#include <cstdint>

#include "ExifFields.h"
#include "TiffView.h"

struct CameraMaker;

// A Pentax maker note with a signature: "AOC\0" and a byte order, its IFD 6
// bytes in with offsets counting from the file's header; or "PENTAX \0" and
// a byte order, its IFD 10 bytes in with offsets counting from the note's
// start. False when neither signature is there.
bool ReadPentaxMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                         ExifFields& fields, std::size_t& needed);

// A Pentax (or Asahi) maker note without signature: a bare IFD, offsets
// counting from the file's header.
void ReadBarePentaxMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                             ExifFields& fields, std::size_t& needed);

// The shutter count out of its stored form: the camera XORs it with the
// photo's date (year high, year low, month, day) and with the complement of
// its time (hour, minute, second, 0), each as a big-endian 32-bit value.
std::uint32_t DecipherPentaxShutterCount(std::uint32_t stored, std::uint32_t date,
                                         std::uint32_t time);
