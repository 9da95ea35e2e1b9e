#include "PhotoStart.h"

#include <algorithm>
#include <memory>
#include <span>

#include "ExifParser.h"
#include "PhotoLoader.h"

namespace {

// Bytes read at once when the EXIF lies past the first block: one read covers
// the usual cases (a large segment in front, a maker note further on).
constexpr std::size_t kExifReadStep = std::size_t(64) << 10;

// Parses the EXIF of the first block; when it lies further, reads on from
// where the first read stopped, up to what the parse asks for, and parses
// again. Returns the errno value of a failed read, else 0.
int ParseExifOf(PhotoSource& source, const PhotoBuffer& first, std::size_t length,
                ExifFields& fields) {
    ExifParse parse = ParseExif(std::span(first.data(), length));
    if (parse.bytesNeeded <= length || length < kPhotoReadSize) {
        fields = std::move(parse.fields);
        return 0;  // all there, or the file ends inside the first block
    }
    // Bytes left as they are until read into: only what was read is parsed.
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t have = length;
    std::size_t room = 0;
    // Each round reads at least one step further; the cap ends it.
    while (parse.bytesNeeded > have) {
        const std::size_t want =
            std::min(kExifReadCap, std::max(parse.bytesNeeded, have + kExifReadStep));
        auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(want);
        std::copy_n(bytes ? bytes.get() : first.data(), have, larger.get());
        bytes = std::move(larger);
        room = want;
        const std::ptrdiff_t got = source.Read(bytes.get() + have, room - have);
        if (got < 0) return source.LastError();
        have += std::size_t(got);
        parse = ParseExif(std::span(bytes.get(), have));
        if (have < want || have >= kExifReadCap) break;  // end of file, or the cap
    }
    fields = std::move(parse.fields);
    return 0;
}

}  // namespace

PhotoStart ReadPhotoStart(PhotoSource& source) {
    PhotoStart start;
    const PhotoLoadResult loaded = LoadPhotoInto(source, start.buffer);
    if (!loaded.ok) {
        start.error = loaded.error;
        return start;
    }
    start.length = loaded.length;
    start.error = ParseExifOf(source, start.buffer, loaded.length, start.exif);
    return start;
}
