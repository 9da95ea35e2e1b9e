// The profile is the program's only file of its own: whatever state it is in
// (corrupt, read-only, in the way of a folder, huge), the program starts,
// opens and shows a photo, and exits normally, without a message.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <functional>
#include <optional>

#include "CObturon3App.h"
#include "CraftedPhotos.h"
#include "EffectiveUser.h"
#include "InProcessProgram.h"
#include "PhotoFolder.h"
#include "QtPrinters.h"
#include "ResourceIds.h"
#include "SharedState.h"
#include "ShotReader.h"

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Garbage(int size) {
    QRandomGenerator random(1234);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes) byte = char(random.bounded(256));
    return bytes;
}

// The program's settings, padded to 50 MB with comment lines: nothing else
// (a section or key of another program's) would let the save replace it.
QByteArray HugeProfile() {
    QByteArray bytes = "[Recent%20File%20List]\nFile1=/photos/a.jpg\n[Settings]\nPreviewPages=2\n";
    const QByteArray line = "; Remplissage " + QByteArray(2000, 'x') + "\n";
    for (int i = 0; bytes.size() < 50 * 1024 * 1024; ++i) bytes += line;
    return bytes;
}

class SettingsFileTest : public ::testing::Test {
protected:
    // Starts with the profile as `prepare` leaves it, opens a photo, shows
    // it, and exits (as `exitAs` when not 0).
    void RunWith(const char* name, const std::function<void(InProcessProgram&)>& prepare,
                 bool exitAsNobody = false,
                 const std::function<void(InProcessProgram&)>& afterExit = {}) {
        InProcessProgram run;
        QDir().mkpath(run.ProfileFolder());
        prepare(run);
        ASSERT_TRUE(run.Start()) << name;
        run.Command(ID_APPAREIL_D2X);
        run.openAnswers = {photo};
        run.Key(Qt::Key_O);
        run.Paint();
        EXPECT_EQ(run.Title(), "photo.jpg - Obturon3") << name;
        EXPECT_EQ(ReadShot(g_photoBuffer, g_nCameraModel)->report.countDecimalText, "31") << name;
        EXPECT_LE(run.App().GetRecentFileList().Paths().size(), 4) << name;
        int status;
        {
            std::optional<EffectiveUser> nobody;
            if (exitAsNobody) nobody.emplace();
            status = run.Exit();
        }
        EXPECT_EQ(status, 0) << name;
        EXPECT_TRUE(run.boxes.requests.empty()) << name;
        if (afterExit) afterExit(run);
        // Back to writable, so that the folder can be removed.
        ::chmod(QFile::encodeName(run.ProfileFolder()).constData(), 0755);
        ::chmod(QFile::encodeName(run.ProfileFile()).constData(), 0644);
    }

    PhotoFolder photos;
    QString photo = photos.AddPhoto("photo.jpg", QByteArray::fromStdString(CraftedPhotos::D2(31)));
};

TEST_F(SettingsFileTest, CorruptOrMisplacedProfileIsNoHindrance) {
    RunWith("garbage", [](InProcessProgram& run) { WriteFile(run.ProfileFile(), Garbage(65536)); });
    RunWith("truncated", [](InProcessProgram& run) {
        WriteFile(run.ProfileFile(), "[Recent%20File%20List]\nFile1=\"/photos/a.jpg");
    });
    RunWith("profile is a folder", [](InProcessProgram& run) { QDir().mkpath(run.ProfileFile()); });
    RunWith("its folder is a file", [](InProcessProgram& run) {
        QDir().rmdir(run.ProfileFolder());
        WriteFile(run.ProfileFolder(), "x");
    });
}

TEST_F(SettingsFileTest, ReadOnlyProfileIsReadAndLeftAsItIs) {
    const QByteArray profile = "[Recent%20File%20List]\nFile1=/photos/a.jpg\n";
    if (!EffectiveUser::CanActAs()) GTEST_SKIP() << "cannot act as another user than root";
    RunWith(
        "read-only",
        [&](InProcessProgram& run) {
            WriteFile(run.ProfileFile(), profile);
            ::chmod(QFile::encodeName(run.ProfileFile()).constData(), 0444);
            ::chmod(QFile::encodeName(run.ProfileFolder()).constData(), 0555);
            ::chmod(QFile::encodeName(run.ConfigRoot()).constData(), 0755);
        },
        true,
        [&](InProcessProgram& run) {
            QFile file(run.ProfileFile());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), profile);
        });
}

TEST_F(SettingsFileTest, HugeProfileIsReadAndRewritten) {
    RunWith(
        "50 MB", [](InProcessProgram& run) { WriteFile(run.ProfileFile(), HugeProfile()); }, false,
        [this](InProcessProgram& run) {
            QSettings profile(run.ProfileFile(), QSettings::IniFormat);
            EXPECT_EQ(profile.value("Recent File List/File1").toString(), photo);
            EXPECT_EQ(profile.value("Recent File List/File2").toString(), "/photos/a.jpg");
            EXPECT_EQ(profile.value("Settings/PreviewPages").toInt(), 2);
        });
}

}  // namespace
