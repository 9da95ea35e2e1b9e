// Help: the contents, F1 on what is at hand (also inside an open menu), the
// context-help mode of Shift+F1, and the message when help cannot start.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>

#include "AfxIds.h"
#include "CHelpEngine.h"
#include "CMainFrame.h"
#include "CObturon3View.h"
#include "ContextHelpMode.h"
#include "HelpWindow.h"
#include "InProcessProgram.h"
#include "ResourceIds.h"
#include "SharedState.h"

namespace {

const QString kHelpFailed = QStringLiteral("Le démarrage de l'aide a échoué.");
const QString kHelpModeText = QStringLiteral("Sélectionnez un objet sur lequel obtenir de l'aide");
const QString kIdleText = QStringLiteral("Pour l'aide, appuyez sur F1");

// An absent window and a hidden one both give an empty string, so a topic left over in a closed
// help window never counts as shown.
QString ShownTopic() {
    HelpWindow* window = CHelpEngine::Window();
    return window != nullptr && window->isVisible() ? window->CurrentTopic() : QString();
}

// Finds the help menu by position, so it has to stay the last one in the menu bar.
QMenu* HelpMenu(CMainFrame* frame) {
    return frame->menuBar()->actions().last()->menu();
}

class Help : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.Start());
        frame = run.Frame();
        // F1 depends on what lies under the pointer, as the first test shows, so each test starts
        // with the pointer parked at a known spot.
        QCursor::setPos(900, 700);  // away from the window
    }
    // The help window takes the focus when it opens: the user comes back to
    // the main window before using its keys.
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        frame->activateWindow();
        // A failed assertion here leaves only this helper: the key is not sent, but the calling
        // test goes on to its next line.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        QTest::keyClick(frame, key, modifiers);
        InProcessProgram::Settle();
    }
    // The position is in the widget's own coordinates. Unlike PressKey, this does not activate the
    // main window first.
    void ClickAt(QWidget* widget, QPoint pos) {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
        InProcessProgram::Settle();
    }
    InProcessProgram run;
    CMainFrame* frame = nullptr;
};

}  // namespace

TEST_F(Help, ContentsFromTheMenuAndTopicAtHandFromF1) {
    run.MenuAction(ID_HELP_FINDER)->trigger();
    InProcessProgram::Settle();
    EXPECT_EQ(ShownTopic(), QStringLiteral("contents"));

    // The pointer is still where SetUp put it, so F1 finds no button under it and falls back on
    // the topic of the main window.
    PressKey(Qt::Key_F1);
    EXPECT_EQ(ShownTopic(), QStringLiteral("main"));

    // With the mouse on a button, F1 tells about that button's command.
    CHelpEngine::Window()->close();  // it may lie over the main window here
    // The pointer is moved to the button's centre in screen coordinates but nothing is clicked:
    // hovering alone must change the topic from "main" to the button's own.
    QWidget* d2x = run.ToolBarButton(ID_BUTTON_D2X);
    QCursor::setPos(d2x->mapToGlobal(d2x->rect().center()));
    PressKey(Qt::Key_F1);
    EXPECT_EQ(ShownTopic(), QStringLiteral("cmd-32778"));
    EXPECT_TRUE(run.boxes.requests.empty());
}

TEST_F(Help, F1InAnOpenMenuTellsAboutTheHighlightedItem) {
    QMenu* menu = HelpMenu(frame);
    // popup() returns at once, where exec() would block the test until the menu closed.
    menu->popup(frame->mapToGlobal(QPoint(200, 30)));
    InProcessProgram::Settle();
    // Highlights the item without triggering it. The key then goes to the menu itself, because an
    // open popup is what receives the keyboard.
    menu->setActiveAction(run.MenuAction(ID_MODE_EMPLOI));
    QTest::keyClick(menu, Qt::Key_F1);
    InProcessProgram::Settle();
    EXPECT_EQ(ShownTopic(), QStringLiteral("cmd-32777"));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(run.dialogs.empty());  // the usage box itself did not open
}

