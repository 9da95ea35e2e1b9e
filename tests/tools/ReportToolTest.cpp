#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ShellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char character : text) {
        quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    }
    return quoted + "'";
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Photo-like files crafted for each outcome, in a private temporary folder.
class ReportToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path() / "obturon3-report-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // A D70 photo: "D70" at 224, "NO=" at 1000, counter 876 bytes before.
    std::string D70Photo(std::string_view name, std::string_view serial = "20025585",
                         std::array<unsigned char, 4> counter = {0x00, 0x00, 0x30, 0x39}) {
        std::string bytes(6000, '\0');
        bytes.replace(224, 3, "D70");
        bytes.replace(1000, 4, "NO= ");
        bytes.replace(1004, serial.size(), serial);
        for (std::size_t i = 0; i < counter.size(); ++i) bytes[124 + i] = char(counter[i]);
        return Write(name, bytes);
    }
    std::string NoMatchPhoto(std::string_view name) {
        std::string bytes(D70PhotoBytes());
        bytes.replace(10, 3, "D50");
        return Write(name, bytes);
    }
    std::string NotFoundPhoto(std::string_view name) {
        return Write(name, std::string(3000, '\0').replace(224, 3, "D70"));
    }
    std::string D70PhotoBytes() { return ReadWholeFile(D70Photo("template.jpg")); }

    std::string Write(std::string_view name, std::string_view bytes) {
        const std::string path = m_folder / name;
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return path;
    }
    std::string PathOf(std::string_view name) const { return m_folder / name; }

    ToolRun Run(const std::vector<std::string>& arguments) const {
        std::string command = ShellQuoted(OBTURON3_REPORT_TOOL);
        for (const std::string& argument : arguments) command += " " + ShellQuoted(argument);
        const std::filesystem::path errPath = m_folder / "stderr.txt";
        command += " 2>" + ShellQuoted(errPath.string());

        ToolRun run;
        std::FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return run;
        std::array<char, 4096> chunk;
        std::size_t got;
        while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
            run.out.append(chunk.data(), got);
        const int waitStatus = ::pclose(pipe);
        run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
        run.err = ReadWholeFile(errPath);
        return run;
    }

    static std::string JsonLine(std::string_view file, std::string_view model,
                                std::string_view outcome, std::string_view texts) {
        return "{\"file\":\"" + std::string(file) + "\",\"model\":\"" + std::string(model) +
               "\",\"outcome\":\"" + std::string(outcome) + "\"," + std::string(texts) + "}\n";
    }
    static constexpr std::string_view kD70Texts =
        "\"modelLabel\":\"Nikon D70 : \",\"serialText\":\"20025585\","
        "\"countHexText\":\"00003039\",\"countDecimalText\":\"12345\"";
    static constexpr std::string_view kEmptyTexts =
        "\"modelLabel\":\"\",\"serialText\":\"\",\"countHexText\":\"\",\"countDecimalText\":\"\"";

    std::filesystem::path m_folder;
};

TEST_F(ReportToolTest, UnreadableFileAmongGoodOnesGivesOneLineEachInOrder) {
    const std::string first = D70Photo("first.jpg");
    const std::string missing = PathOf("missing.jpg");
    const std::string last = D70Photo("last.jpg", "1234\0\0\0\0"sv, {0x00, 0x01, 0x05, 0x12});

    const ToolRun run = Run({"--model", "D70", "--json", first, missing, last});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out,
              JsonLine(first, "D70", "report", kD70Texts) +
                  JsonLine(missing, "D70", "unreadable",
                           std::string(kEmptyTexts) + ",\"error\":\"Impossible de trouver " +
                               missing + ".\"") +
                  JsonLine(last, "D70", "report",
                           "\"modelLabel\":\"Nikon D70 : \",\"serialText\":\"1234\","
                           "\"countHexText\":\"00010512\",\"countDecimalText\":\"66834\""));
    EXPECT_EQ(run.err, "");
}

TEST_F(ReportToolTest, ExitStatusTellsTheWorstOutcome) {
    const std::string good = D70Photo("good.jpg");
    const std::string noMatch = NoMatchPhoto("nomatch.jpg");
    const std::string notFound = NotFoundPhoto("notfound.jpg");
    struct Case {
        std::vector<std::string> files;
        int status;
        const char* outcomes;  // the outcome of each file, in order
    };
    const Case cases[] = {
        {{good, good}, 0, "report report"},
        {{noMatch, good}, 1, "no-match report"},
        {{good, notFound}, 1, "report not-found"},
        {{notFound, m_folder.string(), good}, 2, "not-found unreadable report"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"--json", "--model", "d70"};
        arguments.insert(arguments.end(), c.files.begin(), c.files.end());
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.status, c.status) << c.outcomes;
        std::string outcomes;
        for (std::size_t at = run.out.find("\"outcome\":\""); at != std::string::npos;
             at = run.out.find("\"outcome\":\"", at + 1)) {
            const std::size_t start = at + 11;
            if (!outcomes.empty()) outcomes += ' ';
            outcomes += run.out.substr(start, run.out.find('"', start) - start);
        }
        EXPECT_EQ(outcomes, c.outcomes);
    }
}

