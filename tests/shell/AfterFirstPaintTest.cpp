// Start-up work put off until the window is up: it runs once, after the first
// paint on screen, never before the window shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include "AfterFirstPaint.h"
#include "CMainFrame.h"
#include "InProcessProgram.h"

namespace {

TEST(AfterFirstPaint, RunsOnceAfterTheFirstPaintOnScreenAndNotBefore) {
    QWidget widget;
    widget.resize(120, 80);
    int runs = 0;
    AfterFirstPaint::Run(&widget, [&runs] { ++runs; });

    // A paint into the backing store of a hidden window does not count.
    QImage image(120, 80, QImage::Format_RGB32);
    widget.render(&image);
    InProcessProgram::Settle();
    EXPECT_EQ(runs, 0) << "before the window shows";

    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    InProcessProgram::Settle();
    EXPECT_EQ(runs, 1) << "after the first paint";

    widget.repaint();
    widget.hide();
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    InProcessProgram::Settle();
    EXPECT_EQ(runs, 1) << "later paints run nothing more";
}

// The title bar's icon, in the sizes title bars and task switchers take,
// comes once the window is up.
TEST(AfterFirstPaint, MainWindowGetsItsIconOnceUp) {
    InProcessProgram run;
    ASSERT_TRUE(run.Start());
    CMainFrame* frame = run.Frame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    InProcessProgram::Settle();
    const QList<QSize> sizes = frame->windowIcon().availableSizes();
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
}

}  // namespace
