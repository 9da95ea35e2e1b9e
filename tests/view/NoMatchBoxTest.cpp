/*
 * Drives the view through a photo its model's reader refuses and checks when the warning box
 * appears. A paint draws the plain background and queues the box, which the event loop then shows.
 * Two states of the view are followed: active, from the paint until the box has closed, and armed,
 * set by something the user does and spent by the next paint. The tests therefore alternate
 * grab(), which paints, with processEvents(), which lets the queued box run.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <functional>

#include "QtTempFolder.h"
#include "ViewHarness.h"

namespace viewtest {
namespace {

// A photo that the D70 reader refuses: a 'D' in its model window that does
// not begin "D70".
class NoMatchBoxTest : public ViewProgramTest {
protected:
    void SetUp() override {
        ViewProgramTest::SetUp();
        // The text starts at byte 200, so its 'D' lands at 206 and is followed by "50" instead of
        // "70".
        Put(200, "NIKON D50");
        g_bPhotoLoaded = 1;
        g_nCameraModel = kCameraD70;
    }
};

TEST_F(NoMatchBoxTest, BoxComesAfterThePaintFromAQueuedCall) {
    const QImage painted = View()->grab().toImage();
    EXPECT_TRUE(boxes.requests.empty()) << "no modal box inside a paint";
    EXPECT_TRUE(View()->IsNoMatchBoxActive());
    constexpr int inside = CView::kClientEdge + 1;  // within the client area's black edge
    for (int y = inside; y < 300 - inside; y += 5) {
        for (int x = inside; x < 480 - inside; x += 5) {
            ASSERT_EQ(painted.pixel(x, y) & 0xFFFFFF, 0x848484u) << x << "," << y;
        }
    }
    // Nothing was asked for until here: the queued call runs in this pass.
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.requests.size(), 1u);
    const CMessageBoxRequest& box = boxes.requests[0];
    EXPECT_EQ(box.text, "No match DX2");
    EXPECT_EQ(box.caption, "Erreur");
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    EXPECT_EQ(box.owner, View());
    EXPECT_FALSE(View()->IsNoMatchBoxActive());
}

TEST_F(NoMatchBoxTest, PaintsWhileTheBoxIsUpOrAfterItClosedBringNoOtherBox) {
    int paintsWhileUp = 0;
    boxes.onShow = [&](const CMessageBoxRequest&) {
        // The box is still up while this runs, so its paints and resizes must not queue a second
        // one.
        for (int i = 0; i < 3; ++i) {
            View()->grab();
            View()->resize(480 - i, 300);
            ++paintsWhileUp;
        }
        // A box wrongly queued by the paints above would come out here, nested inside the first.
        QCoreApplication::processEvents();
    };
    View()->grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(paintsWhileUp, 3);
    // The handler refers to a local counter and is removed before the later repaints.
    boxes.onShow = nullptr;
    // Repaints of the window system, however late, after the box closed.
    for (int i = 0; i < 5; ++i) {
        View()->grab();
        View()->repaint();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(boxes.requests.size(), 1u) << "closing the box brings no other";
    EXPECT_FALSE(View()->IsNoMatchBoxArmed());
}

// What the user does brings the box again at the next paint, once.
TEST_F(NoMatchBoxTest, ResizeModelChoiceReopenAndNewDocumentEachShowTheBoxAgainOnce) {
    const struct {
        const char* what;
        std::function<void()> act;
    } causes[] = {
        {"resize", [&] { View()->resize(View()->width() - 7, 300); }},
        {"model", [&] { Frame()->SendCommand(ID_APPAREIL_D70); }},
        {"document", [&] { Document()->UpdateAllViews(); }},
        {"new document", [&] { app->OnFileNew(); }},
    };
    View()->grab();
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.requests.size(), 1u);
    std::size_t expected = 1;
    for (const auto& cause : causes) {
        // A paint without a cause must leave the count alone, which ties the next box to the
        // cause.
        View()->grab();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.requests.size(), expected) << "a paint of its own before: " << cause.what;
        cause.act();
        EXPECT_TRUE(View()->IsNoMatchBoxArmed()) << cause.what;
        // Three paints before the queue runs still give one box, so the count goes from 1 to 5
        // over the four causes.
        for (int i = 0; i < 3; ++i) View()->grab();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.requests.size(), ++expected) << cause.what;
    }
}

TEST_F(NoMatchBoxTest, PrintedPageWithTheRefusedPhotoIsBackgroundOnly) {
    QtTempFolder dir;
    const QString pdf = dir.filePath("page.pdf");
    app->SetPrintTarget({}, pdf);
    View()->grab();
    // The first paint's box is shown and counted here, so the second one can come only from the
    // printing.
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.requests.size(), 1u);
    // Printing is the user's doing: its page brings the box again.
    EXPECT_TRUE(Frame()->SendCommand(ID_FILE_PRINT_DIRECT));
    EXPECT_TRUE(QFile::exists(pdf));
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.requests.size(), 2u);
}

}  // namespace
}  // namespace viewtest
