/*
 * Checks how start-up arguments are parsed, using a table of cases. A row holds an argument list
 * and the shell command, file name, printer details and flags expected from it. The single
 * parameterized test parses the row into a fresh CCommandLineInfo and compares all of these, so a
 * switch with an unwanted side effect fails as well. A new rule needs only a new row.
 */
#include <gtest/gtest.h>

#include "CCommandLineInfo.h"

namespace {

using Shell = CCommandLineInfo::ShellCommand;

// Rows are filled by position, so the order of the fields matters. The last three have defaults,
// which lets short rows leave them out.
struct CommandLineCase {
    const char* name;
    QStringList arguments;
    Shell command;
    QString file;
    QStringList printTo = {};  // printer, driver, port
    bool embedded = false;
    bool automated = false;
};

// GoogleTest finds this overload through the argument's namespace and shows the name of a failing
// row instead of its bytes.
void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineParse : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineParse, GivesShellCommandFileAndFlags) {
    const CommandLineCase& c = GetParam();
    CCommandLineInfo info;
    info.ParseCommandLine(c.arguments);
    EXPECT_EQ(info.m_nShellCommand, c.command);
    EXPECT_EQ(info.m_strFileName, c.file);
    // An empty list stands for three empty strings. A row that does give a list needs three
    // entries, padded with empty ones as in PrintToPartial, or at() would run past the end.
    const QStringList printTo =
        c.printTo.isEmpty() ? QStringList{QString(), QString(), QString()} : c.printTo;
    EXPECT_EQ(info.m_strPrinterName, printTo.at(0));
    EXPECT_EQ(info.m_strDriverName, printTo.at(1));
    EXPECT_EQ(info.m_strPortName, printTo.at(2));
    EXPECT_EQ(info.m_bRunEmbedded, c.embedded);
    EXPECT_EQ(info.m_bRunAutomated, c.automated);
}

// A dash always marks a switch, known or not, while a slash does so only before a known name. As
// dde must match in case, "-DDE" is dropped as an unknown switch and leaves FileNew, but "/DDE" is
// opened as a path.
const CommandLineCase kCases[] = {
    {"Nothing", {}, Shell::FileNew, {}},
    {"RelativeFile", {"photo.jpg"}, Shell::FileOpen, "photo.jpg"},
    {"AbsoluteFileIsNoSwitch", {"/home/u/photo.jpg"}, Shell::FileOpen, "/home/u/photo.jpg"},
    {"FileAtRootNamedLikeNoSwitch", {"/photo"}, Shell::FileOpen, "/photo"},
    {"FurtherPlainArgumentsIgnored", {"a.jpg", "b.jpg"}, Shell::FileOpen, "a.jpg"},
    {"PrintDash", {"-p", "a.jpg"}, Shell::FilePrint, "a.jpg"},
    {"PrintSlash", {"/p", "a.jpg"}, Shell::FilePrint, "a.jpg"},
    {"PrintAfterFile", {"a.jpg", "/p"}, Shell::FilePrint, "a.jpg"},
    {"PrintWithoutFile", {"-p"}, Shell::FilePrint, {}},
    {"PrintIsCaseSensitive", {"-P", "a.jpg"}, Shell::FileOpen, "a.jpg"},
    {"PrintTo",
     {"/pt", "a.jpg", "Laser", "pilote", "lpt1"},
     Shell::FilePrintTo,
     "a.jpg",
     {"Laser", "pilote", "lpt1"}},
    {"PrintToExtraIgnored",
     {"-pt", "a.jpg", "Laser", "pilote", "lpt1", "extra"},
     Shell::FilePrintTo,
     "a.jpg",
     {"Laser", "pilote", "lpt1"}},
    {"PrintToPartial", {"-pt", "a.jpg", "Laser"}, Shell::FilePrintTo, "a.jpg", {"Laser", "", ""}},
    {"PrintToIsCaseSensitive", {"-PT", "a.jpg", "Laser"}, Shell::FileOpen, "a.jpg"},
    {"Unregister", {"/Unregister"}, Shell::AppUnregister, {}},
    {"UnregisterAnyCase", {"-UNREGISTER"}, Shell::AppUnregister, {}},
    {"Unregserver", {"/unregserver"}, Shell::AppUnregister, {}},
    {"Dde", {"/dde"}, Shell::FileDDE, {}},
    {"DdeIsCaseSensitive", {"-DDE"}, Shell::FileNew, {}},
    {"SlashWithUnknownNameIsAPath", {"/DDE"}, Shell::FileOpen, "/DDE"},
    {"Embedding", {"-Embedding"}, Shell::FileNew, {}, {}, true},
    {"EmbeddingWithUnregister", {"/embedding", "/unregister"}, Shell::AppUnregister, {}, {}, true},
    {"Automation", {"/AUTOMATION", "a.jpg"}, Shell::FileOpen, "a.jpg", {}, false, true},
    {"UnknownSwitchIgnored", {"-zoom", "a.jpg"}, Shell::FileOpen, "a.jpg"},
    {"BareDashIgnored", {"-", "a.jpg"}, Shell::FileOpen, "a.jpg"},
    {"DashPath", {"-a.jpg"}, Shell::FileNew, {}},
};

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineParse, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
