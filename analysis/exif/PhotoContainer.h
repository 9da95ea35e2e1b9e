#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The kinds of file the EXIF parse reads, told apart by their first bytes
// (never by their name).
enum class PhotoContainer : std::uint8_t {
    None,  // not a photo this program reads
    Jpeg,  // JPEG: the EXIF in its APP1 "Exif" segment
    Tiff,  // TIFF-based raw: NEF, NRW, PEF, CR2, DNG, ARW, SR2, ORF ("IIRO"/"MMOR"), RW2 ("IIU")
    Cr3,   // ISO base media with Canon's "crx " brand: the EXIF in its CMT boxes
    Raf,   // Fujifilm raw: its header points to an embedded JPEG
    Heif,  // ISO base media with a HEIF brand (HEIC, HEIF, HIF): the EXIF in its Exif item
};

// Bytes the start of a file needs to be told apart.
inline constexpr std::size_t kPhotoContainerProbeSize = 16;

// The container of the file starting with `start` (None when fewer bytes
// than kPhotoContainerProbeSize are given and those do not already tell).
PhotoContainer DetectPhotoContainer(std::span<const std::uint8_t> start);

// True when the 4 bytes at `header` open a TIFF structure: a byte order and
// its magic number (42, or the ORF and RW2 variants).
bool IsTiffHeader(const std::uint8_t* header);

// True when the TIFF header at `header` is big-endian ("MM").
inline bool IsBigEndianHeader(const std::uint8_t* header) {
    return header[0] == 'M';
}
