// The main window as the program starts, and the one rule of command state:
// a photo can be opened only once a camera model has been chosen.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include "AfxIds.h"
#include "CMainFrame.h"
#include "CObturon3View.h"
#include "CRecordingDC.h"
#include "InProcessProgram.h"
#include "ModelCommands.h"
#include "ResourceIds.h"
#include "SharedState.h"

namespace {

constexpr QRgb kGrey = 0x848484;

// This is not the opposite of OpenDisabledEverywhere(): when the menu item, the tool bar action
// and its button disagree, both functions return false. A test that asserts either one therefore
// also fails on a mixed state.
bool OpenEnabledEverywhere(InProcessProgram& run) {
    return run.MenuAction(ID_FILE_OPEN)->isEnabled() &&
           run.ToolBarAction(ID_FILE_OPEN)->isEnabled() &&
           run.ToolBarButton(ID_FILE_OPEN)->isEnabled();
}

bool OpenDisabledEverywhere(InProcessProgram& run) {
    return !run.MenuAction(ID_FILE_OPEN)->isEnabled() &&
           !run.ToolBarAction(ID_FILE_OPEN)->isEnabled() &&
           !run.ToolBarButton(ID_FILE_OPEN)->isEnabled();
}

}  // namespace

TEST(StartState, WindowAtItsPlaceTitledUntitledShowingTheBackgroundOnly) {
    InProcessProgram run;
    ASSERT_TRUE(run.Start());
    CMainFrame* frame = run.Frame();
    ASSERT_NE(frame, nullptr);

    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->frameGeometry(), QRect(50, 50, 480, 380));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("sans nom - Obturon3"));
    EXPECT_EQ(frame->StatusBar().MessageText(), QStringLiteral("Pour l'aide, appuyez sur F1"));
    EXPECT_TRUE(frame->ToolBar().isVisible());
    EXPECT_EQ(frame->toolBarArea(&frame->ToolBar()), Qt::TopToolBarArea);

    // Grey with its black edge inside the sunken edge, no text: at start and
    // whatever model is chosen.
    CObturon3View* view = run.View();
    // grab() paints the view as the screen would show it. pixel() returns a value whose top byte
    // is alpha, so each colour comparison masks with 0xFFFFFF first; without the mask an opaque
    // 0xFF848484 would not equal kGrey.
    const QImage start = view->grab().toImage();
    EXPECT_EQ(start.pixel(start.width() / 2, start.height() / 2) & 0xFFFFFF, kGrey);
    // kClientEdge is used as the x of the first column inside the sunken edge, and half the height
    // keeps clear of the corners. The black edge of the drawing must be there.
    EXPECT_EQ(start.pixel(CView::kClientEdge, start.height() / 2) & 0xFFFFFF, 0u);
    EXPECT_LT(qGray(start.pixel(0, start.height() / 2)),
              qGray(start.pixel(start.width() - 1, start.height() / 2)))
        << "sunken: darker on the left than on the right";
    // The global is written directly, so no command runs and no photo is opened between the draws.
    // OnDraw() paints into a recording context, which lets the test look at the calls rather than
    // at pixels.
    for (int model : {0, 1, 3}) {
        g_nCameraModel = model;
        CRecordingDC dc;
        view->OnDraw(&dc);
        EXPECT_TRUE(dc.CallsOf(CRecordingDC::Call::Kind::TextOut).empty()) << "model " << model;
    }
}

TEST(StartState, OpenOnlyAfterAModelChoiceFromToolBarOrMenu) {
    InProcessProgram run;
    ASSERT_TRUE(run.Start());
    CMainFrame* frame = run.Frame();
    // The enabled flags are read right after this call with no Settle() between, so the refresh
    // has to be complete when it returns.
    frame->UpdateAllCommandUI();
    EXPECT_TRUE(OpenDisabledEverywhere(run));

    // Neither Ctrl+O nor the button does anything before a model is chosen.
    QTest::keyClick(frame, Qt::Key_O, Qt::ControlModifier);
    QTest::mouseClick(run.ToolBarButton(ID_FILE_OPEN), Qt::LeftButton);
    run.MenuAction(ID_FILE_OPEN)->trigger();
    // The three attempts are counted together, after Settle(), so that a dialog that comes up late
    // would still be noticed.
    InProcessProgram::Settle();
    EXPECT_EQ(run.openDialogCount, 0);

    // "D50" from the menu, then the D70 button: the last choice wins.
    run.MenuAction(ID_APPAREIL_D50)->trigger();
    EXPECT_EQ(g_nCameraModel, kCameraD50);
    QTest::mouseClick(run.ToolBarButton(ID_BUTTON_D70), Qt::LeftButton);
    EXPECT_EQ(g_nCameraModel, kCameraD70);
    // Unlike the check at the start, no UpdateAllCommandUI() is called here: the program itself
    // has to enable the three places after the choice.
    InProcessProgram::Settle();
    EXPECT_TRUE(OpenEnabledEverywhere(run));

    // No check mark and no pressed button show the model.
    EXPECT_FALSE(run.MenuAction(ID_APPAREIL_D70)->isChecked());
    EXPECT_FALSE(run.ToolBarAction(ID_BUTTON_D70)->isChecked());

    QTest::keyClick(frame, Qt::Key_O, Qt::ControlModifier);
    // The count runs over the whole test, so 1 here also confirms that the attempts before the
    // model choice left nothing behind; the button then brings it to 2.
    EXPECT_EQ(run.openDialogCount, 1);
    QTest::mouseClick(run.ToolBarButton(ID_FILE_OPEN), Qt::LeftButton);
    EXPECT_EQ(run.openDialogCount, 2);
    // Cancel in the open dialog changes nothing.
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("sans nom - Obturon3"));
    EXPECT_EQ(g_bPhotoLoaded, 0);
}

