/*
 * Chains two steps: read the file's start, then report from it.
 */
#include "PhotoFileReport.h"

PhotoFileReport ReportPhotoFile(const char* path, std::int32_t modelCode) {
    PhotoFileStart start = ReadPhotoFileStart(path);
    return ReportPhotoStart(start, modelCode);
}
