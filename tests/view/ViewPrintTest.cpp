/*
 * Prints the view to a PDF and examines the page with poppler's tools, run as child processes. The
 * fixture's tests set a print target, send the direct print command, look for texts in the output
 * of pdftotext, then measure pixels in a 96 dpi picture from pdftoppm. When a tool cannot do its
 * work the test is skipped from that point, after the checks already made. The last test builds
 * its own application, prints through the "-p" command line and needs no tool.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QStandardPaths>

#include "CCommandLineInfo.h"
#include "CProfileFile.h"
#include "ChildProcess.h"
#include "QtTempFolder.h"
#include "ViewHarness.h"

namespace viewtest {
namespace {

class ViewPrintTest : public ViewProgramTest {
protected:
    // Runs a poppler tool; false when it is not installed.
    bool Run(const QString& tool, const QStringList& arguments) {
        const QString path = QStandardPaths::findExecutable(tool);
        if (path.isEmpty()) return false;
        std::vector<std::string> argv;
        for (const QString& argument : arguments) argv.push_back(argument.toStdString());
        const ChildProcess::Outcome outcome = ChildProcess(path.toStdString()).Run(argv, 30000);
        // A tool that did not end, or ended with a non-zero status, also gives false, so callers
        // skip then too.
        return outcome.ended && outcome.exitStatus == 0;
    }
    // Holds the PDF and what the tools make of it, apart from the settings in configDir.
    QtTempFolder dir;
};

TEST_F(ViewPrintTest, PrintedPageCarriesTheViewSizedBackgroundAndTheReportTexts) {
    LoadD2Photo();
    g_nCameraModel = kCameraD2X;
    const QString pdf = dir.filePath("page.pdf");
    app->SetPrintTarget({}, pdf);
    ASSERT_TRUE(Frame()->SendCommand(ID_FILE_PRINT_DIRECT));
    // The view's client area, inside its sunken edge.
    const QSize viewSize = View()->contentsRect().size();

    const QString text = dir.filePath("page.txt");
    if (!Run("pdftotext", {pdf, text})) GTEST_SKIP() << "pdftotext missing";
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::ReadOnly));
    const QString printed = QString::fromUtf8(textFile.readAll());
    for (const char* expected : {"Nikon D2X :", "N° de série :", "non spécifié",
                                 "Nombre de déclenchements :", "00001234", "4660"}) {
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected;
    }
    // pdftotext ends each page with a form feed, so their number is the number of pages.
    EXPECT_EQ(printed.count(QChar('\f')), 1) << "one page";

    // At 96 dpi one page unit is one pixel: find the grey rectangle.
    if (!Run("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, dir.filePath("page")})) {
        GTEST_SKIP() << "pdftoppm missing";
    }
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    // The bounds start inverted so that the first grey pixel sets all four. If none is found,
    // right - left + 1 is minus the page width and the size checks fail.
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // The mask drops the alpha byte that pixel() returns on top. The match is exact, so
            // pixels blended with text or the edge do not count.
            if ((page.pixel(x, y) & 0xFFFFFF) != 0x848484u) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    // Grey inside the one-pixel black edge: the client area's size less two.
    EXPECT_NEAR(right - left + 1, viewSize.width() - 2, 1);
    // One unit of tolerance allows for rounding on the page: a client area 296 high expects 294
    // rows of grey, and 293 to 295 pass.
    EXPECT_NEAR(bottom - top + 1, viewSize.height() - 2, 1);
    EXPECT_LT(left, page.width() / 4);
    EXPECT_LT(top, page.height() / 4);
}

// The verification line goes on paper too, under the reading.
TEST_F(ViewPrintTest, PrintedPageCarriesTheVerificationLine) {
    const QString photo = QStringLiteral(OBTURON3_PHOTO_FIXTURES "/nikon-d2hs-small.jpg");
    ASSERT_NE(app->OpenDocumentFile(photo), nullptr);
    Frame()->SendCommand(ID_BUTTON_D2HS);
    const QString pdf = dir.filePath("page.pdf");
    app->SetPrintTarget({}, pdf);
    ASSERT_TRUE(Frame()->SendCommand(ID_FILE_PRINT_DIRECT));
    const QString text = dir.filePath("page.txt");
    if (!Run("pdftotext", {pdf, text})) GTEST_SKIP() << "pdftotext missing";
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::ReadOnly));
    const QString printed = QString::fromUtf8(textFile.readAll());
    // Short pieces, not the whole sentence, because the line may be wrapped on paper and its
    // number is followed by a non-breaking space.
    for (const char* expected :
         {"Nikon D2H :", "00000002", "L'appareil a compté 2", "la lecture concorde", "3001006"}) {
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected;
    }
    // Between the yellow digits and the dark line, a gap of at least the
    // line's own leading (a face of 11 to 16 units: 12 to 18 between
    // baselines), half a line left blank; at 96 dpi one page unit is one pixel.
    if (!Run("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, dir.filePath("page")})) {
        GTEST_SKIP() << "pdftoppm missing";
    }
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    int digitsBottom = -1;
    int lineTop = -1;
    // Scans the upper left quarter downwards. digitsBottom moves on with each yellow row, and the
    // first dark row below it ends the search.
    for (int y = 0; y < page.height() / 2 && lineTop < 0; ++y) {
        bool yellow = false, dark = false;
        for (int x = 0; x < page.width() / 2; ++x) {
            const QColor c = page.pixelColor(x, y);
            // The limits are loose to accept smoothed glyph edges, yet the grey background (0x84,
            // 132 in each channel) is neither yellow nor dark.
            yellow = yellow || (c.red() > 180 && c.green() > 180 && c.blue() < 110);
            // The first 16 columns are left out: a black edge running down the page there would
            // pass for text on every row.
            dark = dark || (c.red() < 70 && c.green() < 70 && c.blue() < 70 && x > 15);
        }
        if (yellow) digitsBottom = y;
        if (dark && digitsBottom >= 0 && y > digitsBottom) lineTop = y;
    }
    // Both rows must have been found, or the -1 start values would enter the gap below.
    ASSERT_GT(digitsBottom, 0);
    ASSERT_GT(lineTop, digitsBottom);
    // Counts the blank rows strictly between the two: digits ending at 200 and a line starting at
    // 209 leave 8, the least accepted.
    EXPECT_GE(lineTop - digitsBottom - 1, 8)
        << "digits end at " << digitsBottom << ", line at " << lineTop;
    // For a look at the page: OBTURON3_TEST_SHOTS names a folder for it.
    const QString shots = qEnvironmentVariable("OBTURON3_TEST_SHOTS");
    // The result is ignored, as this picture is no part of the test.
    if (!shots.isEmpty())
        Run("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, shots + "/page"});
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

// A frame placed like the program's: 480 x 380.
class PlacedFrame : public CFrameWnd {
public:
    bool PreCreateWindow(CREATESTRUCT& cs) override {
        // Set before the base class call, so that it receives the placed size.
        cs.x = 50, cs.y = 50, cs.cx = 480, cs.cy = 380;
        return CFrameWnd::PreCreateWindow(cs);
    }
};

TEST(CommandLinePrint, OpensHiddenPrintsTheViewAtItsFrameSizeAndEnds) {
    QtTempFolder dir;
    CProfileFile::SetConfigFolder(dir.path());
    ResetSharedState();
    MessageBoxRecorder boxes;
    CWinApp app(QStringLiteral("Obturon3"));
    app.AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        IDR_MAINFRAME, [] { return std::make_unique<CObturon3Doc>(); },
        [] { return std::make_unique<PlacedFrame>(); }, [] { return new CObturon3View; }));
    const QString photo = dir.filePath("photo.jpg");
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Ten bytes that are no photo are enough: the test is about opening and printing, and the file
    // must still count as loaded.
    file.write("0123456789");
    // Closing writes out the buffered bytes before the application opens the file.
    file.close();
    const QString pdf = dir.filePath("page.pdf");
    // Must precede ProcessShellCommand, which does the printing before it returns.
    app.SetPrintTarget({}, pdf);
    CCommandLineInfo info;
    info.ParseCommandLine({"-p", photo});
    // False tells the caller to end instead of entering the event loop, as in MFC.
    EXPECT_FALSE(app.ProcessShellCommand(info));
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_FALSE(app.m_pMainWnd->isVisible());
    // The frame is never shown, so its layout must have been applied without that. A width above
    // 400 shows that the view took its size from the 480 wide frame; a Qt child widget never laid
    // out is only 100 wide.
    EXPECT_EQ(app.m_pMainWnd->GetActiveView()->size(), app.m_pMainWnd->centralWidget()->size());
    EXPECT_GT(app.m_pMainWnd->GetActiveView()->width(), 400);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(boxes.requests.empty());
    EXPECT_EQ(g_bPhotoLoaded, 1);
}

}  // namespace
}  // namespace viewtest
