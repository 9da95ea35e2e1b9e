/*
 * Sizes TIFF value types and copies entry values out of a TiffView into optional fields. Both Take
 * functions leave a field alone once it is set, and check that the whole value is at hand before
 * reading it, passing `needed` on to that check.
 */
#include "IfdEntry.h"

#include <string_view>

std::uint64_t IfdTypeSize(std::uint16_t type) {
    switch (type) {
        case 1:
        case 2:
        case 6:
        case 7:
            return 1;  // BYTE, ASCII, SBYTE, UNDEFINED
        case 3:
        case 8:
            return 2;  // SHORT, SSHORT
        case 4:
        case 9:
        case 11:
        case 13:
            return 4;  // LONG, SLONG, FLOAT, IFD
        case 5:
        case 10:
        case 12:
            return 8;  // RATIONAL, SRATIONAL, DOUBLE
        default:
            return 0;
    }
}

void TakeText(const TiffView& view, const IfdEntry& entry, std::size_t& needed,
              std::optional<std::string>& field) {
    if (field || !entry.IsText()) return;
    if (!view.Has(entry.valueOffset, entry.valueSize, needed)) return;
    std::string_view text(reinterpret_cast<const char*>(view.At(entry.valueOffset)),
                          entry.valueSize);
    // A text ends at its first NUL: what follows is padding or stale bytes.
    text = text.substr(0, text.find('\0'));
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // A text of blanks alone still sets the field, to an empty string, so a later entry will not
    // replace it unless the caller resets it.
    field.emplace(text);
}

void TakeNumber(const TiffView& view, const IfdEntry& entry, std::size_t& needed,
                std::optional<std::uint32_t>& field) {
    if (field || entry.count == 0 || (entry.type != 3 && entry.type != 4)) return;
    if (!view.Has(entry.valueOffset, entry.valueSize, needed)) return;
    // With a count above 1, only the first value is taken.
    field = entry.type == 3 ? view.U16(entry.valueOffset) : view.U32(entry.valueOffset);
}
