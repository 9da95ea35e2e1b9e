#pragma once

#include <cstddef>

#include "ExifFields.h"
#include "PhotoSource.h"
#include "SharedState.h"

// The start of a photo as every reader of a photo takes it: the first
// kPhotoReadSize bytes (what the camera rules see) and the EXIF fields, for
// which the read goes on, up to kExifReadCap, when the EXIF lies further.
struct PhotoStart {
    PhotoBuffer buffer;
    std::size_t length = 0;  // bytes of the photo in `buffer`
    ExifFields exif;
    int error = 0;  // errno value of a failed read, else 0
};

// Reads the photo from its first byte; never writes to the source. Touches no
// shared state.
PhotoStart ReadPhotoStart(PhotoSource& source);
