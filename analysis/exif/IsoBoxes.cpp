/*
 * Walks sibling boxes by their sizes and reads the fields inside them. BoxAt checks a header,
 * FindBox steps from one box's end to the next, and FieldReader moves through a box's content.
 * Only the header of a returned box is known to be at hand, so its content is checked again on
 * reading.
 */
#include "IsoBoxes.h"

#include <cstring>

namespace isobox {

bool HasBytes(const FileBytes& file, std::uint64_t at, std::uint64_t length, std::size_t& needed) {
    return file.Has(at, length, needed);
}

// Zero bytes give 0, so a field of size 0 reads as 0 and moves nothing.
std::uint64_t BigEndian(const std::uint8_t* p, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | p[i];
    return value;
}

std::optional<Box> BoxAt(const FileBytes& file, std::uint64_t at, std::uint64_t limit,
                         std::size_t& needed) {
    // The limit is tested first, so that a header crossing it is not noted as needed.
    if (at + 8 > limit || !HasBytes(file, at, 8, needed)) return std::nullopt;
    std::uint64_t size = BigEndian(file.At(at), 4);
    std::uint64_t header = 8;
    if (size == 1) {  // a 64-bit size follows the type
        if (at + 16 > limit || !HasBytes(file, at, 16, needed)) return std::nullopt;
        size = BigEndian(file.At(at + 8), 8);
        header = 16;
    } else if (size == 0) {  // up to the end of what holds it
        size = limit - at;
    }
    // A size counts its own header: at 100 with limit 200, sizes 8 to 100 pass for a short header.
    if (size < header || size > limit - at) return std::nullopt;
    return Box{at + header, at + size, file.At(at + 4)};
}

bool IsType(const Box& box, const char* type) {
    return std::memcmp(box.type, type, 4) == 0;
}

std::optional<Box> FindBox(const FileBytes& file, std::uint64_t at, std::uint64_t limit,
                           const char* type, std::size_t& needed) {
    // Each box is at least 8 bytes long: the walk always moves on and ends.
    while (std::optional<Box> box = BoxAt(file, at, limit, needed)) {
        if (IsType(*box, type)) return box;
        at = box->end;
    }
    return std::nullopt;
}

std::uint64_t FieldReader::Take(int bytes) {
    if (!m_ok || m_at + std::uint64_t(bytes) > m_end ||
        !HasBytes(m_file, m_at, std::uint64_t(bytes), m_needed)) {
        m_ok = false;
        return 0;
    }
    const std::uint64_t value = BigEndian(m_file.At(m_at), bytes);
    m_at += std::uint64_t(bytes);
    return value;
}

void FieldReader::Skip(std::uint64_t bytes) {
    // Comparing with what is left, not adding to the position, keeps a huge count from wrapping.
    if (!m_ok || bytes > m_end - m_at || !HasBytes(m_file, m_at, bytes, m_needed)) {
        m_ok = false;
        return;
    }
    m_at += bytes;
}

}  // namespace isobox
