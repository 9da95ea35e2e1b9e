#pragma once

#include <cstdint>
#include <span>

#include "ExifFields.h"

// What a file turned out to be once read: whether there is a photo behind its
// reading at all.
enum class PhotoFileKind {
    Photo,     // a photo whose metadata was read whole (or which holds none)
    Empty,     // no byte at all
    NotPhoto,  // none of the formats read here (a PNG, a text file...)
    Cut,       // a photo that ends inside its own metadata
    // a photo whose metadata would need more read far into the file than a
    // reading ever reads (kFarReadBudget): what was read is all it says
    MetadataTooFar,
};

// The kind of a file whose first bytes are `start` (the whole file when
// `fileEnded`), and whose EXIF parse of those bytes gave `parse`.
PhotoFileKind KindOfPhotoFile(std::span<const std::uint8_t> start, bool fileEnded,
                              const ExifParse& parse);
