#pragma once

#include <cstddef>

#include "ExifFields.h"
#include "PhotoSource.h"
#include "SharedState.h"

// The start of a photo file as the report tool and the history window read
// it: the first kPhotoReadSize bytes (what the camera rules see) and the EXIF
// fields, for which the read goes on once, up to kExifReadCap, when the EXIF
// lies further.
struct PhotoFileStart {
    PhotoBuffer buffer;
    std::size_t length = 0;  // bytes of the file in `buffer`
    ExifFields exif;
    int error = 0;  // errno value of a failed open or read, else 0
};

// Reads `path` read-only; never writes to it. Touches no shared state.
PhotoFileStart ReadPhotoFileStart(const char* path);

// The same from a source already open at the photo's first byte (the bytes
// of a photo held in memory, in the web page).
PhotoFileStart ReadPhotoStart(PhotoSource& source);
