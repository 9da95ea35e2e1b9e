// A photo that the D70 reader refuses, with the real modal box: fast
// repeated resizes and paints, while the box is up and while it is not, bring
// at most one box at a time and one box per burst, and a closed box does not
// come back by itself.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>

#include "CMainFrame.h"
#include "CMessageBox.h"
#include "CObturon3View.h"
#include "CraftedPhotos.h"
#include "InProcessProgram.h"
#include "PhotoFolder.h"
#include "QtPrinters.h"
#include "ResourceIds.h"

namespace {

constexpr int kResizesPerBurst = 40;

class NoMatchBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.boxes.answerWith = [this](const CMessageBoxRequest& request) {
            ++shown;
            mostUpAtOnce = std::max(mostUpAtOnce, ++up);
            const QMessageBox::StandardButton answer = CMessageBox::RunModal(request);
            --up;
            return answer;
        };
        // While a box is up: a burst of resizes and paints, then OK.
        stormTimer.setInterval(2);
        QObject::connect(&stormTimer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            if (resizesLeft-- > 0) {
                Resize();
                QCoreApplication::processEvents();
            } else {
                resizesLeft = kResizesPerBurst;
                box->button(QMessageBox::Ok)->click();
            }
        });
        stormTimer.start();
    }

    // One step of a window-system resize: new size, immediate repaint.
    void Resize() {
        ++resizes;
        run.Frame()->resize(420 + resizes % 60, 330 + resizes % 45);
        run.View()->repaint();
    }

    PhotoFolder photos;
    int resizesLeft = kResizesPerBurst;
    int resizes = 0;
    int shown = 0;
    int up = 0;
    int mostUpAtOnce = 0;
    InProcessProgram run;
    QTimer stormTimer;
};

TEST_F(NoMatchBoxTest, ResizeBurstsBringOneBoxAtATimeAndNoneByItself) {
    const QString refused =
        photos.AddPhoto("d50.jpg", QByteArray::fromStdString(CraftedPhotos::D50(40000)));
    ASSERT_TRUE(run.Start());
    run.Command(ID_APPAREIL_D70);
    run.openAnswers = {refused};
    run.Key(Qt::Key_O);             // the open repaints: the box comes, a burst runs under it
    InProcessProgram::Settle(300);  // closed: it must not come back by itself
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(run.boxes.requests.size(), 1u);
    EXPECT_EQ(run.boxes.requests.at(0).text, "No match DX2");
    EXPECT_EQ(resizes, kResizesPerBurst);

    // A burst while no box is up: its paints bring the box back once.
    for (int i = 0; i < kResizesPerBurst; ++i) Resize();
    InProcessProgram::Settle(300);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(resizes, 3 * kResizesPerBurst);
    EXPECT_EQ(mostUpAtOnce, 1);
    EXPECT_FALSE(run.View()->IsNoMatchBoxActive());
}

}  // namespace