TEST(StartState, EveryModelCommandChoosesItsCode) {
    InProcessProgram run;
    ASSERT_TRUE(run.Start());
    for (const ModelCommand& command : ModelCommands()) {
        for (const int commandId : {command.menuId, command.buttonId}) {
            // Reset before each command, not once per model: the menu item and the button set the
            // same code, so the button would otherwise pass on the value the menu item left.
            g_nCameraModel = 0;
            EXPECT_TRUE(run.Frame()->SendCommand(commandId)) << commandId;
            EXPECT_EQ(g_nCameraModel, command.modelCode) << commandId;
        }
    }
}

TEST(StartState, AboutAndUsageBoxesRunOverTheMainWindow) {
    InProcessProgram run;
    ASSERT_TRUE(run.Start());
    run.MenuAction(ID_APP_ABOUT)->trigger();
    QTest::mouseClick(run.ToolBarButton(ID_APP_ABOUT), Qt::LeftButton);
    run.MenuAction(ID_MODE_EMPLOI)->trigger();
    InProcessProgram::Settle();

    // ASSERT stops the test here, because the indexes below would run past the end of a shorter
    // list. The order is that of the triggers: menu, button, usage.
    ASSERT_EQ(run.dialogs.size(), 3u);
    EXPECT_EQ(run.dialogs[0].templateId, IDD_ABOUTBOX);
    EXPECT_EQ(run.dialogs[1].templateId, IDD_ABOUTBOX);
    EXPECT_EQ(run.dialogs[2].templateId, IDD_MODE_EMPLOI);
    for (const InProcessProgram::DialogRun& dialog : run.dialogs) {
        EXPECT_EQ(dialog.owner.data(), run.Frame());
    }
    EXPECT_TRUE(run.boxes.requests.empty());
}

TEST(StartState, KeysWithoutUseDoNothing) {
    const QKeyCombination keys[] = {
        Qt::CTRL | Qt::Key_S,        Qt::CTRL | Qt::Key_Z,      Qt::CTRL | Qt::Key_X,
        Qt::CTRL | Qt::Key_C,        Qt::CTRL | Qt::Key_V,      Qt::ALT | Qt::Key_Backspace,
        Qt::SHIFT | Qt::Key_Delete,  Qt::CTRL | Qt::Key_Insert, Qt::SHIFT | Qt::Key_Insert,
        QKeyCombination(Qt::Key_F6), Qt::SHIFT | Qt::Key_F6,
    };
    InProcessProgram run;
    // The file is made before Start() because its path is an argument of the program. Its known
    // content, 6000 times 'x', is what the end of the test compares with.
    const QString photo = run.MakeFile("photo.jpg", QByteArray(6000, 'x'));
    ASSERT_TRUE(run.Start({photo}));
    CMainFrame* frame = run.Frame();
    // Taken after the start with the photo, so the loop compares with whatever title that start
    // gave.
    const QString title = frame->windowTitle();
    for (const QKeyCombination key : keys) {
        QTest::keyClick(frame, key.key(), key.keyboardModifiers());
        InProcessProgram::Settle();
        EXPECT_EQ(frame->windowTitle(), title) << key.toCombined();
    }
    EXPECT_TRUE(run.boxes.requests.empty());
    EXPECT_TRUE(run.dialogs.empty());
    EXPECT_EQ(run.openDialogCount + run.printDialogCount, 0);
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(6000, 'x'));  // Ctrl+S wrote nothing
    // The photo must still be alone in its folder: a save under another name beside it would make
    // this 2.
    EXPECT_EQ(QDir(QFileInfo(photo).absolutePath()).entryList(QDir::Files).size(), 1);
}

TEST(StartState, BarTogglesHideAndShowTheBarsWithTheirCheckMarks) {
    InProcessProgram run;
    ASSERT_TRUE(run.Start());
    CMainFrame* frame = run.Frame();
    struct Bar {
        int commandId;
        QWidget* widget;
    };
    for (const Bar& bar :
         {Bar{ID_VIEW_TOOLBAR, &frame->ToolBar()}, Bar{ID_VIEW_STATUS_BAR, &frame->StatusBar()}}) {
        QAction* item = run.MenuAction(bar.commandId);
        // The check mark is read from the item, so it is refreshed before each reading; after
        // trigger() alone it could still show the earlier state.
        frame->UpdateCommandUI({item});
        EXPECT_TRUE(item->isChecked());
        item->trigger();
        frame->UpdateCommandUI({item});
        // isHidden() tells whether the bar itself was hidden, whereas isVisible() would also be
        // false because of a hidden parent.
        EXPECT_TRUE(bar.widget->isHidden());
        EXPECT_FALSE(item->isChecked());
        item->trigger();
        EXPECT_FALSE(bar.widget->isHidden());
    }
}
