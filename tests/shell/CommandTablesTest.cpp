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

namespace {

struct Item {
    const char* text;  // nullptr: separator
    int commandId;
    const char* prompt;
};

struct Menu {
    const char* title;
    std::vector<Item> items;
};

const std::vector<Menu> kMenus = {
    {"&Fichier",
     {
         {"&Ouvrir...\tCtrl+O", 57601, "Ouvre un document existant"},
         {nullptr, 0, nullptr},
         {"&Quitter", 57665, "Ferme l'application ; propose d'enregistrer les documents"},
     }},
    {"Appareil",
     {
         {"D70", 32771, ""},
         {"D50", 32772, ""},
         {"D2H(s)", 32773, ""},
         {"D2X", 32779, ""},
         {"D200", 32781, ""},
     }},
    {"&Affichage",
     {
         {"&Barre d'outils", 59392, "Affiche ou masque la barre d'outils"},
         {"Barre d'é&tat", 59393, "Affiche ou masque la barre d'état"},
     }},
    {"&?",
     {
         {"&Rubriques de l'aide", 57667, "Liste les rubriques de l'aide"},
         {"Mode d'emploi", 32777, ""},
         {nullptr, 0, nullptr},
         {"&A propos de Obturon3...", 57664,
          "Affiche des informations sur le programme, le numéro de version et le copyright"},
     }},
};

struct Button {
    int commandId;  // 0: separator
    const char* tooltip;
    const char* prompt;
};

const std::vector<Button> kToolBar = {
    {57601, "Ouvrir", "Ouvre un document existant"},
    {0, nullptr, nullptr},
    {32778, "", ""},
    {32774, "", ""},
    {32775, "", ""},
    {32776, "", ""},
    {32780, "", ""},
    {0, nullptr, nullptr},
    {57664, "A propos de",
     "Affiche des informations sur le programme, le numéro de version et le copyright"},
};

const std::set<std::pair<QString, int>> kKeys = {
    {"Ctrl+N", 57600},    {"Ctrl+O", 57601},   {"Ctrl+S", 57603},
    {"Ctrl+P", 57607},    {"Ctrl+Z", 57643},   {"Ctrl+X", 57635},
    {"Ctrl+C", 57634},    {"Ctrl+V", 57637},   {"Alt+Backspace", 57643},
    {"Shift+Del", 57635}, {"Ctrl+Ins", 57634}, {"Shift+Ins", 57637},
    {"F6", 57680},        {"Shift+F6", 57681}, {"Shift+F1", 57669},
    {"F1", 57670},
};

class CommandTables : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(run.Start()); }
    InProcessProgram run;
};

}  // namespace

TEST_F(CommandTables, MenuBarHoldsExactlyTheMenuTable) {
    const QList<QAction*> menus = run.Frame()->menuBar()->actions();
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(kMenus.size()));
    for (size_t m = 0; m < kMenus.size(); ++m) {
        SCOPED_TRACE(kMenus[m].title);
        EXPECT_EQ(menus[m]->text(), QString::fromUtf8(kMenus[m].title));
        const QList<QAction*> items = menus[m]->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(kMenus[m].items.size()));
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Item& expected = kMenus[m].items[i];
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
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(kToolBar.size()));
    EXPECT_TRUE(bar.isMovable());
    EXPECT_TRUE(bar.isFloatable());
    EXPECT_EQ(bar.allowedAreas(), Qt::AllToolBarAreas);
    for (size_t i = 0; i < kToolBar.size(); ++i) {
        const Button& expected = kToolBar[i];
        if (expected.commandId == 0) {
            EXPECT_TRUE(actions[i]->isSeparator()) << i;
            continue;
        }
        SCOPED_TRACE(expected.commandId);
        EXPECT_EQ(CFrameWnd::CommandIdOf(actions[i]), expected.commandId);
        auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(actions[i]));
        ASSERT_NE(button, nullptr);
        // The tooltip the user sees is the button's: none for the models.
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(expected.tooltip));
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
        if (action->shortcut().isEmpty()) continue;
        keys.insert({action->shortcut().toString(QKeySequence::PortableText),
                     CFrameWnd::CommandIdOf(action)});
    }
    EXPECT_EQ(keys, kKeys);
}

TEST_F(CommandTables, StatusBarShowsThePromptOfTheItemUnderTheMouse) {
    CMainFrame* frame = run.Frame();
    QAction* open = run.ToolBarAction(57601);
    open->showStatusText(&frame->ToolBar());
    EXPECT_EQ(frame->StatusBar().MessageText(), QStringLiteral("Ouvre un document existant"));
    // A model has no prompt: the idle text comes back.
    run.ToolBarAction(32775)->showStatusText(&frame->ToolBar());
    EXPECT_EQ(frame->StatusBar().MessageText(), QStringLiteral("Pour l'aide, appuyez sur F1"));
}
