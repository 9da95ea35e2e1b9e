#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "ExifFields.h"

// A piece of a photo read at its own offset, past the start read from the
// first byte: where a raw file's directories or a HEIF file's metadata lie
// far into the file.
struct FarPiece {
    std::uint64_t offset;
    std::span<const std::uint8_t> bytes;
};

// The bytes of a photo that the EXIF parse has at hand: its start, read from
// the first byte (of which the first kExifReadCap bytes count), and pieces
// read elsewhere, which never overlap each other. A range is at hand when one
// piece holds the whole of it; the piece holding a range's first byte is the
// one read from, so a range that runs past it is asked for again whole. What
// is missing is noted: within the first kExifReadCap bytes, as how far the
// start must reach (`needed`, as ever), elsewhere as a range to read.
class FileBytes {
public:
    explicit FileBytes(std::span<const std::uint8_t> start, std::span<const FarPiece> far = {})
        : m_start(start.first(std::min(start.size(), kExifReadCap))), m_far(far) {}

    // True when `length` bytes at file offset `at` are at hand; else notes
    // them as needed and returns false.
    bool Has(std::uint64_t at, std::uint64_t length, std::size_t& needed) const {
        // The usual case first, without a call: no piece, the start holds it.
        if (m_far.empty() && at + length <= m_start.size()) return true;
        return HasElsewhere(at, length, needed);
    }

    // Unchecked: the byte at `at` of the piece Has() found. Call Has() first.
    const std::uint8_t* At(std::uint64_t at) const {
        if (!m_far.empty()) {
            if (const FarPiece* piece = PieceHolding(at)) {
                return piece->bytes.data() + (at - piece->offset);
            }
        }
        return m_start.data() + at;
    }

    // Whether every byte at hand is in the start (no piece read elsewhere):
    // then At() is the start's data plus the offset.
    bool StartOnly() const { return m_far.empty(); }
    const std::uint8_t* StartData() const { return m_start.data(); }
    std::uint8_t operator[](std::uint64_t at) const { return *At(at); }

    // The bytes read from the first byte on (at most kExifReadCap).
    std::size_t StartSize() const { return m_start.size(); }

    // The first range asked for that lies outside the start, if any.
    const std::optional<ByteRange>& RangeNeeded() const { return m_rangeNeeded; }

private:
    bool HasElsewhere(std::uint64_t at, std::uint64_t length, std::size_t& needed) const;
    const FarPiece* PieceHolding(std::uint64_t at) const;

    std::span<const std::uint8_t> m_start;
    std::span<const FarPiece> m_far;
    // Noted by the const reads of a parse, which owns this object alone.
    mutable std::optional<ByteRange> m_rangeNeeded;
};
