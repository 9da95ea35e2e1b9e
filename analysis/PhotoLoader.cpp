#include "PhotoLoader.h"

#include <algorithm>
#include <array>

#include "SharedState.h"

PhotoLoadResult LoadPhoto(PhotoSource& source) {
    // The bytes land in a local buffer first, so a failing read leaves the
    // previously loaded photo (and the flag) exactly as they were.
    std::array<std::uint8_t, kPhotoReadSize> bytes;
    const std::ptrdiff_t delivered = source.Read(bytes.data(), bytes.size());
    if (delivered < 0) {
        return PhotoLoadResult{false, source.LastError()};
    }
    const auto length = std::min(static_cast<std::size_t>(delivered), bytes.size());

    g_bPhotoLoaded = 1;
    g_photoBuffer.fill(0);
    std::copy_n(bytes.begin(), length, g_photoBuffer.begin());
    return PhotoLoadResult{true, 0};
}
