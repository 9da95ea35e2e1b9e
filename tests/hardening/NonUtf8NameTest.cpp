// File names that are not valid UTF-8: Qt would turn their odd bytes into
// U+FFFD and lose them; the program keeps them, opens such a file from the
// command line by its real bytes and shows U+FFFD in their place.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include "ChildProgram.h"
#include "CraftedPhotos.h"
#include "InProcessProgram.h"
#include "NativeFileName.h"
#include "PhotoFolder.h"
#include "QtPrinters.h"
#include "QtTempFolder.h"
#include "ResourceIds.h"
#include "SharedState.h"
#include "ShotReader.h"

namespace {

const QString kReplacement(QChar(0xFFFD));

TEST(NativeFileNameTest, EveryByteStringSurvivesTheRoundTrip) {
    const QByteArray cases[] = {
        "",
        "photo.jpg",
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xb7.jpg",  // é € and a camera: valid UTF-8
        "caf\xe9.jpg",                                    // Latin-1
        "\xff\xfe\x80\xbf",                               // no lead byte at all
        "\xc3",                                           // cut short
        "\xe2\x82",                                       // cut short, longer
        "\xc0\xaf \xe0\x80\xaf",                          // overlong '/'
        "\xed\xa0\x80 \xed\xb2\x80",                      // encoded surrogates
        "\xf4\x90\x80\x80 \xf8\x88\x80\x80\x80",          // beyond U+10FFFF
    };
    for (const QByteArray& bytes : cases) {
        EXPECT_EQ(NativeFileName::Encode(NativeFileName::Decode(bytes)), bytes)
            << bytes.toHex().constData();
    }
    for (int byte = 1; byte < 256; ++byte) {
        const QByteArray one(1, char(byte));
        EXPECT_EQ(NativeFileName::Encode(NativeFileName::Decode(one)), one) << byte;
    }
}

TEST(NativeFileNameTest, ValidUtf8ReadsAsQtReadsItAndOddBytesShowAsReplacement) {
    const QByteArray valid = "caf\xc3\xa9 \xf0\x9f\x93\xb7.jpg";
    EXPECT_EQ(NativeFileName::Decode(valid), QString::fromUtf8(valid));
    EXPECT_EQ(NativeFileName::Display(NativeFileName::Decode(valid)), QString::fromUtf8(valid));
    EXPECT_EQ(NativeFileName::Display(NativeFileName::Decode("caf\xe9 \xff.jpg")),
              "caf" + kReplacement + " " + kReplacement + ".jpg");
    // A lone surrogate that no decoding makes still becomes valid UTF-8.
    EXPECT_EQ(NativeFileName::Encode(QString(QChar(0xD800))), "\xef\xbf\xbd");
}

class NonUtf8NameTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = photos.Add("caf\xe9 d'\xe9t\xe9.jpg",
                          QByteArray::fromStdString(CraftedPhotos::D2(4242)));
    }

    PhotoFolder photos;
    QByteArray path;
};

TEST_F(NonUtf8NameTest, CommandLineOpensItAndTheTitleShowsItReadably) {
    InProcessProgram run;
    ASSERT_TRUE(run.Start({NativeFileName::Decode(path)}));
    EXPECT_TRUE(run.boxes.requests.empty());
    EXPECT_EQ(run.Title(),
              "caf" + kReplacement + " d'" + kReplacement + "t" + kReplacement + ".jpg - Obturon3");
    run.Command(ID_APPAREIL_D2X);
    EXPECT_EQ(ReadShot(g_photoBuffer, g_nCameraModel)->report.countDecimalText, "4242");
}

TEST_F(NonUtf8NameTest, MissingFileIsNamedReadablyInTheMessage) {
    InProcessProgram run;
    const QByteArray missing = photos.NativePath("absente \xe9.jpg");
    EXPECT_FALSE(run.Start({NativeFileName::Decode(missing)}));
    ASSERT_EQ(run.boxes.requests.size(), 1u);
    EXPECT_EQ(run.boxes.requests[0].text, "Impossible de trouver " +
                                              QString::fromUtf8(photos.Folder()) + "/absente " +
                                              kReplacement + ".jpg.");
}

// The real program, given the name's raw bytes as a shell does: it opens the
// photo (a failed open would wait on its message box and be killed), ends
// after its first paint, and keeps the path in its recent-file list.
TEST_F(NonUtf8NameTest, TheProgramOpensItFromItsRealCommandLine) {
    QtTempFolder config;
    const ChildProgram program(OBTURON3_PROGRAM, QFile::encodeName(config.path()));
    const ChildProgram::Outcome outcome = program.Run({path}, 60000);
    ASSERT_TRUE(outcome.ended) << outcome.errors.constData();
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.errors.constData();
    QSettings profile(config.path() + "/Local AppWizard-Generated Applications/Obturon3.conf",
                      QSettings::IniFormat);
    EXPECT_EQ(profile.value("Recent File List/File1").toByteArray(), path);
}

}  // namespace
