#include "CurrentPhoto.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "CFile.h"
#include "ExifParser.h"
#include "PhotoFileKind.h"
#include "ShotReader.h"

std::optional<ExifFields> CurrentPhoto::s_exif;
PhotoFileKind CurrentPhoto::s_kind = PhotoFileKind::Photo;

namespace {

// Bytes read at once when the EXIF lies past the rule's block: one read
// covers the usual cases (a large segment in front, a maker note further on).
constexpr std::size_t kExifReadStep = std::size_t(64) << 10;

struct ExifRead {
    ExifFields fields;
    PhotoFileKind kind;
};

// Parses the EXIF of `bytes`, reading on from the file while the parse asks
// for more; stops at the file's end, at the cap, or at a failed read (which
// counts as the file's end).
ExifRead ParseExifReadingOn(CFile& file, std::vector<std::uint8_t> bytes) {
    ExifParse parse = ParseExif(bytes);
    bool fileEnded = bytes.size() < kPhotoReadSize;
    while (!fileEnded && parse.bytesNeeded > bytes.size() && bytes.size() < kExifReadCap) {
        const std::size_t have = bytes.size();
        const std::size_t want =
            std::min(kExifReadCap, std::max(parse.bytesNeeded, have + kExifReadStep));
        bytes.resize(want);
        const std::ptrdiff_t got = file.Read(bytes.data() + have, want - have);
        bytes.resize(have + std::size_t(std::max<std::ptrdiff_t>(got, 0)));
        fileEnded = got <= 0 || bytes.size() < want;
        if (got <= 0) break;
        parse = ParseExif(bytes);
    }
    const PhotoFileKind kind = KindOfPhotoFile(bytes, fileEnded, parse);
    return {std::move(parse.fields), kind};
}

}  // namespace

int CurrentPhoto::Load(CFile& file) {
    std::vector<std::uint8_t> bytes(kPhotoReadSize);
    const std::ptrdiff_t delivered = file.Read(bytes.data(), bytes.size());
    if (delivered < 0) return file.LastError();
    bytes.resize(std::min(std::size_t(delivered), kPhotoReadSize));
    std::copy(bytes.begin(), bytes.end(), g_photoBuffer.begin());
    std::fill(g_photoBuffer.begin() + std::ptrdiff_t(bytes.size()), g_photoBuffer.end(), 0);
    g_bPhotoLoaded = 1;
    ExifRead read = ParseExifReadingOn(file, std::move(bytes));
    s_exif = std::move(read.fields);
    s_kind = read.kind;
    return 0;
}

std::optional<ShotReading> CurrentPhoto::Reading() {
    if (!IsLoaded()) return std::nullopt;
    return ReadShot(g_photoBuffer, g_nCameraModel);
}
