#include "CameraRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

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
        // A camera that cannot send part of a file still gave its device
        // info and its counter: its record, without the photo, follows.
        if (outcome.fault != CameraFault::NoPartialRead) return kSomePhotoUnreadable;
    }
    if (commandLine.json) {
        AppendCameraJson(out, outcome.reading);
    } else {
        if (!first) out += '\n';
        AppendCameraPlain(out, outcome.reading);
    }
    if (outcome.fault != CameraFault::None) return kSomePhotoUnreadable;
    return CameraShutterCount(outcome.reading) ? kEveryPhotoReported : kSomePhotoWithoutCount;
}

bool WriteAll(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
           std::fflush(stdout) == 0;
}

// Reads one camera in a child process, which writes its record and its
// messages itself: libgphoto2 trusts the lengths a camera sends, and a camera
// that lies about them can make it overwrite its own memory and crash. The
// crash is then this reading's, said in words, never the tool's.
int ReportInChild(const ReportCommandLine& commandLine, const std::string& port, bool first) {
    std::fflush(stdout);
    // The child's own status comes through the pipe once its record is
    // written: a child that ends without it ended in a crash, whatever its
    // exit status says (a sanitizer's report ends with status 1).
    int done[2];
    const pid_t child = ::pipe(done) == 0 ? ::fork() : -1;
    if (child == 0) {
        ::close(done[0]);
        std::string out;
        int status = ReportOne(commandLine, port, first, out);
        if (!WriteAll(out)) {
            std::fputs("obturon3-report : écriture impossible sur la sortie standard.\n", stderr);
            status = kSomePhotoUnreadable;
        }
        const char byte = char(status);
        if (::write(done[1], &byte, 1) != 1) status = kSomePhotoUnreadable;
        ::_exit(status);
    }
    if (child < 0) {
        std::string out;
        const int status = ReportOne(commandLine, port, first, out);
        return WriteAll(out) ? status : kSomePhotoUnreadable;
    }
    ::close(done[1]);
    char byte = 0;
    ssize_t got;
    while ((got = ::read(done[0], &byte, 1)) < 0 && errno == EINTR) {
    }
    ::close(done[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (got == 1) return byte;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kSomePhotoUnreadable) {
        return kSomePhotoUnreadable;  // the watchdog's end: its message is written
    }
    WriteError(FaultMessage(CameraFault::Nonsense, port));
    return kSomePhotoUnreadable;
}

// The ports of the cameras on USB, found in a child process as the cameras
// are read: libgphoto2's search of its drivers is left to end with it.
std::vector<std::string> DetectedPorts() {
    int found[2];
    const pid_t child = ::pipe(found) == 0 ? ::fork() : -1;
    if (child < 0) {
        std::vector<std::string> ports;
        for (const DetectedCamera& camera : DetectCameras()) ports.push_back(camera.port);
        return ports;
    }
    if (child == 0) {
        ::close(found[0]);
        std::string text;
        for (const DetectedCamera& camera : DetectCameras()) text += camera.port + '\n';
        const bool written = ::write(found[1], text.data(), text.size()) == ssize_t(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(found[1]);
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(found[0], buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno != EINTR) break;
        if (got > 0) text.append(buffer, std::size_t(got));
    }
    ::close(found[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::vector<std::string> ports;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
        ports.push_back(text.substr(start, end - start));
    }
    return ports;
}

}  // namespace

int RunCameraReport(const ReportCommandLine& commandLine) {
    if (!CameraLibraryLoaded()) {
        WriteError(FaultMessage(CameraFault::NoLibrary, commandLine.cameraPort));
        return kSomePhotoUnreadable;
    }
    std::vector<std::string> ports;
    if (!commandLine.cameraPort.empty()) {
        ports.push_back(commandLine.cameraPort);
    } else {
        ports = DetectedPorts();
        if (ports.empty()) {
            WriteError(FaultMessage(CameraFault::NoCamera, {}));
            return kSomePhotoUnreadable;
        }
    }
    int status = kEveryPhotoReported;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        status = std::max(status, ReportInChild(commandLine, ports[i], i == 0));
    }
    return status;
}
