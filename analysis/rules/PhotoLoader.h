#pragma once

#include <cstddef>

#include "PhotoSource.h"
#include "SharedState.h"

// Outcome of one photo load: ok with the number of bytes the read delivered,
// or the errno value of the failed read.
struct PhotoLoadResult {
    bool ok = false;
    int error = 0;
    std::size_t length = 0;
};

// Loads the start of a photo into `buffer`: one read request of up to
// kPhotoReadSize bytes from the source's first byte; the photo's bytes, zeros
// everywhere else. On failure what `buffer` holds is undefined. Never writes
// to the source.
PhotoLoadResult LoadPhotoInto(PhotoSource& source, PhotoBuffer& buffer);

// The same into the shared state: only when the read succeeds is
// g_photoBuffer replaced and g_bPhotoLoaded set; on failure the shared state
// keeps its previous content and the error is returned.
PhotoLoadResult LoadPhoto(PhotoSource& source);
