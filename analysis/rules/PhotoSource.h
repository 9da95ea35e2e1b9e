#pragma once

#include <cstddef>
#include <cstdint>

// An already-open, readable byte source positioned at the first byte of a
// photo. The photo load asks it once for up to kPhotoReadSize bytes, the
// EXIF parse for more from where that stopped, and for metadata lying far
// into the file (past its first MiB) for a few ranges at their own offsets.
class PhotoSource {
public:
    virtual ~PhotoSource() = default;

    // Reads up to `count` bytes into `destination`, delivering as many as the
    // source holds (fewer only at its end). Returns the number delivered, or
    // -1 on a read error, with the error's errno value in LastError().
    virtual std::ptrdiff_t Read(std::uint8_t* destination, std::size_t count) = 0;

    // Reads up to `count` bytes from `offset` (counted from the photo's first
    // byte) into `destination`, as Read() does, without moving where Read()
    // goes on from. Fewer only at the source's end.
    virtual std::ptrdiff_t ReadAt(std::uint64_t offset, std::uint8_t* destination,
                                  std::size_t count) = 0;

    // errno value of the last failed Read() or ReadAt(), 0 when none failed.
    virtual int LastError() const = 0;
};
