// What the program offers beyond the mouse and the menus: the names screen
// readers hear for the camera buttons and the menu items, and photos dropped
// on the window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "AfxDialogHooks.h"
#include "AfxIds.h"
#include "CMainFrame.h"
#include "CObturon3App.h"
#include "CObturon3View.h"
#include "CRecordingDC.h"
#include "FolderHistory.h"
#include "InProcessProgram.h"
#include "ModelCommands.h"
#include "ResourceIds.h"
#include "SharedState.h"

namespace {

// An object without an accessible interface, a null one included, gives a null string instead of a
// crash. An empty result can therefore mean "no interface" as well as "no name", and both fail the
// checks below.
QString AccessibleName(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

TEST(AccessibleNames, CameraButtonsAreNamedAfterTheirModels) {
    InProcessProgram run;
    ASSERT_TRUE(run.Start());
    // Every model of the table: named as its menu item.
    for (const ModelCommand& model : ModelCommands()) {
        // Stops here when a model has no button, with its menu text in the message; the comparison
        // below would otherwise only show an empty name.
        ASSERT_NE(run.ToolBarButton(model.buttonId), nullptr) << model.menuText;
        EXPECT_EQ(AccessibleName(run.ToolBarButton(model.buttonId)), model.menuText);
    }
}

// No part of the toolbar is heard as a bare button or check box, Qt's own
// button for the buttons a narrow window hides included.
TEST(AccessibleNames, EveryToolBarButtonHasAName) {
    InProcessProgram run;
    ASSERT_TRUE(run.Start());
    // Counts the buttons visited, so that the test cannot pass by finding no toolbar or no button
    // at all.
    qsizetype seen = 0;
    for (QToolBar* bar : run.Frame()->findChildren<QToolBar*>()) {
        // The search goes by type and through all descendants, not by command id, so it also
        // reaches buttons that belong to no command of the program.
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            EXPECT_FALSE(AccessibleName(button).isEmpty()) << button->objectName().toStdString();
            ++seen;
        }
    }
    EXPECT_GT(seen, 0);
}

TEST(AccessibleNames, StatusBarPanesAreNamedEvenWhenBlank) {
    InProcessProgram run;
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(AccessibleName(&run.Frame()->StatusBar()), QStringLiteral("Barre d'état"));
    QStringList names;
    // Only the status bar's direct children are taken, so a label nested in another widget would
    // not add a name. The comparison below depends on the order of the children: the message pane
    // first, then the three locks.
    for (QLabel* pane :
         run.Frame()->StatusBar().findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        names << AccessibleName(pane);
    }
    // Offscreen the locks' state is not known: the keys' names alone.
    EXPECT_EQ(names, QStringList({"Pour l'aide, appuyez sur F1", "Verrouillage des majuscules",
                                  "Verrouillage du pavé numérique", "Arrêt du défilement"}));
    // Known, it is said (the desktop test hears it change).
    EXPECT_EQ(CMainFrame::LockPaneName(0, true),
              QStringLiteral("Verrouillage des majuscules activé"));
    // The index counts the lock panes alone: 1 is the numeric keypad, which is the third name in
    // the list above because the message pane comes before the locks.
    EXPECT_EQ(CMainFrame::LockPaneName(1, false),
              QStringLiteral("Verrouillage du pavé numérique désactivé"));
    EXPECT_EQ(CMainFrame::LockPaneName(2, true), QStringLiteral("Arrêt du défilement activé"));
}

TEST(AccessibleNames, MenuItemsAreReadWithoutTheirKeyOrMnemonic) {
    InProcessProgram run;
    ASSERT_TRUE(run.Start());
    QStringList names;
    for (QMenu* menu : run.Frame()->menuBar()->findChildren<QMenu*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu);
        ASSERT_NE(accessible, nullptr);
        for (int i = 0; i < accessible->childCount(); ++i) {
            QAccessibleInterface* item = accessible->child(i);
            // A separator has no text to check, and an index may yield no interface, so both are
            // passed over before the name is read.
            if (item == nullptr || item->role() == QAccessible::Separator) continue;
            const QString name = item->text(QAccessible::Name);
            EXPECT_FALSE(name.contains('\t') || name.contains("Ctrl")) << name.toStdString();
            EXPECT_FALSE(name.contains('&')) << name.toStdString();
            names << name;
        }
    }
    EXPECT_TRUE(names.contains("Ouvrir...")) << names.join('|').toStdString();
    EXPECT_TRUE(names.contains("D2H(s)"));

