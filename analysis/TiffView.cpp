/*
 * Builds the bounds-checked views through which TIFF structures are read. AtHeader checks the
 * eight header bytes before looking at them, and the other two derive a new view over the same
 * bytes.
 */
#include "TiffView.h"

#include <algorithm>

#include "ExifFields.h"
#include "PhotoContainer.h"

TiffView::TiffView(std::span<const std::uint8_t> file, std::size_t base, std::size_t extentEnd,
                   bool bigEndian)
    : m_file(file),
      m_base(base),
      m_extentEnd(std::min(extentEnd, kExifReadCap)),
      m_bigEndian(bigEndian) {}

std::optional<TiffView> TiffView::AtHeader(std::span<const std::uint8_t> file, std::size_t base,
                                           std::size_t extentEnd, std::size_t& needed) {
    // The byte order given here is provisional: the header is examined as raw bytes, then Rebased
    // sets the real one.
    TiffView probe(file, base, extentEnd, true);
    if (!probe.Has(0, 8, needed)) {
        return std::nullopt;
    }
    const std::uint8_t* header = probe.At(0);
    if (!IsTiffHeader(header)) return std::nullopt;
    return probe.Rebased(base, IsBigEndianHeader(header));
}

TiffView TiffView::Rebased(std::size_t base, bool bigEndian) const {
    return TiffView(m_file, base, m_extentEnd, bigEndian);
}

TiffView TiffView::Narrowed(std::uint64_t extentEnd) const {
    // Compared in 64 bits before the cast, so a huge end is not truncated.
    return TiffView(m_file, m_base, std::size_t(std::min<std::uint64_t>(extentEnd, m_extentEnd)),
                    m_bigEndian);
}
