/*
 * Builds a zeroed photo buffer for reader tests through chained Put calls, each returning the same
 * object. Where two calls overlap, the later one wins.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "SharedState.h"

// A photo buffer built by putting bytes at chosen positions; all else is zero.
class TestBuffer {
public:
    // Writes the characters alone: no NUL is added after the text, though untouched bytes there
    // are zero.
    TestBuffer& Put(std::size_t position, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            m_bytes.at(position + i) = static_cast<std::uint8_t>(text[i]);
        }
        return *this;
    }

    TestBuffer& Put(std::size_t position, std::initializer_list<std::uint8_t> bytes) {
        for (const std::uint8_t byte : bytes) {
            m_bytes.at(position++) = byte;
        }
        return *this;
    }

    const PhotoBuffer& Bytes() const { return m_bytes; }
    operator const PhotoBuffer&() const { return m_bytes; }

private:
    PhotoBuffer m_bytes{};
};
