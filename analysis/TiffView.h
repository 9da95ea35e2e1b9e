#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// A TIFF structure inside the bytes of a file: its header's position, byte
// order and extent. Every read is checked against both the bytes at hand and
// the structure's extent; a read past the bytes at hand but inside the extent
// records how far into the file the parse needs to see.
class TiffView {
public:
    // `file` holds the start of the file; the structure begins at `base` and
    // may run up to `extentEnd` (a file offset).
    TiffView(std::span<const std::uint8_t> file, std::size_t base, std::size_t extentEnd,
             bool bigEndian);

    // The view of a TIFF header at `base`, or nothing when the bytes there are
    // not one (or lie past what is at hand, which is then noted as needed).
    static std::optional<TiffView> AtHeader(std::span<const std::uint8_t> file, std::size_t base,
                                            std::size_t extentEnd, std::size_t& needed);

    // A view over the same structure with another base (for maker notes whose
    // offsets count from elsewhere) and byte order.
    TiffView Rebased(std::size_t base, bool bigEndian) const;

    // A view over the same structure that ends at `extentEnd` (a file
    // offset), if it ends there sooner: the bytes of one value, such as a
    // maker note, which nothing read through it may leave.
    TiffView Narrowed(std::uint64_t extentEnd) const;

    bool BigEndian() const { return m_bigEndian; }
    std::size_t Base() const { return m_base; }
    std::size_t ExtentEnd() const { return m_extentEnd; }
    std::span<const std::uint8_t> File() const { return m_file; }

    // True when `length` bytes at `offset` (from the base) are at hand; when
    // they lie inside the extent but past the bytes at hand, notes them as needed.
    bool Has(std::uint64_t offset, std::uint64_t length, std::size_t& needed) const {
        // 64-bit sums: a 32-bit offset plus a length never wraps.
        const std::uint64_t end = std::uint64_t(m_base) + offset + length;
        if (end > m_extentEnd) {
            return false;  // outside the structure (or past the cap): never there
        }
        if (end > m_file.size()) {
            needed = std::max(needed, std::size_t(end));
            return false;
        }
        return true;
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
    const std::uint8_t* At(std::uint64_t offset) const { return m_file.data() + m_base + offset; }

private:
    std::span<const std::uint8_t> m_file;
    std::size_t m_base;
    std::size_t m_extentEnd;
    bool m_bigEndian;
};
