#pragma once

#include <array>
#include <concepts>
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

// The tags a walk of a directory takes: those named (one to four; more do
// not compile), or every tag when none is named. A list, not a function, so
// that the walk calls nothing of its caller's.
class IfdTags {
public:
    constexpr IfdTags() = default;
    // The slots not named repeat the first tag, so that a tag is compared
    // with all four at once, without a loop (a maker note's dozens of
    // entries go through here on every photo).
    template <std::same_as<std::uint16_t> First, std::same_as<std::uint16_t>... Tags>
    requires(sizeof...(Tags) <= 3) constexpr IfdTags(First first, Tags... tags)
        : m_tags{Filled(first, tags...)}, m_count(1 + sizeof...(Tags)) {}
    constexpr bool Takes(std::uint16_t tag) const {
        return m_count == 0 || tag == m_tags[0] || tag == m_tags[1] || tag == m_tags[2] ||
               tag == m_tags[3];
    }

private:
    template <class... Tags>
    static constexpr std::array<std::uint16_t, 4> Filled(std::uint16_t first, Tags... tags) {
        std::array<std::uint16_t, 4> filled = {first, first, first, first};
        std::size_t i = 1;
        ((filled[i++] = tags), ...);
        return filled;
    }

    std::array<std::uint16_t, 4> m_tags{};
    std::size_t m_count = 0;
};

// The entries of the IFD at `offset` whose tag `wanted` takes, in order, for
// a range-for loop: `for (const IfdEntry& entry : IfdEntries(view, offset,
// needed))`. Ends at the first entry that is not at hand; never follows the
// chain to a next IFD. The filter looks at the tag alone, so that a long
// directory of entries nobody reads costs little. The loop's body stays with
// the caller: nothing here calls back into it.
class IfdEntries {
public:
    IfdEntries(const TiffView& view, std::uint64_t offset, std::size_t& needed, IfdTags wanted = {})
        : m_view(view), m_offset(offset), m_needed(needed), m_wanted(wanted) {
        if (!view.Has(offset, 2, needed)) return;
        m_count = view.U16(offset);
        // One check for a directory wholly at hand (the usual case); else
        // entry by entry, so that the first missing one is noted as needed.
        std::size_t notNoted = 0;
        m_allAtHand = view.Has(offset + 2, kIfdEntrySize * m_count, notNoted);
        if (m_allAtHand) m_directory = view.At(offset + 2);
    }

    class Iterator {
    public:
        const IfdEntry& operator*() const { return m_entry; }
        Iterator& operator++() {
            m_index = m_entries->Next(m_index + 1, m_entry);
            return *this;
        }
        bool operator!=(std::default_sentinel_t) const { return m_index < m_entries->m_count; }

    private:
        friend class IfdEntries;
        explicit Iterator(IfdEntries* entries) : m_entries(entries) {
            m_index = entries->Next(0, m_entry);
        }
        IfdEntries* m_entries;
        std::uint32_t m_index = 0;
        IfdEntry m_entry{};
    };

    Iterator begin() { return Iterator(this); }
    std::default_sentinel_t end() const { return {}; }

private:
    // The index of the first wanted entry from `index` on, read into `entry`;
    // the count when none is left or the next one is not at hand.
    std::uint32_t Next(std::uint32_t index, IfdEntry& entry) {
        if (m_directory != nullptr) return NextAtHand(index, entry);
        for (; index < m_count; ++index) {
            const std::uint64_t at = m_offset + 2 + kIfdEntrySize * index;
            if (!m_allAtHand && !m_view.Has(at, kIfdEntrySize, m_needed)) return m_count;
            const std::uint16_t tag = m_view.U16(at);
            if (!m_wanted.Takes(tag)) continue;
            entry = IfdEntry{tag, m_view.U16(at + 2), m_view.U32(at + 4), at + 8, 0};
            const std::uint64_t size = IfdTypeSize(entry.type);
            if (size == 0) continue;
            entry.valueSize = size * entry.count;
            if (entry.valueSize > 4) entry.valueOffset = m_view.U32(at + 8);
            return index;
        }
        return m_count;
    }

    // The same over a directory wholly at hand, read from its bytes: the
    // walk over a maker note's dozens of entries, on every photo.
    std::uint32_t NextAtHand(std::uint32_t index, IfdEntry& entry) {
        const bool big = m_view.BigEndian();
        const auto u16 = [big](const std::uint8_t* p) {
            return big ? std::uint16_t(p[0] << 8 | p[1]) : std::uint16_t(p[1] << 8 | p[0]);
        };
        const auto u32 = [big](const std::uint8_t* p) {
            const std::uint32_t b0 = p[0], b1 = p[1], b2 = p[2], b3 = p[3];
            return big ? b0 << 24 | b1 << 16 | b2 << 8 | b3 : b3 << 24 | b2 << 16 | b1 << 8 | b0;
        };
        for (; index < m_count; ++index) {
            const std::uint8_t* p = m_directory + kIfdEntrySize * index;
            const std::uint16_t tag = u16(p);
            if (!m_wanted.Takes(tag)) continue;
            const std::uint16_t type = u16(p + 2);
            const std::uint64_t size = IfdTypeSize(type);
            if (size == 0) continue;
            const std::uint64_t at = m_offset + 2 + kIfdEntrySize * index;
            entry = IfdEntry{tag, type, u32(p + 4), at + 8, 0};
            entry.valueSize = size * entry.count;
            if (entry.valueSize > 4) entry.valueOffset = u32(p + 8);
            return index;
        }
        return m_count;
    }

    const TiffView& m_view;
    std::uint64_t m_offset;
    std::size_t& m_needed;
    IfdTags m_wanted;
    std::uint32_t m_count = 0;
    bool m_allAtHand = false;
    const std::uint8_t* m_directory = nullptr;  // its entries' bytes, when all at hand
};

// The view of a maker note's IFD at `ifd` in the byte order it is read in:
// `declared`'s, unless its entries are plainly in the other one (an editor
// that rewrote the photo may have turned them without turning the note's
// signature). Plainly: a count of entries a note can hold, and a first entry
// of a type TIFF defines.
TiffView InEntriesOrder(const TiffView& declared, std::uint64_t ifd, std::size_t& needed);

// A text value (ASCII, BYTE or UNDEFINED) up to its first NUL, without
// trailing blanks; only the first occurrence of a tag counts.
void TakeText(const TiffView& view, const IfdEntry& entry, std::size_t& needed,
              std::optional<std::string>& field);

// The first value of a SHORT or LONG entry; only the first occurrence counts.
void TakeNumber(const TiffView& view, const IfdEntry& entry, std::size_t& needed,
                std::optional<std::uint32_t>& field);
