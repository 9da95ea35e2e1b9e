#pragma once

#include "PhotoSource.h"

// Outcome of one photo load: ok, or the errno value of the failed read.
struct PhotoLoadResult {
    bool ok = false;
    int error = 0;
};

// Loads the start of a photo into the shared state: one read request of up to
// kPhotoReadSize bytes from the source's first byte into a local buffer; only
// when the read succeeds is g_photoBuffer replaced (the photo's bytes, zeros
// everywhere else) and g_bPhotoLoaded set. On failure the shared state keeps
// its previous content and the error is returned. Never writes to the source.
PhotoLoadResult LoadPhoto(PhotoSource& source);
