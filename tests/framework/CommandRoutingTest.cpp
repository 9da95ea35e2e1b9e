/*
 * Follows commands from menus, keys, bound actions and direct calls to the class that handles
 * them, and checks when the enabled state of a control is refreshed. The fixture opens an empty
 * document, which gives the routing a view, a document, a frame and an application to pass
 * through. Handlers write their class to the log returned by Calls(), and message boxes are
 * recorded instead of shown, so a test compares these two lists with what it expects. Exceptions
 * thrown by a command or while painting are covered too.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "FrameworkHarness.h"

namespace harness {
namespace {

class CommandRoutingTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        app.OnFileNew();
        ASSERT_NE(app.Frame(), nullptr);
    }
    TestApp app;
};

TEST_F(CommandRoutingTest, FirstClassInViewDocumentFrameApplicationOrderRunsTheCommand) {
    const struct {
        int id;
        const char* expected;
    } cases[] = {
        {ID_ALL, "view"},
        {ID_DOC_ON, "document"},
        {ID_FRAME_ON, "frame"},
        {ID_APP_ONLY, "application"},
    };
    for (const auto& c : cases) {
        // Cleared for each id, so the comparison also fails if a second class runs the command.
        // ID_DOC_ON, for example, has handlers in document, frame and application, but only
        // "document" may be logged.
        Calls().clear();
        EXPECT_TRUE(app.Frame()->SendCommand(c.id)) << c.id;
        EXPECT_EQ(Calls(), std::vector<std::string>{c.expected}) << c.id;
    }
}

TEST_F(CommandRoutingTest, DisabledOrUnhandledCommandDoesNothingAndShowsDisabled) {
    for (const int id : {ID_VIEW_DISABLED, ID_NOBODY}) {
        // Starts as true, so a false afterwards must have been written by the query.
        bool enabled = true;
        app.Frame()->QueryCommandState(id, &enabled);
        EXPECT_FALSE(enabled) << id;
        EXPECT_FALSE(app.Frame()->SendCommand(id)) << id;
        auto* action = app.Frame()->BindCommand(new QAction(app.Frame()), id);
        app.Frame()->UpdateAllCommandUI();
        EXPECT_FALSE(action->isEnabled()) << id;
    }
    // The document also handles ID_VIEW_DISABLED, but the view's update
    // handler comes first and disables it.
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(boxes.requests.empty());
}

TEST_F(CommandRoutingTest, MenuItemsTakeTheirStateWhenTheMenuOpens) {
    // The entry with a null text and id 0 becomes the separator, which is why the menu has three
    // actions.
    const MenuBarTemplate menus = {
        {"&Essai", {{"Tous", ID_ALL}, {nullptr, 0}, {"Personne", ID_NOBODY}}}};
    QMenuBar* bar = app.Frame()->LoadMenuBar(menus);
    QMenu* menu = bar->actions().at(0)->menu();
    ASSERT_EQ(menu->actions().size(), 3);
    QAction* all = menu->actions().at(0);
    QAction* nobody = menu->actions().at(2);
    EXPECT_TRUE(menu->actions().at(1)->isSeparator());
    // Set against its real state, so that only the update made on opening can disable it again.
    // Emitting the signal by hand triggers that update without popping the menu up.
    nobody->setEnabled(true);
    emit menu->aboutToShow();
    EXPECT_TRUE(all->isEnabled());
    EXPECT_FALSE(nobody->isEnabled());
    all->trigger();
    EXPECT_EQ(Calls(), std::vector<std::string>{"view"});
}

TEST_F(CommandRoutingTest, KeysAskTheUpdateHandlerBeforeRunning) {
    const AccelTableTemplate keys = {
        {(Qt::CTRL | Qt::Key_K).toCombined(), ID_FRAME_ON},
        {(Qt::CTRL | Qt::Key_J).toCombined(), ID_VIEW_DISABLED},
    };
    app.Frame()->LoadAccelTable(keys);
    app.Frame()->show();
    // Qt matches shortcuts against the active window, so the keys are sent only once the frame is
    // active.
    QApplication::setActiveWindow(app.Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.Frame()));
    // The disabled command goes first: an empty log proves that it did not run, and the next key
    // must then leave exactly one entry.
    QTest::keyClick(app.Frame(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_TRUE(Calls().empty());
    QTest::keyClick(app.Frame(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(Calls(), std::vector<std::string>{"frame"});
}

// Bound buttons follow a command that ran and an activation of the frame,
// not the clock: an idle frame changes nothing.
TEST_F(CommandRoutingTest, BoundButtonsFollowCommandsAndActivationWithoutPolling) {
    app.Frame()->show();
    QApplication::setActiveWindow(app.Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.Frame()));
    // Drains events left from showing and activating the frame, so that an update they queued
    // cannot reach the action bound next.
    QCoreApplication::processEvents();
    auto* action = app.Frame()->BindCommand(new QAction(app.Frame()), ID_NOBODY);
    // A new QAction is enabled and binding does not refresh it. As ID_NOBODY has no handler, the
    // action turns disabled at the first update, which makes it a probe for when updates happen.
    ASSERT_TRUE(action->isEnabled());
    QTest::qWait(300);
    EXPECT_TRUE(action->isEnabled()) << "no update while idle";

    EXPECT_TRUE(app.Frame()->SendCommand(ID_FRAME_ON));
    EXPECT_TRUE(action->isEnabled()) << "the update comes after the command";
    // The update is queued by the command and runs only when events are processed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(action->isEnabled());

    // Away to another window and back.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QCoreApplication::processEvents();
    // Resets the probe while the other window is active, so the change seen below comes from the
    // return to the frame.
    action->setEnabled(true);
    QApplication::setActiveWindow(app.Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.Frame()));
    QCoreApplication::processEvents();
    EXPECT_FALSE(action->isEnabled());
}

TEST_F(CommandRoutingTest, ExceptionLeavingACommandShowsAStopBox) {
    app.Frame()->SendCommand(ID_TEST_THROW);
    // This exception carries an empty message, so the second box shows the general failure text
    // instead.
    app.Frame()->SendCommand(ID_TEST_THROW_EMPTY);
    ASSERT_EQ(boxes.requests.size(), 2u);
    EXPECT_EQ(boxes.requests[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.requests[0].caption, "Obturon3");
    EXPECT_EQ(boxes.requests[0].text, "Le capteur est introuvable.");
    EXPECT_EQ(boxes.requests[0].owner, app.Frame());
    EXPECT_EQ(boxes.requests[1].text, "La commande a échoué.");
}

TEST_F(CommandRoutingTest, ExceptionInPaintAbandonsThePaintSilently) {
    app.View()->throwInDraw = true;
    // Gives the view an area to paint. The grab below then renders it at once, without the frame
    // being shown.
    app.View()->resize(100, 80);
    const int before = app.View()->PaintCount();
    app.View()->grab();
    // The paint is counted although OnDraw threw, and the exception does not reach this test.
    EXPECT_EQ(app.View()->PaintCount(), before + 1);
    EXPECT_TRUE(boxes.requests.empty());
}

TEST_F(CommandRoutingTest, NextAndPreviousPaneAreDisabledAndExitClosesTheFrame) {
    bool enabled = true;
    for (const int id : {ID_NEXT_PANE, ID_PREV_PANE}) {
        app.Frame()->QueryCommandState(id, &enabled);
        EXPECT_FALSE(enabled) << id;
    }
    app.Frame()->show();
    ASSERT_TRUE(app.Frame()->isVisible());
    EXPECT_TRUE(app.Frame()->SendCommand(ID_APP_EXIT));
    EXPECT_FALSE(app.Frame()->isVisible());
}

}  // namespace
}  // namespace harness