    // The same item is now reached from its action instead of through its menu. The key that was
    // kept out of the name must still be available, but as the accelerator.
    QAccessibleInterface* open =
        QAccessible::queryAccessibleInterface(run.MenuAction(ID_FILE_OPEN));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(QAccessible::Accelerator), "Ctrl+O");
    EXPECT_EQ(open->role(), QAccessible::MenuItem);
    // Both its keys: the access key of "&Ouvrir..." and the shortcut.
    ASSERT_NE(open->actionInterface(), nullptr);
    EXPECT_EQ(
        open->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
        QStringList({"Alt+O", "Ctrl+O"}));
}

// Drops `urls` on the main window; true when the window took the drag.
bool Drop(InProcessProgram& run, const QList<QUrl>& urls) {
    // The events keep only a pointer to this data, so it must outlive both of them. That holds
    // because sendEvent delivers each one before it returns.
    QMimeData data;
    data.setUrls(urls);
    const QPoint centre = run.Frame()->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(run.Frame(), &enter);
    // A real drag that is refused on entry never leads to a drop, so none is sent. Both events
    // start out ignored, which means that true comes only from the window accepting them.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(run.Frame(), &drop);
    InProcessProgram::Settle();
    return drop.isAccepted();
}

TEST(PhotoDrop, DroppedPhotoOpensAsOneNamedOnTheCommandLine) {
    InProcessProgram run;
    ASSERT_TRUE(run.Start());
    const QString photo = InProcessProgram::Photo("nikon-d2hs-small.jpg");
    ASSERT_FALSE(photo.isEmpty());
    ASSERT_TRUE(Drop(run, {QUrl::fromLocalFile(photo)}));
    EXPECT_EQ(run.Title(), "nikon-d2hs-small.jpg - Obturon3");
    EXPECT_EQ(g_bPhotoLoaded, 1);
    EXPECT_EQ(g_nCameraModel, kNoCameraModel) << "a drop chooses no camera";
    EXPECT_TRUE(run.boxes.requests.empty());
    EXPECT_EQ(AfxDialogHooks::OpenFolder(), QFileInfo(photo).absolutePath());
    CRecordingDC dc;
    run.View()->OnDraw(&dc);
    // Exactly one text must be drawn, and the assertion stops the test before the index 0 below
    // could run past an empty list. The count is expected even though no camera model is selected
    // at this point.
    ASSERT_EQ(dc.CallsOf(CRecordingDC::Call::Kind::DrawText).size(), 1u);
    EXPECT_TRUE(
        dc.CallsOf(CRecordingDC::Call::Kind::DrawText)[0].text.startsWith("L'appareil a compté 2"));
    // Calling value(0) on an empty list gives an empty string, so a missing entry fails the
    // comparison without an out-of-range access.
    EXPECT_EQ(run.App().GetRecentFileList().Paths().value(0), photo);
}

TEST(PhotoDrop, WhatIsNotOneLocalFileIsRefusedAndAMissingFileIsReportedInFrench) {
    InProcessProgram run;
    ASSERT_TRUE(run.Start());
    const QString missing = run.TempPath("absente.jpg");
    // This file really exists, so the refusal of the two-file drop below comes from the number of
    // URLs and not from a file that cannot be found.
    const QString photo = run.MakeFile("photo.jpg", QByteArray(100, 'x'));
    EXPECT_FALSE(Drop(run, {QUrl("https://example.org/photo.jpg")}));
    EXPECT_FALSE(Drop(run, {QUrl::fromLocalFile(photo), QUrl::fromLocalFile(photo)}));
    EXPECT_FALSE(Drop(run, {}));
    EXPECT_EQ(run.Title(), "sans nom - Obturon3");
    EXPECT_TRUE(run.boxes.requests.empty());

    // The drop is accepted although nothing exists at that path: the form of the URL decides
    // whether the drag is taken, and the failure shows afterwards as a single message box.
    EXPECT_TRUE(Drop(run, {QUrl::fromLocalFile(missing)}));
    ASSERT_EQ(run.boxes.requests.size(), 1u);
    EXPECT_EQ(run.boxes.requests[0].text, QStringLiteral("Impossible de trouver %1.").arg(missing));
    EXPECT_EQ(run.Title(), "sans nom - Obturon3");
    EXPECT_TRUE(run.Running());
}

