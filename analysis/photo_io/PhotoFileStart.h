#pragma once

#include <cstdint>

#include "PhotoFileReport.h"
#include "PhotoStart.h"

// A photo file read from disk, read-only, for the report tool and the history
// window. Neither touches shared state.

// The start of the photo at `path`; `error` also holds a failed open's.
PhotoStart ReadPhotoFileStart(const char* path);

// Both readings of the photo at `path` (see ReportPhoto).
PhotoFileReport ReportPhotoFile(const char* path, std::int32_t modelCode);
