#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "CameraReading.h"

// Cameras reached through libgphoto2, read-only: the session sends only the
// operations that list the card, read a property and read part of a file,
// and is closed before the reading returns. Nothing is ever written to the
// camera or to disk.

// A camera libgphoto2 detects on the USB ports.
struct DetectedCamera {
    std::string model;  // libgphoto2's name for it
    std::string port;   // "usb:001,004"
};

// What went wrong with a camera, each with its own message.
enum class CameraFault {
    None,
    NoCamera,          // nothing detected, or nothing answers on the port
    HeldByAnother,     // another program (the desktop's camera mounter) holds it
    PermissionDenied,  // the USB device cannot be opened by this user
    Refused,           // the camera answers but refuses a PTP session
    Disconnected,      // the connection ended, or broke on a reply, in the middle of the reading
    NotResponding,     // a reply that never came
    Nonsense,          // replies that make no sense
    NoPartialRead,     // the camera cannot send part of a file
    BadPort,           // a port name libgphoto2 does not know
    NoLibrary,         // libgphoto2 itself cannot be opened
};

struct CameraOutcome {
    CameraFault fault = CameraFault::None;
    std::string message;  // French, for the fault; empty without one
    CameraReading reading;
};

// Whether libgphoto2 could be opened (it is opened at the first call that
// needs it, not when the program starts).
bool CameraLibraryLoaded();

// The cameras on the USB ports, in libgphoto2's order; none when libgphoto2
// cannot be opened.
std::vector<DetectedCamera> DetectCameras();

// Reads the camera on `port` (a libgphoto2 port name). `progress` is called
// after every step that got an answer, so that a watchdog can tell a camera
// that stopped answering.
CameraOutcome ReadCamera(const std::string& port, const std::function<void()>& progress = {});

// The fault a libgphoto2 error gives, from its code, the messages libgphoto2
// reported with it, whether the port is USB, whether the session had opened,
// and whether it came after a long silence (libgphoto2 gave up waiting).
// Pure: tested without a camera.
CameraFault FaultOfError(int gphotoError, const std::vector<std::string>& messages, bool usb,
                         bool opened, bool slow);

// The French message of a fault on `port`.
std::string FaultMessage(CameraFault fault, const std::string& port);

// Calls `expired` once when no Touch() came for `quiet`; stops with its end.
class CameraWatchdog {
public:
    CameraWatchdog(std::chrono::milliseconds quiet, std::function<void()> expired);
    ~CameraWatchdog();
    CameraWatchdog(const CameraWatchdog&) = delete;
    CameraWatchdog& operator=(const CameraWatchdog&) = delete;
    void Touch();

private:
    struct State;
    State* m_state;
};
