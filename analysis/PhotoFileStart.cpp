/*
 * Opens a photo by path and leaves the reading to ReadPhotoStart, unless opening fails.
 */
#include "PhotoFileStart.h"

#include "FilePhotoSource.h"

PhotoFileStart ReadPhotoFileStart(const char* path) {
    PhotoFileStart start;
    FilePhotoSource source;
    if (const int error = source.Open(path); error != 0) {
        start.error = error;
        return start;
    }
    return ReadPhotoStart(source);
}
