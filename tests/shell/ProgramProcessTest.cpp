// The built program as a child process: what it answers before any window
// system starts, and the start-up benchmark's quit after the first paint.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ChildProcess.h"
#include "DisplayCheck.h"
#include "InfoOptions.h"
#include "MainWindowTables.h"
#include "TempFolder.h"

namespace {

// The built program with the caller's environment less the display and Qt's
// platform choice.
ChildProcess ProgramWithoutDisplay() {
    ChildProcess program(OBTURON3_PROGRAM);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        program.RemoveEnvironment(name);
    }
    return program;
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

std::size_t Columns(const std::string& utf8) {
    std::size_t count = 0;
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The models are named as the "Appareil" menu names them, in its order, and
// the sentence is cut between words to fit 79 columns: each line takes every
// word that fits (with today's five models, "(D70, D50, D2H(s), D2X," and
// "D200) à partir ...").
TEST(InfoOptions, HelpSummaryNamesTheModelsOfTheMenu) {
    std::string models;
    for (const MainWindowTables::Menu& menu : MainWindowTables::kMenus) {
        if (std::string_view(menu.title) != "Appareil") continue;
        for (const MainWindowTables::MenuItem& item : menu.items) {
            if (!models.empty()) models += ", ";
            models += item.text;
        }
    }
    const std::string sentence = "Affiche le nombre de déclenchements d'un reflex Nikon (" +
                                 models + ") à partir d'une photo JPEG prise par l'appareil.";
    const std::string head = "Utilisation : obturon3 [OPTION] [PHOTO | DOSSIER]\n";
    const std::string tail = "\n\n  PHOTO ";

    const std::string text = InfoOptions::UsageText();
    ASSERT_TRUE(text.starts_with(head)) << text;
    const std::size_t end = text.find(tail, head.size());
    ASSERT_NE(end, std::string::npos) << text;
    std::vector<std::string> lines;
    std::istringstream summary(text.substr(head.size(), end - head.size()));
    for (std::string line; std::getline(summary, line);) lines.push_back(line);

    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_LE(Columns(lines[i]), 79u);
        if (i + 1 < lines.size()) {  // the next line's first word did not fit here
            const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
            EXPECT_GT(Columns(lines[i]) + 1 + Columns(next), 79u);
        }
        joined += (i == 0 ? "" : " ") + lines[i];
    }
    EXPECT_EQ(joined, sentence);
}

TEST(ProgramProcess, VersionAndHelpNeedNoDisplay) {
    const ChildProcess program = ProgramWithoutDisplay();

    const ChildProcess::Outcome version = program.Run({"--version"}, 30000);
    ASSERT_TRUE(version.ended);
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, "Obturon3 3.0.0.3\n");

    const ChildProcess::Outcome help = program.Run({"--help"}, 30000);
    ASSERT_TRUE(help.ended);
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.out.starts_with("Utilisation : obturon3")) << help.out;
}

// An answer that cannot be written (a full disk: /dev/full) ends with status
// 2 and says so in French on standard error, never 0 with the text lost.
TEST(InfoOptions, AnswerThatCannotBeWrittenGivesStatusTwoAndAMessage) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    for (const char* option : {"--help", "--version"}) {
        int errors[2];
        ASSERT_EQ(::pipe(errors), 0);
        const char* argv[] = {"obturon3", option};
        EXPECT_EQ(InfoOptions::Answer(2, argv, full, errors[1]), 2) << option;
        ::close(errors[1]);
        char message[512] = {};
        const ssize_t length = ::read(errors[0], message, sizeof message - 1);
        ::close(errors[0]);
        EXPECT_EQ(std::string(message, length > 0 ? std::size_t(length) : 0),
                  "obturon3 : impossible d'écrire sur la sortie standard : Aucun espace "
                  "disponible sur le périphérique\n")
            << option;
    }
    ::close(full);
}

TEST(ProgramProcess, HelpAndVersionToAFullDiskEndWithStatusTwo) {
    for (const char* option : {"--help", "--version"}) {
        ChildProcess program(OBTURON3_PROGRAM);
        program.SetOutputFile("/dev/full");
        const ChildProcess::Outcome outcome = program.Run({option}, 30000);
        ASSERT_TRUE(outcome.ended) << option;
        EXPECT_EQ(outcome.signal, 0);
        EXPECT_EQ(outcome.exitStatus, 2) << option;
        EXPECT_TRUE(outcome.errors.starts_with("obturon3 : impossible d'écrire")) << option;
    }
}

TEST(ProgramProcess, QuitsAfterTheFirstPaintWhenAskedTo) {
    TempFolder config;
    ChildProcess program(OBTURON3_PROGRAM);
    program.SetEnvironment("QT_QPA_PLATFORM", "offscreen");
    program.SetEnvironment("XDG_CONFIG_HOME", config.Path());
    program.SetEnvironment("OBTURON3_QUIT_AFTER_FIRST_PAINT", "1");

    const ChildProcess::Outcome outcome = program.Run({}, 30000);
    ASSERT_TRUE(outcome.ended) << "still running after 30 s";
    EXPECT_EQ(outcome.exitStatus, 0);
}

// No display at all, the X11 platform asked for without a display, and a
// display named that nobody serves: a French sentence and a clear status,
// never Qt's abort.
TEST(ProgramProcess, WithoutADisplayItSaysSoAndEnds) {
    TempFolder config;
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> variables;
        std::vector<std::string> arguments;
    } cases[] = {
        {"nothing set", {}, {}},
        {"xcb without display", {{"QT_QPA_PLATFORM", "xcb"}}, {}},
        {"-platform xcb", {}, {"-platform", "xcb"}},
        {"unserved display", {{"DISPLAY", ":7391"}}, {}},
    };
    for (const auto& c : cases) {
        ChildProcess program = ProgramWithoutDisplay();
        program.SetEnvironment("XDG_CONFIG_HOME", config.Path());
        for (const auto& [name, value] : c.variables) program.SetEnvironment(name, value);
        const ChildProcess::Outcome outcome = program.Run(c.arguments, 30000);
        ASSERT_TRUE(outcome.ended) << c.what;
        EXPECT_EQ(outcome.exitStatus, DisplayCheck::kNoDisplayStatus)
            << c.what << ": " << outcome.errors;
        EXPECT_NE(outcome.errors.find("aucun affichage graphique n'est disponible"),
                  std::string::npos)
            << c.what << ": " << outcome.errors;
        // Qt's own English lines about its platform do not come first.
        EXPECT_EQ(outcome.errors, DisplayCheck::Message()) << c.what;
    }
}
