/*
 * Checks what the view draws, in two ways. Most tests call OnDraw with a recording context and
 * compare the logged calls: background first, then font and colours, then eight texts at fixed
 * places. The last one grabs the real widget and samples its pixels, which also covers the sunken
 * edge that lies outside the client area. The photo buffer, the chosen model and the flag for the
 * created font are shared state, so tests set them before drawing.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "CRecordingDC.h"
#include "ShotReader.h"
#include "ViewHarness.h"

namespace viewtest {
namespace {

using Kind = CRecordingDC::Call::Kind;

class ViewDrawTest : public ViewProgramTest {};

// The defaulted comparison lets whole vectors be compared at once, order included.
struct PlacedText {
    int x;
    int y;
    QString text;
    bool operator==(const PlacedText&) const = default;
};

// GoogleTest finds this by its name and argument type, and shows failed texts with their places
// instead of raw bytes.
void PrintTo(const PlacedText& placed, std::ostream* out) {
    *out << "(" << placed.x << ", " << placed.y << ") \"" << placed.text.toStdString() << "\"";
}

std::vector<PlacedText> TextsOf(const CRecordingDC& dc) {
    std::vector<PlacedText> texts;
    for (const auto& call : dc.CallsOf(Kind::TextOut)) {
        // Only the top left corner of the recorded rectangle is kept; the size of a text is not
        // compared.
        texts.push_back({call.rect.left, call.rect.top, call.text});
    }
    return texts;
}

// The eight texts in drawing order. The model label, the serial and the two forms of the count
// come from the report; the rest is fixed wording.
std::vector<PlacedText> Layout(const ShotReport& report) {
    return {
        {10, 20, QString::fromStdString(report.modelLabel)},
        {20, 70, "N° de série : "},
        {200, 70, QString::fromStdString(report.serialText)},
        {20, 150, "Nombre de déclenchements : "},
        {20, 190, "hex"},
        {80, 190, QString::fromStdString(report.countHexText)},
        {220, 190, "="},
        {270, 190, QString::fromStdString(report.countDecimalText)},
    };
}

TEST_F(ViewDrawTest, DrawsBackgroundThenTheReportInOrderWithItsColoursAndFont) {
    LoadD2Photo();
    g_nCameraModel = kCameraD2X;
    CRecordingDC dc;
    View()->OnDraw(&dc);

    const auto& calls = dc.Calls();
    // Five calls of preparation, then the eight texts.
    ASSERT_EQ(calls.size(), 13u);
    EXPECT_EQ(calls[0].kind, Kind::SelectBrush);
    EXPECT_EQ(calls[0].color, 0x848484u);
    EXPECT_EQ(calls[1].kind, Kind::Rectangle);
    // The client area of the 480 by 300 view, inside its sunken edge.
    const int edges = 2 * CView::kClientEdge;
    // The edge takes its width from both sides of each dimension: with two pixels, 480 by 300
    // leaves 476 by 296.
    EXPECT_EQ(calls[1].rect, (CRect{0, 0, 480 - edges, 300 - edges}));
    EXPECT_EQ(calls[1].brushColor, 0x848484u);
    EXPECT_EQ(calls[2].kind, Kind::SelectFont);
    EXPECT_EQ(calls[3].kind, Kind::SetBkColor);
    EXPECT_EQ(calls[3].color, 0x848484u);
    EXPECT_EQ(calls[4].kind, Kind::SetTextColor);
    // The context's colours hold blue in the high byte and red in the low one, so this is yellow.
    // In the grabbed image of the last test, the same colour reads 0xFFFF00.
    EXPECT_EQ(calls[4].color, 0x00FFFFu);
    for (std::size_t i = 5; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, Kind::TextOut);
        EXPECT_EQ(calls[i].bkColor, 0x848484u);
        EXPECT_EQ(calls[i].textColor, 0x00FFFFu);
        EXPECT_EQ(calls[i].font, &View()->m_font);
    }
    // Both forms show one count: hexadecimal 1234 is 4096 + 512 + 48 + 4, or 4660.
    const std::vector<PlacedText> expected = {
        {10, 20, "Nikon D2X : "},  {20, 70, "N° de série : "},
        {200, 70, "non spécifié"}, {20, 150, "Nombre de déclenchements : "},
        {20, 190, "hex"},          {80, 190, "00001234"},
        {220, 190, "="},           {270, 190, "4660"},
    };
    EXPECT_EQ(TextsOf(dc), expected);
    const LOGFONT& font = View()->m_font.GetLogFont();
    EXPECT_EQ(font.lfHeight, 40);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfFaceName, "Times new roman");
}

TEST_F(ViewDrawTest, EachModelCodeDrawsItsOwnReadingOfTheSameBytes) {
    LoadD2Photo();
    Put(1000, "Nikon");
    for (const std::int32_t model : {kCameraD50, kCameraD2H, kCameraD2X, kCameraD200}) {
        g_nCameraModel = model;
        CRecordingDC dc;
        View()->OnDraw(&dc);
        // The expected texts come from the reader itself, so this proves that the view passes on
        // the right model's report, not that the report is right.
        EXPECT_EQ(TextsOf(dc), Layout(ReadShot(g_photoBuffer, model)->report)) << model;
    }
    g_nCameraModel = kCameraD2H;
    CRecordingDC dc;
    View()->OnDraw(&dc);
    // A literal label, which does not depend on the reader's answer as the loop does.
    EXPECT_EQ(TextsOf(dc).at(0).text, "Nikon D2H : ");
}

TEST_F(ViewDrawTest, EmptySerialDrawsNothingThereAndTheCountLinesAllTheSame) {
    Put(300, "D70");
    Put(1500, "NO=");
    // The count lies 876 bytes before the "NO=" mark, at byte 624. Read highest byte first, 00 01
    // 00 00 is 65536.
    PutBytes(1500 - 876, {0x00, 0x01, 0x00, 0x00});
    g_bPhotoLoaded = 1;
    g_nCameraModel = kCameraD70;
    CRecordingDC dc;
    View()->OnDraw(&dc);
    const std::vector<PlacedText> texts = TextsOf(dc);
    ASSERT_EQ(texts.size(), 8u);
    // The empty serial is still a call of its own, so the texts after it keep their index.
    EXPECT_EQ(texts[2], (PlacedText{200, 70, ""}));
    EXPECT_EQ(texts[5], (PlacedText{80, 190, "00010000"}));
    EXPECT_EQ(texts[7], (PlacedText{270, 190, "65536"}));
}

TEST_F(ViewDrawTest, WithoutPhotoOrWithoutModelOnlyTheBackgroundIsDrawn) {
    const struct {
        const char* name;
        bool photo;
        std::int32_t model;
    } cases[] = {{"no photo", false, kCameraD70}, {"no model", true, kNoCameraModel}};
    for (const auto& c : cases) {
        // Drops the photo and the model of the case before, as the first case needs a state
        // without a photo.
        ResetSharedState();
        if (c.photo) LoadD2Photo();
        g_nCameraModel = c.model;
        CRecordingDC dc;
        View()->OnDraw(&dc);
        EXPECT_TRUE(dc.CallsOf(Kind::TextOut).empty()) << c.name;
        EXPECT_EQ(dc.CallsOf(Kind::Rectangle).size(), 1u) << c.name;
    }
    QCoreApplication::processEvents();
    // The events are run first, because a box would come from a queued call and not from the
    // drawing itself.
    EXPECT_TRUE(boxes.requests.empty());
}

TEST_F(ViewDrawTest, FontIsMadeOncePerProcessAndTextsGoOnWithoutIt) {
    LoadD2Photo();
    g_nCameraModel = kCameraD200;
    CRecordingDC first;
    View()->OnDraw(&first);
    EXPECT_EQ(g_bFontCreated, 1);
    ASSERT_FALSE(View()->m_font.IsNull());
    // Kept to compare addresses: the same pointer after a second drawing shows that the font was
    // not made again.
    const QFont* font = View()->m_font.GetQFont();
    CRecordingDC second;
    View()->OnDraw(&second);
    EXPECT_EQ(View()->m_font.GetQFont(), font);

    // Another view of the same process gets no font: it draws the same texts
    // in the context's own font.
    CObturon3View other;
    other.resize(480, 300);
    CRecordingDC withoutFont;
    other.OnDraw(&withoutFont);
    // The flag for the process is already set, so this view makes no font and must also select
    // none.
    EXPECT_TRUE(other.m_font.IsNull());
    EXPECT_TRUE(withoutFont.CallsOf(Kind::SelectFont).empty());
    EXPECT_EQ(TextsOf(withoutFont), TextsOf(second));
    for (const auto& call : withoutFont.CallsOf(Kind::TextOut)) EXPECT_EQ(call.font, nullptr);
}

TEST_F(ViewDrawTest, ScreenPaintIsASunkenEdgeAroundGreyWithABlackEdgeAndYellowTextOnTheLayout) {
    LoadD2Photo();
    g_nCameraModel = kCameraD2X;
    const QImage image = View()->grab().toImage();
    ASSERT_EQ(image.size(), QSize(480, 300));
    // Masks out the alpha byte, so that pixels compare with plain colour values.
    const auto rgb = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    // The sunken edge: two pixels, darker at the top and left than at the
    // bottom and right, the inner line darker than the outer one there.
    constexpr int e = CView::kClientEdge;
    EXPECT_EQ(View()->GetClientRect(), (CRect{0, 0, 480 - 2 * e, 300 - 2 * e}));
    const auto grey = [&](int x, int y) { return qGray(image.pixel(x, y)); };
    // The lines of the edge are compared by brightness with one another, not with fixed colours.
    // Rows 0 and 1 are the outer and inner lines at the top, 299 and 298 those at the bottom.
    for (int x = e; x < 480 - e; x += 7) {
        EXPECT_LT(grey(x, 0), grey(x, 299)) << x;
        EXPECT_LT(grey(x, 1), grey(x, 298)) << x;
        EXPECT_LE(grey(x, 1), grey(x, 0)) << x;
    }
    for (int y = e; y < 300 - e; y += 7) {
        EXPECT_LT(grey(0, y), grey(479, y)) << y;
        EXPECT_LT(grey(1, y), grey(478, y)) << y;
    }
    // Inside it, the client area: grey with its one-pixel black edge.
    for (int x = e; x < 480 - e; x += 7) {
        EXPECT_EQ(rgb(x, e), 0u) << x;
        EXPECT_EQ(rgb(x, 299 - e), 0u) << x;
        // The first column belongs to the black edge on the left, so grey is expected only from
        // the next one on.
        if (x > e) {
            EXPECT_EQ(rgb(x, e + 1), 0x848484u) << x;
        }
    }
    for (int y = e; y < 300 - e; y += 7) {
        EXPECT_EQ(rgb(e, y), 0u) << y;
        EXPECT_EQ(rgb(479 - e, y), 0u) << y;
    }
    // Layout positions count from the client area's corner.
    const auto yellowIn = [&](int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top + e; y < bottom + e; ++y) {
            // Counts pure yellow only. Pixels blended at the rim of a letter do not match, so the
            // minimum counts below are set low.
            for (int x = left + e; x < right + e; ++x) count += rgb(x, y) == 0xFFFF00u;
        }
        return count;
    };
    EXPECT_GT(yellowIn(10, 20, 200, 60), 100);    // model label
    EXPECT_GT(yellowIn(200, 70, 400, 110), 100);  // serial
    EXPECT_GT(yellowIn(270, 190, 400, 230), 50);  // decimal count
    // The bounds 1 and 475 keep just inside the black edge of a client area 476 wide; the right
    // and bottom bounds are excluded. A single yellow pixel here means a text has left its line.
    EXPECT_EQ(yellowIn(1, 1, 475, 20), 0);        // above the first cell
    EXPECT_EQ(yellowIn(1, 110, 475, 150), 0);     // between serial and count
    EXPECT_EQ(yellowIn(1, 230, 475, 295), 0);     // below the last line
    // Two points away from the texts, one at the left between the lines and one near the bottom
    // right corner, show that the grey fills the whole area.
    EXPECT_EQ(rgb(5, 120), 0x848484u);
    EXPECT_EQ(rgb(470, 280), 0x848484u);
}

}  // namespace
}  // namespace viewtest