TEST_F(ReportToolTest, NotFoundReportKeepsLabelAndSerial) {
    const std::string notFound = NotFoundPhoto("notfound.jpg");
    const ToolRun run = Run({"--json", "--model=D50", notFound});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, JsonLine(notFound, "D50", "not-found",
                                "\"modelLabel\":\"Nikon D50 : \",\"serialText\":\"non spécifié\","
                                "\"countHexText\":\"absent\",\"countDecimalText\":\"non trouvé\""));
}

TEST_F(ReportToolTest, WrongCommandLinesAreRefusedWithTheUsage) {
    const std::string good = D70Photo("good.jpg");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {good},
        {"--model", "D71", good},
        {"--model", "D70"},
        {"--model"},
        {"--model", "D70", "--verbose", good},
    };
    for (const auto& arguments : cases) {
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.status, 2) << arguments.size();
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Usage : obturon3-report --model"), std::string::npos) << run.err;
    }
}

TEST_F(ReportToolTest, HelpAndVersionGoToStandardOutput) {
    const ToolRun help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage : obturon3-report --model", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    const ToolRun version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "obturon3-report 3.0.0.3\n");
}

TEST_F(ReportToolTest, ModelNamesInAnyCaseAndSpelling) {
    const std::string photo = Write(
        "pro.jpg", std::string(600, '\0').replace(40, 1, "\xa7").replace(47, 4, "\0\0\0\x2a"sv));
    struct Case {
        const char* given;
        const char* model;
        const char* label;
    };
    const Case cases[] = {
        {"D2H", "D2H", "Nikon D2H : "},  {"d2h(s)", "D2H", "Nikon D2H : "},
        {"D2HS", "D2H", "Nikon D2H : "}, {"d2Hs", "D2H", "Nikon D2H : "},
        {"d2x", "D2X", "Nikon D2X : "},  {"D200", "D200", "Nikon D200 : "},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run({"--model", c.given, "--json", photo});
        EXPECT_EQ(run.status, 0) << c.given;
        EXPECT_EQ(run.out,
                  JsonLine(photo, c.model, "report",
                           "\"modelLabel\":\"" + std::string(c.label) +
                               "\",\"serialText\":\"non spécifié\",\"countHexText\":\"0000002a\","
                               "\"countDecimalText\":\"42\""));
    }
}

TEST_F(ReportToolTest, ControlCharactersNeverReachTheOutputRaw) {
    // Serial bytes: ESC, quote, backslash, DEL, 0x85 ("…"), 0x81 (a C1 control), 'A', 0x01.
    const std::string photo = D70Photo("esc\n\xff.jpg",
                                       "\x1b\"\\\x7f\x85\x81"
                                       "A\x01"sv);
    const std::string escapedName = PathOf("esc\\u000a\xEF\xBF\xBD.jpg");

    const ToolRun json = Run({"--model", "D70", "--json", photo});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, JsonLine(escapedName, "D70", "report",
                                 "\"modelLabel\":\"Nikon D70 : \",\"serialText\":"
                                 "\"\\u001b\\\"\\\\\\u007f…\\u0081A\\u0001\","
                                 "\"countHexText\":\"00003039\",\"countDecimalText\":\"12345\""));

    const ToolRun plain = Run({"--model", "D70", photo, PathOf("gone\x1b[2J")});
    EXPECT_EQ(plain.status, 2);
    EXPECT_EQ(plain.out, "Fichier : " + escapedName +
                             "\n"
                             "Nikon D70 : \n"
                             "N° de série : \\u001b\"\\\\u007f…\\u0081A\\u0001\n"
                             "Nombre de déclenchements : hex 00003039 = 12345\n"
                             "\n"
                             "Fichier : " +
                             PathOf("gone\\u001b[2J") +
                             "\n"
                             "Impossible de trouver " +
                             PathOf("gone\\u001b[2J") + ".\n");
}

TEST_F(ReportToolTest, PlainOutputOfOnePhotoNamesNoFile) {
    const ToolRun report = Run({"--model", "D70", D70Photo("one.jpg")});
    EXPECT_EQ(report.status, 0);
    EXPECT_EQ(
        report.out,
        "Nikon D70 : \nN° de série : 20025585\nNombre de déclenchements : hex 00003039 = 12345\n");

    const ToolRun refused = Run({"--model", "D70", NoMatchPhoto("other.jpg")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out.rfind("No match DX2", 0), 0u) << refused.out;
}

}  // namespace
