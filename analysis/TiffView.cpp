#include "TiffView.h"

#include <algorithm>

#include "ExifFields.h"

TiffView::TiffView(std::span<const std::uint8_t> file, std::size_t base, std::size_t extentEnd,
                   bool bigEndian)
    : m_file(file),
      m_base(base),
      m_extentEnd(std::min(extentEnd, kExifReadCap)),
      m_bigEndian(bigEndian) {}

std::optional<TiffView> TiffView::AtHeader(std::span<const std::uint8_t> file, std::size_t base,
                                           std::size_t extentEnd, std::size_t& needed) {
    TiffView probe(file, base, extentEnd, true);
    if (!probe.Has(0, 8, needed)) {
        return std::nullopt;
    }
    const std::uint8_t* header = probe.At(0);
    if (header[0] == 'M' && header[1] == 'M' && header[2] == 0 && header[3] == 42) {
        return probe;
    }
    if (header[0] == 'I' && header[1] == 'I' && header[2] == 42 && header[3] == 0) {
        return probe.Rebased(base, false);
    }
    return std::nullopt;
}

TiffView TiffView::Rebased(std::size_t base, bool bigEndian) const {
    return TiffView(m_file, base, m_extentEnd, bigEndian);
}

bool TiffView::Has(std::uint64_t offset, std::uint64_t length, std::size_t& needed) const {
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

std::uint16_t TiffView::U16(std::uint64_t offset) const {
    const std::uint8_t* p = At(offset);
    return m_bigEndian ? std::uint16_t(p[0] << 8 | p[1]) : std::uint16_t(p[1] << 8 | p[0]);
}

std::uint32_t TiffView::U32(std::uint64_t offset) const {
    const std::uint8_t* p = At(offset);
    if (m_bigEndian) {
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
               p[3];
    }
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}
