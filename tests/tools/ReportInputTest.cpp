// What the report tool is given to read: folders of any depth, lists on
// standard input, names that are not UTF-8, and nothing at all.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ChildProcess.h"
#include "TempFolder.h"

namespace {

using namespace std::string_view_literals;

std::string ShellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char character : text) {
        quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    }
    return quoted + "'";
}

constexpr int kTimeoutMs = 120000;

// Runs a shell command line in `folder`; "$TOOL" stands for the tool.
ChildProcess::Outcome RunShell(const TempFolder& folder, const std::string& command) {
    const std::string line = "cd " + ShellQuoted(folder.Path().string()) +
                             " && TOOL=" + ShellQuoted(OBTURON3_REPORT_TOOL) + " && " + command;
    return ChildProcess("/bin/sh").Run({"-c", line}, kTimeoutMs);
}

// A photo-like file: read, no count found.
constexpr std::string_view kSomeFile = "not a photo";

// A folder walk opens regular files only: a FIFO or a device met under a
// photo's name (or a link to one) is passed over unopened, as some devices
// act when opened; named on the command line, it is read as the user asked.
TEST(ReportInputTest, FolderWalksPassOverWhatIsNotARegularFile) {
    TempFolder folder;
    ASSERT_EQ(::mkdir(folder.PathOf("card").c_str(), 0755), 0);
    folder.Write("card/a.jpg", kSomeFile);
    ASSERT_EQ(::mkfifo(folder.PathOf("card/b.jpg").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("b.jpg", folder.PathOf("card/c.jpg").c_str()), 0);
    ASSERT_EQ(::symlink("a.jpg", folder.PathOf("card/d.jpg").c_str()), 0);

    const ChildProcess::Outcome walked = RunShell(folder, "exec \"$TOOL\" --csv card");
    EXPECT_EQ(walked.exitStatus, 1) << walked.errors;  // no count in either file
    EXPECT_EQ(walked.errors, "");
    EXPECT_NE(walked.out.find("\r\ncard/a.jpg,"), std::string::npos) << walked.out;
    EXPECT_NE(walked.out.find("\r\ncard/d.jpg,"), std::string::npos) << walked.out;
    EXPECT_EQ(walked.out.find("b.jpg"), std::string::npos) << walked.out;
    EXPECT_EQ(walked.out.find("c.jpg"), std::string::npos) << walked.out;

    const ChildProcess::Outcome named = RunShell(folder, "exec \"$TOOL\" --csv card/b.jpg");
    EXPECT_NE(named.out.find("\r\ncard/b.jpg,"), std::string::npos) << named.out;
}

// A chain of folders "d/d/d/..." as deep as a path can go (PATH_MAX is 4096
// bytes), with a file at the top and one at the bottom, read with -r on a
// 1 MiB stack (as after "ulimit -s 1024"): a walk that recursed once per
// level would overflow it.
TEST(ReportInputTest, DeepTreeIsWalkedOnASmallStack) {
    TempFolder folder;
    constexpr int kLevels = 2000;
    std::string deepest = "top";
    ASSERT_EQ(::mkdir(folder.PathOf(deepest).c_str(), 0755), 0);
    folder.Write("top/first.jpg", kSomeFile);
    for (int level = 0; level < kLevels; ++level) {
        deepest += "/d";
        ASSERT_EQ(::mkdir(folder.PathOf(deepest).c_str(), 0755), 0) << level;
    }
    folder.Write(deepest + "/last.jpg", kSomeFile);

    const ChildProcess::Outcome run =
        RunShell(folder, "ulimit -s 1024 && exec \"$TOOL\" -r --json top");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitStatus, 1) << run.errors;  // no count in either file
    EXPECT_EQ(run.out.find("{\"file\":\"top/d/"), 0u) << run.out.substr(0, 200);
    EXPECT_NE(run.out.find(deepest + "/last.jpg\""), std::string::npos);
    EXPECT_NE(run.out.find("\n{\"file\":\"top/first.jpg\""), std::string::npos);
    EXPECT_EQ(run.errors, "");
}

