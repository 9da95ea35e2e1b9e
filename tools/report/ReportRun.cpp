#include "ReportRun.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BodyHistory.h"
#include "BodyPhotoRecords.h"
#include "BodyReport.h"
#include "ErrorText.h"
#include "FilePhotoSource.h"
#include "OutputStream.h"
#include "ParallelReports.h"
#include "PhotoFileStart.h"
#include "PhotoPaths.h"
#include "PhotoReportFields.h"
#include "PlainReport.h"
#include "TextEscaping.h"

namespace {

int ExitStatusOf(const PhotoFileReport& photo) {
    if (photo.outcome == PhotoFileReport::Outcome::Unreadable) return kSomePhotoUnreadable;
    if (photo.check == PhotoFileReport::Check::Differs) return kSomePhotoWithoutCount;
    const bool gaveCount =
        photo.outcome == PhotoFileReport::Outcome::Report || photo.exif.shutterCount.has_value();
    return gaveCount ? kEveryPhotoReported : kSomePhotoWithoutCount;
}

// With -j N, N workers; by default one per processor, grown to
// kDefaultReadsInFlight when reads wait for the disk.
Workers WorkersOf(const ReportCommandLine& commandLine) {
    if (commandLine.jobs != 0) return {commandLine.jobs, commandLine.jobs};
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return {cores, std::max(cores, kDefaultReadsInFlight)};
}

// The output of photos: their blocks for standard output, the messages for
// standard error, the worst exit status.
struct PhotoOutput {
    std::string& out;
    std::string& err;
    int& status;
};

void Describe(const ReportCommandLine& commandLine, const PhotoPath& photoPath, bool nameTheFile,
              PhotoOutput& output);

// A folder named like a photo, found out when read: its photos in its place,
// read here one after the other.
void DescribeFolder(const ReportCommandLine& commandLine, const std::string& folder,
                    PhotoOutput& output) {
    PhotoPaths photoPaths(commandLine.recursive, nullptr);
    photoPaths.AddFolder(folder);
    for (const PhotoPath& photoPath : photoPaths.Paths()) {
        Describe(commandLine, photoPath, true, output);
    }
}

void Describe(const ReportCommandLine& commandLine, const PhotoPath& photoPath, bool nameTheFile,
              PhotoOutput& output) {
    // Made in place: a report moved into another costs as much as its parse.
    PhotoFileReport photo = photoPath.error == 0
                                ? ReportPhotoFile(photoPath.path.c_str(), commandLine.modelCode)
                                : PhotoFileReport{};
    if (photoPath.error != 0) {
        photo.modelCode = commandLine.modelCode;
        photo.error = photoPath.error;
    }
    if (photo.outcome == PhotoFileReport::Outcome::Unreadable && photo.error == EISDIR &&
        photoPath.mayBeFolder) {
        DescribeFolder(commandLine, photoPath.path, output);
        return;
    }
    if (commandLine.bodies) {
        if (photo.outcome != PhotoFileReport::Outcome::Unreadable) {
            AppendBodyPhotoRecord(output.out, BodyPhotoOf(photoPath.path, std::move(photo.exif)));
        }
    } else if (commandLine.json) {
        AppendJsonReport(output.out, photoPath.path, photo);
    } else if (commandLine.csv) {
        AppendCsvReport(output.out, photoPath.path, photo);
    } else {
        AppendPlainReport(output.out, photoPath.path, photo, nameTheFile, false);
    }
    if (photo.outcome == PhotoFileReport::Outcome::Unreadable) {
        output.err += "obturon3-report : ";
        AppendTerminalText(output.err, UnreadableMessage(photoPath.path, photo.error));
        output.err += '\n';
    }
    output.status = std::max(output.status, ExitStatusOf(photo));
}

void WriteToStandardError(const std::string& text) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stderr);
}

