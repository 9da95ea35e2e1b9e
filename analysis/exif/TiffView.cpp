/*
 * Builds views over one file that differ in base, byte order or end, leaving the view they come
 * from unchanged.
 */
#include "TiffView.h"

#include "PhotoContainer.h"

std::optional<TiffView> TiffView::AtHeader(const FileBytes& file, std::uint64_t base,
                                           std::uint64_t extentEnd, std::size_t& needed) {
    // The byte order given here has no effect, as only single bytes are read before it is
    // replaced.
    TiffView probe(file, base, extentEnd, true);
    if (!probe.Has(0, 8, needed)) {
        return std::nullopt;
    }
    const std::uint8_t* header = probe.At(0);
    if (!IsTiffHeader(header)) return std::nullopt;
    return probe.Rebased(base, IsBigEndianHeader(header));
}

TiffView TiffView::Rebased(std::uint64_t base, bool bigEndian) const {
    return TiffView(*m_file, base, m_extentEnd, bigEndian);
}

TiffView TiffView::Narrowed(std::uint64_t extentEnd) const {
    return TiffView(*m_file, m_base, std::min(extentEnd, m_extentEnd), m_bigEndian);
}
