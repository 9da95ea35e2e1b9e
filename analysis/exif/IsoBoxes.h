#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "FileBytes.h"

// The boxes of an ISO base media file (CR3, HEIF): every read is checked
// against the bytes at hand, and a box past them notes what the parse needs
// to see (FileBytes::Has).
namespace isobox {

struct Box {
    std::uint64_t contentStart;
    std::uint64_t end;
    const std::uint8_t* type;  // 4 characters
};

// True when `length` bytes at `at` are at hand; else notes them as needed.
bool HasBytes(const FileBytes& file, std::uint64_t at, std::uint64_t length, std::size_t& needed);

// The big-endian number of `bytes` bytes (0 to 8) at `p`.
std::uint64_t BigEndian(const std::uint8_t* p, int bytes);

// The box at `at`, which must end by `limit`; nothing when its header is not
// at hand or its size is not that of a box.
std::optional<Box> BoxAt(const FileBytes& file, std::uint64_t at, std::uint64_t limit,
                         std::size_t& needed);

// The first box of type `type` among the boxes from `at` to `limit`.
std::optional<Box> FindBox(const FileBytes& file, std::uint64_t at, std::uint64_t limit,
                           const char* type, std::size_t& needed);

bool IsType(const Box& box, const char* type);

// Reads the big-endian fields of a box one after another, never past its
// end; once a field is missing, every later one reads 0 and Ok() is false.
class FieldReader {
public:
    FieldReader(const FileBytes& file, std::uint64_t at, std::uint64_t end, std::size_t& needed)
        : m_file(file), m_at(at), m_end(end), m_needed(needed) {}

    std::uint64_t Take(int bytes);
    // Moves past `bytes` bytes, which must lie inside the box, in one step.
    void Skip(std::uint64_t bytes);
    std::uint64_t At() const { return m_at; }
    bool Ok() const { return m_ok; }

private:
    const FileBytes& m_file;
    std::uint64_t m_at;
    std::uint64_t m_end;
    std::size_t& m_needed;
    bool m_ok = true;
};

}  // namespace isobox
