/*
 * Locates a marker in a photo buffer and copies four counter bytes; the D50 and D70 readers chain
 * the two, adding or subtracting an offset.
 */
#include "BufferScan.h"

#include <algorithm>
#include <cstring>

std::optional<std::size_t> FindMarker(const PhotoBuffer& buffer, std::string_view marker,
                                      std::size_t lastStart) {
    // Tested first, since the subtraction below would wrap for a marker longer than the buffer.
    if (marker.empty() || marker.size() > buffer.size()) {
        return std::nullopt;
    }
    const std::size_t last = std::min(lastStart, buffer.size() - marker.size());
    // memchr finds each candidate first byte; only those are compared in full.
    const std::uint8_t* const start = buffer.data();
    const std::uint8_t* candidate = start;
    // With 10 bytes, a 3-byte marker starts at 7 at most, so memcmp ends at byte 9.
    const std::uint8_t* const end = start + last + 1;
    while (candidate < end) {
        const void* found = std::memchr(candidate, marker.front(), std::size_t(end - candidate));
        if (found == nullptr) {
            break;
        }
        candidate = static_cast<const std::uint8_t*>(found);
        if (std::memcmp(candidate, marker.data(), marker.size()) == 0) {
            return std::size_t(candidate - start);
        }
        // One byte only, so a match overlapping this candidate is kept.
        ++candidate;
    }
    return std::nullopt;
}

CounterBytes CounterBytesAt(const PhotoBuffer& buffer, std::size_t position) {
    CounterBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (position + i < buffer.size()) {
            bytes[i] = buffer[position + i];
        }
    }
    return bytes;
}
