// The "Lire l'appareil branché" dialog against a stand-in for the report
// tool: a script that writes what a camera gave (or a fault, or nothing for
// a long while), so that the dialog's lines, messages and "Annuler" are seen
// without a camera. The real tool against a PTP/IP camera is tested in
// tests/camera.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "CCameraDialog.h"
#include "QtTempFolder.h"

namespace {

// The photo's count (4300) is above the body's own (4242), which calls up the sentence telling the
// reader to rely on the camera's counter. The rating fields are null, so no percentage is
// expected.
const char kCanonLine[] =
    R"({"camera":{"make":"Canon Inc.","model":"Canon EOS 5D Mark III","serialNumber":"123456789","port":"usb:001,004"},)"
    R"("shutterCount":4242,"shutterCountFrom":"property","property":"0xD1AC","newestPhoto":{"file":"/store_00010001/DCIM/100CANON/IMG_0002.JPG","exif":{"shutterCount":4300}},)"
    R"("ratedShutterCycles":null,"ratedShutterSource":null,"wearPercent":null})";
// Here the count comes from the newest photo, with no property read, and a rating is given: 54321
// / 150000 is 36.2 %.
const char kNikonLine[] =
    R"({"camera":{"make":"Nikon Corporation","model":"NIKON D750","serialNumber":"3001234","port":"ptpip:127.0.36.9"},)"
    R"("shutterCount":54321,"shutterCountFrom":"photo","property":null,"newestPhoto":{"file":"/store_00010001/DCIM/100PHOTO/DSC_0412.JPG","exif":{"shutterCount":54321}},)"
    R"("ratedShutterCycles":150000,"ratedShutterSource":"x","wearPercent":36.2})";

class CameraDialogTest : public ::testing::Test {
protected:
    // A stand-in tool: its arguments go to `arguments`, then it runs `body`.
    QString Tool(const QString& body) {
        // The script appends its arguments, joined by spaces, as one line per run, so a test can
        // check the order of successive runs. The two-argument arg() fills both places in one
        // pass, so a "%1" inside the body would stay as it is.
        const QString path = folder.Write(
            QStringLiteral("tool"), QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1'\n%2\n")
                                        .arg(folder.filePath(QStringLiteral("arguments")), body)
                                        .toUtf8());
        // Without the execute bit the script could not be started as a program.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // Empty when the file cannot be opened, as when the tool has never run.
    QString Arguments() {
        QFile file(folder.filePath(QStringLiteral("arguments")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // qWait keeps the event loop turning, so the dialog can take in the tool's output and its end.
    // The last 20 ms let queued work finish; the result is false if a reading is still on after
    // that.
    static bool WaitDone(CCameraDialog& dialog, int ms = 10000) {
        QElapsedTimer timer;
        timer.start();
        while (dialog.Reading() && timer.elapsed() < ms) QTest::qWait(20);
        QTest::qWait(20);
        return !dialog.Reading();
    }
    static QLabel* ReadingLabel(CCameraDialog& dialog) {
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->accessibleName() == QStringLiteral("Lecture de l'appareil")) return label;
        }
        return nullptr;
    }

    // Outlives the dialogs, which are locals of the test bodies, so the script stays in place as
    // long as one may run it.
    QtTempFolder folder;
};

TEST_F(CameraDialogTest, ListsTheCamerasFoundAndReadsOneByItsAddress) {
    // The second argument picks the answer: "--camera --json" gives the Canon line, while an
    // address between the two gives the Nikon one.
    CCameraDialog dialog(
        Tool(QStringLiteral("case \"$2\" in --json) printf '%s\\n' '%1';; "
                            "*) printf '%s\\n' '%2';; esac")
                 .arg(QString::fromLatin1(kCanonLine), QString::fromLatin1(kNikonLine))));
    dialog.show();
    ASSERT_TRUE(WaitDone(dialog));
    auto* cameras = dialog.findChild<QListWidget*>();
    ASSERT_EQ(cameras->count(), 1);
    EXPECT_EQ(cameras->item(0)->text(), QStringLiteral("Canon EOS 5D Mark III (usb:001,004)"));
    // The thousands are grouped with no-break spaces (U+00A0), so a plain space in the dialog's
    // text would fail the comparison.
    EXPECT_EQ(dialog.ReadingText(),
              QStringLiteral("Canon EOS 5D Mark III, n° de série 123456789 (usb:001,004)\n"
                             "L'appareil a compté 4\u00a0242\u00a0déclenchements selon son propre "
                             "compteur. Sa dernière photo en compte 4\u00a0300, plus que lui : "
                             "fiez-vous à son compteur.\n"
                             "Dernière photo : /store_00010001/DCIM/100CANON/IMG_0002.JPG"));
    EXPECT_EQ(ReadingLabel(dialog)->accessibleDescription(), dialog.ReadingText());

    // Typed bare: the dialog itself puts "ptpip:" in front, as the recorded arguments show.
    dialog.findChild<QLineEdit*>()->setText(QStringLiteral("127.0.36.9"));
    dialog.ReadAddress();
    ASSERT_TRUE(WaitDone(dialog));
    EXPECT_EQ(Arguments(), QStringLiteral("--camera --json\n--camera ptpip:127.0.36.9 --json\n"));
    ASSERT_EQ(cameras->count(), 2);
    // The camera just read becomes the current row, and the earlier one keeps its place in the
    // list.
    EXPECT_EQ(cameras->currentItem()->text(), QStringLiteral("NIKON D750 (ptpip:127.0.36.9)"));
    EXPECT_TRUE(dialog.ReadingText().contains(
        QStringLiteral("L'appareil a compté 54\u00a0321\u00a0déclenchements (36,2\u00a0% des "
                       "150\u00a0000 cycles testés par Nikon) à sa dernière photo.")))
        << dialog.ReadingText().toStdString();
    // No wait follows, so the text must change within this call.
    cameras->setCurrentRow(0);
    EXPECT_TRUE(dialog.ReadingText().startsWith(QStringLiteral("Canon EOS 5D Mark III")));
}

TEST_F(CameraDialogTest, SaysTheToolsMessage) {
    CCameraDialog dialog(
        Tool(QStringLiteral("echo \"obturon3-report : aucun appareil photo trouvé sur les ports "
                            "USB.\" >&2; exit 2")));
    dialog.show();
    ASSERT_TRUE(WaitDone(dialog));
    // The program's name is cut from the front of the message and the first letter becomes a
    // capital.
    EXPECT_EQ(dialog.ReadingText(),
              QStringLiteral("Aucun appareil photo trouvé sur les ports USB."));
    EXPECT_EQ(dialog.findChild<QListWidget*>()->count(), 0);
}

TEST_F(CameraDialogTest, AnnulerEndsTheReadingAtOnceAndKeepsTheDialog) {
    // With exec, sleep takes the shell's place, so the process the dialog started is the one that
    // sleeps, and ending it leaves no child behind.
    CCameraDialog dialog(Tool(QStringLiteral("exec sleep 60")));
    dialog.show();
    QTest::qWait(200);
    ASSERT_TRUE(dialog.Reading());
    QElapsedTimer timer;
    timer.start();
    dialog.reject();  // the "Annuler" button, or Escape
    // Far shorter than the 60 s sleep, so only the cancelling can have ended the reading in time.
    ASSERT_TRUE(WaitDone(dialog, 3000));
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ReadingText(), QStringLiteral("Lecture annulée."));
    dialog.reject();  // now "Fermer"
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(CameraDialogTest, AToolThatCannotStartIsSaidSo) {
    // Nothing was written at this path, so the start itself fails, and the reading must still come
    // to an end.
    CCameraDialog dialog(folder.filePath(QStringLiteral("no-such-tool")));
    dialog.show();
    ASSERT_TRUE(WaitDone(dialog));
    EXPECT_TRUE(dialog.ReadingText().contains(QStringLiteral("n'a pas pu être lancé")));
}

}  // namespace
