// The verification line through the document: camera photos opened as the
// program opens them, read before and after a model is chosen.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>

#include "CRecordingDC.h"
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

const QString kMakerNote = QStringLiteral("Compteur enregistré par l'appareil : ");
const QString kSerial = QStringLiteral("\nN° de série enregistré par l'appareil : ");

TEST_F(ViewVerificationTest, CameraPhotosShowTheMakerNoteCountAtOnceThenTheVerdict) {
    const struct {
        const char* photo;
        int modelCommand;
        QString beforeModel;
        QString afterModel;
    } cases[] = {
        // The serial of tag 0xA0 ("NO= 20025585") shows until the rule shows
        // the same one.
        {"nikon-d70-small.jpg", ID_BUTTON_D70, kMakerNote + "526" + kSerial + "20025585",
         kMakerNote + "526 (diffère de la lecture ci-dessus)"},
        {"nikon-d2hs-small.jpg", ID_BUTTON_D2HS,
         kMakerNote + "2\nN° de série enregistré par l'appareil : 3001006",
         kMakerNote + "2 (concorde)\nN° de série enregistré par l'appareil : 3001006"},
        // A raw file whose maker note lies far past the rule's 4000 bytes;
        // the rule finds no count there, so there is no verdict.
        {"nikon-d70.nef", ID_BUTTON_D70, kMakerNote + "3\u00a0619" + kSerial + "12345678",
         kMakerNote + "3\u00a0619" + kSerial + "12345678"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.photo);
        ResetSharedState();
        View()->m_bModelChosen = false;
        Open(c.photo);
        EXPECT_TRUE(Drawn(Kind::TextOut).empty()) << "no rule reading before a model is chosen";
        std::vector<CRecordingDC::Call> lines = Drawn(Kind::DrawText);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.beforeModel);

        Frame()->SendCommand(c.modelCommand);
        EXPECT_EQ(Drawn(Kind::TextOut).size(), 8u);
        lines = Drawn(Kind::DrawText);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.afterModel);
        // In the band under the reading's last cells, inside the client area,
        // dark and in its own smaller face.
        const CRect client = View()->GetClientRect();
        EXPECT_GE(lines[0].rect.top, 230);
        EXPECT_LE(lines[0].rect.bottom, client.bottom);
        EXPECT_GE(lines[0].rect.Height(), 2 * 16) << "room for two lines";
        EXPECT_EQ(lines[0].textColor, 0x000000u);
        ASSERT_NE(lines[0].font, nullptr);
        EXPECT_NE(lines[0].font, &View()->m_font);
        EXPECT_LT(lines[0].font->GetLogFont().lfHeight, View()->m_font.GetLogFont().lfHeight);
    }
}

TEST_F(ViewVerificationTest, RefusedReadingKeepsItsBoxAndStillGetsItsLine) {
    Open("nikon-d2hs-small.jpg");
    Frame()->SendCommand(ID_BUTTON_D70);
    CRecordingDC dc;
    View()->OnDraw(&dc);
    EXPECT_TRUE(dc.CallsOf(Kind::TextOut).empty());
    ASSERT_EQ(dc.CallsOf(Kind::DrawText).size(), 1u);
    EXPECT_EQ(dc.CallsOf(Kind::DrawText)[0].text,
              kMakerNote + "2\nN° de série enregistré par l'appareil : 3001006");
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
    EXPECT_EQ(view->text(QAccessible::Name), kMakerNote + "526" + kSerial + "20025585");

    // Heard at once, before the screen repaints.
    Frame()->SendCommand(ID_BUTTON_D70);
    EXPECT_EQ(view->text(QAccessible::Name),
              "Nikon D70 : N° de série : 20025585 Nombre de déclenchements : hex 00010000 = "
              "65536\n" +
                  kMakerNote + "526 (diffère de la lecture ci-dessus)");
}

}  // namespace
}  // namespace viewtest