// The history windows open, by title.
QList<QWidget*> HistoryWindows() {
    // Hidden windows are left out, so one that was closed but not yet destroyed is not counted.
    // The folder test relies on this, as it expects exactly one window in each of its rounds.
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == "Historique des déclenchements") {
            windows << widget;
        }
    }
    return windows;
}

// A folder, dropped or named on the command line, opens the history of its
// photos' bodies over the main window, which stays empty and says nothing.
TEST(PhotoDrop, AFolderOpensTheHistoryWindowAndLeavesTheMainWindowAsItWas) {
    // Set once, before the first program starts, and used by all three rounds below.
    FolderHistory::SetModuleFile(QStringLiteral(OBTURON3_HISTORY_MODULE_FILE));
    enum class Way { Dropped, CommandLine, Menu };
    for (const Way way : {Way::Dropped, Way::CommandLine, Way::Menu}) {
        SCOPED_TRACE(int(way));
        InProcessProgram run;
        const QString card = run.TempPath("carte");
        ASSERT_TRUE(QDir().mkpath(card + "/DCIM"));
        // The file is a hundred filler bytes, not a real photo, and lies one level down in DCIM.
        // The window is expected to open all the same.
        run.MakeFile("carte/DCIM/photo.jpg", QByteArray(100, 'x'));
        ASSERT_TRUE(run.Start(way == Way::CommandLine ? QStringList{card} : QStringList{}));
        if (way == Way::Dropped) {
            ASSERT_TRUE(Drop(run, {QUrl::fromLocalFile(card)}));
        }
        if (way == Way::Menu) {
            // "Historique d'un dossier...": cancelled first, then the folder chosen.
            QStringList answers = {QString(), card};
            // The answers are taken in order, one per command: the null string stands for a
            // cancelled dialog, then comes the folder. The lambda refers to locals of this block,
            // so it must be removed before they go out of scope.
            FolderHistory::SetFolderChooser([&](QWidget* parent) {
                EXPECT_EQ(parent, run.Frame());
                return answers.takeFirst();
            });
            ASSERT_TRUE(run.MenuAction(ID_FILE_HISTORY)->isEnabled()) << "before any camera";
            ASSERT_TRUE(run.Command(ID_FILE_HISTORY));
            InProcessProgram::Settle();
            EXPECT_TRUE(HistoryWindows().isEmpty()) << "cancelled";
            ASSERT_TRUE(run.Command(ID_FILE_HISTORY));
            FolderHistory::SetFolderChooser({});
            // An empty list proves that both commands asked for a folder, the cancelled one
            // included.
            EXPECT_TRUE(answers.isEmpty());
        }
        InProcessProgram::Settle();
        const QList<QWidget*> windows = HistoryWindows();
        ASSERT_EQ(windows.size(), 1);
        EXPECT_EQ(windows[0]->parentWidget(), run.Frame());
        EXPECT_EQ(run.Title(), "sans nom - Obturon3");
        EXPECT_EQ(g_bPhotoLoaded, 0);
        EXPECT_TRUE(run.boxes.requests.empty());
        // A folder must not enter the recent file list, unlike the photo dropped in the earlier
        // test.
        EXPECT_TRUE(run.App().GetRecentFileList().Paths().isEmpty());
        // Closed so that the next round, which counts the visible windows of this title, starts
        // from none.
        windows[0]->close();
    }
}

}  // namespace