// Nothing to read is an error, as is no path at all; so is a line of
// standard input holding a NUL byte, which would name another file (the
// system reads a name up to its NUL): it is never read, and the others are.
TEST(ReportInputTest, NothingToReadAndNulInAnInputLineAreErrors) {
    struct Case {
        const char* name;
        std::string command;
        std::string out;  // the start of it
        std::string errors;
    };
    const std::string nothing = "obturon3-report : aucune photo à lire.\n";
    const std::string nul =
        "obturon3-report : entrée standard, ligne 2 : le chemin contient un octet nul, il "
        "n'est pas lu.\n";
    const Case cases[] = {
        {"empty folder", "mkdir vide && \"$TOOL\" vide", "", nothing},
        {"folder with only a sub-folder, not walked", "mkdir -p haut/bas && \"$TOOL\" haut", "",
         nothing},
        {"empty standard input", "\"$TOOL\" - </dev/null", "", nothing},
        {"only blank lines on standard input", "printf '\\n\\n' | \"$TOOL\" -", "", nothing},
        {"NUL in a line", "printf 'a.jpg\\na.jpg\\0junk\\n' | \"$TOOL\" --json -",
         "{\"file\":\"a.jpg\"", nul},
        {"NUL in the only line but one blank", "printf '\\na.jpg\\0junk' | \"$TOOL\" --json -", "",
         nul},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Write("a.jpg", kSomeFile);
        folder.Write("a.jpg_", kSomeFile);
        const ChildProcess::Outcome run = RunShell(folder, c.command);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
        if (c.out.empty()) {
            EXPECT_EQ(run.out, "");
        }
        EXPECT_EQ(run.out.find("junk"), std::string::npos);
        EXPECT_EQ(run.errors, c.errors);
    }
}

// Names whose bytes are not UTF-8 print each byte that is not as an escape
// that gives it back, never as U+FFFD (which would make the names alike): in
// JSON as the lone surrogate \udcXX, in plain output as \xXX, where a
// backslash is then doubled.
TEST(ReportInputTest, NamesThatAreNotUtf8PrintReversibly) {
    struct Case {
        const char* name;
        std::string file;
        std::string json;   // as the "file" field holds it
        std::string plain;  // after "Fichier : "
    };
    const Case cases[] = {
        {"Latin-1 byte", "\xe9t\xe9.jpg", "\\udce9t\\udce9.jpg", "\\xe9t\\xe9.jpg"},
        {"another byte", "\xe8t\xe9.jpg", "\\udce8t\\udce9.jpg", "\\xe8t\\xe9.jpg"},
        {"UTF-8 kept", "été.jpg", "été.jpg", "été.jpg"},
        {"backslashes", "a\\xe9\\.jpg", "a\\\\xe9\\\\.jpg", "a\\\\xe9\\\\.jpg"},
        {"a truncated sequence then a control", "\xc3\x01.jpg", "\\udcc3\\u0001.jpg",
         "\\xc3\\u0001.jpg"},
    };
    TempFolder folder;
    std::string list;
    for (const Case& c : cases) {
        folder.Write(c.file, kSomeFile);
        list += c.file + '\n';
    }
    folder.Write("list", list);
    const ChildProcess::Outcome json = RunShell(folder, "\"$TOOL\" --json - <list");
    const ChildProcess::Outcome plain = RunShell(folder, "\"$TOOL\" - <list");
    ASSERT_TRUE(json.ended && plain.ended);
    EXPECT_EQ(json.exitStatus, 1) << json.errors;
    EXPECT_EQ(plain.exitStatus, 1) << plain.errors;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(json.out.find("{\"file\":\"" + c.json + "\","), std::string::npos) << json.out;
        EXPECT_NE(plain.out.find("Fichier : " + c.plain + "\n"), std::string::npos) << plain.out;
    }
    EXPECT_EQ(json.out.find("\xef\xbf\xbd"), std::string::npos);
    EXPECT_EQ(plain.out.find("\xef\xbf\xbd"), std::string::npos);
}

}  // namespace
