#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FileBytes.h"

// The metadata of a CR3 file (ISO base media): in the "moov" box, Canon's
// "uuid" box holds CMT1 (IFD0), CMT2 (the Exif IFD) and CMT3 (the maker
// note), each a TIFF structure with its own header.
class Cr3Boxes {
public:
    struct Extent {
        std::size_t start;  // file offset of the box's content (its TIFF header)
        std::size_t end;
    };

    // Walks the boxes of `file` (each box once, never past the read cap);
    // when a box lies past the bytes at hand, notes how far it needs to see.
    static Cr3Boxes Find(const FileBytes& file, std::size_t& needed);

    // CMT1, CMT2 or CMT3 (`number` 1 to 3), when found.
    const std::optional<Extent>& Cmt(int number) const { return m_cmt[std::size_t(number - 1)]; }

private:
    std::array<std::optional<Extent>, 3> m_cmt;
};
