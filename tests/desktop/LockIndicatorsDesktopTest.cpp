// The status bar's lock indicators follow Caps Lock, Num Lock and Scroll
// Lock pressed while another program's window has the keyboard: the program
// polls nothing, so this shows that it hears of the change all the same.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "AccessibilityBus.h"
#include "DesktopSession.h"

// Xlib's macros (Bool, None, Status...) clash with Qt's names: after every Qt header.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#undef Expose  // an X event type, and AccessibilityBus's call

namespace {

// Xvfb's keymap gives the Scroll Lock key no modifier to lock, so it leaves
// the Scroll Lock indicator alone; desktops that light it bind the key to a
// modifier, as done here.
bool BindScrollLockToAModifier(const QString& display) {
    Display* x = XOpenDisplay(display.toLocal8Bit().constData());
    if (x == nullptr) return false;
    const KeyCode key = XKeysymToKeycode(x, XK_Scroll_Lock);
    XModifierKeymap* map = XInsertModifiermapEntry(XGetModifierMapping(x), key, Mod3MapIndex);
    const bool bound = key != 0 && XSetModifierMapping(x, map) == MappingSuccess;
    XFreeModifiermap(map);
    XCloseDisplay(x);
    return bound;
}

// The indicator panes: the right end of the status bar, at the bottom of the
// main window's client area.
constexpr int kPanesWidth = 150;
constexpr int kPanesHeight = 18;

struct PanesText {
    int darkPixels = 0;
    int meanX = -1;  // where the text stands, from the panes' left end
};

class LockIndicatorsDesktopTest : public ::testing::Test {
protected:
    PanesText ReadPanes() {
        const QString path = shots.filePath("screen.png");
        if (!desktop.Screenshot(path)) return {};
        const QImage screen(path);
        const QRect client = desktop.WindowGeometry(main);
        const QRect panes(client.right() - kPanesWidth, client.bottom() - kPanesHeight, kPanesWidth,
                          kPanesHeight);
        PanesText text;
        long sumX = 0;
        for (int y = panes.top(); y <= panes.bottom(); ++y) {
            for (int x = panes.left(); x <= panes.right(); ++x) {
                if (qGray(screen.pixel(x, y)) < 80) {
                    ++text.darkPixels;
                    sumX += x - panes.left();
                }
            }
        }
        if (text.darkPixels > 0) text.meanX = static_cast<int>(sumX / text.darkPixels);
        return text;
    }

    // Presses a key where the other program has the keyboard, then waits for
    // the main window's panes to show text (or none).
    PanesText PressElsewhere(const char* key, bool expectText) {
        EXPECT_EQ(desktop.ActiveWindow(), other);
        desktop.Xdotool({"key", key});
        PanesText text;
        DesktopSession::WaitUntil(
            [&] {
                text = ReadPanes();
                return (text.darkPixels > 0) == expectText;
            },
            5000);
        return text;
    }

    // Whether a screen reader hears the pane named `name` (its state said).
    bool Heard(DesktopProgram& program, const QString& name) {
        return bus.Probe(desktop, program.Pid(), {"list"})
            .value_or(QString())
            .split('\n')
            .contains(QStringLiteral("label\t") + name);
    }

    QTemporaryDir shots;
    DesktopSession desktop;
    AccessibilityBus bus;
    QString main;
    QString other;
};

TEST_F(LockIndicatorsDesktopTest, FollowLockKeysPressedInAnotherWindow) {
    ASSERT_TRUE(desktop.Start()) << desktop.Error().toStdString();
    ASSERT_TRUE(BindScrollLockToAModifier(desktop.Display()));
    ASSERT_TRUE(bus.Start()) << "dbus-daemon could not start";
    DesktopProgram program(desktop, QStringLiteral(OBTURON3_PROGRAM));
    bus.Expose(program);
    DesktopProgram another(desktop, QStringLiteral(OBTURON3_PROGRAM));
    ASSERT_TRUE(program.Start());
    main = program.WaitForWindow(QStringLiteral("Obturon3$"));
    ASSERT_FALSE(main.isEmpty());
    ASSERT_TRUE(another.Start());
    other = another.WaitForWindow(QStringLiteral("Obturon3$"));
    ASSERT_FALSE(other.isEmpty());
    // The other window beside the main one, with the keyboard.
    desktop.Xdotool({"windowmove", "--sync", other, "600", "300"});
    desktop.Xdotool({"windowactivate", "--sync", other});
    ASSERT_TRUE(DesktopSession::WaitUntil([&] { return desktop.ActiveWindow() == other; }));
    DesktopSession::Pause(500);
    ASSERT_EQ(ReadPanes().darkPixels, 0) << "every lock off at start";

    const char* keys[] = {"Caps_Lock", "Num_Lock", "Scroll_Lock"};
    const char* names[] = {"Verrouillage des majuscules", "Verrouillage du pavé numérique",
                           "Arrêt du défilement"};
    int lastX = -1;
    for (int i = 0; i < 3; ++i) {
        const char* key = keys[i];
        const QString name = QString::fromUtf8(names[i]);
        EXPECT_TRUE(DesktopSession::WaitUntil(
            [&] { return Heard(program, name + QStringLiteral(" désactivé")); }, 5000))
            << key << ": a screen reader hears it off";
        const PanesText on = PressElsewhere(key, true);
        EXPECT_GT(on.darkPixels, 0) << key << " on: no indicator";
        EXPECT_GT(on.meanX, lastX) << key << ": not right of the previous indicator";
        lastX = on.meanX;
        EXPECT_TRUE(DesktopSession::WaitUntil(
            [&] { return Heard(program, name + QStringLiteral(" activé")); }, 5000))
            << key << ": a screen reader hears it on";
        const PanesText off = PressElsewhere(key, false);
        EXPECT_EQ(off.darkPixels, 0) << key << " off: indicator still shown";
    }
    EXPECT_EQ(desktop.ActiveWindow(), other) << "the main window was never activated";
    EXPECT_TRUE(program.Running());
}

}  // namespace
