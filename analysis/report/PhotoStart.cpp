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
// again. Returns the errno value of a failed read, else 0; `fields` then
// holds what the bytes read before it say. `kind` tells what the bytes read are.
int ParseExifOf(PhotoSource& source, const PhotoBuffer& first, std::size_t length,
                ExifFields& fields, PhotoFileKind& kind) {
    const std::span<const std::uint8_t> firstBytes(first.data(), length);
    ExifParse parse = ParseExif(firstBytes);
    if (parse.bytesNeeded <= length || length < kPhotoReadSize) {
        kind = KindOfPhotoFile(firstBytes, length < kPhotoReadSize, parse);
        fields = std::move(parse.fields);
        return 0;  // all there, or the file ends inside the first block
    }
    // Bytes left as they are until read into: only what was read is parsed.
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t have = length;
    std::size_t room = 0;
    bool fileEnded = false;
    // Each round reads at least one step further; the cap ends it.
    while (parse.bytesNeeded > have) {
        const std::size_t want =
            std::min(kExifReadCap, std::max(parse.bytesNeeded, have + kExifReadStep));
        std::unique_ptr<std::uint8_t[]> larger(new std::uint8_t[want]);  // left unset
        std::copy_n(bytes ? bytes.get() : first.data(), have, larger.get());
        bytes = std::move(larger);
        room = want;
        const std::ptrdiff_t got = source.Read(bytes.get() + have, room - have);
        if (got < 0) {
            kind = KindOfPhotoFile(std::span(bytes.get(), have), true, parse);
            fields = std::move(parse.fields);  // what the bytes read so far say
            return source.LastError();
        }
        have += std::size_t(got);
        parse = ParseExif(std::span(bytes.get(), have));
        fileEnded = have < want;
        if (fileEnded || have >= kExifReadCap) break;  // end of file, or the cap
    }
    kind = KindOfPhotoFile(std::span(bytes.get(), have), fileEnded, parse);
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
    start.laterReadError = ParseExifOf(source, start.buffer, loaded.length, start.exif, start.kind);
    return start;
}
