#include "PhotoFileReport.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "FilePhotoSource.h"
#include "PhotoLoader.h"
#include "SharedState.h"
#include "ShotReader.h"

namespace {

PhotoFileReport Unreadable(int error) {
    return PhotoFileReport{PhotoFileReport::Outcome::Unreadable, ShotReport{}, error};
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

}  // namespace

PhotoFileReport ReportPhotoFile(const char* path, std::int32_t modelCode) {
    FilePhotoSource source;
    if (const int error = source.Open(path); error != 0) {
        return Unreadable(error);
    }
    if (const PhotoLoadResult loaded = LoadPhoto(source); !loaded.ok) {
        return Unreadable(loaded.error);
    }
    std::optional<ShotReading> reading = ReadShot(g_photoBuffer, modelCode);
    if (!reading) {
        return Unreadable(EINVAL);  // the command line only lets models with a reader through
    }
    return PhotoFileReport{OutcomeOf(reading->outcome), std::move(reading->report), 0};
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
            return "Impossible de lire " + quoted + " : " + std::strerror(error);
    }
}
