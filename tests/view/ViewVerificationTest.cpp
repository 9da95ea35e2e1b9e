// The verification line through the document: camera photos opened as the
// program opens them, read before and after a model is chosen.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>

#include "CRecordingDC.h"
#include "CraftedPhotos.h"
#include "QtTempFolder.h"
#include "ViewHarness.h"

namespace viewtest {
namespace {

using Kind = CRecordingDC::Call::Kind;

class ViewVerificationTest : public ViewProgramTest {
protected:
    // The open as the program does it, from the camera photo `name`.
    void Open(const char* name) {
        const QString photo = QStringLiteral(OBTURON3_PHOTO_FIXTURES "/") + name;
        ASSERT_TRUE(QFile::exists(photo)) << "camera photo missing: " << photo.toStdString();
        ASSERT_NE(app->OpenDocumentFile(photo), nullptr);
    }
    std::vector<CRecordingDC::Call> Drawn(Kind kind) {
        CRecordingDC dc;
        View()->OnDraw(&dc);
        return dc.CallsOf(kind);
    }
};

TEST_F(ViewVerificationTest, CameraPhotosShowTheRecordedCountAtOnceThenWhichToTrust) {
    const struct {
        const char* photo;
        int modelCommand;
        const char* beforeModel;
        const char* afterModel;
    } cases[] = {
        // The serial of tag 0xA0 ("NO= 20025585") shows until the rule shows
        // the same one.
        {"nikon-d70-small.jpg", ID_BUTTON_D70,
         "L'appareil a compté 526\u00a0déclenchements. N° de série 20025585.",
         "L'appareil a compté 526\u00a0déclenchements : fiez-vous à ce nombre, pas à la "
         "lecture."},
        {"nikon-d2hs-small.jpg", ID_BUTTON_D2HS,
         "L'appareil a compté 2\u00a0déclenchements. N° de série 3001006.",
         "L'appareil a compté 2\u00a0déclenchements : la lecture concorde. N° de série 3001006."},
        // A raw file whose maker note lies far past the rule's 4000 bytes;
        // the rule finds no count there, so there is no verdict.
        {"nikon-d70.nef", ID_BUTTON_D70,
         "L'appareil a compté 3\u00a0619\u00a0déclenchements. N° de série 12345678.",
         "L'appareil a compté 3\u00a0619\u00a0déclenchements. N° de série 12345678."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.photo);
        ResetSharedState();
        View()->m_bModelChosen = false;
        Open(c.photo);
        EXPECT_TRUE(Drawn(Kind::TextOut).empty()) << "no rule reading before a model is chosen";
        std::vector<CRecordingDC::Call> lines = Drawn(Kind::DrawText);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text.toStdString(), c.beforeModel);

        Frame()->SendCommand(c.modelCommand);
        EXPECT_EQ(Drawn(Kind::TextOut).size(), 8u);
        lines = Drawn(Kind::DrawText);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text.toStdString(), c.afterModel);
        // In the band under the glyphs of the reading's last row (which have
        // no descender), inside the client area, dark and in its own smaller
        // face.
        const CRect client = View()->GetClientRect();
        EXPECT_GE(lines[0].rect.top, 222);
        EXPECT_LE(lines[0].rect.bottom, client.bottom);
        EXPECT_GE(lines[0].rect.Height(), 2 * 16) << "room for two lines";
        EXPECT_EQ(lines[0].textColor, 0x000000u);
        ASSERT_NE(lines[0].font, nullptr);
        EXPECT_NE(lines[0].font, &View()->m_font);
        EXPECT_LT(lines[0].font->GetLogFont().lfHeight, View()->m_font.GetLogFont().lfHeight);
    }
}

// The photo's EXIF is its document's: a new document of the same run keeps
// it, as it keeps the shared bytes; the document of another program does not
// see it, though the process-wide bytes and model still give the rule's reading.
TEST_F(ViewVerificationTest, TheParsedReadingBelongsToTheDocument) {
    Open("nikon-d2hs-small.jpg");
    Frame()->SendCommand(ID_BUTTON_D2HS);
    app->OnFileNew();
    ASSERT_EQ(Drawn(Kind::DrawText).size(), 1u) << "a new document keeps the photo's line";

    app.reset();
    app = std::make_unique<App>();
    app->OnFileNew();
    View()->resize(480, 300);
    EXPECT_EQ(Drawn(Kind::TextOut).size(), 8u) << "the shared bytes still read";
    EXPECT_TRUE(Drawn(Kind::DrawText).empty()) << "another document holds no EXIF";
}

