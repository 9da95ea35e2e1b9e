#include "PhotoFileReport.h"

#include <cerrno>
#include <optional>
#include <span>
#include <utility>

#include "CameraBodies.h"
#include "CameraModels.h"
#include "ErrorText.h"
#include "MemoryPhotoSource.h"
#include "PhotoContainer.h"
#include "PhotoStart.h"
#include "ShotReader.h"

namespace {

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

}  // namespace

PhotoFileReport UnreadablePhotoReport(int error, std::int32_t modelCode) {
    PhotoFileReport photo;
    photo.modelCode = modelCode;
    photo.error = error;
    return photo;
}

namespace {

// Both readings beside the EXIF fields already in `photo`: the one road of
// ReportPhoto, ReportPhotoStart and ReportReadings, which moves the fields
// once (they are a photo's texts, moved for every photo read), and the
// reading's texts once.
void AddReadings(PhotoFileReport& photo, std::optional<ShotReading>&& reading,
                 std::int32_t modelCode, bool isPhoto) {
    photo.check = CheckCount(reading, photo.exif.shutterCount);
    if (reading) {
        photo.modelCode = modelCode;
        photo.outcome = OutcomeOf(reading->outcome);
        photo.report = std::move(reading->report);
    } else if (!isPhoto) {
        photo.outcome = PhotoFileReport::Outcome::NotAPhoto;
    } else {
        photo.outcome = photo.exif.shutterCount ? PhotoFileReport::Outcome::ExifOnly
                                                : PhotoFileReport::Outcome::CountNotFound;
    }
}

// The rule's reading of the start, and whether the bytes are a photo's.
void AddRuleReading(PhotoFileReport& photo, const PhotoBuffer& buffer, std::size_t length,
                    std::int32_t modelCode) {
    std::optional<ShotReading> reading = ReadShot(buffer, modelCode);
    const bool isPhoto =
        reading || DetectPhotoContainer(std::span(buffer.data(), length)) != PhotoContainer::None;
    AddReadings(photo, std::move(reading), modelCode, isPhoto);
}

}  // namespace

PhotoFileReport ReportPhoto(PhotoSource& source, std::int32_t modelCode) {
    // The fields are read into the report itself: a photo's texts, which
    // would otherwise be moved once more for every photo read.
    PhotoFileReport photo;
    const PhotoStart start = ReadPhotoStart(source, photo.exif);
    // A report is made of the whole start or not at all.
    if (const int error = start.error != 0 ? start.error : start.laterReadError; error != 0) {
        photo = UnreadablePhotoReport(error, modelCode);  // without what was read
        return photo;
    }
    if (modelCode == kNoCameraModel && photo.exif.model) {
        if (const CameraModel* model = CameraModelByExifModel(*photo.exif.model)) {
            modelCode = model->code;
        }
    }
    AddRuleReading(photo, start.buffer, start.length, modelCode);
    return photo;
}

PhotoFileReport ReportPhotoStart(const PhotoBuffer& buffer, std::size_t length, ExifFields exif,
                                 std::int32_t modelCode) {
    PhotoFileReport photo;
    photo.exif = std::move(exif);
    AddRuleReading(photo, buffer, length, modelCode);
    return photo;
}

PhotoFileReport ReportReadings(std::optional<ShotReading> reading, ExifFields exif,
                               std::int32_t modelCode, bool isPhoto) {
    PhotoFileReport photo;
    photo.exif = std::move(exif);
    AddReadings(photo, std::move(reading), modelCode, isPhoto);
    return photo;
}

PhotoFileReport ReportPhotoBytes(std::span<const std::uint8_t> bytes, std::int32_t modelCode) {
    MemoryPhotoSource source(bytes);
    return ReportPhoto(source, modelCode);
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
        case kMetadataTooFar:
            return "Impossible de lire " + quoted +
                   " : ses métadonnées sont trop dispersées dans le fichier (plus de " +
                   std::to_string(kFarReadBudget >> 20) + " Mio à lire hors de son premier Mio).";
        default:
            return "Impossible de lire " + quoted + " : " + ErrorText(error) + ".";
    }
}
