// The main window's dialogs, help window and toolbar under openbox, driven as
// a user drives them: the open, print and printer properties dialogs open
// over the main window, the help window beside it without hiding its title
// bar, the toolbar torn off becomes a small captioned window whose close box
// hides it (the menu's check follows). F10 is tested offscreen. OBTURON3_TEST_SHOTS=<folder>
// keeps screen shots of each step there.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "DesktopSession.h"
#include "MainToolBarGeometry.h"
#include "ResourceIds.h"

namespace {

// The main window's toolbar, from the client area's top-left corner: the
// middle of its buttons and the gripper at the bar's left end.
constexpr int kToolBarY = 43;
constexpr int kGripperX = 4;
// The "Affichage" menu on the menu bar, from the same corner.
constexpr int kViewMenuX = 155;
constexpr int kMenuBarY = 9;
const QString kToolBarTitle = QStringLiteral("^Barre d'outils$");

QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

class FrameDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(files.isValid());
        photo = files.filePath("photo.jpg");
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(6, 'x'));
        file.close();
        QFile big(files.filePath("grand.bin"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(1300, 'x'));
        big.close();
        ASSERT_TRUE(QDir(files.path()).mkdir("album"));
        ASSERT_TRUE(desktop.Start()) << desktop.Error().toStdString();
        ASSERT_TRUE(program.Start({photo}));
        main = program.WaitForWindow(QStringLiteral("^photo.jpg - Obturon3$"));
        ASSERT_FALSE(main.isEmpty());
        Activate(main);
        // Where the window manager finally puts it.
        DesktopSession::WaitUntil(
            [&] { return desktop.WindowFrame(main).topLeft() == QPoint(50, 50); });
    }

    void Activate(const QString& window) {
        desktop.Xdotool({"windowactivate", "--sync", window});
        DesktopSession::WaitUntil([&] { return desktop.ActiveWindow() == window; }, 5000);
    }
    void Key(const QString& keys) { desktop.Xdotool({"key", "--delay", "150", keys}); }
    void ClickInClient(const QString& window, int x, int y) {
        const QRect client = desktop.WindowGeometry(window);
        desktop.Xdotool({"mousemove", "--sync", QString::number(client.x() + x),
                         QString::number(client.y() + y), "click", "1"});
    }
    // The one window of that title, once it is up.
    QString WaitFor(const QString& titleRegex) { return program.WaitForWindow(titleRegex); }
    bool WaitGone(const QString& titleRegex) {
        return DesktopSession::WaitUntil([&] { return program.Windows(titleRegex).isEmpty(); });
    }
    void Shot(const QString& name) {
        const QString folder = qEnvironmentVariable("OBTURON3_TEST_SHOTS");
        if (folder.isEmpty()) return;
        DesktopSession::Pause(400);
        desktop.Screenshot(QDir(folder).filePath(name + ".png"));
    }
    // A dialog is over its owner: its top-left corner at the corner of the
    // owner's client area, leaving the owner's title bar in sight, and the
    // dialog whole on the screen.
    void ExpectOver(const QString& dialog, const QString& owner, const char* what) {
        QRect over, under, client;
        const bool placed = DesktopSession::WaitUntil(
            [&] {
                over = desktop.WindowFrame(dialog);
                under = desktop.WindowFrame(owner);
                client = desktop.WindowGeometry(owner);
                return under.contains(over.topLeft()) && over.top() >= client.top() - 2 &&
                       QRect(0, 0, 1280, 1024).contains(over);
            },
            5000);
        EXPECT_TRUE(placed) << what << " at " << Describe(over).toStdString() << ", owner at "
                            << Describe(under).toStdString() << " (client "
                            << Describe(client).toStdString() << ")";
    }

    // Tears the toolbar off by its gripper and drops it below the main
    // window. The floating bar's window, once the window manager has given
    // it a caption (its frame taller than the bar): its frame and inside.
    QString TearOffToolBar(QRect& frame, QRect& inner) {
        const QRect client = desktop.WindowGeometry(main);
        const int x = client.x() + kGripperX, y = client.y() + kToolBarY;
        desktop.Xdotool({"mousemove", "--sync", QString::number(x), QString::number(y)});
        desktop.Xdotool({"mousedown", "1"});
        for (int step = 1; step <= 12; ++step) {
            desktop.Xdotool({"mousemove", "--sync", QString::number(x + step * 25),
                             QString::number(y + step * 40)});
        }
        desktop.Xdotool({"mouseup", "1"});
        const QString bar = WaitFor(kToolBarTitle);
        if (bar.isEmpty()) return bar;
        EXPECT_TRUE(DesktopSession::WaitUntil(
            [&] {
                frame = desktop.WindowFrame(bar);
                inner = desktop.WindowGeometry(bar);
                return inner.top() - frame.top() >= 10;
            },
            5000))
            << Describe(frame).toStdString() << " around " << Describe(inner).toStdString();
        return bar;
    }
    // Chooses "Affichage" > "Barre d'outils" with the mouse.
    void ChooseToolBarCommand() {
        Activate(main);
        ClickInClient(main, kViewMenuX, kMenuBarY);
        DesktopSession::Pause(500);
        Shot("affichage-menu");
        ClickInClient(main, kViewMenuX + 20, kMenuBarY + 22);
    }

    QTemporaryDir files;
    QString photo;
    DesktopSession desktop;
    DesktopProgram program{desktop, QStringLiteral(OBTURON3_PROGRAM)};
    QString main;
};

