#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "TiffView.h"

// One entry of a TIFF directory (IFD): where its value lies (from the view's
// base) and how long it is.
struct IfdEntry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    std::uint64_t valueOffset;
    std::uint64_t valueSize;

    bool IsText() const { return type == 1 || type == 2 || type == 7; }  // BYTE, ASCII, UNDEFINED
};

inline constexpr std::size_t kIfdEntrySize = 12;

// Bytes of one value of TIFF `type`, 0 for a type TIFF does not define:
// BYTE, ASCII, SHORT, LONG, RATIONAL, SBYTE, UNDEFINED, SSHORT, SLONG,
// SRATIONAL, FLOAT, DOUBLE, IFD.
inline constexpr std::uint8_t kIfdTypeSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
inline std::uint64_t IfdTypeSize(std::uint16_t type) {
    return type < std::size(kIfdTypeSizes) ? kIfdTypeSizes[type] : 0;
}

// Takes every tag: the default filter of ForEachIfdEntry.
struct AnyIfdTag {
    constexpr bool operator()(std::uint16_t) const { return true; }
};

// Calls `visit` with each entry of the IFD at `offset` whose tag `wanted`
// takes, in order; stops at the first entry that is not at hand. Never
// follows the chain to a next IFD. The filter looks at the tag alone, so that
// a long directory of entries nobody reads costs little.
template <typename Visit, typename Wanted = AnyIfdTag>
void ForEachIfdEntry(const TiffView& view, std::uint64_t offset, std::size_t& needed, Visit visit,
                     Wanted wanted = {}) {
    if (!view.Has(offset, 2, needed)) return;
    const std::uint16_t count = view.U16(offset);
    // One check for a directory wholly at hand (the usual case); else entry by
    // entry, so that the first missing one is noted as needed.
    std::size_t notNoted = 0;
    const bool allAtHand = view.Has(offset + 2, kIfdEntrySize * count, notNoted);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = offset + 2 + kIfdEntrySize * i;
        if (!allAtHand && !view.Has(at, kIfdEntrySize, needed)) return;
        const std::uint16_t tag = view.U16(at);
        if (!wanted(tag)) continue;
        IfdEntry entry{tag, view.U16(at + 2), view.U32(at + 4), at + 8, 0};
        const std::uint64_t size = IfdTypeSize(entry.type);
        if (size == 0) continue;
        entry.valueSize = size * entry.count;
        if (entry.valueSize > 4) entry.valueOffset = view.U32(at + 8);
        visit(entry);
    }
}

// A text value (ASCII, BYTE or UNDEFINED) up to its first NUL, without
// trailing blanks; only the first occurrence of a tag counts.
void TakeText(const TiffView& view, const IfdEntry& entry, std::size_t& needed,
              std::optional<std::string>& field);

// The first value of a SHORT or LONG entry; only the first occurrence counts.
void TakeNumber(const TiffView& view, const IfdEntry& entry, std::size_t& needed,
                std::optional<std::uint32_t>& field);
