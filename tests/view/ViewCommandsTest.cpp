#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QScreen>

#include <vector>

#include "CameraModels.h"
#include "ModelCommands.h"
#include "ViewHarness.h"

namespace viewtest {
namespace {

class ViewCommandsTest : public ViewProgramTest {
protected:
    bool Enabled(int id) {
        bool enabled = false;
        // The flag starts as false, so a command whose query does not set it reads as disabled.
        Frame()->QueryCommandState(id, &enabled);
        return enabled;
    }
};

TEST_F(ViewCommandsTest, EveryModelCommandChoosesItsCodeAndEnablesOpening) {
    struct Case {
        int id;
        std::int32_t code;
    };
    // Every camera model is offered; the menu item and the button of each row
    // of the model command table choose its model.
    for (const CameraModel& model : CameraModels()) {
        // Without this check, a model missing from the command table would go unnoticed, as the
        // cases below are built from that table.
        EXPECT_NE(ModelCommandByCode(model.code), nullptr) << model.shortName;
    }
    std::vector<Case> cases;
    for (const ModelCommand& command : ModelCommands()) {
        cases.push_back({command.menuId, command.modelCode});
        cases.push_back({command.buttonId, command.modelCode});
    }
    for (const Case& c : cases) {
        ResetSharedState();
        // Cleared in each round, or the choice made by the previous case would already have
        // enabled opening.
        View()->m_bModelChosen = false;
        EXPECT_TRUE(Enabled(c.id)) << c.id;
        EXPECT_FALSE(Enabled(ID_FILE_OPEN)) << c.id;
        EXPECT_TRUE(Frame()->SendCommand(c.id)) << c.id;
        EXPECT_EQ(g_nCameraModel, c.code) << c.id;
        EXPECT_TRUE(View()->m_bModelChosen) << c.id;
        EXPECT_TRUE(Enabled(ID_FILE_OPEN)) << c.id;
    }
}

// What the screen shows of the view: the window's backing store, as the last
// paint left it, not a new paint.
QImage Shown(QWidget* view) {
    QScreen* screen = view->window()->screen();
    const QPoint corner = view->mapTo(view->window(), QPoint(0, 0));
    return screen
        ->grabWindow(view->window()->winId(), corner.x(), corner.y(), view->width(), view->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A model chosen from the menu or the toolbar is drawn at once: the paint the
// command itself brings shows the new model's reading, with nothing else
// asking for one. The photo's bytes stay as they were.
TEST_F(ViewCommandsTest, ChoosingAModelRedrawsTheReadingAtOnce) {
    LoadD2Photo();
    const PhotoBuffer before = g_photoBuffer;
    Frame()->SendCommand(ID_APPAREIL_D2X);
    Frame()->resize(520, 420);
    Frame()->show();
    View()->repaint();
    QCoreApplication::processEvents();
    const QImage d2x = Shown(View());
    for (const int id : {ID_APPAREIL_D50, ID_BUTTON_D200}) {
        SCOPED_TRACE(id);
        const int paints = View()->PaintCount();
        const QImage previous = Shown(View());
        Frame()->SendCommand(id);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(View()->PaintCount(), paints + 1);
        const QImage shown = Shown(View());
        EXPECT_NE(shown, previous) << "the previous model's reading stays on screen";
        // What a fresh paint of the new model draws, pixel for pixel.
        const QImage fresh = View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size());
        EXPECT_EQ(shown, fresh);
    }
    EXPECT_NE(Shown(View()), d2x);
    EXPECT_EQ(g_nCameraModel, kCameraD200);
    EXPECT_EQ(g_photoBuffer, before);
    EXPECT_EQ(g_bPhotoLoaded, 1);
}

TEST_F(ViewCommandsTest, UsageInstructionsRunWhatTheProgramInstalled) {
    EXPECT_TRUE(Enabled(ID_MODE_EMPLOI));
    int runs = 0;
    CObturon3View::SetUsageDialogRunner([&runs] { ++runs; });
    Frame()->SendCommand(ID_MODE_EMPLOI);
    // The runner is static and refers to a local counter, so it is removed before the test
    // returns.
    CObturon3View::SetUsageDialogRunner(nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(g_nCameraModel, kNoCameraModel);
}

TEST_F(ViewCommandsTest, NewDocumentKeepsThePhotoAndTheReading) {
    LoadD2Photo();
    const PhotoBuffer before = g_photoBuffer;
    Frame()->SendCommand(ID_FILE_NEW);
    EXPECT_EQ(Frame()->windowTitle(), "sans nom - Obturon3");
    EXPECT_EQ(g_bPhotoLoaded, 1);
    EXPECT_EQ(g_photoBuffer, before);
}

}  // namespace
}  // namespace viewtest
