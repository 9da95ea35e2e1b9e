/*
 * Exercises the help engine from document lookup to the topic on screen. The engine's calls are
 * static, so its document path and its single window outlive each test; the fixture resets both
 * afterwards. Most tests name a small document first, then ask for topics and read the outcome
 * from the shared window. The last one loads the program's own help text into a separate window
 * and checks it against the command tables.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTextBrowser>

#include "CHelpEngine.h"
#include "HelpWindow.h"
#include "ProgramResources.h"
#include "QtTempFolder.h"

namespace {

// One heading of each level, so that the topic list can be seen to take some and leave others. The
// id cmd-57601 has the form that TopicForCommand(57601) must produce.
const char* const kSmallDocument = R"(<html><head><title>Aide de Essai</title></head><body>
<h1 id="contents">Sommaire</h1>
<p><a href="#main">Fenêtre</a> <a href="#cmd-57601">Ouvrir</a></p>
<h2 id="main">La fenêtre</h2><p>Texte.</p>
<h2 id="cmd-57601">Ouvrir</h2><p>Texte.</p>
<h3 id="detail">Détail</h3><p>Texte.</p>
</body></html>)";

class HelpEngineTest : public ::testing::Test {
protected:
    // Without this, a later test would start with the previous test's document, or with its window
    // still visible.
    void TearDown() override {
        CHelpEngine::SetDocumentPath({});
        if (HelpWindow* window = CHelpEngine::Window()) window->hide();
    }

    QtTempFolder m_folder;
};

TEST_F(HelpEngineTest, ADocumentThatCannotBeFoundOrReadCannotBeShown) {
    const QString missing = m_folder.filePath("absent.html");
    const QString empty = m_folder.Write("empty.html", "");
    for (const QString& path : {missing, empty}) {
        CHelpEngine::SetDocumentPath(path);
        EXPECT_FALSE(CHelpEngine::ShowContents(nullptr)) << path.toStdString();
        EXPECT_FALSE(CHelpEngine::ShowTopic(nullptr, "main")) << path.toStdString();
        HelpWindow* window = CHelpEngine::Window();
        // The window may not exist yet, or may be a hidden one left by an earlier test; both count
        // as not shown.
        EXPECT_TRUE(!window || !window->isVisible());
    }
    // A path that was set but names no file yields an empty path: the engine doesn't fall back on
    // the document beside the program.
    CHelpEngine::SetDocumentPath(missing);
    EXPECT_TRUE(CHelpEngine::DocumentPath().isEmpty());
}

TEST_F(HelpEngineTest, ShowsTopicsInOneReusedWindow) {
    CHelpEngine::SetDocumentPath(m_folder.Write("essai.html", kSmallDocument));

    ASSERT_TRUE(CHelpEngine::ShowTopic(nullptr, CHelpEngine::TopicForCommand(57601)));
    HelpWindow* window = CHelpEngine::Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Aide de Essai");
    EXPECT_EQ(window->CurrentTopic(), "cmd-57601");
    // A screen reader meets a window by its title, and the keyboard the
    // help's text, named.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Window);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Aide de Essai");
    // focusWidget() tells which child holds the focus within the window, so this doesn't depend on
    // the desktop making the window active.
    EXPECT_EQ(window->focusWidget(), window->Browser());
    EXPECT_FALSE(window->Browser()->accessibleName().isEmpty());
    EXPECT_FALSE(window->TopicList()->accessibleName().isEmpty());

    struct Step {
        const char* asked;
        const char* shown;
    };
    // A topic the document lacks (cmd-1) and an empty one both land on the contents, and the
    // request still succeeds.
    for (const Step& step :
         {Step{"main", "main"}, Step{"cmd-1", "contents"}, Step{"", "contents"}}) {
        ASSERT_TRUE(CHelpEngine::ShowTopic(nullptr, step.asked));
        EXPECT_EQ(CHelpEngine::Window(), window) << "one help window for every request";
        EXPECT_EQ(window->CurrentTopic(), step.shown) << "asked " << step.asked;
    }
    ASSERT_TRUE(CHelpEngine::ShowContents(nullptr));
    EXPECT_EQ(window->CurrentTopic(), "contents");

    // Back and Forward go through the topics shown.
    window->Browser()->backward();
    // The contents were shown three times in a row but take one history entry: cmd-57601, main,
    // contents. One step back therefore reaches main.
    EXPECT_EQ(window->CurrentTopic(), "main");
    window->Browser()->backward();
    EXPECT_EQ(window->CurrentTopic(), "cmd-57601");
    window->Browser()->forward();
    EXPECT_EQ(window->CurrentTopic(), "main");

    // The list of topics holds the second-level headings.
    QListWidget* list = window->TopicList();
    // Of the four headings only the two h2 count; each item keeps its topic id in UserRole.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "La fenêtre");
    EXPECT_EQ(list->item(1)->data(Qt::UserRole).toString(), "cmd-57601");
}

TEST_F(HelpEngineTest, FindsTheDocumentNamedAfterTheProgramBesideIt) {
    const QString expected = QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QCoreApplication::applicationName() + ".html");
    ASSERT_TRUE(QFile::exists(expected)) << "the build copies the help document beside the program";
    // No path is set here, so this relies on TearDown having cleared any earlier one.
    EXPECT_EQ(CHelpEngine::DocumentPath(), expected);
}

// Every command that the menus, the toolbar or the keys carry has its topic,
// so F1 and context help always land on the right paragraph.
TEST_F(HelpEngineTest, TheProgramsDocumentHasATopicForEveryCommandAndPart) {
    HelpWindow window;
    ASSERT_TRUE(window.LoadDocument(OBTURON3_HELP_SOURCE));
    EXPECT_EQ(window.windowTitle(), "Aide de Obturon3");

    QStringList topics = {CHelpEngine::kContentsTopic, CHelpEngine::kMainWindowTopic,
                          CHelpEngine::kViewTopic, CHelpEngine::kToolBarTopic,
                          CHelpEngine::kStatusBarTopic};
    for (const MenuTemplate& menu : ProgramResources::MainMenu()) {
        for (const MenuItemTemplate& item : menu.items) {
            // An entry whose command id is 0 carries no command, so no topic is required for it.
            if (item.commandId) topics << CHelpEngine::TopicForCommand(item.commandId);
        }
    }
    for (int command : ProgramResources::MainToolBar().buttons) {
        if (command) topics << CHelpEngine::TopicForCommand(command);
    }
    for (const AccelTemplate& key : ProgramResources::MainAccelerators()) {
        topics << CHelpEngine::TopicForCommand(key.commandId);
    }
    for (const QString& topic : topics) EXPECT_TRUE(window.HasTopic(topic)) << topic.toStdString();
    EXPECT_GE(window.TopicList()->count(), 10);
}

}  // namespace
