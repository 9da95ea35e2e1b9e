/*
 * Checks how the recent files and the preview page count are kept in an INI file between runs. The
 * ProfileTest cases plant a file, run a TestApp through LoadStdProfileSettings and ExitInstance,
 * which reads and then saves it, and look at what is on disk. The ProfileFileTest cases call
 * CProfileFile directly, to test which bytes it accepts as its own, where it puts the file and
 * what it does without a place. The current folder and environment variables belong to the whole
 * process, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

#include "FrameworkHarness.h"

namespace harness {
namespace {

// Fixture for the tests that run a whole TestApp against a profile on disk.
class ProfileTest : public FrameworkTest {
protected:
    // Must name the very file TestApp reads and saves, since the tests plant and inspect it behind
    // the program's back. It has the form PathFor gives: folder, maker, then program name with
    // .conf.
    QString ProfilePath() const {
        return configDir.filePath("Local AppWizard-Generated Applications/Obturon3.conf");
    }
    // Each call opens the file anew. A QSettings writes its changes at the latest when destroyed,
    // so tests that set values close it in a scope of its own before the program starts.
    QSettings Profile() const { return QSettings(ProfilePath(), QSettings::IniFormat); }
};

// Six files pass through a list of four. After the six openings it holds photos 6, 5, 4, 3;
// opening photo 4 again gives 4, 6, 5, 3, which are paths[3], [5], [4] and [2].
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
    // The exact key list shows that no File5 was written for the files pushed out.
    EXPECT_EQ(profile.childKeys(), (QStringList{"File1", "File2", "File3", "File4"}));
    EXPECT_EQ(profile.value("File1").toString(), paths[3]);
    EXPECT_EQ(profile.value("File2").toString(), paths[5]);
    EXPECT_EQ(profile.value("File3").toString(), paths[4]);
    EXPECT_EQ(profile.value("File4").toString(), paths[2]);
    profile.endGroup();
    EXPECT_FALSE(profile.contains("Settings/PreviewPages"));  // 0: not written

    // A second program reads what the first one saved, so the saved form is also proved readable.
    TestApp next;
    next.LoadStdProfileSettings(4);
    EXPECT_EQ(next.GetRecentFileList().Paths(),
              (QStringList{paths[3], paths[5], paths[4], paths[2]}));
    EXPECT_EQ(next.m_nNumPreviewPages, 0);
}

TEST_F(ProfileTest, PreviewPagesIsReadAndWrittenBackWhenNotZero) {
    {
        // The scope makes sure the values are on disk before the program loads them.
        QSettings profile = Profile();
        profile.setValue("Settings/PreviewPages", 2);
        profile.setValue("Recent File List/File1", "/a.jpg");
    }
    TestApp app;
    app.LoadStdProfileSettings(4);
    EXPECT_EQ(app.m_nNumPreviewPages, 2);
    EXPECT_EQ(app.GetRecentFileList().Paths(), QStringList{"/a.jpg"});
    // With the file gone, the 2 found at the end can only have been written by ExitInstance from
    // the value in memory.
    QFile::remove(ProfilePath());
    app.ExitInstance();
    EXPECT_EQ(Profile().value("Settings/PreviewPages").toInt(), 2);
}

TEST_F(ProfileTest, BrokenProfileNeverStopsTheProgram) {
    // QFile creates a file but not the folders above it.
    QDir().mkpath(QFileInfo(ProfilePath()).path());
    const auto writeGarbage = [this] {
        QFile file(ProfilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\xff\xfe[[[\0\0=\n=[Recent File List\nFile1=\x01", 30));
    };
    // A folder under the file's name can be neither read nor replaced as a file. The garbage of
    // the round before is removed first, because mkpath cannot make a folder where a file stands.
    const auto putFolderInItsPlace = [this] {
        QFile::remove(ProfilePath());
        QDir().mkpath(ProfilePath());
    };
    // Two lambdas have two different types; std::function gives the list a common one.
    for (const auto& spoil :
         {std::function<void()>(writeGarbage), std::function<void()>(putFolderInItsPlace)}) {
        spoil();
        TestApp app;
        app.LoadStdProfileSettings(4);
        // Opening a document must still work, and the exit code must stay 0 even where the
        // settings cannot be saved.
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
    // The first pass finds a profile to remove. The second starts without one, so unregistering
    // must also work when nothing is left.
    for (const bool embedded : {false, true}) {
        boxes.requests.clear();
        TestApp app;
        app.LoadStdProfileSettings(4);
        CCommandLineInfo info;
        info.ParseCommandLine(embedded ? QStringList{"/Unregister", "-Embedding"}
                                       : QStringList{"/Unregister"});
        // False tells the caller not to go on running the program.
        EXPECT_FALSE(app.ProcessShellCommand(info));
        // An ordinary exit would save the settings and so bring back the file just removed.
        app.ExitInstance();
        EXPECT_FALSE(QFile::exists(ProfilePath()));
        // The maker's folder, empty once the file is gone, has to go as well.
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(ProfilePath()).path()));
        if (embedded) {
            // With -Embedding the removal must be silent; without it the user gets exactly one
            // box.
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
    // The doubled backslashes put the escape itself in the file. \xdcc3\xdca9 stands for the bytes
    // C3 A9, which are the UTF-8 for é, so the entry would read back as another name and is
    // dropped. \xdcff stands for FF, which no UTF-8 text contains, so it is kept. \xdd00 lies
    // above U+DCFF and stands for no byte.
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
            // Written as raw bytes because QSettings would encode the escapes again. The spaces of
            // the section name are percent-escaped in this format. File2 is sound and shows that a
            // bad neighbour does not take it along.
            file.write("[Recent%20File%20List]\nFile1=" + c.entry + "\nFile2=/photos/b.jpg\n");
        }
        // When the first entry is dropped, the second moves up to the front.
        const QStringList expected =
            c.kept.isEmpty() ? QStringList{"/photos/b.jpg"} : QStringList{c.kept, "/photos/b.jpg"};
        QByteArray saved;
        // Round 0 turns the handwritten text into the program's own form; rounds 1 and 2 must
        // reproduce that byte for byte.
        for (int round = 0; round < 3; ++round) {
            TestApp app;
            app.LoadStdProfileSettings(4);
            EXPECT_EQ(app.GetRecentFileList().Paths(), expected) << "round " << round;
            app.ExitInstance();
            // Read while the app still exists, so the save has to be complete when ExitInstance
            // returns.
            QFile file(ProfilePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            if (round > 0)
                EXPECT_EQ(file.readAll(), saved) << "round " << round;
            else
                saved = file.readAll();
        }
    }
}

// Files a save must leave alone (not the program's: the list reads empty),
// or replace once and then leave byte for byte as they are, the program's
// keys in their sections. The program starts, opens nothing, and ends, three
// times.
TEST_F(ProfileTest, SavesLeaveOtherFilesAloneAndAreStable) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool replaced;
        QStringList list;
        int previewPages;
    };
    // One value that needs deserialising, or one malformed header, makes the whole file count as
    // foreign: even the sound File2 beside it is not listed. The handwritten file has Windows line
    // ends, plain spaces and quotes, so it is accepted but changes at its first save.
    const Case cases[] = {
        {"a value to deserialise",
         "[Recent%20File%20List]\nFile1=@Variant(\\0\\0\\0\\th n\\0\\0\\1\\x2)\n"
         "File2=/photos/b.jpg\n",
         false,
         {},
         0},
        {"a malformed header before ours",
         "[\\\n[Recent%20File%20List]\nFile1=/photos/a.jpg\n",
         false,
         {},
         0},
        {"ours by hand",
         "[Settings]\r\nPreviewPages=2\r\n[Recent File List]\r\nFile1=\"/photos/a.jpg\"\r\n",
         true,
         {"/photos/a.jpg"},
         2},
        {"empty, in its own place", "", true, {}, 0},
    };
    QDir().mkpath(QFileInfo(ProfilePath()).path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile file(ProfilePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.bytes);
        }
        QByteArray firstSave;
        for (int round = 0; round < 3; ++round) {
            TestApp app;
            app.LoadStdProfileSettings(4);
            EXPECT_EQ(app.GetRecentFileList().Paths(), c.list) << "round " << round;
            EXPECT_EQ(app.m_nNumPreviewPages, c.previewPages) << "round " << round;
            app.ExitInstance();
            QFile file(ProfilePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray saved = file.readAll();
            // Compared with the original bytes in each round, so that a slow drift over several
            // runs would show.
            if (!c.replaced) {
                EXPECT_EQ(saved, c.bytes) << "round " << round;
            } else if (round == 0) {
                // Holds for the empty file too: the save must leave some text there although there
                // is no recent file and the page count is 0.
                EXPECT_NE(saved, c.bytes);
                firstSave = saved;
            } else {
                EXPECT_EQ(saved, firstSave) << "round " << round;
            }
        }
    }
}

// What a save may replace: an empty file, or nothing but this program's own
// sections and keys in the form it writes them; never another program's
// settings (even beside ours), a value of another form (which only a
// deserialiser would read), a photo, or text with a NUL byte.
TEST(ProfileFileTest, OnlyEmptyFilesAndThisProgramsSettingsTextAreReplaced) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool replaced;
    };
    // One unsuitable line refuses the whole file, since replacing it would lose that line. Keys
    // must be spelled as the program writes them, so File01 is refused for its leading zero. The
    // lengths 27 and 14 carry the NUL bytes, at which a plain literal would end. The photo's text
    // is split after \x10 because the escape would otherwise swallow the E of Exif as a hex digit.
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
        {"names kept as bytes, quoted and escaped values",
         "[Recent%20File%20List]\nFile1=@ByteArray(/\\xe9.jpg)\nFile2=\"/a;b.jpg\"\n"
         "File3=/a\\\\b\\x00e9\\t.jpg\nFile4=@@a.jpg\n",
         true},
        {"our section with another program's key",
         "; comment\n[Settings]\nfoo=bar\n[Other]\nkey=\"a b\"\n", false},
        {"another section beside ours", "[Recent%20File%20List]\nFile1=/a.jpg\n[Other]\n", false},
        {"a key before any section", "File1=/a.jpg\n[Recent%20File%20List]\n", false},
        {"a key of ours in the other section", "[Settings]\nFile1=/a.jpg\n", false},
        {"a recent file past the sixteenth", "[Recent%20File%20List]\nFile17=/a.jpg\n", false},
        {"a recent file numbered 0", "[Recent%20File%20List]\nFile01=/a.jpg\n", false},
        {"a key given twice", "[Recent%20File%20List]\nFile1=/a.jpg\nFile1=/b.jpg\n", false},
        {"a serialised value", "[Recent%20File%20List]\nFile1=@Variant(\\0\\0\\0\\th n)\n", false},
        {"another value form", "[Settings]\nPreviewPages=@Invalid()\n", false},
        {"a number that is no number", "[Settings]\nPreviewPages=2x\n", false},
        {"a malformed header", "[\\\n[Recent%20File%20List]\nFile1=/a.jpg\n", false},
        {"an unknown escape", "[Recent%20File%20List]\nFile1=/a\\q.jpg\n", false},
        {"a quote inside a value", "[Recent%20File%20List]\nFile1=/a\"b.jpg\n", false},
        {"bytes that are not UTF-8", "[Recent%20File%20List]\nFile1=/\xe9.jpg\n", false},
        {"a control character", "[Recent%20File%20List]\nFile1=/a\x01.jpg\n", false},
    };
    for (const Case& c : cases) {
        // The decision rests on the bytes alone, so no file is needed here.
        EXPECT_EQ(CProfileFile::IsSettingsText(c.bytes), c.replaced) << c.name;
    }
}

// Sets the environment variable `name` (unset for nullopt) until the end of
// the scope, then puts it back.
class ScopedEnvironment {
public:
    // The old value is taken before the body changes it. qgetenv returns an empty array for an
    // unset variable as well as an empty one, so qEnvironmentVariableIsSet has to tell them apart.
    ScopedEnvironment(const char* name, std::optional<QByteArray> value)
        : m_name(name),
          m_before(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                   : std::nullopt) {
        // Tests whether there is a value, not whether it is empty: "" sets an empty variable,
        // nullopt removes it.
        value ? qputenv(name, *value) : qunsetenv(name);
    }
    ~ScopedEnvironment() { m_before ? qputenv(m_name, *m_before) : qunsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* m_name;
    std::optional<QByteArray> m_before;
};

// The settings' folder follows the environment only where it is sound: a
// relative XDG_CONFIG_HOME is ignored, and with no usable home there is
// none, so that the settings never land in the current folder or under "/".
TEST(ProfileFileTest, TheConfigFolderIgnoresARelativeXdgHomeAndNeedsAUsableHome) {
    // The home has to be a real folder, as a home that does not exist counts as none.
    const QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Environment variables hold bytes, so the path is put in the encoding used for file names.
    const QByteArray homePath = QFile::encodeName(home.path());
    const QString homeConfig = home.path() + QStringLiteral("/.config");
    struct Case {
        const char* name;
        std::optional<QByteArray> xdg;
        std::optional<QByteArray> home;
        QString folder;
    };
    // An absolute XDG_CONFIG_HOME wins and needs no home; its trailing slash is dropped from the
    // result. An empty or relative one falls back to .config under the home. The conf and .config
    // folders are never created here, so unlike the home they need not exist.
    const Case cases[] = {
        {"absolute XDG_CONFIG_HOME", homePath + "/conf", homePath, home.path() + "/conf"},
        {"absolute XDG_CONFIG_HOME, no home", homePath + "/conf/", std::nullopt,
         home.path() + "/conf"},
        {"no XDG_CONFIG_HOME", std::nullopt, homePath, homeConfig},
        {"empty XDG_CONFIG_HOME", "", homePath, homeConfig},
        {"relative XDG_CONFIG_HOME", "conf", homePath, homeConfig},
        {"XDG_CONFIG_HOME of a dot", ".", homePath, homeConfig},
        {"no home", std::nullopt, std::nullopt, QString()},
        {"empty home", std::nullopt, "", QString()},
        {"relative home", "conf", "me", QString()},
        {"a home that is gone", std::nullopt, homePath + "/gone", QString()},
    };
    CProfileFile::SetConfigFolder(QString());  // the environment's (each fixture sets its own)
    for (const Case& c : cases) {
        // The variables change from case to case, so PathFor must consult them at each call and
        // not remember an earlier answer. Both are put back at the end of each round.
        const ScopedEnvironment xdg("XDG_CONFIG_HOME", c.xdg);
        const ScopedEnvironment homeVariable("HOME", c.home);
        // Without a folder the whole path must be empty, not "/Maker/Program.conf".
        EXPECT_EQ(
            CProfileFile::PathFor("Maker", "Program").toStdString(),
            c.folder.isEmpty() ? std::string() : (c.folder + "/Maker/Program.conf").toStdString())
            << c.name;
    }
}

// Without a place for them, settings read as none and are never written
// (least of all beside the current folder).
TEST(ProfileFileTest, AProfileWithoutAPlaceReadsAsNoneAndIsNeverWritten) {
    const QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    // The braces matter: with parentheses the line would declare a function instead of an object.
    const CProfileFile profile{QString()};
    // Becomes true only if Read really calls back, and with a text that has no section.
    bool read = false;
    profile.Read([&](const CProfileText& text) { read = !text.HasSection(); });
    EXPECT_TRUE(read);
    // Update must report failure although the callback sets a value, since there is nowhere to
    // save it.
    EXPECT_FALSE(profile.Update([](CProfileText& text) {
        text.SetValue(CProfileText::kSettingsSection, CProfileText::kPreviewPagesKey, "2");
    }));
    // Hidden and system entries count too, so a stray dot file would show; "." and ".." are left
    // out because they would make any folder look filled.
    EXPECT_TRUE(
        QDir(work.path())
            .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    // Goes back before the temporary folder is deleted at the end of the scope, so that later
    // tests do not run in a folder that is gone.
    QDir::setCurrent(before);
}

}  // namespace
}  // namespace harness
