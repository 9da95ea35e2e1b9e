// The verification line at the window's first size: the whole of it must lie
// in the band under the reading, for the photos a user is likely to open and
// whatever camera is chosen, with room for one more short clause.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRegularExpression>

#include "CMainFrame.h"
#include "CObturon3View.h"
#include "CRecordingDC.h"
#include "ExifBuilder.h"
#include "InProcessProgram.h"
#include "QtTempFolder.h"
#include "ResourceIds.h"

namespace {

// What a window manager takes of the outer 480 by 380 for its frame: a title
// bar and borders (openbox takes 25 by 2).
constexpr int kFrameWidth = 2;
constexpr int kFrameHeight = 28;

// The line with a clause after its count as long as any that may yet follow
// it there.
QString WithMoreAfterTheCount(QString line) {
    static const QRegularExpression count(QStringLiteral("déclenchements?"));
    const QRegularExpressionMatch match = count.match(line);
    if (match.hasMatch()) {
        line.insert(match.capturedEnd(),
                    QStringLiteral(" (16,5 % des 150 000 cycles testés par Nikon)"));
    }
    return line;
}

struct Drawn {
    QString text;
    CRect band;
    QFont font;
    QFont smallestFont;  // the same face in the line's smallest size
};

Drawn DrawnLine(CObturon3View* view) {
    CRecordingDC dc;
    view->OnDraw(&dc);
    const std::vector<CRecordingDC::Call> calls = dc.CallsOf(CRecordingDC::Call::Kind::DrawText);
    if (calls.size() != 1 || calls[0].font == nullptr || calls[0].font->GetQFont() == nullptr) {
        return {};
    }
    LOGFONT smallest = calls[0].font->GetLogFont();
    smallest.lfHeight = CObturon3View::kLineCellHeights.back();
    return {calls[0].text, calls[0].rect, *calls[0].font->GetQFont(),
            CFont::FontFromLogFont(smallest)};
}

// The height `text` takes once wrapped to the band in `font`, as the view
// draws it.
int WrappedHeight(const CRect& band, const QFont& font, const QString& text) {
    const QRect box(band.left, band.top, band.Width(), 10000);
    return QFontMetrics(font)
        .boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)
        .height();
}

// Opens `photo` in a window of the first size, chooses `model` (0: none) and
// checks the whole line lies in its band.
void ExpectLineFits(const QString& photo, int model, const QString& shotName) {
    InProcessProgram run;
    ASSERT_FALSE(photo.isEmpty());
    ASSERT_TRUE(run.Start({photo}));
    run.Frame()->resize(CMainFrame::kOuterWidth - kFrameWidth,
                        CMainFrame::kOuterHeight - kFrameHeight);
    InProcessProgram::Settle();
    if (model != 0) {
        ASSERT_TRUE(run.Command(model));
    }
    const Drawn line = DrawnLine(run.View());
    ASSERT_FALSE(line.text.isEmpty());
    EXPECT_LE(line.band.bottom, run.View()->GetClientRect().bottom);
    EXPECT_LE(WrappedHeight(line.band, line.font, line.text), line.band.Height())
        << line.text.toStdString();
    // A line without the rated-life clause (its body has no rating)
    // would still fit with one: the smallest face holds it whole.
    const bool rated = line.text.contains(QStringLiteral("cycles testés"));
    const QString longer = rated ? line.text : WithMoreAfterTheCount(line.text);
    EXPECT_LE(WrappedHeight(line.band, line.smallestFont, longer), line.band.Height())
        << longer.toStdString();
    // For a look at the window: OBTURON3_TEST_SHOTS names a folder for it.
    const QString shots = qEnvironmentVariable("OBTURON3_TEST_SHOTS");
    if (!shots.isEmpty()) {
        run.View()->repaint();
        run.Frame()->grab().save(QStringLiteral("%1/%2-%3.png").arg(shots, shotName).arg(model));
    }
}

TEST(VerificationLineFit, TheWholeLineShowsAtTheFirstWindowSize) {
    const struct {
        const char* photo;
        int model;  // 0: none chosen
    } cases[] = {
        {"nikon-d90-small.jpg", 0},
        {"nikon-d90-small.jpg", ID_APPAREIL_D200},
        {"canon-eos-1d-mark-iii.jpg", ID_APPAREIL_D2HS},
        {"canon-eos-digital-rebel.jpg", ID_APPAREIL_D2HS},
        {"nikon-d70-small.jpg", 0},
        {"nikon-d70-small.jpg", ID_APPAREIL_D70},
        {"nikon-d70-small.jpg", ID_APPAREIL_D200},
        {"nikon-d2hs-small.jpg", ID_APPAREIL_D2HS},
        {"nikon-d70.nef", ID_APPAREIL_D70},
        {"pentax-k10d.jpg", ID_APPAREIL_D50},
        {"nikon-e775.jpg", ID_APPAREIL_D2X},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.photo);
        ExpectLineFits(InProcessProgram::Photo(c.photo), c.model, QString::fromUtf8(c.photo));
    }
}

// Fujifilm's image counter and serial, the longest line a photo without a
// shutter count gives.
TEST(VerificationLineFit, FujifilmsImageCounterShowsWholeToo) {
    const exifbuild::Builder le(false);
    const exifbuild::Bytes jpeg = exifbuild::Builder::Jpeg(
        le.Tiff({le.Text(0x010F, "FUJIFILM"), le.Text(0x0110, "X-T1")},
                std::vector<exifbuild::Tag>{le.Text(0x9003, "2008:03:02 12:01:23")},
                std::vector<exifbuild::Tag>{le.Text(0x0010, "FF02B1234567"),
                                            le.Short(0x1438, 0x8000 | 24321)},
                exifbuild::MakerNoteLayout::Fujifilm));
    QtTempFolder folder;
    const QString photo = folder.Write(
        QStringLiteral("fuji.jpg"),
        QByteArray(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size())));
    for (const int model : {0, ID_APPAREIL_D2HS}) {
        ExpectLineFits(photo, model, QStringLiteral("fuji.jpg"));
    }
}

}  // namespace
