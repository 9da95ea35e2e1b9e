/*
 * Serves reads from a byte span it does not own. Read moves m_position forward, ReadAt leaves it
 * alone, and both count the request even when it fails.
 */
#include "MemoryPhotoSource.h"

#include <algorithm>
#include <cstring>

std::ptrdiff_t MemoryPhotoSource::Read(std::uint8_t* destination, std::size_t count) {
    ++m_readRequests;
    if (m_failing) {
        m_lastError = EIO;
        return -1;
    }
    // m_position never passes the size: with 10 bytes and position 8, asking for 4 delivers 2.
    const std::size_t delivered = std::min(count, m_bytes.size() - m_position);
    if (delivered > 0) {
        std::memcpy(destination, m_bytes.data() + m_position, delivered);
    }
    m_position += delivered;
    return static_cast<std::ptrdiff_t>(delivered);
}

std::ptrdiff_t MemoryPhotoSource::ReadAt(std::uint64_t offset, std::uint8_t* destination,
                                         std::size_t count) {
    ++m_readRequests;
    if (m_failing) {
        m_lastError = EIO;
        return -1;
    }
    // Checked first, since the subtraction below would wrap for an offset past the end.
    if (offset >= m_bytes.size()) return 0;
    const std::size_t delivered = std::min<std::size_t>(count, m_bytes.size() - offset);
    if (delivered > 0) {
        std::memcpy(destination, m_bytes.data() + offset, delivered);
    }
    m_bytesReadAt += delivered;
    return static_cast<std::ptrdiff_t>(delivered);
}
