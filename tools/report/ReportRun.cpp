#include "ReportRun.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "CameraModelName.h"
#include "OutputBuffer.h"
#include "PhotoFileReport.h"
#include "ReportFormats.h"

namespace {

int ExitStatusOf(PhotoFileReport::Outcome outcome) {
    switch (outcome) {
        case PhotoFileReport::Outcome::Report:
            return kEveryPhotoReported;
        case PhotoFileReport::Outcome::NoMatch:
        case PhotoFileReport::Outcome::CountNotFound:
            return kSomePhotoWithoutCount;
        case PhotoFileReport::Outcome::Unreadable:
            break;
    }
    return kSomePhotoUnreadable;
}

}  // namespace

int RunReport(const ReportCommandLine& commandLine) {
    OutputBuffer output(stdout);
    const std::string_view modelName = CameraModelName(commandLine.modelCode);
    const bool nameTheFiles = commandLine.files.size() > 1;
    int status = kEveryPhotoReported;
    bool firstBlock = true;
    for (const char* path : commandLine.files) {
        const PhotoFileReport photo = ReportPhotoFile(path, commandLine.modelCode);
        if (commandLine.json) {
            AppendJsonReport(output.Text(), path, modelName, photo);
        } else {
            AppendPlainReport(output.Text(), path, photo, nameTheFiles, firstBlock);
        }
        output.FlushIfFull();
        status = std::max(status, ExitStatusOf(photo.outcome));
        firstBlock = false;
    }
    if (!output.Flush()) {
        std::perror("obturon3-report : écriture impossible");
        return kSomePhotoUnreadable;
    }
    return status;
}
