// Fichier > Lire l'appareil branché..., by its access keys as a keyboard user
// goes, on a desktop: the dialog comes up over the main window, searches the
// USB ports (none here), reads the PTP/IP camera whose address is typed
// (tests/camera/ptpip_camera.py on a loopback address of its own, through
// the real libgphoto2 and the report tool beside the program), lists it, and
// closes with Escape, leaving the main window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "AccessibilityBus.h"
#include "DesktopSession.h"
#include "QtTempFolder.h"

namespace {

class CameraDialogDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program and the report tool side by side, as installed.
        for (const QString& built :
             {QStringLiteral(OBTURON3_PROGRAM), QStringLiteral(OBTURON3_REPORT_TOOL)}) {
            const QString copy = folder.filePath(QFileInfo(built).fileName());
            ASSERT_TRUE(QFile::copy(built, copy));
        }
        const QString photo = folder.filePath(QStringLiteral("d70.jpg"));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(OBTURON3_PHOTO_FIXTURES "/nikon-d70-small.jpg"), photo));
        const QString config = folder.Write(
            QStringLiteral("camera.json"),
            QStringLiteral(R"({"address": "127.0.36.230", "manufacturer": "Nikon Corporation",)"
                           R"( "model": "NIKON D70", "serial": "2001234", "vendor": 10,)"
                           R"( "photos": [{"path": "%1", "name": "DSC_0042.JPG",)"
                           R"( "date": "20050318T025518"}]})")
                .arg(photo)
                .toUtf8());
        camera.start(QStringLiteral("python3"), {QStringLiteral(OBTURON3_PTPIP_CAMERA), config});
        ASSERT_TRUE(camera.waitForReadyRead(10000)) << "the PTP/IP camera did not start";
        ASSERT_TRUE(desktop.Start()) << desktop.Error().toStdString();
        ASSERT_TRUE(bus.Start()) << "dbus-daemon could not start";
        bus.Expose(program);
    }
    void TearDown() override {
        program.Kill();
        camera.terminate();
        camera.waitForFinished(3000);
    }

    QStringList Objects(const QString& role) const {
        QStringList names;
        for (const QString& line :
             bus.Probe(desktop, program.Pid(), {"list"}).value_or(QString()).split('\n')) {
            if (line.startsWith(role + '\t')) names << line.mid(role.size() + 1);
        }
        return names;
    }

    QtTempFolder folder;
    QProcess camera;
    DesktopSession desktop;
    AccessibilityBus bus;
    DesktopProgram program{desktop, folder.filePath(QStringLiteral("obturon3"))};
};

TEST_F(CameraDialogDesktopTest, TheFileMenuReadsACameraByItsWiFiAddress) {
    ASSERT_TRUE(program.Start());
    const QString main = program.WaitForWindow(QStringLiteral("Obturon3$"));
    ASSERT_FALSE(main.isEmpty());
    desktop.Xdotool({"windowactivate", "--sync", main});
    desktop.Xdotool({"key", "alt+f"});
    desktop.Xdotool({"key", "l"});
    const QString dialog = program.WaitForWindow(QStringLiteral("^Lire l'appareil branché$"));
    ASSERT_FALSE(dialog.isEmpty()) << "no camera dialog";
    desktop.Xdotool({"windowactivate", "--sync", dialog});
    // The search of the USB ports ends (nothing there) and "Fermer" is back.
    ASSERT_TRUE(DesktopSession::WaitUntil(
        [&] { return Objects(QStringLiteral("push button")).contains(QStringLiteral("Fermer")); },
        20000));
    desktop.Xdotool({"key", "alt+w"});
    DesktopSession::Pause(200);
    desktop.Xdotool({"type", "--delay", "20", "127.0.36.230"});
    desktop.Xdotool({"key", "Return"});
    EXPECT_TRUE(DesktopSession::WaitUntil(
        [&] {
            return Objects(QStringLiteral("list item"))
                .contains(QStringLiteral("NIKON D70 (ptpip:127.0.36.230)"));
        },
        20000))
        << Objects(QStringLiteral("list item")).join(' ').toStdString();
    desktop.Xdotool({"key", "Escape"});
    EXPECT_TRUE(DesktopSession::WaitUntil(
        [&] { return program.Windows(QStringLiteral("^Lire l'appareil branché$")).isEmpty(); },
        5000));
    EXPECT_TRUE(program.Running());
}

}  // namespace
