/*
 * Bounded byte searches and reads in a photo buffer, for readers that find a marker and take the
 * counter bytes at a distance from it.
 */
#include "BufferScan.h"

#include <algorithm>
#include <cstring>

std::optional<std::size_t> FindMarker(const PhotoBuffer& buffer, std::string_view marker,
                                      std::size_t lastStart) {
    if (marker.empty() || marker.size() > buffer.size()) {
        return std::nullopt;
    }
    // The subtraction cannot wrap, as markers longer than the buffer have already returned.
    const std::size_t last = std::min(lastStart, buffer.size() - marker.size());
    for (std::size_t p = 0; p <= last; ++p) {
        if (std::memcmp(buffer.data() + p, marker.data(), marker.size()) == 0) {
            return p;
        }
    }
    return std::nullopt;
}

CounterBytes CounterBytesAt(const PhotoBuffer& buffer, std::size_t position) {
    CounterBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Positions past the end leave their bytes zero.
        if (position + i < buffer.size()) {
            bytes[i] = buffer[position + i];
        }
    }
    return bytes;
}