TEST_F(Help, ContextHelpModeShowsTheTopicOfWhatIsClickedInsteadOfActing) {
    // The target is a function, so the widget is looked up in each pass once the mode is on; the
    // point is then worked out from that widget's current size.
    struct Case {
        const char* name;
        std::function<QWidget*()> target;
        std::function<QPoint(QWidget*)> where;
        const char* topic;
    };
    const auto centre = [](QWidget* w) { return w->rect().center(); };
    // The toolbar case aims 8 pixels in from the right end at half height, for example (592, 20)
    // on a bar of 600 by 40, and expects the bar's own topic instead of a button's.
    const Case cases[] = {
        {"model button", [&] { return run.ToolBarButton(ID_BUTTON_D70); }, centre, "cmd-32775"},
        {"open button", [&] { return run.ToolBarButton(ID_FILE_OPEN); }, centre, "cmd-57601"},
        {"toolbar", [&] { return static_cast<QWidget*>(&frame->ToolBar()); },
         [](QWidget* w) { return QPoint(w->width() - 8, w->height() / 2); }, "toolbar"},
        {"view", [&] { return static_cast<QWidget*>(run.View()); }, centre, "view"},
        {"status bar", [&] { return static_cast<QWidget*>(&frame->StatusBar()); }, centre,
         "statusbar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One click ends the mode, so each pass has to enter it again. PressKey also brings back
        // the main window after the help window opened in the pass before.
        PressKey(Qt::Key_F1, Qt::ShiftModifier);
        ASSERT_TRUE(frame->HelpMode().IsActive());
        EXPECT_EQ(frame->StatusBar().MessageText(), kHelpModeText);
        // Must stop the test when it fails, since the next line dereferences the cursor.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);

        QWidget* target = c.target();
        ClickAt(target, c.where(target));
        EXPECT_EQ(ShownTopic(), QString::fromLatin1(c.topic));
        // The click that shows the topic must also undo everything the mode changed: its flag, the
        // override cursor and the status bar text.
        EXPECT_FALSE(frame->HelpMode().IsActive());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(frame->StatusBar().MessageText(), kIdleText);
    }
    EXPECT_EQ(g_nCameraModel, 0);  // the click on the D70 button chose nothing
    EXPECT_EQ(run.openDialogCount, 0);
}

TEST_F(Help, ContextHelpOnAMenuItemAndEscapeLeavesTheMode) {
    // No help window has opened yet in this test, so the key can go straight to the frame without
    // PressKey's activation.
    QTest::keyClick(frame, Qt::Key_F1, Qt::ShiftModifier);
    QMenu* menu = HelpMenu(frame);
    menu->popup(frame->mapToGlobal(QPoint(200, 30)));
    InProcessProgram::Settle();
    // actionGeometry is relative to the menu, which is the coordinate system the click expects.
    ClickAt(menu, menu->actionGeometry(run.MenuAction(ID_MODE_EMPLOI)).center());
    EXPECT_EQ(ShownTopic(), QStringLiteral("cmd-32777"));
    EXPECT_TRUE(run.dialogs.empty());

    // The first half left the help window open, so both keys go through PressKey to reactivate the
    // frame.
    PressKey(Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_TRUE(frame->HelpMode().IsActive());
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(frame->HelpMode().IsActive());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The next click acts again.
    ClickAt(run.ToolBarButton(ID_BUTTON_D2X), QPoint(19, 19));
    EXPECT_EQ(g_nCameraModel, kCameraD2X);
}

TEST_F(Help, MissingHelpDocumentIsReported) {
    // Nothing creates this file, so each request for help below has to fail.
    CHelpEngine::SetDocumentPath(run.TempPath("absente.html"));
    run.MenuAction(ID_HELP_FINDER)->trigger();
    QTest::keyClick(frame, Qt::Key_F1);
    frame->SendCommand(ID_DEFAULT_HELP);
    QTest::keyClick(frame, Qt::Key_F1, Qt::ShiftModifier);
    ClickAt(run.View(), QPoint(10, 10));

    // One box for each way in: the menu, F1, the default help command, and the click made in
    // context-help mode. Shift+F1 and its click together account for one box, not two. The loop
    // below relies on the count, as it would pass on an empty list.
    ASSERT_EQ(run.boxes.requests.size(), 4u);
    for (const CMessageBoxRequest& box : run.boxes.requests) {
        EXPECT_EQ(box.text, kHelpFailed);
        EXPECT_EQ(box.caption, QStringLiteral("Obturon3"));
    }
    EXPECT_EQ(ShownTopic(), QString());
}
