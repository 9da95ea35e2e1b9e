#include "PhotoFileStart.h"

#include "FilePhotoSource.h"

PhotoStart ReadPhotoFileStart(const char* path) {
    FilePhotoSource source;
    const int openError = source.Open(path);
    // Made in place either way: a start is a photo's first bytes.
    PhotoStart start = openError == 0 ? ReadPhotoStart(source) : PhotoStart{};
    if (openError != 0) start.error = openError;
    return start;
}

PhotoFileReport ReportPhotoFile(const char* path, std::int32_t modelCode) {
    FilePhotoSource source;
    if (const int error = source.Open(path); error != 0) {
        return UnreadablePhotoReport(error, modelCode);
    }
    return ReportPhoto(source, modelCode);
}
