// The menus, toolbar and keys of the main window against the program's
// literal tables: texts, command ids, order, separators, prompts and tooltips.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <set>
#include <utility>

#include "CMainFrame.h"
#include "InProcessProgram.h"
#include "MainWindowTables.h"

namespace {

// The key table as a set of (key, command) pairs.
std::set<std::pair<QString, int>> ExpectedKeys() {
    // A set, because the order of the keys does not matter. The command is part of each entry, so
    // a key bound to two commands gives two entries and does not hide one of them.
    std::set<std::pair<QString, int>> keys;
    for (const auto& [key, command] : MainWindowTables::kKeys)
        keys.insert({QString::fromUtf8(key), command});
    return keys;
}

class CommandTables : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so the tests can use the frame
    // without checking it. Each test gets its own fixture, and with it a newly started program.
    void SetUp() override { ASSERT_TRUE(run.Start()); }
    InProcessProgram run;
};

}  // namespace

TEST_F(CommandTables, MenuBarHoldsExactlyTheMenuTable) {
    const QList<QAction*> menus = run.Frame()->menuBar()->actions();
    // The sizes must match before the loop, which uses one index for both the actions and the
    // table. The items of each menu are guarded in the same way.
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(MainWindowTables::kMenus.size()));
    for (size_t m = 0; m < MainWindowTables::kMenus.size(); ++m) {
        SCOPED_TRACE(MainWindowTables::kMenus[m].title);
        EXPECT_EQ(menus[m]->text(), QString::fromUtf8(MainWindowTables::kMenus[m].title));
        const QList<QAction*> items = menus[m]->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(MainWindowTables::kMenus[m].items.size()));
        for (qsizetype i = 0; i < items.size(); ++i) {
            const MainWindowTables::MenuItem& expected = MainWindowTables::kMenus[m].items[i];
            // A null text marks a separator in the menu table. It has no command or prompt to
            // compare.
            if (expected.text == nullptr) {
                EXPECT_TRUE(items[i]->isSeparator()) << i;
                continue;
            }
            EXPECT_EQ(items[i]->text(), QString::fromUtf8(expected.text));
            EXPECT_EQ(CFrameWnd::CommandIdOf(items[i]), expected.commandId) << expected.text;
            EXPECT_EQ(items[i]->statusTip(), QString::fromUtf8(expected.prompt)) << expected.text;
        }
    }
}

TEST_F(CommandTables, ToolBarHoldsTheButtonsInOrderWithTheirImagesAndTooltips) {
    CToolBar& bar = run.Frame()->ToolBar();
    const QList<QAction*> actions = bar.actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(MainWindowTables::kToolBar.size()));
    EXPECT_TRUE(bar.isMovable());
    EXPECT_TRUE(bar.isFloatable());
    EXPECT_EQ(bar.allowedAreas(), Qt::AllToolBarAreas);
    for (size_t i = 0; i < MainWindowTables::kToolBar.size(); ++i) {
        const MainWindowTables::Button& expected = MainWindowTables::kToolBar[i];
        // Here a separator is marked by command id 0, not by a null text as in the menu table.
        if (expected.commandId == 0) {
            EXPECT_TRUE(actions[i]->isSeparator()) << i;
            continue;
        }
        SCOPED_TRACE(expected.commandId);
        EXPECT_EQ(CFrameWnd::CommandIdOf(actions[i]), expected.commandId);
        // The button is the widget the toolbar made for the action. The cast gives null for any
        // other kind of widget, and the checks below dereference it.
        auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(actions[i]));
        ASSERT_NE(button, nullptr);
        // The tooltip the user sees is the button's: none for the models.
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(expected.tooltip));
        // The prompt is read from the action, which hands it to the status bar, while the tooltip
        // above belongs to the button.
        EXPECT_EQ(actions[i]->statusTip(), QString::fromUtf8(expected.prompt));
        EXPECT_TRUE(button->autoRaise());  // flat
        EXPECT_EQ(button->size(), QSize(39, 39));
        EXPECT_FALSE(actions[i]->icon().isNull());
        EXPECT_EQ(bar.iconSize(), QSize(32, 32));
    }
}

TEST_F(CommandTables, KeyTableBindsEveryKeyToItsCommand) {
    std::set<std::pair<QString, int>> keys;
    for (QAction* action : run.Frame()->actions()) {
        // F10, the window's own key for its menu bar, carries no command.
        if (action->shortcut().isEmpty() || CFrameWnd::CommandIdOf(action) == 0) continue;
        // The portable form spells keys the same way in every language, so the result can be
        // compared with the fixed names of the table.
        keys.insert({action->shortcut().toString(QKeySequence::PortableText),
                     CFrameWnd::CommandIdOf(action)});
    }
    // Equality works both ways: a key missing from the window fails, and so does one that the
    // table does not list.
    EXPECT_EQ(keys, ExpectedKeys());
}

TEST_F(CommandTables, StatusBarShowsThePromptOfTheItemUnderTheMouse) {
    CMainFrame* frame = run.Frame();
    QAction* open = run.ToolBarAction(57601);
    // Sends the action's status tip to the toolbar as hovering over the button would, so the test
    // needs no mouse movement.
    open->showStatusText(&frame->ToolBar());
    EXPECT_EQ(frame->StatusBar().MessageText(), QStringLiteral("Ouvre un document existant"));
    // A model has no prompt: the idle text comes back.
    run.ToolBarAction(32775)->showStatusText(&frame->ToolBar());
    EXPECT_EQ(frame->StatusBar().MessageText(), QStringLiteral("Pour l'aide, appuyez sur F1"));
}
