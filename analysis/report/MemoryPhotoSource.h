#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>

#include "PhotoSource.h"

// A photo held in memory, read from its first byte: a page's dropped file, a
// test's bytes. When `failing`, every read fails with EIO instead.
class MemoryPhotoSource : public PhotoSource {
public:
    explicit MemoryPhotoSource(std::span<const std::uint8_t> bytes, bool failing = false)
        : m_bytes(bytes), m_failing(failing) {}

    std::ptrdiff_t Read(std::uint8_t* destination, std::size_t count) override;
    std::ptrdiff_t ReadAt(std::uint64_t offset, std::uint8_t* destination,
                          std::size_t count) override;
    int LastError() const override { return m_lastError; }

    // Requests of either kind so far, and the bytes ReadAt() delivered.
    std::size_t ReadRequests() const { return m_readRequests; }
    std::size_t BytesReadAt() const { return m_bytesReadAt; }

private:
    std::span<const std::uint8_t> m_bytes;
    bool m_failing;
    std::size_t m_position = 0;
    std::size_t m_readRequests = 0;
    std::size_t m_bytesReadAt = 0;
    int m_lastError = 0;
};
