/*
 * Checks three separate pieces of the camera code without a camera. A table of error codes,
 * messages and flags goes through FaultOfError, and the faults it names are then turned into text
 * by FaultMessage. Property texts are parsed to 32-bit counts, and makers' names are looked up for
 * the property that holds one. The watchdog test alone depends on real time, sleeping between
 * calls to Touch. The tests share no state.
 */
#include <gphoto2/gphoto2-port-result.h>
#include <gphoto2/gphoto2-result.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "CameraAccess.h"
#include "CameraProperties.h"

namespace {

// One row of the table. The rows are filled by position and the three flags sit side by side, so
// two of them swapped would still compile.
struct FaultCase {
    const char* what;
    int error;
    // Left empty where the code and flags alone must decide the fault.
    std::vector<std::string> messages;
    // Denied access counts as PermissionDenied on USB only; on a network port the same words give
    // NoCamera.
    bool usb;
    // Separates failing to start from failing later: GP_ERROR with "PTP General Error" is Refused
    // before opening, Disconnected after.
    bool opened;
    // GP_ERROR_IO on an unopened network port is NoCamera when it comes at once, NotResponding
    // after a long wait.
    bool slow;
    CameraFault fault;
};

// The USB cases are those libgphoto2's USB port gives on a desktop: the
// device claimed by the desktop's camera mounter, and a device node this
// user may not open.
TEST(CameraFaults, LibgphotoErrorsGiveTheirFault) {
    const FaultCase cases[] = {
        {"USB claimed by another program",
         GP_ERROR_IO_USB_CLAIM,
         {"Could not claim interface 0 (Device or resource busy). Make sure no other program "
          "(gvfs-gphoto2-volume-monitor) or kernel module (such as sdc2xx, stv680, spca50x) is "
          "using the device and you have read/write access to the device."},
         true,
         false,
         false,
         CameraFault::HeldByAnother},
        {"USB device not opened",
         GP_ERROR_IO,
         {"An error occurred in the io-library ('Unspecified error'): Could not open USB device "
          "(Access denied (insufficient permissions))."},
         true,
         false,
         false,
         CameraFault::PermissionDenied},
        {"the same words from a network port",
         GP_ERROR_IO,
         {"Access denied"},
         false,
         false,
         false,
         CameraFault::NoCamera},
        {"USB device not opened, by libusb's name",
         GP_ERROR_IO,
         {"Could not open USB device (LIBUSB_ERROR_ACCESS)."},
         true,
         false,
         false,
         CameraFault::PermissionDenied},
        {"camera busy", GP_ERROR_CAMERA_BUSY, {}, false, false, false, CameraFault::HeldByAnother},
        {"unknown port", GP_ERROR_UNKNOWN_PORT, {}, false, false, false, CameraFault::BadPort},
        {"no model on the port",
         GP_ERROR_MODEL_NOT_FOUND,
         {},
         true,
         false,
         false,
         CameraFault::NoCamera},
        {"nothing at the address", GP_ERROR_IO, {}, false, false, false, CameraFault::NoCamera},
        {"init failed at once",
         GP_ERROR,
         {"PTP General Error"},
         false,
         false,
         false,
         CameraFault::Refused},
        {"init after a long wait", GP_ERROR_IO, {}, false, false, true, CameraFault::NotResponding},
        {"partial reads refused",
         GP_ERROR_NOT_SUPPORTED,
         {},
         false,
         true,
         false,
         CameraFault::NoPartialRead},
        {"reading cut",
         GP_ERROR,
         {"PTP General Error"},
         false,
         true,
         false,
         CameraFault::Disconnected},
        {"reading stalled",
         GP_ERROR_IO,
         {"PTP I/O Error"},
         false,
         true,
         true,
         CameraFault::NotResponding},
        {"corrupted data", GP_ERROR_CORRUPTED_DATA, {}, false, true, false, CameraFault::Nonsense},
    };
    for (const FaultCase& c : cases) {
        EXPECT_EQ(FaultOfError(c.error, c.messages, c.usb, c.opened, c.slow), c.fault) << c.what;
    }
}

TEST(CameraFaults, MessagesSayWhatToDo) {
    const std::string held = FaultMessage(CameraFault::HeldByAnother, "usb:001,004");
    EXPECT_NE(held.find("(usb:001,004)"), std::string::npos);
    EXPECT_NE(held.find("gvfs-gphoto2-volume-monitor"), std::string::npos);
    EXPECT_NE(held.find("gio mount -s gphoto2"), std::string::npos);
    const std::string denied = FaultMessage(CameraFault::PermissionDenied, "usb:001,004");
    EXPECT_NE(denied.find("/lib/udev/rules.d/60-libgphoto2-6.rules"), std::string::npos);
    EXPECT_NE(denied.find("plugdev"), std::string::npos);
    // Written out by hand: a fault added to the enum is not checked until it is added here.
    for (const CameraFault fault :
         {CameraFault::NoCamera, CameraFault::HeldByAnother, CameraFault::PermissionDenied,
          CameraFault::Refused, CameraFault::Disconnected, CameraFault::NotResponding,
          CameraFault::Nonsense, CameraFault::NoPartialRead, CameraFault::BadPort,
          CameraFault::NoLibrary}) {
        EXPECT_FALSE(FaultMessage(fault, "ptpip:1.2.3.4").empty());
        // With no port to name, the message must still say something.
        EXPECT_FALSE(FaultMessage(fault, "").empty());
    }
    EXPECT_TRUE(FaultMessage(CameraFault::None, "ptpip:1.2.3.4").empty());
}

TEST(CameraProperties, ValuesAreCountsOrNothing) {
    const struct {
        const char* text;
        // Empty when the text must be refused, which differs from a count of 0. 4294967295 is the
        // largest value that fits; one more must give nothing, not wrap round to 0.
        std::optional<std::uint32_t> count;
    } cases[] = {{"4242", 4242u},    {"0", 0u},    {"4294967295", 4294967295u},
                 {"4294967296", {}}, {"", {}},     {"-1", {}},
                 {"12 345", {}},     {"0x10", {}}, {"99999999999", {}},
                 {"4242\n", {}}};
    for (const auto& c : cases) {
        EXPECT_EQ(PropertyCount(c.text, PropertyValue::Unsigned32), c.count) << c.text;
    }
    EXPECT_EQ(PropertyCodeText(0xD1AC), "0xD1AC");
    ASSERT_NE(CameraPropertyOf("Canon Inc."), nullptr);
    // The maker is found whatever the case of its name.
    EXPECT_EQ(CameraPropertyOf("CANON INC.")->code, 0xD1AC);
    EXPECT_EQ(CameraPropertyOf("Nikon Corporation"), nullptr);
    EXPECT_EQ(CameraPropertyOf("FUJIFILM"), nullptr);
}

TEST(CameraWatchdog, FiresOnlyAfterSilence) {
    // Atomic because the callback sets it while this thread sleeps, and declared outside the
    // blocks so that it outlives both watchdogs.
    std::atomic<bool> fired = false;
    {
        CameraWatchdog watchdog(std::chrono::milliseconds(300), [&] { fired = true; });
        // Eight waits of 60 ms make 480 ms, past the 300 ms limit, so only the touches keep the
        // watchdog from firing.
        for (int i = 0; i < 8; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            watchdog.Touch();
        }
        EXPECT_FALSE(fired);
        // Twice the limit with no touch.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        EXPECT_TRUE(fired);
    }
    fired = false;
    {
        // Destroyed at the closing brace, long before its 30 seconds are up.
        CameraWatchdog quiet(std::chrono::seconds(30), [&] { fired = true; });
    }
    EXPECT_FALSE(fired);  // its end stops it
}

}  // namespace
