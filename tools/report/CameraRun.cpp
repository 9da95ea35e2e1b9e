#include "CameraRun.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "CameraAccess.h"
#include "CameraReading.h"
#include "ReportRun.h"
#include "TextEscaping.h"

namespace {

// A camera that sends nothing for this long has stopped answering. A real
// camera answers each step within a second or two, even over Wi-Fi.
constexpr std::chrono::seconds kQuietCamera{10};

void WriteError(const std::string& message) {
    std::string text = "obturon3-report : ";
    AppendTerminalText(text, message);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

int ReportOne(const ReportCommandLine& commandLine, const std::string& port, bool first,
              std::string& out) {
    std::string stuck = FaultMessage(CameraFault::NotResponding, port);
    CameraWatchdog watchdog(kQuietCamera, [&stuck] {
        // libgphoto2 cannot be interrupted in a read: the run ends here.
        WriteError(stuck);
        std::fflush(stdout);
        ::_exit(kSomePhotoUnreadable);
    });
    const CameraOutcome outcome = ReadCamera(port, [&watchdog] { watchdog.Touch(); });
    if (outcome.fault != CameraFault::None) {
        WriteError(outcome.message);
        return kSomePhotoUnreadable;
    }
    if (commandLine.json) {
        AppendCameraJson(out, outcome.reading);
    } else {
        if (!first) out += '\n';
        AppendCameraPlain(out, outcome.reading);
    }
    return CameraShutterCount(outcome.reading) ? kEveryPhotoReported : kSomePhotoWithoutCount;
}

bool WriteAll(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

}  // namespace

int RunCameraReport(const ReportCommandLine& commandLine) {
    std::vector<std::string> ports;
    if (!commandLine.cameraPort.empty()) {
        ports.push_back(commandLine.cameraPort);
    } else {
        for (const DetectedCamera& camera : DetectCameras()) ports.push_back(camera.port);
        if (ports.empty()) {
            WriteError(FaultMessage(CameraFault::NoCamera, {}));
            return kSomePhotoUnreadable;
        }
    }
    int status = kEveryPhotoReported;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        std::string out;
        status = std::max(status, ReportOne(commandLine, ports[i], i == 0, out));
        if (!WriteAll(out)) {
            std::fputs("obturon3-report : écriture impossible sur la sortie standard.\n", stderr);
            return kSomePhotoUnreadable;
        }
    }
    return status;
}