TEST_F(FrameDesktopTest, OpenPrintAndPrinterPropertiesOpenOverTheMainWindow) {
    ClickInClient(main, MainToolBarGeometry::ButtonCentreX(ID_BUTTON_D70),
                  kToolBarY);  // a model: "Ouvrir..." is enabled
    Key("ctrl+o");
    const QString open = WaitFor(QStringLiteral("^Ouvrir$"));
    ASSERT_FALSE(open.isEmpty());
    ExpectOver(open, main, "open dialog");
    Shot("open-dialog");
    Key("Escape");
    ASSERT_TRUE(WaitGone(QStringLiteral("^Ouvrir$")));

    Activate(main);
    Key("ctrl+p");
    const QString print = WaitFor(QStringLiteral("^Imprimer$"));
    ASSERT_FALSE(print.isEmpty());
    ExpectOver(print, main, "print dialog");
    Activate(print);
    Key("alt+r");  // "P&ropriétés"
    const QString properties = WaitFor(QStringLiteral("^Propriétés de l'imprimante$"));
    ASSERT_FALSE(properties.isEmpty());
    ExpectOver(properties, print, "printer properties");
    Shot("printer-properties");
    Key("Escape");
    ASSERT_TRUE(WaitGone(QStringLiteral("^Propriétés de l'imprimante$")));
    Activate(print);
    Key("Escape");
    EXPECT_TRUE(WaitGone(QStringLiteral("^Imprimer$")));
    EXPECT_TRUE(program.Running());
}

TEST_F(FrameDesktopTest, HelpOpensBesideTheMainWindowAndNeverOverItsTitleBar) {
    Key("F1");
    const QString help = WaitFor(QStringLiteral("^Aide de Obturon3$"));
    ASSERT_FALSE(help.isEmpty());
    DesktopSession::Pause(500);
    const QRect frame = desktop.WindowFrame(main);
    const QRect client = desktop.WindowGeometry(main);
    const QRect titleBar(frame.left(), frame.top(), frame.width(), client.top() - frame.top());
    const QRect helpFrame = desktop.WindowFrame(help);
    EXPECT_FALSE(helpFrame.intersects(titleBar)) << Describe(helpFrame).toStdString();
    // On a 1280-pixel screen there is room on the right, narrower.
    EXPECT_GT(helpFrame.left(), frame.right()) << Describe(helpFrame).toStdString();
    EXPECT_LE(helpFrame.right(), 1279);
    Shot("help-beside");
}

TEST_F(FrameDesktopTest, FloatingToolbarHasACaptionAndItsCloseBoxHidesIt) {
    Shot("main-window");
    QRect frame, inner;
    const QString bar = TearOffToolBar(frame, inner);
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_LT(frame.width(), 480) << "a small window";
    Shot("floating-toolbar");

    // Its close box hides it.
    desktop.Xdotool({"mousemove", "--sync", QString::number(frame.right() - 8),
                     QString::number((frame.top() + inner.top()) / 2), "click", "1"});
    ASSERT_TRUE(WaitGone(kToolBarTitle));
    EXPECT_TRUE(program.Running());

    // "Affichage" > "Barre d'outils" with the mouse: the menu knows the bar
    // is hidden, so the command shows it again.
    ChooseToolBarCommand();
    EXPECT_FALSE(WaitFor(kToolBarTitle).isEmpty());
    EXPECT_TRUE(program.Running());
}

// The floating bar's window taken off the screen behind the program's back
// (as a window manager may leave it after a fast drag out): the menu's check
// follows what is on the screen, so the command shows it again, rather than
// hiding a bar already out of sight.
TEST_F(FrameDesktopTest, ToolbarCommandShowsAFloatingBarWhoseWindowIsOffTheScreen) {
    QRect frame, inner;
    const QString bar = TearOffToolBar(frame, inner);
    ASSERT_FALSE(bar.isEmpty());
    desktop.Xdotool({"windowunmap", "--sync", bar});
    ASSERT_TRUE(WaitGone(kToolBarTitle));

    ChooseToolBarCommand();
    EXPECT_FALSE(WaitFor(kToolBarTitle).isEmpty());
    EXPECT_TRUE(program.Running());
}

// A double click on the floating bar's caption docks it back at the top of
// the main window, as desktop toolbars do, instead of maximising it.
TEST_F(FrameDesktopTest, DoubleClickOnTheFloatingToolbarsCaptionDocksIt) {
    QRect frame, inner;
    const QString bar = TearOffToolBar(frame, inner);
    ASSERT_FALSE(bar.isEmpty());
    desktop.Xdotool({"mousemove", "--sync", QString::number(frame.left() + 30),
                     QString::number((frame.top() + inner.top()) / 2), "click", "--repeat", "2",
                     "--delay", "80", "1"});
    EXPECT_TRUE(WaitGone(kToolBarTitle));
    Shot("toolbar-docked-back");
    // Docked at the top again: its D70 button is there to click, and with
    // a model chosen "Ouvrir..." opens its dialog.
    Activate(main);
    ClickInClient(main, MainToolBarGeometry::ButtonCentreX(ID_BUTTON_D70), kToolBarY);
    Key("ctrl+o");
    EXPECT_FALSE(WaitFor(QStringLiteral("^Ouvrir$")).isEmpty());
    Key("Escape");
    EXPECT_TRUE(program.Running());
}

}  // namespace
