// The "No match DX2" box under openbox, driven as a user drives it: a real
// D2H(s) photo read as a D70. Closed by its OK button, Enter, Escape or its
// close box, it never comes back by itself, however often the main window is
// activated again and however long one waits; only a resize or a new open
// brings it back, and never two at once.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include "AccessibilityBus.h"
#include "DesktopSession.h"
#include "ModelCommands.h"
#include "QtTempFolder.h"
#include "ResourceIds.h"

namespace {

enum class Close { OkButton, Enter, Escape, CloseBox };

const char* Name(Close how) {
    switch (how) {
        case Close::OkButton:
            return "OK button";
        case Close::Enter:
            return "Enter";
        case Close::Escape:
            return "Escape";
        case Close::CloseBox:
            return "close box";
    }
    return "";
}

// How long a closed box is watched, and how often the main window is
// activated again meanwhile.
constexpr int kWatchMs = 2500;
constexpr int kActivationsPerClose = 3;

class NoMatchBoxDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString fixture = QStringLiteral(OBTURON3_PHOTO_FIXTURES "/nikon-d2hs-small.jpg");
        ASSERT_TRUE(QFile::exists(fixture)) << "camera photo missing: " << fixture.toStdString();
        ASSERT_TRUE(files.isValid());
        for (const char* name : {"refused-1.jpg", "refused-2.jpg"}) {
            ASSERT_TRUE(QFile::copy(fixture, files.filePath(name)));
        }
        ASSERT_TRUE(desktop.Start()) << desktop.Error().toStdString();
        ASSERT_TRUE(bus.Start()) << "dbus-daemon could not start";
        bus.Expose(program);
        ASSERT_TRUE(program.Start({files.filePath("refused-1.jpg")}));
        main = program.WaitForWindow(QStringLiteral("^refused-1.jpg - Obturon3$"));
        ASSERT_FALSE(main.isEmpty());
        Activate(main);
    }

    // A click on the D70 button of the toolbar, where the program itself says
    // the button is (through the accessibility bus, as a screen reader finds it).
    void ClickD70Button() {
        const ModelCommand* d70 = ModelCommandById(ID_BUTTON_D70);
        ASSERT_NE(d70, nullptr);
        QStringList middle;
        DesktopSession::WaitUntil(
            [&] {
                middle = bus.Probe(desktop, program.Pid(), {"where", d70->menuText})
                             .value_or(QString())
                             .split(' ', Qt::SkipEmptyParts);
                return middle.size() == 2;
            },
            20000);
        ASSERT_EQ(middle.size(), 2) << "no button named " << d70->menuText;
        desktop.Xdotool({"mousemove", middle[0].trimmed(), middle[1].trimmed(), "click", "1"});
    }

    QStringList Boxes() const { return program.Windows(QStringLiteral("^Erreur$")); }

    void Activate(const QString& window) {
        desktop.Xdotool({"windowactivate", "--sync", window});
        DesktopSession::WaitUntil([&] { return desktop.ActiveWindow() == window; }, 5000);
    }

    void Resize(int width, int height) {
        desktop.Xdotool(
            {"windowsize", "--sync", main, QString::number(width), QString::number(height)});
    }

    // The one box, once it is up and has the keyboard.
    QString WaitForTheBox() {
        QStringList boxes;
        DesktopSession::WaitUntil([&] {
            boxes = Boxes();
            return !boxes.isEmpty();
        });
        if (boxes.size() != 1) {
            ADD_FAILURE() << boxes.size() << " boxes";
            return {};
        }
        DesktopSession::WaitUntil([&] { return desktop.ActiveWindow() == boxes.first(); }, 5000);
        EXPECT_EQ(desktop.ActiveWindow(), boxes.first()) << "the box has the keyboard";
        return boxes.first();
    }

    void CloseBox(const QString& box, Close how) {
        const QRect client = desktop.WindowGeometry(box);
        switch (how) {
            case Close::OkButton:  // the one button, at the bottom right
                desktop.Xdotool({"mousemove", "--sync", QString::number(client.right() - 50),
                                 QString::number(client.bottom() - 23), "click", "1"});
                break;
            case Close::Enter:
                desktop.Xdotool({"key", "Return"});
                break;
            case Close::Escape:
                desktop.Xdotool({"key", "Escape"});
                break;
            case Close::CloseBox: {
                const QRect frame = desktop.WindowFrame(box);
                desktop.Xdotool({"mousemove", "--sync", QString::number(frame.right() - 10),
                                 QString::number((frame.top() + client.top()) / 2), "click", "1"});
                break;
            }
        }
        EXPECT_TRUE(DesktopSession::WaitUntil([&] { return Boxes().isEmpty(); }, 5000))
            << "still up after " << Name(how);
    }

    // The user comes back to the main window, again and again: no box.
    void ExpectNoBoxComesBack(Close closedBy) {
        int activations = 0;
        QElapsedTimer watch;
        watch.start();
        while (watch.elapsed() < kWatchMs) {
            if (activations < kActivationsPerClose &&
                watch.elapsed() >= activations * kWatchMs / kActivationsPerClose) {
                Activate(main);
                ++activations;
                ++totalActivations;
            }
            ASSERT_TRUE(Boxes().isEmpty()) << "a box came back after " << Name(closedBy) << ", "
                                           << activations << " activations";
            DesktopSession::Pause(100);
        }
        ASSERT_TRUE(program.Running()) << "the program vanished after " << Name(closedBy);
    }

    QtTempFolder files;
    DesktopSession desktop;
    AccessibilityBus bus;
    DesktopProgram program{desktop, QStringLiteral(OBTURON3_PROGRAM)};
    QString main;
    int totalActivations = 0;
};

