#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "SharedState.h"

// The bytes of a test photo, built by putting bytes at chosen positions; all
// else is zero. It grows to hold what is put. Given where the program wants
// its photo buffer, it stands for the first bytes of the photo as the program
// loads them (the rest cut off); written to a file, it is the photo itself.
class PhotoBytes {
public:
    PhotoBytes() = default;
    explicit PhotoBytes(std::size_t size) : m_bytes(size, '\0') {}
    explicit PhotoBytes(const PhotoBuffer& buffer) : m_bytes(buffer.begin(), buffer.end()) {}

    PhotoBytes& Put(std::size_t position, std::string_view bytes) {
        if (m_bytes.size() < position + bytes.size()) m_bytes.resize(position + bytes.size(), '\0');
        m_bytes.replace(position, bytes.size(), bytes);
        return *this;
    }
    PhotoBytes& Put(std::size_t position, std::initializer_list<std::uint8_t> bytes) {
        return Put(position, std::string(bytes.begin(), bytes.end()));
    }
    PhotoBytes& PutBigEndian(std::size_t position, std::uint32_t value) {
        return Put(position, {std::uint8_t(value >> 24), std::uint8_t(value >> 16),
                              std::uint8_t(value >> 8), std::uint8_t(value)});
    }

    const std::string& Bytes() const { return m_bytes; }
    PhotoBuffer Buffer() const {
        PhotoBuffer buffer{};
        std::copy_n(m_bytes.begin(), std::min(m_bytes.size(), buffer.size()), buffer.begin());
        return buffer;
    }
    operator PhotoBuffer() const { return Buffer(); }

private:
    std::string m_bytes;
};
