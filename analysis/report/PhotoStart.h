#pragma once

#include <cstddef>

#include "ExifFields.h"
#include "PhotoFileKind.h"
#include "PhotoSource.h"
#include "SharedState.h"

// The start of a photo as every reader of a photo takes it: the first
// kPhotoReadSize bytes (what the camera rules see) and the EXIF fields, for
// which the read goes on, up to kExifReadCap, when the EXIF lies further.
struct PhotoStart {
    PhotoBuffer buffer;
    std::size_t length = 0;  // bytes of the photo in `buffer`
    ExifFields exif;
    int error = 0;  // errno value of a failed first read (nothing read), else 0
    // errno value of a failed read past the first block, else 0: `exif` then
    // holds what the bytes read so far say. Each reader decides what it means.
    int laterReadError = 0;
    // Whether a photo lies behind these bytes at all (a failed later read
    // counts as the file's end).
    PhotoFileKind kind = PhotoFileKind::Photo;
};

// Reads the photo from its first byte; never writes to the source. Touches no
// shared state.
PhotoStart ReadPhotoStart(PhotoSource& source);
