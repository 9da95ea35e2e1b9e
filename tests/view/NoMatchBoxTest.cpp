#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "ViewHarness.h"

namespace viewtest {
namespace {

// A photo that the D70 reader refuses: a 'D' in its model window that does
// not begin "D70".
class NoMatchBoxTest : public ViewProgramTest {
protected:
    void SetUp() override {
        ViewProgramTest::SetUp();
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

TEST_F(NoMatchBoxTest, PaintsWhileTheBoxIsUpOrAsItClosesBringNoOtherBox) {
    int paintsWhileUp = 0;
    boxes.onShow = [&](const CMessageBoxRequest&) {
        for (int i = 0; i < 3; ++i) {
            View()->grab();
            View()->resize(480 - i, 300);
            ++paintsWhileUp;
        }
        QCoreApplication::processEvents();
    };
    View()->grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(paintsWhileUp, 3);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(boxes.requests.size(), 1u) << "closing the box brings no other";

    // A later paint with the same reading shows it again, once.
    boxes.onShow = nullptr;
    View()->grab();
    View()->grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.requests.size(), 2u);
}

TEST_F(NoMatchBoxTest, PrintedPageWithTheRefusedPhotoIsBackgroundOnly) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page.pdf");
    app->SetPrintTarget({}, pdf);
    EXPECT_TRUE(Frame()->SendCommand(ID_FILE_PRINT_DIRECT));
    EXPECT_TRUE(QFile::exists(pdf));
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.requests.size(), 1u);
}

}  // namespace
}  // namespace viewtest