TEST_F(ViewVerificationTest, FilesThatAreNoWholePhotoAreNamedSo) {
    const QByteArray d70 = [] {
        QFile file(QStringLiteral(OBTURON3_PHOTO_FIXTURES "/nikon-d70-small.jpg"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(d70.isEmpty());
    const struct {
        const char* name;
        QByteArray bytes;
        const char* line;
    } cases[] = {
        {"vide.jpg", {}, "Ce fichier est vide : ce n'est pas une photo."},
        {"image.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(200, '\0'),
         "Ce fichier n'est pas une photo : aucune lecture n'a de sens."},
        {"notes.txt", QByteArray("Liste des photos du 12 mai\n"),
         "Ce fichier n'est pas une photo : aucune lecture n'a de sens."},
        {"coupee.jpg", d70.left(300),
         "Photo tronquée : ses métadonnées sont incomplètes. Aucun compteur dans les "
         "métadonnées de cette photo."},
    };
    QtTempFolder dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        ASSERT_NE(app->OpenDocumentFile(file.fileName()), nullptr);
        const std::vector<CRecordingDC::Call> lines = Drawn(Kind::DrawText);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text.toStdString(), c.line);
    }
}

// A JPEG that holds no EXIF (a JFIF file, as editors and scanners write):
// a rule still reads its fixed places, and the line says to ignore it.
TEST_F(ViewVerificationTest, PhotoWithoutExifReadByARuleIsToBeIgnored) {
    QByteArray jfif("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    for (int i = 0; jfif.size() < 6000; ++i) jfif.append(char(0x5a + i * 7));
    jfif[1401] = char(0xA7);  // the D2 rules' marker, so that they read a count
    jfif.append("\xff\xd9", 2);
    QtTempFolder dir;
    QFile file(dir.filePath("scan.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jfif);
    file.close();
    ASSERT_NE(app->OpenDocumentFile(file.fileName()), nullptr);
    std::vector<CRecordingDC::Call> lines = Drawn(Kind::DrawText);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.toStdString(), "Aucune métadonnée d'appareil dans cette photo.");
    Frame()->SendCommand(ID_BUTTON_D2X);
    ASSERT_EQ(Drawn(Kind::TextOut).size(), 8u) << "the rule's reading is drawn";
    lines = Drawn(Kind::DrawText);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.toStdString(),
              "Aucune métadonnée d'appareil dans cette photo : ignorez la lecture.");
}

// A raw and a HEIF file whose metadata lies past their first MiB: the line
// reads it where it lies, and names a file whose metadata would need more.
TEST_F(ViewVerificationTest, MetadataPastTheFirstMiBIsReadWhereItLies) {
    const char* date = "2026:03:01 10:00:00";
    const char* kZ9 = "L'appareil a compté 29\u00A0265\u00A0déclenchements. N° de série 3012345.";
    const struct {
        const char* name;
        std::string bytes;
        const char* line;
    } cases[] = {
        {"z9.dng", CraftedPhotos::FarTiff(true, 3'400'000, "3012345", date, 29265), kZ9},
        {"z9.heic", CraftedPhotos::FarHeif(false, 5'270'000, false, "3012345", date, 29265), kZ9},
        {"scattered.dng", CraftedPhotos::ScatteredTiff(false),
         "Métadonnées trop dispersées dans le fichier : lecture EXIF incomplète (plus de 4 Mio à "
         "lire hors de son premier Mio). Aucun compteur dans les métadonnées de cette photo."},
    };
    QtTempFolder dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes.data(), qint64(c.bytes.size()));
        file.close();
        ASSERT_NE(app->OpenDocumentFile(file.fileName()), nullptr);
        const std::vector<CRecordingDC::Call> lines = Drawn(Kind::DrawText);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text.toStdString(), c.line);
    }
}

TEST_F(ViewVerificationTest, RefusedReadingKeepsItsBoxAndStillGetsItsLine) {
    Open("nikon-d2hs-small.jpg");
    Frame()->SendCommand(ID_BUTTON_D70);
    CRecordingDC dc;
    View()->OnDraw(&dc);
    EXPECT_TRUE(dc.CallsOf(Kind::TextOut).empty());
    ASSERT_EQ(dc.CallsOf(Kind::DrawText).size(), 1u);
    EXPECT_EQ(dc.CallsOf(Kind::DrawText)[0].text.toStdString(),
              "Photo d'un NIKON D2Hs, pas d'un D70 : choisissez D2H. Il a compté "
              "2\u00a0déclenchements. N° de série 3001006.");
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, "No match DX2");
}

TEST_F(ViewVerificationTest, AssistiveTechnologyReadsWhatTheScreenShows) {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->role(), QAccessible::StaticText);
    EXPECT_EQ(view->text(QAccessible::Name), "Aucune lecture affichée");

    Open("nikon-d70-small.jpg");
    EXPECT_EQ(view->text(QAccessible::Name).toStdString(),
              "L'appareil a compté 526\u00a0déclenchements. N° de série 20025585.");

    // Heard at once, before the screen repaints, in sentences.
    Frame()->SendCommand(ID_BUTTON_D70);
    EXPECT_EQ(view->text(QAccessible::Name).toStdString(),
              "Nikon D70. N° de série : 20025585. Nombre de déclenchements : 65536 "
              "(hexadécimal 00010000). L'appareil a compté 526\u00a0déclenchements : "
              "fiez-vous à ce nombre, pas à la lecture.");
}

}  // namespace
}  // namespace viewtest
