#pragma once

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

    bool BigEndian() const { return m_bigEndian; }
    std::size_t Base() const { return m_base; }
    std::size_t ExtentEnd() const { return m_extentEnd; }
    std::span<const std::uint8_t> File() const { return m_file; }

    // True when `length` bytes at `offset` (from the base) are at hand; when
    // they lie inside the extent but past the bytes at hand, notes them as needed.
    bool Has(std::uint64_t offset, std::uint64_t length, std::size_t& needed) const;

    // Unchecked reads: call Has() first.
    std::uint16_t U16(std::uint64_t offset) const;
    std::uint32_t U32(std::uint64_t offset) const;
    const std::uint8_t* At(std::uint64_t offset) const { return m_file.data() + m_base + offset; }

private:
    std::span<const std::uint8_t> m_file;
    std::size_t m_base;
    std::size_t m_extentEnd;
    bool m_bigEndian;
};
