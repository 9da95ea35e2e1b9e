// The road of one photo, end to end: start, choose the D70 on the toolbar,
// open its photo with Ctrl+O, read the report on screen, switch to D2H(s)
// from the menu (no repaint until something asks for one), then Ctrl+N.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QTest>
#include <algorithm>

#include "AfxIds.h"
#include "CMainFrame.h"
#include "CObturon3View.h"
#include "CRecordingDC.h"
#include "ProgramSession.h"
#include "ResourceIds.h"
#include "SharedState.h"
#include "ShotReader.h"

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

// The report of the analysis core for the file's first bytes, placed as the
// view places it.
std::vector<Text> ExpectedTexts(const QString& path, std::int32_t model) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray head = file.read(kPhotoReadSize);
    PhotoBuffer buffer{};
    std::copy(head.begin(), head.end(), buffer.begin());
    const std::optional<ShotReading> reading = ReadShot(buffer, model);
    if (!reading || reading->outcome == ReadingOutcome::NoMatch) return {};
    const ShotReport& r = reading->report;
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    return {
        {10, 20, q(r.modelLabel)},        {20, 70, QStringLiteral("N° de série : ")},
        {200, 70, q(r.serialText)},       {20, 150, QStringLiteral("Nombre de déclenchements : ")},
        {20, 190, QStringLiteral("hex")}, {80, 190, q(r.countHexText)},
        {220, 190, QStringLiteral("=")},  {270, 190, q(r.countDecimalText)},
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
    ProgramSession run;
    const QString photo = ProgramSession::Photo("nikon-d70-small.jpg");
    if (photo.isEmpty()) GTEST_SKIP() << "camera photos not available in " OBTURON3_PHOTO_FIXTURES;
    ASSERT_TRUE(run.Start());
    CMainFrame* frame = run.Frame();
    CObturon3View* view = run.View();
    EXPECT_EQ(CountYellowPixels(view), 0);

    QTest::mouseClick(run.ToolBarButton(ID_BUTTON_D70), Qt::LeftButton);
    ProgramSession::Settle();
    run.openAnswers = {photo};
    QTest::keyClick(frame, Qt::Key_O, Qt::ControlModifier);
    ProgramSession::Settle();
    ASSERT_EQ(run.openDialogCount, 1);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("nikon-d70-small.jpg - Obturon3"));

    const std::vector<Text> d70 = ExpectedTexts(photo, kCameraD70);
    ASSERT_EQ(d70.size(), 8u);
    EXPECT_EQ(d70[0].text, QStringLiteral("Nikon D70 : "));
    EXPECT_EQ(TextsDrawn(view), d70);
    EXPECT_GT(CountYellowPixels(view), 0);  // drawn on screen too
    EXPECT_TRUE(run.messageBoxes.empty());

    // A model choice asks for no repaint: the screen keeps the D70 reading.
    const int paints = view->PaintCount();
    run.MenuAction(ID_APPAREIL_D2HS)->trigger();
    ProgramSession::Settle(50);
    EXPECT_EQ(view->PaintCount(), paints);
    EXPECT_EQ(g_nCameraModel, kCameraD2H);

    view->update();
    ProgramSession::Settle();
    EXPECT_GT(view->PaintCount(), paints);
    const std::vector<Text> d2h = ExpectedTexts(photo, kCameraD2H);
    ASSERT_EQ(d2h.size(), 8u);
    EXPECT_EQ(d2h[0].text, QStringLiteral("Nikon D2H : "));
    EXPECT_EQ(TextsDrawn(view), d2h);

    // A new document keeps the shared photo and model: same reading, untitled.
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    ProgramSession::Settle();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("sans nom - Obturon3"));
    EXPECT_EQ(TextsDrawn(view), d2h);
    EXPECT_TRUE(run.messageBoxes.empty());
}
