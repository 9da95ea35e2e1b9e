#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FileBytes.h"

// A TIFF structure inside the bytes of a file: its header's position, byte
// order and extent. Every read is checked against both the bytes at hand and
// the structure's extent; a read past the bytes at hand but inside the extent
// records what the parse needs to see (FileBytes::Has).
class TiffView {
public:
    // An extent that only the file's own end bounds (a raw file's TIFF).
    static constexpr std::uint64_t kToFileEnd = ~std::uint64_t(0) >> 1;

    // `file` holds the bytes at hand; the structure begins at `base` and may
    // run up to `extentEnd` (file offsets).
    TiffView(const FileBytes& file, std::uint64_t base, std::uint64_t extentEnd, bool bigEndian)
        : m_file(&file),
          m_start(file.StartOnly() && base <= file.StartSize() ? file.StartData() + base : nullptr),
          m_nearEnd(file.StartOnly() ? file.StartSize() : 0),
          m_base(base),
          m_extentEnd(extentEnd),
          m_bigEndian(bigEndian) {}

    // The view of a TIFF header at `base`, or nothing when the bytes there are
    // not one (or lie past what is at hand, which is then noted as needed).
    static std::optional<TiffView> AtHeader(const FileBytes& file, std::uint64_t base,
                                            std::uint64_t extentEnd, std::size_t& needed);

    // A view over the same structure with another base (for maker notes whose
    // offsets count from elsewhere) and byte order.
    TiffView Rebased(std::uint64_t base, bool bigEndian) const;

    // A view over the same structure that ends at `extentEnd` (a file
    // offset), if it ends there sooner: the bytes of one value, such as a
    // maker note, which nothing read through it may leave.
    TiffView Narrowed(std::uint64_t extentEnd) const;

    bool BigEndian() const { return m_bigEndian; }
    std::uint64_t Base() const { return m_base; }
    std::uint64_t ExtentEnd() const { return m_extentEnd; }
    const FileBytes& File() const { return *m_file; }

    // True when `length` bytes at `offset` (from the base) are at hand; when
    // they lie inside the extent but are not at hand, notes them as needed.
    bool Has(std::uint64_t offset, std::uint64_t length, std::size_t& needed) const {
        // 64-bit sums: a 32-bit offset plus a length never wraps.
        const std::uint64_t end = m_base + offset + length;
        if (end > m_extentEnd) {
            return false;  // outside the structure: never there
        }
        if (end <= m_nearEnd) return true;  // in the start, the usual case
        return m_file->Has(m_base + offset, length, needed);
    }

    // Unchecked reads: call Has() first.
    std::uint16_t U16(std::uint64_t offset) const {
        const std::uint8_t* p = At(offset);
        return m_bigEndian ? std::uint16_t(p[0] << 8 | p[1]) : std::uint16_t(p[1] << 8 | p[0]);
    }
    std::uint32_t U32(std::uint64_t offset) const {
        const std::uint8_t* p = At(offset);
        const std::uint32_t b0 = p[0], b1 = p[1], b2 = p[2], b3 = p[3];
        return m_bigEndian ? b0 << 24 | b1 << 16 | b2 << 8 | b3
                           : b3 << 24 | b2 << 16 | b1 << 8 | b0;
    }
    const std::uint8_t* At(std::uint64_t offset) const {
        return m_start != nullptr ? m_start + offset : m_file->At(m_base + offset);
    }

private:
    const FileBytes* m_file;
    // The structure's base in the start's bytes when the file's bytes are the
    // start alone (the usual case): reads go straight to them.
    const std::uint8_t* m_start;
    std::uint64_t m_nearEnd;  // the start's end then, else 0
    std::uint64_t m_base;
    std::uint64_t m_extentEnd;
    bool m_bigEndian;
};
