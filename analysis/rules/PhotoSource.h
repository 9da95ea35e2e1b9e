#pragma once

#include <cstddef>
#include <cstdint>

// An already-open, readable byte source positioned at the first byte of a
// photo. The photo load asks it once for up to kPhotoReadSize bytes.
class PhotoSource {
public:
    virtual ~PhotoSource() = default;

    // Reads up to `count` bytes into `destination`, delivering as many as the
    // source holds (fewer only at its end). Returns the number delivered, or
    // -1 on a read error, with the error's errno value in LastError().
    virtual std::ptrdiff_t Read(std::uint8_t* destination, std::size_t count) = 0;

    // errno value of the last failed Read(), 0 when none failed.
    virtual int LastError() const = 0;
};
