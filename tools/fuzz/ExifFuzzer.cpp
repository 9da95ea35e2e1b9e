// Fuzz target: any bytes through the EXIF parse (every container: JPEG,
// TIFF-based raws, CR3, RAF; seeds include real files of each). Besides the sanitizers'
// checks, each run checks what a caller relies on: the parse is
// deterministic; what it says it needs lies past the bytes given and within
// the cap; a parse that needed nothing more reads the same from any longer
// file; after reading what a prefix asked for, the parse never asks for
// less; and a TIFF structure reads the same bare and inside a JPEG segment.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ExifParser.h"
#include "FuzzCheck.h"

namespace {

void CheckNeed(std::span<const std::uint8_t> bytes, const ExifParse& parse) {
    FUZZ_CHECK(parse.bytesNeeded == 0 ||
               (parse.bytesNeeded > bytes.size() && parse.bytesNeeded <= kExifReadCap));
}

void CheckPrefix(std::span<const std::uint8_t> whole, const ExifParse& full, std::size_t length) {
    const std::span<const std::uint8_t> prefix = whole.first(length);
    const ExifParse parse = ParseExif(prefix);
    CheckNeed(prefix, parse);
    if (parse.bytesNeeded == 0) {
        FUZZ_CHECK(parse == full);  // nothing past the prefix was looked at
    } else if (parse.bytesNeeded <= whole.size()) {
        const ExifParse further = ParseExif(whole.first(parse.bytesNeeded));
        FUZZ_CHECK(further.bytesNeeded == 0 || further.bytesNeeded > parse.bytesNeeded);
    }
}

void CheckInsideJpeg(std::span<const std::uint8_t> tiff, const ExifParse& bare) {
    if (bare.bytesNeeded != 0 || tiff.size() > 0xFFFF - 8) return;
    const std::size_t length = tiff.size() + 8;
    std::vector<std::uint8_t> jpeg = {
        0xFF, 0xD8, 0xFF, 0xE1, std::uint8_t(length >> 8), std::uint8_t(length), 'E', 'x',
        'i',  'f',  0,    0};
    jpeg.insert(jpeg.end(), tiff.begin(), tiff.end());
    const ExifParse wrapped = ParseExif(jpeg);
    FUZZ_CHECK(wrapped.fields == bare.fields && wrapped.bytesNeeded == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const ExifParse full = ParseExif(bytes);
    FUZZ_CHECK(full == ParseExif(bytes));
    CheckNeed(bytes, full);
    // A few prefixes: where a caller's first read could end.
    for (const std::size_t length : {size / 2, size * 3 / 4, std::min<std::size_t>(size, 4000)}) {
        CheckPrefix(bytes, full, length);
    }
    if (size >= 4 && (data[0] == 'I' || data[0] == 'M')) CheckInsideJpeg(bytes, full);
    return 0;
}
