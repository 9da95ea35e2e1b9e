#include "PhotoLoader.h"

#include <algorithm>
#include <array>

PhotoLoadResult LoadPhotoInto(PhotoSource& source, PhotoBuffer& buffer) {
    // The bytes land in a local buffer first, so a failing read leaves the
    // previously loaded photo exactly as it was.
    std::array<std::uint8_t, kPhotoReadSize> bytes;
    const std::ptrdiff_t delivered = source.Read(bytes.data(), bytes.size());
    if (delivered < 0) {
        return PhotoLoadResult{false, source.LastError(), 0};
    }
    const auto length = std::min(static_cast<std::size_t>(delivered), bytes.size());
    std::copy_n(bytes.begin(), length, buffer.begin());
    std::fill(buffer.begin() + std::ptrdiff_t(length), buffer.end(), 0);
    return PhotoLoadResult{true, 0, length};
}

PhotoLoadResult LoadPhoto(PhotoSource& source) {
    const PhotoLoadResult result = LoadPhotoInto(source, g_photoBuffer);
    if (result.ok) {
        g_bPhotoLoaded = 1;
    }
    return result;
}
