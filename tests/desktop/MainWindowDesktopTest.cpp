// The main window under a window manager: where it opens, and that it ends
// when its close box is clicked.
#include <gtest/gtest.h>

#include "DesktopSession.h"

namespace {

TEST(MainWindowDesktopTest, OpensAt50By50WithAnOuterSizeOf480By380AndClosesByItsCloseBox) {
    DesktopSession desktop;
    ASSERT_TRUE(desktop.Start()) << desktop.Error().toStdString();
    DesktopProgram program(desktop, QStringLiteral(OBTURON3_PROGRAM));
    ASSERT_TRUE(program.Start());
    const QString window = program.WaitForWindow(QStringLiteral("^sans nom - Obturon3$"));
    ASSERT_FALSE(window.isEmpty());

    QRect frame;
    const bool placed = DesktopSession::WaitUntil([&] {
        frame = desktop.WindowFrame(window);
        return frame == QRect(50, 50, 480, 380);
    });
    EXPECT_TRUE(placed) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                        << frame.height();
    EXPECT_EQ(desktop.ActiveWindow(), window);

    // The close box: the rightmost button of the title bar.
    const QRect client = desktop.WindowGeometry(window);
    const int titleMiddle = (frame.top() + client.top()) / 2;
    desktop.Xdotool({"mousemove", "--sync", QString::number(frame.right() - 10),
                     QString::number(titleMiddle), "click", "1"});
    EXPECT_TRUE(program.WaitForExit(10000));
    EXPECT_FALSE(program.Crashed());
    EXPECT_EQ(program.ExitStatus(), 0);
}

}  // namespace
