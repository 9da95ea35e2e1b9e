// What users of desktop programs expect of the main window: the prompt of a
// greyed menu item, F10 for the menu bar, and the help window with the
// program's icon, clear of the main window's title bar. Placement, captions
// and the floating toolbar under a window manager are tested in the desktop
// tier.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "AfxIds.h"
#include "CHelpEngine.h"
#include "CMainFrame.h"
#include "HelpWindow.h"
#include "InProcessProgram.h"

namespace {

const QString kIdleText = QStringLiteral("Pour l'aide, appuyez sur F1");

class FrameConventions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.Start());
        frame = run.Frame();
        QCursor::setPos(900, 700);  // away from the window
    }
    QMenu* FileMenu() const { return frame->menuBar()->actions().first()->menu(); }
    void MoveTo(QMenu* menu, QAction* action) {
        QTest::mouseMove(menu, menu->actionGeometry(action).center());
        InProcessProgram::Settle();
    }
    InProcessProgram run;
    CMainFrame* frame = nullptr;
};

TEST_F(FrameConventions, GreyedMenuItemShowsItsPromptAsAnEnabledOneDoes) {
    // Opened from the menu bar, as a click on "Fichier" does.
    QMenu* menu = FileMenu();
    frame->menuBar()->setActiveAction(frame->menuBar()->actions().first());
    InProcessProgram::Settle();
    ASSERT_TRUE(menu->isVisible());
    QAction* open = run.MenuAction(ID_FILE_OPEN);
    QAction* exit = run.MenuAction(ID_APP_EXIT);
    ASSERT_FALSE(open->isEnabled()) << "no model chosen yet";

    MoveTo(menu, open);
    EXPECT_EQ(frame->StatusBar().MessageText(), QStringLiteral("Ouvre un document existant"));
    MoveTo(menu, exit);
    EXPECT_EQ(frame->StatusBar().MessageText(),
              QStringLiteral("Ferme l'application ; propose d'enregistrer les documents"));
    MoveTo(menu, open);
    EXPECT_EQ(frame->StatusBar().MessageText(), QStringLiteral("Ouvre un document existant"));
    // Off the greyed item, onto the separator: the idle text again.
    QAction* separator = menu->actions().at(3);  // after Ouvrir, Historique, Lire l'appareil
    ASSERT_TRUE(separator->isSeparator());
    MoveTo(menu, separator);
    EXPECT_EQ(frame->StatusBar().MessageText(), kIdleText);
    MoveTo(menu, open);
    menu->hide();
    InProcessProgram::Settle();
    EXPECT_EQ(frame->StatusBar().MessageText(), kIdleText) << "the menu closed";
}

TEST_F(FrameConventions, F10OpensTheFirstMenuOfTheMenuBar) {
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_F10);
    InProcessProgram::Settle();
    QMenu* menu = FileMenu();
    EXPECT_EQ(frame->menuBar()->activeAction(), frame->menuBar()->actions().first());
    EXPECT_TRUE(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    InProcessProgram::Settle();
    EXPECT_EQ(run.openDialogCount, 0);
}

TEST_F(FrameConventions, HelpWindowHasTheProgramsIconAndLeavesTheTitleBarFree) {
    run.MenuAction(ID_HELP_FINDER)->trigger();
    InProcessProgram::Settle();
    HelpWindow* help = CHelpEngine::Window();
    ASSERT_NE(help, nullptr);
    ASSERT_FALSE(frame->windowIcon().isNull());
    EXPECT_EQ(help->windowIcon().cacheKey(), frame->windowIcon().cacheKey());
    // Whatever the room beside it, the main window's title bar stays free.
    const QRect main = frame->frameGeometry();
    const QRect titleBar(main.left(), main.top(), main.width(),
                         frame->geometry().top() - main.top());
    EXPECT_FALSE(help->frameGeometry().intersects(titleBar));
    const QRect screen = frame->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(help->frameGeometry()));
}

}  // namespace
