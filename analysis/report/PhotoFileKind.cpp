#include "PhotoFileKind.h"

#include "PhotoContainer.h"

PhotoFileKind KindOfPhotoFile(std::span<const std::uint8_t> start, bool fileEnded,
                              const ExifParse& parse) {
    if (start.empty()) return PhotoFileKind::Empty;
    if (DetectPhotoContainer(start) == PhotoContainer::None) return PhotoFileKind::NotPhoto;
    // The parse still asks for bytes that the file does not have.
    if (fileEnded && (parse.bytesNeeded > start.size() || parse.rangeNeeded)) {
        return PhotoFileKind::Cut;
    }
    return PhotoFileKind::Photo;
}
