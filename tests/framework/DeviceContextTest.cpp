/*
 * Checks drawing, font sizes and printing by their results: pixels, measured cells and the written
 * file. The drawing tests paint on an image through CPainterDC and read pixels once the painter is
 * gone. The font tests hold the pixel size chosen for a cell height against what QFontMetrics
 * measures. The print tests send print commands through a frame and compare the order of the
 * view's notifications, together with the PDF produced or the message boxes asked for.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "CBrush.h"
#include "CFont.h"
#include "CPainterDC.h"
#include "CPrintInfo.h"
#include "FrameworkHarness.h"

namespace harness {
namespace {

// Drops the alpha byte so that pixels compare directly with 0xRRGGBB values.
QRgb Rgb(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

TEST(DeviceContext, RectangleFillsWithTheBrushAndOutlinesAllFourEdges) {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painting before the image is read. The device context works on
        // the painter, so it is declared after it and goes first.
        QPainter painter(&image);
        CPainterDC dc(painter);
        CBrush brush(0x848484);
        dc.SelectObject(&brush);
        // Right and bottom are exclusive: the outline lies on columns 0 and 59 and rows 0 and 39,
        // and the brush fills from (1, 1) to (58, 38).
        dc.Rectangle(0, 0, 60, 40);
    }
    for (const auto& [x, y] : {std::pair{0, 20}, {59, 20}, {30, 0}, {30, 39}, {0, 0}, {59, 39}}) {
        EXPECT_EQ(Rgb(image, x, y), 0x000000u) << x << "," << y;
    }
    EXPECT_EQ(Rgb(image, 1, 1), 0x848484u);
    EXPECT_EQ(Rgb(image, 58, 38), 0x848484u);
}

TEST(DeviceContext, TextOutDrawsOnAnOpaqueCellWhoseTopLeftIsTheGivenPoint) {
    QImage image(200, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    LOGFONT description;
    description.lfHeight = 40;
    description.lfFaceName = "Times new roman";
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&description));
    {
        QPainter painter(&image);
        CPainterDC dc(painter);
        dc.SelectObject(&font);
        // RGB takes red, green and blue in that order, so this blue reads back as 0x0000FF and the
        // text colour as 0xFFFF00.
        dc.SetBkColor(RGB(0, 0, 255));
        dc.SetTextColor(RGB(255, 255, 0));
        dc.TextOut(10, 20, "Hm");
    }
    // Measured with the same font as the drawing, so the cell covers columns 10 to 10 + advance -
    // 1 and rows 20 to 59.
    const int advance = QFontMetrics(*font.GetQFont()).horizontalAdvance("Hm");
    // The cell: blue or yellow from (10, 20) over 40 rows; white all around.
    EXPECT_EQ(Rgb(image, 10, 20), 0x0000FFu);
    EXPECT_EQ(Rgb(image, 10 + advance - 1, 59), 0x0000FFu);
    EXPECT_EQ(Rgb(image, 9, 30), 0xFFFFFFu);
    EXPECT_EQ(Rgb(image, 12, 19), 0xFFFFFFu);
    EXPECT_EQ(Rgb(image, 12, 60), 0xFFFFFFu);
    int yellow = 0;
    for (int y = 20; y < 60; ++y) {
        // Adds one for each pixel of pure yellow. Smoothed glyph edges blend with the blue and do
        // not count, so the check below asks only for a modest minimum.
        for (int x = 10; x < 10 + advance; ++x) yellow += Rgb(image, x, y) == 0xFFFF00u;
    }
    EXPECT_GT(yellow, 50);
}

TEST(DeviceContext, FontHeightIsTheCharacterCellHeight) {
    for (const int height : {12, 40, 73}) {
        LOGFONT description;
        description.lfHeight = height;
        description.lfWeight = 400;
        description.lfFaceName = "Times new roman";
        const QFont font = CFont::FontFromLogFont(description);
        const QFontMetrics metrics(font);
        EXPECT_LE(metrics.ascent() + metrics.descent(), height);
        // Pixel sizes are whole numbers, so the cell may fall one short: a height of 40 accepts 39
        // or 40, but never 41.
        EXPECT_GE(metrics.ascent() + metrics.descent(), height - 1) << height;
        EXPECT_EQ(font.weight(), QFont::Normal);
    }
    LOGFONT description;
    description.lfHeight = 40;
    description.lfFaceName = "Times new roman";
    const QFontInfo resolved(CFont::FontFromLogFont(description));
    // An exact 40 is expected of this one family only; with another substitute the test ends as
    // skipped.
    if (resolved.family() != "Liberation Serif") GTEST_SKIP() << "fonts-liberation missing";
    const QFontMetrics metrics(CFont::FontFromLogFont(description));
    EXPECT_EQ(metrics.ascent() + metrics.descent(), 40);
}

// The pixel size chosen for a cell height is the largest whose cell, as
// QFontMetrics measures it, still fits: for faces that resolve directly and
// through fontconfig's substitutes, in each weight and slant, at sizes where
// the cell's rounding differs.
TEST(DeviceContext, PixelSizeIsTheLargestWhoseCellFitsTheHeight) {
    // Takes the font by value, so trying another pixel size leaves the caller's font unchanged.
    const auto cellAt = [](QFont font, int pixelSize) {
        font.setPixelSize(pixelSize);
        const QFontMetrics metrics(font);
        return metrics.ascent() + metrics.descent();
    };
    for (const char* face : {"Times new roman", "Liberation Sans", "DejaVu Sans", "Sans Serif"}) {
        for (const int weight : {400, 700}) {
            for (const std::uint8_t italic : {0, 1}) {
                for (const int height : {2, 9, 13, 16, 17, 23, 40, 41, 64, 97}) {
                    LOGFONT description;
                    description.lfHeight = height;
                    description.lfWeight = weight;
                    description.lfItalic = italic;
                    description.lfFaceName = face;
                    const QFont font = CFont::FontFromLogFont(description);
                    const int size = font.pixelSize();
                    const std::string what = std::string(face) + " " + std::to_string(weight) +
                                             (italic ? " italic " : " ") + std::to_string(height);
                    ASSERT_GE(size, 1) << what;
                    EXPECT_LE(size, height) << what;
                    // A size of 1 is the floor, and its cell may be taller than a very small
                    // height, so the fit is checked only above it.
                    if (size > 1) {
                        EXPECT_LE(cellAt(font, size), height) << what;
                    }
                    // One pixel more must overflow, which proves the size is the largest. If a
                    // height of 40 gave size 36, the cell at 36 would have to be at most 40 and
                    // the cell at 37 at least 41. At size == height the upper limit is already
                    // reached.
                    if (size < height) {
                        EXPECT_GT(cellAt(font, size + 1), height) << what;
                    }
                }
            }
        }
    }
}

class PrintProcedureTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        app.OnFileNew();
        ASSERT_NE(app.Frame(), nullptr);
        // Opening the document may already have drawn the view, so the log is emptied to hold only
        // the steps of printing.
        app.View()->printSteps.clear();
    }
    TestApp app;
};

TEST_F(PrintProcedureTest, DirectPrintToAFilePrintsOnePageWithTheNotificationsAround) {
    const QString pdf = filesDir.filePath("page.pdf");
    // With no printer named, the file path alone decides where the output goes, so no installed
    // printer is needed.
    app.SetPrintTarget({}, pdf);
    EXPECT_TRUE(app.Frame()->SendCommand(ID_FILE_PRINT_DIRECT));
    EXPECT_EQ(app.View()->printSteps,
              (std::vector<std::string>{"prepare", "begin", "draw-printing", "end"}));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.startsWith("%PDF"));
    // Counts page objects by the line end after the name, because "/Type /Pages", the page tree,
    // would otherwise match as well.
    EXPECT_EQ(content.count("/Type /Page\n") + content.count("/Type /Page\r"), 1);
}

TEST_F(PrintProcedureTest, PrintDialogCancelPrintsNothing) {
    int dialogs = 0;
    // Returning false plays a user who cancels. The lambda refers to a local counter, so the
    // earlier hook is put back before the test returns.
    auto previous = AfxDialogHooks::SetPrintDialogHook([&dialogs](QPrinter&, QWidget*) {
        ++dialogs;
        return false;
    });
    app.Frame()->SendCommand(ID_FILE_PRINT);
    AfxDialogHooks::SetPrintDialogHook(std::move(previous));
    EXPECT_EQ(dialogs, 1);
    // The view logs "prepare" before the dialog is asked for, so this step appears even though
    // printing never begins.
    EXPECT_EQ(app.View()->printSteps, std::vector<std::string>{"prepare"});
}

TEST_F(PrintProcedureTest, DirectPrintWithoutPrinterSaysSo) {
    // The first message depends on the machine having no default printer.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists";
    app.Frame()->SendCommand(ID_FILE_PRINT_DIRECT);
    // Naming a printer that does not exist leads to the second message, which quotes the name.
    app.SetPrintTarget("Laser du bureau");
    app.Frame()->SendCommand(ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(boxes.requests.size(), 2u);
    EXPECT_EQ(boxes.requests[0].text,
              "Aucune imprimante n'est installée. Installez une imprimante avant d'imprimer.");
    EXPECT_EQ(boxes.requests[1].text, "L'imprimante Laser du bureau est introuvable.");
    EXPECT_EQ(app.View()->printSteps, (std::vector<std::string>{"prepare", "prepare"}));
}

}  // namespace
}  // namespace harness
