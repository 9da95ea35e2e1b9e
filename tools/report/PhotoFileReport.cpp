#include "PhotoFileReport.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <span>

#include "CameraModels.h"
#include "ErrorText.h"
#include "ExifParser.h"
#include "FilePhotoSource.h"
#include "PhotoContainer.h"
#include "PhotoLoader.h"
#include "ShotReader.h"

namespace {

// Bytes read at once when the EXIF lies past the first block: one read covers
// the usual cases (a large segment in front, a maker note further on).
constexpr std::size_t kExifReadStep = std::size_t(64) << 10;

PhotoFileReport Unreadable(int error, std::int32_t modelCode) {
    PhotoFileReport photo;
    photo.modelCode = modelCode;
    photo.error = error;
    return photo;
}

PhotoFileReport::Outcome OutcomeOf(ReadingOutcome outcome) {
    switch (outcome) {
        case ReadingOutcome::Report:
            return PhotoFileReport::Outcome::Report;
        case ReadingOutcome::NoMatch:
            return PhotoFileReport::Outcome::NoMatch;
        case ReadingOutcome::CountNotFound:
            break;
    }
    return PhotoFileReport::Outcome::CountNotFound;
}

// Parses the EXIF of the first block; when it lies further, reads on from
// where the first read stopped, up to what the parse asks for, and parses
// again. Returns the errno value of a failed read, else 0.
int ParseExifOf(FilePhotoSource& source, const PhotoBuffer& first, std::size_t length,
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

PhotoFileReport ReportPhotoFile(const char* path, std::int32_t modelCode) {
    FilePhotoSource source;
    if (const int error = source.Open(path); error != 0) {
        return Unreadable(error, modelCode);
    }
    PhotoBuffer buffer;
    const PhotoLoadResult loaded = LoadPhotoInto(source, buffer);
    if (!loaded.ok) {
        return Unreadable(loaded.error, modelCode);
    }
    PhotoFileReport photo;
    if (const int error = ParseExifOf(source, buffer, loaded.length, photo.exif); error != 0) {
        return Unreadable(error, modelCode);
    }
    if (modelCode == kNoCameraModel && photo.exif.model) {
        if (const CameraModel* model = CameraModelByExifModel(*photo.exif.model)) {
            modelCode = model->code;
        }
    }
    std::optional<ShotReading> reading = ReadShot(buffer, modelCode);
    photo.check = CheckCount(reading, photo.exif.shutterCount);
    if (reading) {
        photo.modelCode = modelCode;
        photo.outcome = OutcomeOf(reading->outcome);
        photo.report = std::move(reading->report);
    } else if (DetectPhotoContainer(std::span(buffer.data(), loaded.length)) ==
               PhotoContainer::None) {
        photo.outcome = PhotoFileReport::Outcome::NotAPhoto;
    } else {
        photo.outcome = photo.exif.shutterCount ? PhotoFileReport::Outcome::ExifOnly
                                                : PhotoFileReport::Outcome::CountNotFound;
    }
    return photo;
}

std::string UnreadableMessage(std::string_view path, int error) {
    const std::string quoted(path);
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "Impossible de trouver " + quoted + ".";
        case EACCES:
        case EPERM:
            return "L'accès à " + quoted + " a été refusé.";
        case EISDIR:
            return quoted + " est un dossier.";
        default:
            return "Impossible de lire " + quoted + " : " + ErrorText(error) + ".";
    }
}