// Lines of standard input that hold a NUL byte: each an error, never read.
int RefuseLinesWithNul(const PhotoPaths& photoPaths) {
    for (const std::size_t line : photoPaths.LinesWithNul()) {
        std::fprintf(stderr,
                     "obturon3-report : entrée standard, ligne %zu : le chemin contient un "
                     "octet nul, il n'est pas lu.\n",
                     line);
    }
    return photoPaths.LinesWithNul().empty() ? kEveryPhotoReported : kSomePhotoUnreadable;
}

// The reads seen waiting for the disk. The pool grows to its most at the
// first, so the first is all it needs to know: the probe each file's first
// read makes then stops, which spares a cold run a system call per photo.
std::uint64_t ReadsThatWaitedOnce() {
    const std::uint64_t waited = FilePhotoSource::ReadsThatWaited();
    if (waited != 0) FilePhotoSource::CountReadsThatWait(false);
    return waited;
}

int OutputFailed(const OutputStream& output) {
    std::fprintf(stderr, "obturon3-report : écriture impossible sur la sortie standard : %s.\n",
                 ErrorText(output.Error()).c_str());
    return kSomePhotoUnreadable;
}

}  // namespace

int RunReport(const ReportCommandLine& commandLine) {
    PhotoPaths photoPaths(commandLine.recursive, stdin);
    photoPaths.Paths().reserve(commandLine.paths.size());  // a path an argument, mostly
    for (const std::string& path : commandLine.paths) photoPaths.Add(path);
    const std::vector<PhotoPath>& paths = photoPaths.Paths();
    const int inputStatus = RefuseLinesWithNul(photoPaths);
    if (paths.empty() && inputStatus == kEveryPhotoReported) {
        // An empty folder or an empty list: as with no path at all.
        std::fputs("obturon3-report : aucune photo à lire.\n", stderr);
        return kSomePhotoUnreadable;
    }

    OutputStream output(STDOUT_FILENO);
    const bool interactive = ::isatty(STDOUT_FILENO) == 1;
    const bool nameTheFiles = paths.size() > 1;
    int status = inputStatus;
    // Each plain block starts with the blank line that separates it from the
    // one before; the very first block written drops it.
    bool wroteBlock = false;
    const bool plain = !commandLine.json && !commandLine.csv;
    if (commandLine.csv && !commandLine.bodies) {
        std::string header;
        AppendCsvHeader(header);
        output.Append(header);
    }
    BodyHistory bodies;
    const Workers workers = WorkersOf(commandLine);
    FilePhotoSource::CountReadsThatWait(workers.first < workers.most);  // the pool may grow
    RunInOrder(
        paths.size(), workers,
        [&](std::size_t index, std::string& out, std::string& err, int& fileStatus) {
            PhotoOutput output{out, err, fileStatus};
            Describe(commandLine, paths[index], nameTheFiles, output);
        },
        [&](std::string& out, std::string& err, int fileStatus) {
            if (commandLine.bodies) {
                for (const BodyPhoto& photo : BodyPhotosOfRecords(out)) bodies.Add(photo);
                out.clear();
            }
            if (plain && !wroteBlock && !out.empty()) out.erase(0, 1);
            wroteBlock = wroteBlock || !out.empty();
            if (!err.empty() && interactive) output.Flush();  // keep a terminal in order
            output.Append(out);
            WriteToStandardError(err);
            interactive ? void(output.Flush()) : output.FlushIfFull();
            status = std::max(status, fileStatus);
            // A failed write (a reader gone, with SIGPIPE ignored; a full
            // disk) ends the run: nothing more can reach the output.
            return !output.Failed();
        },
        ReadsThatWaitedOnce);
    if (commandLine.bodies)
        status = std::max(status, WriteBodies(commandLine, bodies.Rows(), output));
    return output.Flush() ? status : OutputFailed(output);
}

int WriteToStandardOutput(const char* text) {
    OutputStream output(STDOUT_FILENO, 1 << 16);
    output.Append(text);
    return output.Flush() ? kEveryPhotoReported : OutputFailed(output);
}
