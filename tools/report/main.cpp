// obturon3-report: the shot report of photos, read as the desktop program
// reads them and from their EXIF structure, for scripts and for checking many
// photos at once.

#include <cstdio>
#include <string>
#include <string_view>

#include "CameraRun.h"
#include "ReportCommandLine.h"
#include "ReportRun.h"
#include "TextEscaping.h"

namespace {

std::string EscapedForTerminal(std::string_view text) {
    std::string escaped;
    AppendTerminalText(escaped, text);
    return escaped;
}

}  // namespace

int main(int argc, char** argv) {
    const ReportCommandLine commandLine = ParseReportCommandLine(argc, argv);
    switch (commandLine.action) {
        case ReportCommandLine::Action::ShowHelp:
            return WriteToStandardOutput(ReportUsageText());
        case ReportCommandLine::Action::ShowVersion:
            return WriteToStandardOutput("obturon3-report " OBTURON3_VERSION "\n");
        case ReportCommandLine::Action::Refuse:
            std::fprintf(stderr, "obturon3-report : %s\n\n%s",
                         EscapedForTerminal(commandLine.error).c_str(), ReportUsageText());
            return kSomePhotoUnreadable;
        case ReportCommandLine::Action::Run:
            break;
    }
    return commandLine.camera ? RunCameraReport(commandLine) : RunReport(commandLine);
}
