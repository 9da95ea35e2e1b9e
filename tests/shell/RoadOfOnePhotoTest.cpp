// The road of one photo, end to end: start, choose the D70 on the toolbar,
// open its photo with Ctrl+O, read the report on screen, switch to D2H(s)
// from the menu (drawn at once), then Ctrl+N.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include "AfxIds.h"
#include "CMainFrame.h"
#include "CObturon3View.h"
#include "CRecordingDC.h"
#include "CraftedPhotos.h"
#include "InProcessProgram.h"
#include "ResourceIds.h"
#include "SharedState.h"

namespace {

struct Text {
    int x;
    int y;
    QString text;
    bool operator==(const Text&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Text& t) {
    return out << '(' << t.x << ", " << t.y << ") \"" << t.text.toStdString() << '"';
}

std::vector<Text> TextsDrawn(CObturon3View* view) {
    CRecordingDC dc;
    view->OnDraw(&dc);
    std::vector<Text> texts;
    for (const CRecordingDC::Call& call : dc.CallsOf(CRecordingDC::Call::Kind::TextOut)) {
        texts.push_back({call.rect.left, call.rect.top, call.text});
    }
    return texts;
}

// The eight texts of a report, placed as the view places them.
std::vector<Text> PlacedTexts(const QString& modelLabel, const QString& serial,
                              const QString& countHex, const QString& countDecimal) {
    return {
        {10, 20, modelLabel},
        {20, 70, QStringLiteral("N° de série : ")},
        {200, 70, serial},
        {20, 150, QStringLiteral("Nombre de déclenchements : ")},
        {20, 190, QStringLiteral("hex")},
        {80, 190, countHex},
        {220, 190, QStringLiteral("=")},
        {270, 190, countDecimal},
    };
}

int CountYellowPixels(QWidget* view) {
    const QImage image = view->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFF00;
    }
    return count;
}

}  // namespace

TEST(RoadOfOnePhoto, ChooseOpenReadSwitchModelAndStartANewDocument) {
    InProcessProgram run;
    const QString photo = InProcessProgram::Photo("nikon-d70-small.jpg");
    ASSERT_FALSE(photo.isEmpty()) << "camera photos missing from " OBTURON3_PHOTO_FIXTURES;
    ASSERT_TRUE(run.Start());
    CMainFrame* frame = run.Frame();
    CObturon3View* view = run.View();
    EXPECT_EQ(CountYellowPixels(view), 0);

    QTest::mouseClick(run.ToolBarButton(ID_BUTTON_D70), Qt::LeftButton);
    InProcessProgram::Settle();
    run.openAnswers = {photo};
    QTest::keyClick(frame, Qt::Key_O, Qt::ControlModifier);
    InProcessProgram::Settle();
    ASSERT_EQ(run.openDialogCount, 1);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("nikon-d70-small.jpg - Obturon3"));

    // Worked out by hand from the photo's bytes: "NO=" at 2270, counter bytes
    // 00 01 00 00 at 1394.
    const std::vector<Text> d70 =
        PlacedTexts(QStringLiteral("Nikon D70 : "), QStringLiteral("20025585"),
                    QStringLiteral("00010000"), QStringLiteral("65536"));
    EXPECT_EQ(TextsDrawn(view), d70);
    EXPECT_GT(CountYellowPixels(view), 0);  // drawn on screen too
    EXPECT_TRUE(run.boxes.requests.empty());

    // A model choice repaints the view itself.
    const int paints = view->PaintCount();
    run.MenuAction(ID_APPAREIL_D2HS)->trigger();
    InProcessProgram::Settle(50);
    EXPECT_GT(view->PaintCount(), paints);
    EXPECT_EQ(g_nCameraModel, kCameraD2H);
    // The photo's first byte 0xA7 is at 1401; bytes 1408 to 1411 are 00 00 02 0e.
    const std::vector<Text> d2h =
        PlacedTexts(QStringLiteral("Nikon D2H : "), QStringLiteral("non spécifié"),
                    QStringLiteral("0000020e"), QStringLiteral("526"));
    EXPECT_EQ(TextsDrawn(view), d2h);

    // A new document keeps the shared photo and model: same reading, untitled.
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    InProcessProgram::Settle();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("sans nom - Obturon3"));
    EXPECT_EQ(TextsDrawn(view), d2h);
    EXPECT_TRUE(run.boxes.requests.empty());
}

// A body its maker rates: the window's line sets the count against the
// rating, and the whole of it fits the band under the reading at the window's
// first size.
TEST(RoadOfOnePhoto, RatedBodyLineFitsItsBand) {
    const QString nbsp(QChar(0x00A0));
    const struct {
        const char* model;
        std::uint32_t count;
        QString line;
    } cases[] = {
        {"NIKON D300S", 24715,
         "L'appareil a compté 24" + nbsp + "715" + nbsp + "déclenchements (16,5" + nbsp +
             "% des 150" + nbsp + "000 cycles testés par Nikon). N° de série 3012345."},
        {"NIKON D5500", 4294967295u,
         "L'appareil a compté 4" + nbsp + "294" + nbsp + "967" + nbsp + "295" + nbsp +
             "déclenchements (au-delà des plus de 100" + nbsp +
             "000 cycles testés par Nikon). N° de série 3012345."},
        {"NIKON D40", 24715,
         "L'appareil a compté 24" + nbsp + "715" + nbsp + "déclenchements. N° de série 3012345."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        InProcessProgram run;
        const QString photo = run.MakeFile(
            QStringLiteral("photo.jpg"), QByteArray::fromStdString(CraftedPhotos::NikonExif(
                                             c.model, "3012345", "2021:06:01 12:00:00", c.count)));
        ASSERT_TRUE(run.Start({photo}));
        CObturon3View* view = run.View();
        CRecordingDC dc;
        view->OnDraw(&dc);
        const auto lines = dc.CallsOf(CRecordingDC::Call::Kind::DrawText);
        ASSERT_EQ(lines.size(), 1u);
        const CRecordingDC::Call& line = lines[0];
        EXPECT_EQ(line.text, c.line) << line.text.toStdString();
        ASSERT_NE(line.font, nullptr);
        ASSERT_NE(line.font->GetQFont(), nullptr);
        const QRect band(line.rect.left, line.rect.top, line.rect.Width(), line.rect.Height());
        const QRect needed =
            QFontMetrics(*line.font->GetQFont()).boundingRect(band, Qt::TextWordWrap, line.text);
        EXPECT_LE(needed.height(), band.height()) << line.text.toStdString();
        EXPECT_LE(needed.width(), band.width()) << line.text.toStdString();
    }
}
