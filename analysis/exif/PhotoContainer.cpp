/*
 * Tells file kinds apart by signatures at fixed places in their first bytes. Each test checks the
 * length it needs before reading, so a short start can still match a short signature. The first
 * match wins, and a start that matches nothing gives None.
 */
#include "PhotoContainer.h"

#include <cstring>

// The caller must have 4 bytes at hand. The magic is read in the order the first two letters
// declare: 49 49 2A 00 gives 42.
bool IsTiffHeader(const std::uint8_t* header) {
    if (header[0] == 'M' && header[1] == 'M') {
        const std::uint16_t magic = std::uint16_t(header[2] << 8 | header[3]);
        return magic == 42 || magic == 0x4F52;  // "MMOR": big-endian ORF
    }
    if (header[0] == 'I' && header[1] == 'I') {
        const std::uint16_t magic = std::uint16_t(header[3] << 8 | header[2]);
        // 42; "IIRO" and "IIRS": ORF; "IIU\0": RW2
        return magic == 42 || magic == 0x4F52 || magic == 0x5352 || magic == 0x0055;
    }
    return false;
}

namespace {

// The major brands of HEIF files: HEVC images and sequences, and the image
// file format's own brands.
constexpr const char* kHeifBrands[] = {"heic", "heix", "heim", "heis", "hevc",
                                       "hevx", "mif1", "msf1", "avif"};

// Compares exactly 4 bytes, as a brand has no closing NUL.
bool IsHeifBrand(const std::uint8_t* brand) {
    for (const char* heif : kHeifBrands) {
        if (std::memcmp(brand, heif, 4) == 0) return true;
    }
    return false;
}

}  // namespace

PhotoContainer DetectPhotoContainer(std::span<const std::uint8_t> start) {
    if (start.size() >= 2 && start[0] == 0xFF && start[1] == 0xD8) return PhotoContainer::Jpeg;
    if (start.size() >= 4 && IsTiffHeader(start.data())) return PhotoContainer::Tiff;
    // An ISO file opens with a 4-byte box size, so its type lies at byte 4 and its major brand at
    // byte 8.
    if (start.size() >= 12 && std::memcmp(start.data() + 4, "ftypcrx ", 8) == 0) {
        return PhotoContainer::Cr3;
    }
    if (start.size() >= 12 && std::memcmp(start.data() + 4, "ftyp", 4) == 0 &&
        IsHeifBrand(start.data() + 8)) {
        return PhotoContainer::Heif;
    }
    if (start.size() >= 16 && std::memcmp(start.data(), "FUJIFILMCCD-RAW ", 16) == 0) {
        return PhotoContainer::Raf;
    }
    return PhotoContainer::None;
}
