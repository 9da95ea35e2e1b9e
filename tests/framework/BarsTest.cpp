/*
 * Puts a tool bar and a status bar on a live frame window and checks their pictures, texts,
 * placement and on/off state. The fixture opens an empty document so that a frame exists,
 * registers the strings behind the buttons, writes a picture strip to a temporary folder and
 * creates both bars on the frame. A test then loads the template or changes something through the
 * frame or a bar, and reads the outcome back from Qt's widgets and actions. The command log of the
 * harness shows which class ran a triggered button.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QToolButton>

#include "CStatusBar.h"
#include "CToolBar.h"
#include "FrameworkHarness.h"
#include "QtTempFolder.h"

namespace harness {
namespace {

// A strip of three 32 x 32 images on the light grey background.
QString WriteStrip(const QtTempFolder& dir) {
    QImage strip(96, 32, QImage::Format_RGB32);
    strip.fill(QColor(192, 192, 192));
    QPainter painter(&strip);
    // Each square sits 8 pixels inside its cell (0 + 8, 32 + 8, 64 + 8). Pixel (16, 16) of a cell
    // is therefore coloured and pixel (1, 1) is background, and the tool bar test samples just
    // these two points.
    painter.fillRect(8, 8, 16, 16, Qt::red);
    painter.fillRect(40, 8, 16, 16, Qt::green);
    painter.fillRect(72, 8, 16, 16, Qt::blue);
    painter.end();
    const QString path = dir.filePath("strip.png");
    strip.save(path);
    return path;
}

class BarsTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Must follow the base SetUp, which empties the string table. The part before the line
        // break becomes the prompt and the part after it the tool tip; ID_APP_ONLY gets no string,
        // so both of its texts are empty.
        CStringTable::Register({
            {ID_ALL, "Fait tout\nTout"},
            {ID_FRAME_ON, "Seulement une invite"},
            {ID_VIEW_TOOLBAR, "Affiche ou masque la barre d'outils\nBarre d'outils"},
        });
        app.OnFileNew();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use the frame without checking it.
        ASSERT_NE(app.Frame(), nullptr);
        stripPath = WriteStrip(filesDir).toStdString();
        // stripPath is a member, so the characters passed here stay valid through the test. The id
        // 0 makes a separator and takes no image: four entries share three images, and ID_APP_ONLY
        // gets the third, blue one.
        toolBarTemplate = {
            stripPath.c_str(), 32, 32, 39, 39, {ID_ALL, 0, ID_FRAME_ON, ID_APP_ONLY}};
        ASSERT_TRUE(toolBar.CreateEx(app.Frame()));
        static const int indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                         ID_INDICATOR_SCRL};
        ASSERT_TRUE(statusBar.Create(app.Frame()));
        ASSERT_TRUE(statusBar.SetIndicators(indicators, 4));
    }
    TestApp app;  // declared first: its frame goes after the bars, as in a real frame
    std::string stripPath;
    ToolBarTemplate toolBarTemplate;
    CToolBar toolBar;
    CStatusBar statusBar;
};

TEST_F(BarsTest, ToolBarButtonsComeFromTheTemplateAndStringTable) {
    ASSERT_TRUE(toolBar.LoadToolBar(toolBarTemplate));
    const QList<QAction*> actions = toolBar.actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_TRUE(actions[1]->isSeparator());
    const struct {
        int index;
        QString toolTip;
        QString prompt;
        QRgb centre;
    } cases[] = {
        {0, "Tout", "Fait tout", qRgb(255, 0, 0)},
        {2, "", "Seulement une invite", qRgb(0, 255, 0)},
        {3, "", "", qRgb(0, 0, 255)},
    };
    for (const auto& c : cases) {
        QAction* action = actions[c.index];
        auto* button = qobject_cast<QToolButton*>(toolBar.widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), c.toolTip) << c.index;
        EXPECT_EQ(action->statusTip(), c.prompt) << c.index;
        EXPECT_EQ(button->size(), QSize(39, 39)) << c.index;
        EXPECT_TRUE(button->autoRaise()) << c.index;
        const QImage image = action->icon().pixmap(32, 32).toImage();
        // The mask drops the alpha byte, leaving only the colour to compare.
        EXPECT_EQ(image.pixel(16, 16) & 0xFFFFFF, c.centre & 0xFFFFFF) << c.index;
        EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0) << "button face shows through";
    }
    EXPECT_EQ(toolBar.iconSize(), QSize(32, 32));
    EXPECT_TRUE(toolBar.isMovable());
    EXPECT_TRUE(toolBar.isFloatable());
    EXPECT_EQ(toolBar.allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_EQ(app.Frame()->toolBarArea(&toolBar), Qt::TopToolBarArea);
    EXPECT_EQ(toolBar.ActionForCommand(ID_FRAME_ON), actions[2]);
    // Neither view nor document handles ID_FRAME_ON, so the click travels on to the frame, which
    // logs it.
    actions[2]->trigger();
    EXPECT_EQ(Calls(), std::vector<std::string>{"frame"});
}

TEST_F(BarsTest, ToolBarWithoutItsImagesFails) {
    // Sizes and ids stay as they were, so the missing picture alone makes the load fail.
    toolBarTemplate.bitmapPath = ":/absent.png";
    EXPECT_FALSE(toolBar.LoadToolBar(toolBarTemplate));
}

TEST_F(BarsTest, StatusBarShowsIdleTextPromptsAndIndicators) {
    EXPECT_EQ(statusBar.MessageText(), "Pour l'aide, appuyez sur F1");
    app.Frame()->SetMessageText("Ouvre un document existant");
    EXPECT_EQ(statusBar.MessageText(), "Ouvre un document existant");
    // A null text brings the idle prompt back.
    app.Frame()->SetMessageText(QString());
    EXPECT_EQ(statusBar.MessageText(), "Pour l'aide, appuyez sur F1");

    for (const int id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
        EXPECT_FALSE(statusBar.IsIndicatorShown(id)) << id;
    }
    statusBar.SetIndicatorShown(ID_INDICATOR_NUM, true);
    statusBar.SetIndicatorShown(ID_INDICATOR_SCRL, true);
    statusBar.SetIndicatorShown(ID_INDICATOR_SCRL, false);
    EXPECT_EQ(statusBar.IndicatorText(ID_INDICATOR_CAPS), "");
    EXPECT_EQ(statusBar.IndicatorText(ID_INDICATOR_NUM), "NUM");
    EXPECT_EQ(statusBar.IndicatorText(ID_INDICATOR_SCRL), "");
}

TEST_F(BarsTest, BarTogglesShowHideAndCheckWhileShown) {
    // Qt reports a child widget as visible only while its window is shown too.
    app.Frame()->show();
    for (const auto& [id, bar] : {std::pair<int, QWidget*>{ID_VIEW_TOOLBAR, &toolBar},
                                  std::pair<int, QWidget*>{ID_VIEW_STATUS_BAR, &statusBar}}) {
        bool enabled = false;
        // Neither 0 nor 1, so the check below passes only if the query wrote a value.
        int check = -1;
        app.Frame()->QueryCommandState(id, &enabled, &check);
        EXPECT_TRUE(enabled);
        EXPECT_EQ(check, 1) << id;
        EXPECT_TRUE(app.Frame()->SendCommand(id));
        EXPECT_FALSE(bar->isVisible()) << id;
        app.Frame()->QueryCommandState(id, &enabled, &check);
        EXPECT_EQ(check, 0) << id;
        // The same command toggles the bar back on.
        app.Frame()->SendCommand(id);
        EXPECT_TRUE(bar->isVisible()) << id;
    }
}

}  // namespace
}  // namespace harness
