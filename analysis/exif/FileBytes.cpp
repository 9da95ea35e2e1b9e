#include "FileBytes.h"

#include <algorithm>

const FarPiece* FileBytes::PieceHolding(std::uint64_t at) const {
    for (const FarPiece& piece : m_far) {
        if (at >= piece.offset && at - piece.offset < piece.bytes.size()) return &piece;
    }
    return nullptr;
}

bool FileBytes::HasElsewhere(std::uint64_t at, std::uint64_t length, std::size_t& needed) const {
    // No bytes are needed for none: never a range of length 0 to ask for.
    if (length == 0) return true;
    // 64-bit sums of 32-bit offsets and lengths: never wraps.
    const std::uint64_t end = at + length;
    const FarPiece* piece = m_far.empty() ? nullptr : PieceHolding(at);
    if (piece == nullptr) {
        if (end <= m_start.size()) return true;
        if (end <= kExifReadCap) {
            needed = std::max(needed, std::size_t(end));
            return false;
        }
    } else if (end - piece->offset <= piece->bytes.size()) {
        return true;
    }
    if (!m_rangeNeeded) m_rangeNeeded = ByteRange{at, length};
    return false;
}
