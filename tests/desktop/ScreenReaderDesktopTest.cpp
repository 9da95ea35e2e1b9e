// What a screen reader hears: the program on its own desktop and session bus,
// read through the accessibility bus (AT-SPI) as Orca reads it, the camera
// chosen with the toolbar button the bus names.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <optional>

#include "AccessibilityBus.h"
#include "DesktopSession.h"
#include "ModelCommands.h"
#include "QtTempFolder.h"

namespace {

// The program with a photo on the command line, on the bus.
class ScreenReaderDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(desktop.Start()) << desktop.Error().toStdString();
        ASSERT_TRUE(bus.Start()) << "dbus-daemon could not start";
    }

    void StartWith(const char* photo) {
        program = std::make_unique<DesktopProgram>(desktop, QStringLiteral(OBTURON3_PROGRAM));
        bus.Expose(*program);
        ASSERT_TRUE(program->Start({QStringLiteral(OBTURON3_PHOTO_FIXTURES "/") + photo}));
        ASSERT_FALSE(program->WaitForWindow(QStringLiteral(" - Obturon3$")).isEmpty());
    }

    // Runs the probe on the program; its output, nothing when it failed.
    std::optional<QString> Probe(const QStringList& arguments) {
        return bus.Probe(desktop, program->Pid(), arguments);
    }

    // The name of the view's reading, once it holds every one of `heard`.
    QString WaitToHear(const QStringList& heard) {
        QString reading;
        DesktopSession::WaitUntil(
            [&] {
                for (const QString& line : Probe({"list"}).value_or(QString()).split('\n')) {
                    if (!line.startsWith("label\t")) continue;
                    reading = line.mid(6);
                    bool all = true;
                    for (const QString& part : heard) all = all && reading.contains(part);
                    if (all) return true;
                }
                return false;
            },
            20000);
        return reading;
    }

    DesktopSession desktop;
    AccessibilityBus bus;
    std::unique_ptr<DesktopProgram> program;
};

TEST_F(ScreenReaderDesktopTest, ReadingIsHeardBeforeAndAfterTheCameraIsChosen) {
    const struct {
        const char* photo;
        const char* button;
        QStringList beforeModel;
        QStringList afterModel;
    } cases[] = {
        {"nikon-d70-small.jpg",
         "D70",
         {"L'appareil a compté 526"},
         {"Nikon D70. N° de série : 20025585. Nombre de déclenchements : 65536 (hexadécimal "
          "00010000).",
          "fiez-vous à ce nombre, pas à la lecture."}},
        {"nikon-d2hs-small.jpg",
         "D2H(s)",
         {"L'appareil a compté 2", "3001006"},
         {"Nikon D2H.", "Nombre de déclenchements : 2 (hexadécimal 00000002).",
          "la lecture concorde"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.photo);
        StartWith(c.photo);
        QString heard = WaitToHear(c.beforeModel);
        for (const QString& part : c.beforeModel)
            EXPECT_TRUE(heard.contains(part))
                << part.toStdString() << " in " << heard.toStdString();
        EXPECT_FALSE(heard.contains("Nikon D")) << "no rule reading before a camera is chosen";

        // The toolbar's camera button, found by the name the bus gives it.
        EXPECT_TRUE(Probe({"press", c.button}).has_value()) << "no button named " << c.button;
        heard = WaitToHear(c.afterModel);
        for (const QString& part : c.afterModel)
            EXPECT_TRUE(heard.contains(part))
                << part.toStdString() << " in " << heard.toStdString();
        program->Kill();
    }
}

TEST_F(ScreenReaderDesktopTest, CameraButtonsAndMenuItemsHaveCleanNames) {
    StartWith("nikon-d70-small.jpg");
    QStringList buttons, menuItems;
    DesktopSession::WaitUntil(
        [&] {
            buttons.clear();
            menuItems.clear();
            for (const QString& line : Probe({"list"}).value_or(QString()).split('\n')) {
                if (line.startsWith("push button\t")) buttons << line.mid(12);
                if (line.startsWith("menu item\t")) menuItems << line.mid(10);
            }
            return std::all_of(ModelCommands().begin(), ModelCommands().end(),
                               [&](const ModelCommand& model) {
                                   return buttons.contains(QString::fromUtf8(model.menuText));
                               });
        },
        20000);
    // Each camera button is named after its model, as the menu names it.
    for (const ModelCommand& model : ModelCommands()) {
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(model.menuText)))
            << model.menuText << " among " << buttons.join('|').toStdString();
    }
    EXPECT_TRUE(menuItems.contains("Ouvrir...")) << menuItems.join('|').toStdString();
    for (const QString& item : menuItems) {
        EXPECT_FALSE(item.contains(QChar('\t')) || item.contains("Ctrl")) << item.toStdString();
    }
}

// F1 opens the help as a window (a frame, as the main window) a screen reader
// names by its title, and the
// keyboard lands on its text, named, not on an unnamed part.
TEST_F(ScreenReaderDesktopTest, HelpOpensAsANamedWindowWithItsTextFocused) {
    StartWith("nikon-d70-small.jpg");
    const QString main = program->WaitForWindow(QStringLiteral(" - Obturon3$"));
    desktop.Xdotool({"windowactivate", "--sync", main});
    desktop.Xdotool({"key", "F1"});
    ASSERT_FALSE(program->WaitForWindow(QStringLiteral("^Aide de Obturon3$")).isEmpty());
    QString windows;
    EXPECT_TRUE(DesktopSession::WaitUntil(
        [&] {
            windows = Probe({"windows"}).value_or(QString());
            return windows.split(QLatin1Char(0x0A))
                .contains(QStringLiteral("frame\tAide de Obturon3"));
        },
        10000))
        << windows.toStdString();
    EXPECT_FALSE(windows.contains(QStringLiteral("filler\t"))) << windows.toStdString();
    QString focused;
    EXPECT_TRUE(DesktopSession::WaitUntil(
        [&] {
            focused = Probe({"focused"}).value_or(QString()).trimmed();
            return focused.contains(QStringLiteral("Texte de l'aide"));
        },
        10000))
        << "the keyboard is on: " << focused.toStdString();
}

}  // namespace