TEST_F(NoMatchBoxDesktopTest, ClosedByOkEnterEscapeOrCloseBoxItComesBackOnlyWhenTheUserAsks) {
    // D70 on the toolbar, then a resize: the reading is refused.
    ClickD70Button();
    Resize(500, 400);

    int closes = 0;
    int round = 0;
    for (const Close how : {Close::OkButton, Close::Enter, Close::Escape, Close::CloseBox}) {
        for (int again = 0; again < 2; ++again, ++round) {
            const QString box = WaitForTheBox();
            ASSERT_FALSE(box.isEmpty()) << Name(how) << ", round " << round;
            CloseBox(box, how);
            ++closes;
            ExpectNoBoxComesBack(how);
            // What brings the box back: a resize, or opening a photo again.
            if (round % 2 == 0) {
                Resize(500 + 10 * (round + 1), 400);
            } else {
                desktop.Xdotool({"key", "ctrl+o"});
                const QString dialog = program.WaitForWindow(QStringLiteral("^Ouvrir$"));
                ASSERT_FALSE(dialog.isEmpty());
                Activate(dialog);
                const QString photo = round % 4 == 1 ? "refused-2.jpg" : "refused-1.jpg";
                desktop.Xdotool({"type", "--delay", "5", files.filePath(photo)});
                desktop.Xdotool({"key", "Return"});
            }
        }
    }
    EXPECT_EQ(closes, 8);
    EXPECT_EQ(totalActivations, 8 * kActivationsPerClose);
    // The last cause brought one box: closed, nothing more.
    const QString last = WaitForTheBox();
    ASSERT_FALSE(last.isEmpty());
    CloseBox(last, Close::OkButton);
    ExpectNoBoxComesBack(Close::OkButton);
}

TEST_F(NoMatchBoxDesktopTest, ResizingWhileTheBoxIsUpKeepsOneBoxAndTheProgram) {
    ClickD70Button();
    Resize(500, 400);
    const QString box = WaitForTheBox();
    ASSERT_FALSE(box.isEmpty());
    for (int i = 0; i < 20; ++i) {
        Resize(420 + 13 * i, 330 + 7 * i);
        ASSERT_TRUE(program.Running()) << "vanished at resize " << i;
        ASSERT_EQ(Boxes(), QStringList{box}) << "at resize " << i;
    }
    CloseBox(box, Close::Escape);
    ExpectNoBoxComesBack(Close::Escape);
    EXPECT_TRUE(program.Running());
}

}  // namespace
