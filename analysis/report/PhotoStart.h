#pragma once

#include <cstddef>

#include "ExifFields.h"
#include "PhotoFileKind.h"
#include "PhotoSource.h"
#include "SharedState.h"

// Bytes a photo's reading may read at offsets far into the file (past its
// first kExifReadCap bytes), in all: a raw file's directories there, a HEIF
// file's metadata after its image.
inline constexpr std::size_t kFarReadBudget = std::size_t(4) << 20;

// The error of a photo whose metadata would need more than kFarReadBudget
// bytes read far into the file (never an errno value a read gives).
inline constexpr int kMetadataTooFar = -1000;

// The start of a photo as every reader of a photo takes it: the first
// kPhotoReadSize bytes (what the camera rules see) and the EXIF fields, for
// which the read goes on, up to kExifReadCap, when the EXIF lies further, and
// reads the ranges of the file it points to beyond that, up to kFarReadBudget
// bytes in all.
struct PhotoStart {
    PhotoBuffer buffer;
    std::size_t length = 0;  // bytes of the photo in `buffer`
    ExifFields exif;
    int error = 0;  // errno value of a failed first read (nothing read), else 0
    // errno value of a failed read past the first block, or kMetadataTooFar,
    // else 0: `exif` then holds what the bytes read so far say. Each reader
    // decides what it means.
    int laterReadError = 0;
    // Whether a photo lies behind these bytes at all (a failed later read
    // counts as the file's end).
    PhotoFileKind kind = PhotoFileKind::Photo;
};

// Reads the photo from its first byte; never writes to the source. Touches no
// shared state.
PhotoStart ReadPhotoStart(PhotoSource& source);
// The same with the EXIF fields read into `exif` (empty to begin with), not
// into the start's own, which stays empty: for a reader that keeps them
// elsewhere (a photo's report), so that none of their texts is moved again.
PhotoStart ReadPhotoStart(PhotoSource& source, ExifFields& exif);
