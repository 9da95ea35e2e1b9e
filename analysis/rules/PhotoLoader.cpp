#include "PhotoLoader.h"

#include <algorithm>
#include <cstring>

PhotoLoadResult LoadPhotoInto(PhotoSource& source, PhotoBuffer& buffer) {
    const std::ptrdiff_t delivered = source.Read(buffer.data(), kPhotoReadSize);
    if (delivered < 0) {
        return PhotoLoadResult{false, source.LastError(), 0};
    }
    const auto length = std::min(static_cast<std::size_t>(delivered), kPhotoReadSize);
    std::memset(buffer.data() + length, 0, buffer.size() - length);
    return PhotoLoadResult{true, 0, length};
}

PhotoLoadResult LoadPhoto(PhotoSource& source) {
    // The bytes land in a buffer of their own first, so a failing read leaves
    // the previously loaded photo exactly as it was.
    PhotoBuffer loaded;
    const PhotoLoadResult result = LoadPhotoInto(source, loaded);
    if (result.ok) {
        g_photoBuffer = loaded;
        g_bPhotoLoaded = 1;
    }
    return result;
}
