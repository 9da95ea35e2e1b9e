/*
 * Locates the three CMT boxes of a CR3 file by descending from "moov" to Canon's uuid box and
 * searching its content for each name. A level that is not found ends the search with the extents
 * still empty, while `needed` carries back how much more of the file to supply.
 */
#include "Cr3Boxes.h"

#include <cstring>

#include "ExifFields.h"
#include "IsoBoxes.h"

namespace {

using isobox::Box;
using isobox::FindBox;
using isobox::HasBytes;

constexpr std::uint8_t kCanonUuid[16] = {0x85, 0xC0, 0xB6, 0x87, 0x82, 0x0F, 0x11, 0xE0,
                                         0x81, 0x11, 0xF4, 0xCE, 0x46, 0x2B, 0x6A, 0x48};

// Canon's uuid box among the children of `moov`.
std::optional<Box> FindCanonUuid(const FileBytes& file, const Box& moov, std::size_t& needed) {
    std::uint64_t at = moov.contentStart;
    while (std::optional<Box> box = FindBox(file, at, moov.end, "uuid", needed)) {
        // The box must have room for the 16 identifier bytes before they are compared.
        if (box->contentStart + 16 <= box->end && HasBytes(file, box->contentStart, 16, needed) &&
            std::memcmp(file.At(box->contentStart), kCanonUuid, 16) == 0) {
            // The returned content starts after the identifier, where the child boxes begin.
            return Box{box->contentStart + 16, box->end, box->type};
        }
        // Resuming at this box's end steps over other uuid boxes.
        at = box->end;
    }
    return std::nullopt;
}

}  // namespace

Cr3Boxes Cr3Boxes::Find(const FileBytes& file, std::size_t& needed) {
    Cr3Boxes boxes;
    const std::optional<Box> moov = FindBox(file, 0, kExifReadCap, "moov", needed);
    if (!moov) return boxes;
    const std::optional<Box> canon = FindCanonUuid(file, *moov, needed);
    if (!canon) return boxes;
    static constexpr const char* kNames[] = {"CMT1", "CMT2", "CMT3"};
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::optional<Box> cmt =
                FindBox(file, canon->contentStart, canon->end, kNames[i], needed)) {
            // Slot i holds CMT i + 1; a missing box leaves its slot empty without stopping the
            // others.
            boxes.m_cmt[i] = Extent{std::size_t(cmt->contentStart), std::size_t(cmt->end)};
        }
    }
    return boxes;
}
