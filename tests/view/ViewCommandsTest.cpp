/*
 * Sends menu and button commands through the frame and checks what they change in the view and in
 * the shared photo state. Choosing a model sets its code and enables opening a file, but neither
 * repaints nor alters the loaded photo. The usage command runs an installed callback, and a new
 * document leaves the photo in place.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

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

TEST_F(ViewCommandsTest, ChoosingAModelTouchesNeitherThePhotoNorTheScreen) {
    LoadD2Photo();
    const PhotoBuffer before = g_photoBuffer;
    Frame()->show();
    View()->repaint();
    QCoreApplication::processEvents();
    // Taken once the paints caused by showing the frame are done, so that a later one must come
    // from the commands.
    const int paints = View()->PaintCount();
    Frame()->SendCommand(ID_APPAREIL_D50);
    Frame()->SendCommand(ID_BUTTON_D70);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(View()->PaintCount(), paints);
    // Of the two commands, the last one holds.
    EXPECT_EQ(g_nCameraModel, kCameraD70);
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
