/*
 * Turns directory entries into optional fields and settles which byte order a directory is read
 * in. A value that is not wholly at hand leaves its field unset.
 */
#include "IfdEntry.h"

#include <string_view>

void TakeText(const TiffView& view, const IfdEntry& entry, std::size_t& needed,
              std::optional<std::string>& field) {
    if (field || !entry.IsText()) return;
    if (!view.Has(entry.valueOffset, entry.valueSize, needed)) return;
    std::string_view text(reinterpret_cast<const char*>(view.At(entry.valueOffset)),
                          entry.valueSize);
    // A text ends at its first NUL: what follows is padding or stale bytes.
    text = text.substr(0, text.find('\0'));
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // A value of blanks alone still sets the field, to an empty string, and so shuts out later
    // entries.
    field.emplace(text);
}

void TakeNumber(const TiffView& view, const IfdEntry& entry, std::size_t& needed,
                std::optional<std::uint32_t>& field) {
    if (field || entry.count == 0 || (entry.type != 3 && entry.type != 4)) return;
    if (!view.Has(entry.valueOffset, entry.valueSize, needed)) return;
    field = entry.type == 3 ? view.U16(entry.valueOffset) : view.U32(entry.valueOffset);
}

namespace {

bool IfdReadsRight(const TiffView& view, std::uint64_t offset, std::size_t& needed) {
    if (!view.Has(offset, 2 + kIfdEntrySize, needed)) return false;
    const std::uint16_t count = view.U16(offset);
    // The type follows the count and the tag, 2 bytes each. Twelve entries stored as 0C 00 read
    // 3072 in big-endian order, past the bound.
    return count > 0 && count < 1000 && IfdTypeSize(view.U16(offset + 4)) != 0;
}

}  // namespace

TiffView InEntriesOrder(const TiffView& declared, std::uint64_t ifd, std::size_t& needed) {
    const TiffView other = declared.Rebased(declared.Base(), !declared.BigEndian());
    std::size_t unused = 0;
    // The declared order stays when both orders read right or neither does.
    if (!IfdReadsRight(declared, ifd, needed) && IfdReadsRight(other, ifd, unused)) return other;
    return declared;
}
