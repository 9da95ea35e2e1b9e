// The built program as a child process: what it answers before any window
// system starts, and the start-up benchmark's quit after the first paint.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <sstream>

#include "DisplayCheck.h"
#include "InfoOptions.h"

namespace {

struct Outcome {
    bool finished = false;
    int status = -1;  // -1 when it crashed or was killed
    QString out;
    QString err;
};

Outcome RunProgram(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(OBTURON3_PROGRAM), arguments);
    Outcome outcome;
    outcome.finished = process.waitForFinished(30000);
    if (!outcome.finished) {
        process.kill();
        process.waitForFinished();
        return outcome;
    }
    outcome.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

}  // namespace

TEST(InfoOptions, VersionAndHelpAnswerOnlyTheirOwnArguments) {
    struct Case {
        std::vector<const char*> argv;
        std::optional<std::string> answer;
    };
    const std::string version = "Obturon3 3.0.0.3\n";
    const Case cases[] = {
        {{"obturon3", "--version"}, version},
        {{"obturon3", "photo.jpg", "--help"}, std::string(InfoOptions::UsageText())},
        {{"obturon3", "photo.jpg"}, std::nullopt},
        {{"obturon3", "-version"}, std::nullopt},
        {{"obturon3"}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        const std::optional<int> status =
            InfoOptions::Handle(static_cast<int>(c.argv.size()), c.argv.data(), out);
        EXPECT_EQ(status.has_value(), c.answer.has_value()) << c.argv.back();
        if (c.answer) {
            EXPECT_EQ(*status, 0);
            EXPECT_EQ(out.str(), *c.answer);
        } else {
            EXPECT_TRUE(out.str().empty());
        }
    }
}

TEST(ProgramProcess, VersionAndHelpNeedNoDisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));

    const Outcome version = RunProgram({"--version"}, environment);
    ASSERT_TRUE(version.finished);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("Obturon3 3.0.0.3\n"));

    const Outcome help = RunProgram({"--help"}, environment);
    ASSERT_TRUE(help.finished);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Utilisation : obturon3")))
        << help.out.toStdString();
}

TEST(ProgramProcess, QuitsAfterTheFirstPaintWhenAskedTo) {
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("OBTURON3_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));

    const Outcome outcome = RunProgram({}, environment);
    ASSERT_TRUE(outcome.finished) << "still running after 30 s";
    EXPECT_EQ(outcome.status, 0);
}

// No display at all, the X11 platform asked for without a display, and a
// display named that nobody serves: a French sentence and a clear status,
// never Qt's abort.
TEST(ProgramProcess, WithoutADisplayItSaysSoAndEnds) {
    QTemporaryDir config;
    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) bare.remove(name);
    bare.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> variables;
        QStringList arguments;
    } cases[] = {
        {"nothing set", {}, {}},
        {"xcb without display", {{"QT_QPA_PLATFORM", "xcb"}}, {}},
        {"-platform xcb", {}, {"-platform", "xcb"}},
        {"unserved display", {{"DISPLAY", ":7391"}}, {}},
    };
    for (const auto& c : cases) {
        QProcessEnvironment environment = bare;
        for (const auto& [name, value] : c.variables) environment.insert(name, value);
        const Outcome outcome = RunProgram(c.arguments, environment);
        ASSERT_TRUE(outcome.finished) << c.what;
        EXPECT_EQ(outcome.status, DisplayCheck::kNoDisplayStatus)
            << c.what << ": " << outcome.err.toStdString();
        EXPECT_TRUE(
            outcome.err.contains(QStringLiteral("aucun affichage graphique n'est disponible")))
            << c.what << ": " << outcome.err.toStdString();
    }
}
