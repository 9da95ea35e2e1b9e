#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FrameworkHarness.h"

namespace harness {
namespace {

class ProfileTest : public FrameworkTest {
protected:
    QString ProfilePath() const {
        return configDir.filePath("Local AppWizard-Generated Applications/Obturon3.conf");
    }
    QSettings Profile() const { return QSettings(ProfilePath(), QSettings::IniFormat); }
};

TEST_F(ProfileTest, KeepsTheLastFourOpenedFilesMostRecentFirst) {
    QStringList paths;
    for (int i = 1; i <= 6; ++i) paths << filesDir.Write(QString("photo%1.jpg").arg(i), "x");
    {
        TestApp app;
        app.LoadStdProfileSettings(4);
        for (const QString& path : paths) app.OpenDocumentFile(path);
        app.OpenDocumentFile(paths[3]);  // again: moves to the front, no duplicate
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    QSettings profile = Profile();
    profile.beginGroup("Recent File List");
    EXPECT_EQ(profile.childKeys(), (QStringList{"File1", "File2", "File3", "File4"}));
    EXPECT_EQ(profile.value("File1").toString(), paths[3]);
    EXPECT_EQ(profile.value("File2").toString(), paths[5]);
    EXPECT_EQ(profile.value("File3").toString(), paths[4]);
    EXPECT_EQ(profile.value("File4").toString(), paths[2]);
    profile.endGroup();
    EXPECT_FALSE(profile.contains("Settings/PreviewPages"));  // 0: not written

    TestApp next;
    next.LoadStdProfileSettings(4);
    EXPECT_EQ(next.GetRecentFileList().Paths(),
              (QStringList{paths[3], paths[5], paths[4], paths[2]}));
    EXPECT_EQ(next.m_nNumPreviewPages, 0);
}

TEST_F(ProfileTest, PreviewPagesIsReadAndWrittenBackWhenNotZero) {
    {
        QSettings profile = Profile();
        profile.setValue("Settings/PreviewPages", 2);
        profile.setValue("Recent File List/File1", "/a.jpg");
    }
    TestApp app;
    app.LoadStdProfileSettings(4);
    EXPECT_EQ(app.m_nNumPreviewPages, 2);
    EXPECT_EQ(app.GetRecentFileList().Paths(), QStringList{"/a.jpg"});
    QFile::remove(ProfilePath());
    app.ExitInstance();
    EXPECT_EQ(Profile().value("Settings/PreviewPages").toInt(), 2);
}

TEST_F(ProfileTest, BrokenProfileNeverStopsTheProgram) {
    QDir().mkpath(QFileInfo(ProfilePath()).path());
    const auto writeGarbage = [this] {
        QFile file(ProfilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\xff\xfe[[[\0\0=\n=[Recent File List\nFile1=\x01", 30));
    };
    const auto putFolderInItsPlace = [this] {
        QFile::remove(ProfilePath());
        QDir().mkpath(ProfilePath());
    };
    for (const auto& spoil :
         {std::function<void()>(writeGarbage), std::function<void()>(putFolderInItsPlace)}) {
        spoil();
        TestApp app;
        app.LoadStdProfileSettings(4);
        EXPECT_NE(app.OpenDocumentFile(filesDir.Write("p.jpg", "x")), nullptr);
        EXPECT_EQ(app.ExitInstance(), 0);
    }
}

TEST_F(ProfileTest, UnregisterRemovesTheProfileAndSkipsWritingAtExit) {
    {
        QSettings profile = Profile();
        profile.setValue("Recent File List/File1", "/a.jpg");
    }
    ASSERT_TRUE(QFile::exists(ProfilePath()));
    for (const bool embedded : {false, true}) {
        boxes.requests.clear();
        TestApp app;
        app.LoadStdProfileSettings(4);
        CCommandLineInfo info;
        info.ParseCommandLine(embedded ? QStringList{"/Unregister", "-Embedding"}
                                       : QStringList{"/Unregister"});
        EXPECT_FALSE(app.ProcessShellCommand(info));
        app.ExitInstance();
        EXPECT_FALSE(QFile::exists(ProfilePath()));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(ProfilePath()).path()));
        if (embedded) {
            EXPECT_TRUE(boxes.requests.empty());
        } else {
            ASSERT_EQ(boxes.requests.size(), 1u);
            EXPECT_EQ(boxes.requests[0].text,
                      "Les entrées du registre Système ont été supprimées et le fichier INI (si "
                      "besoin est) a été effacé.");
        }
    }
}

// Entries written by hand. One that names no file exactly is dropped: a lone
// UTF-16 surrogate, or bytes escaped one by one (U+DC00 + byte, as the list
// keeps names that are not UTF-8) that read back as another character. The
// others come back from a save whole, and a second save changes nothing.
TEST_F(ProfileTest, EntriesThatNameNoFileAreDroppedTheOthersSurviveTheSave) {
    struct Case {
        const char* name;
        QByteArray entry;
        QString kept;  // empty: dropped
    };
    const Case cases[] = {
        {"lone high surrogate", "/photos/a\\xd800.jpg", {}},
        {"lone low surrogate", "/photos/a\\xdd00.jpg", {}},
        {"escaped bytes that spell another character", "/photos/\\xdcc3\\xdca9.jpg", {}},
        {"escaped byte that is no UTF-8", "/photos/\\xdcff.jpg",
         QStringLiteral("/photos/") + QChar(0xDCFF) + QStringLiteral(".jpg")},
        {"escaped accents", "/photos/\\x00e9t\\x00e9.jpg",
         QStringLiteral("/photos/\u00e9t\u00e9.jpg")},
    };
    QDir().mkpath(QFileInfo(ProfilePath()).path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ProfilePath());
        {
            QFile file(ProfilePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[Recent%20File%20List]\nFile1=" + c.entry + "\nFile2=/photos/b.jpg\n");
        }
        const QStringList expected =
            c.kept.isEmpty() ? QStringList{"/photos/b.jpg"} : QStringList{c.kept, "/photos/b.jpg"};
        QByteArray saved;
        for (int round = 0; round < 3; ++round) {
            TestApp app;
            app.LoadStdProfileSettings(4);
            EXPECT_EQ(app.GetRecentFileList().Paths(), expected) << "round " << round;
            app.ExitInstance();
            QFile file(ProfilePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            if (round > 0)
                EXPECT_EQ(file.readAll(), saved) << "round " << round;
            else
                saved = file.readAll();
        }
    }
}

// What a save may replace: an empty file, or text in the form this program
// writes with a section of its own; never another program's settings, a
// photo, or text with a NUL byte.
TEST(ProfileFileTest, OnlyEmptyFilesAndThisProgramsSettingsTextAreReplaced) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool replaced;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"blank", "\n  \n\t\n", true},
        {"as written", "[Recent%20File%20List]\nFile1=/a.jpg\n\n[Settings]\nPreviewPages=2\n",
         true},
        {"by hand, Windows line ends", "; mes photos\r\n[Recent File List]\r\nFile1=/a.jpg\r\n",
         true},
        {"another program's settings", "[General]\nvolume=3\n", false},
        {"a line that is no setting", "[Settings]\nPreviewPages=2\nbonjour\n", false},
        {"NUL byte", QByteArray("[Settings]\nPreviewPages=2\n\0", 27), false},
        {"a photo",
         QByteArray("\xff\xd8\xff\xe1\x00\x10"
                    "Exif\0\0MM",
                    14),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CProfileFile::IsSettingsText(c.bytes), c.replaced) << c.name;
    }
}

}  // namespace
}  // namespace harness
