/*
 * Runs the report program as a child process on crafted and real photos, and compares its exit
 * status, standard output and standard error with exact texts. The fixture writes the photos into
 * a temporary folder, builds the expected JSON from shared pieces, and starts the tool either
 * directly or inside a shell command when a pipe, a redirection or a working folder is needed.
 * Status 0 stands for success, 1 for a photo without a count, refused, or with two readings that
 * differ, and 2 for an unreadable file, a wrong command line or a failed write.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

#include "ChildProcess.h"
#include "CraftedPhotos.h"
#include "ExifBuilder.h"
#include "PhotoBytes.h"
#include "TempFolder.h"

namespace {

using namespace std::string_view_literals;

// Lives in the unnamed namespace, so it does not clash with the type of the same name in the other
// test file. The status keeps -1 for a child that did not end, which matches no expected status.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Between single quotes a shell changes nothing, not even a dollar sign, a backslash or a newline.
// A single quote itself cannot stand there, so the quoting is closed, an escaped quote added and
// the quoting reopened: it's becomes 'it'\''s'.
std::string ShellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char character : text) {
        quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    }
    return quoted + "'";
}

// Photo-like files crafted for each outcome, in a private temporary folder.
class ReportToolTest : public ::testing::Test {
protected:
    // A D70 photo: "D70" at 224, "NO=" at 1000, counter 876 bytes before.
    static PhotoBytes D70Bytes(std::string_view serial = "20025585",
                               std::initializer_list<std::uint8_t> counter = {0x00, 0x00, 0x30,
                                                                              0x39}) {
        // The serial starts at 1004, right after the four characters "NO= ", and the counter at
        // 1000 - 876 = 124. The counter is big-endian: 00 00 30 39 is 0x3039, or 12345. kD70Texts
        // repeats these default values and has to change with them.
        return PhotoBytes(6000)
            .Put(224, "D70")
            .Put(1000, "NO= ")
            .Put(1004, serial)
            .Put(124, counter);
    }
    std::string D70Photo(std::string_view name, std::string_view serial = "20025585",
                         std::initializer_list<std::uint8_t> counter = {0x00, 0x00, 0x30, 0x39}) {
        return Write(name, D70Bytes(serial, counter).Bytes());
    }
    // A complete D70 photo but for a "D50" put near its start. That alone turns the outcome from
    // "report" to "no-match", as serial and counter are still in place.
    std::string NoMatchPhoto(std::string_view name) {
        return Write(name, D70Bytes().Put(10, "D50").Bytes());
    }
    // Carries the model's name but neither the "NO=" mark nor a counter, so a reading starts and
    // finds no count. It holds no EXIF either.
    std::string NotFoundPhoto(std::string_view name) {
        return Write(name, PhotoBytes(3000).Put(224, "D70").Bytes());
    }

    // A photo with its EXIF and maker note as a Nikon writes them (big-endian,
    // own header). For the professional models the fixed-position reading
    // then finds the same count, unless `software` holds a byte 0xA7 that it
    // takes for its marker, as after a program has rewritten the photo.
    std::string ExifPhoto(std::string_view name, std::string_view model, std::uint32_t count,
                          std::string_view software = "Ver.1.00") {
        // The serial number, the date and the make are fixed here, and ExifOf writes the same
        // three into the expected JSON: change them in both. The count goes into maker note tag
        // 0x00A7 as a 32-bit value.
        const exifbuild::Builder b(true);
        const exifbuild::Bytes tiff = b.Tiff(
            {b.Text(0x010F, "NIKON CORPORATION"), b.Text(0x0110, model), b.Text(0x0131, software)},
            std::vector<exifbuild::Tag>{b.Text(0x9003, "2006:05:04 10:11:12")},
            std::vector<exifbuild::Tag>{b.Text(0x001D, "5012345"), b.Long(0x00A7, count)});
        const exifbuild::Bytes bytes = exifbuild::Builder::Jpeg(tiff, {}, 3000);
        return Write(name, std::string(bytes.begin(), bytes.end()));
    }
    // The expected "exif" object for a photo from ExifPhoto. Tags that photo does not hold are
    // written as null rather than left out, so the object has the same fields for every photo.
    static std::string ExifOf(std::string_view model, std::string_view count,
                              std::string_view software = "Ver.1.00") {
        return "{\"make\":\"NIKON CORPORATION\",\"model\":\"" + std::string(model) +
               "\",\"serialNumber\":\"5012345\",\"internalSerialNumber\":null,\"software\":\"" +
               std::string(software) +
               "\",\"dateTimeOriginal\":\"2006:05:04 10:11:12\",\"shutterCount\":" +
               std::string(count) +
               ",\"mechanicalShutterCount\":null,\"shutterCount2\":null,\"shutterCount3\":null,"
               "\"imageCount\":null}";
    }
    // For the D2H, D2X and D200, whose fixed-position reading gives no serial number: its text is
    // then "non spécifié". The EXIF serial of the same photo appears in the "exif" object and does
    // not fill this one.
    static std::string CountTexts(std::string_view label, std::string_view hex,
                                  std::string_view decimal) {
        return "\"modelLabel\":\"" + std::string(label) +
               "\",\"serialText\":\"non spécifié\",\"countHexText\":\"" + std::string(hex) +
               "\",\"countDecimalText\":\"" + std::string(decimal) + "\"";
    }

    std::string Write(std::string_view name, std::string_view bytes) {
        return m_folder.Write(name, bytes);
    }
    // Creates nothing, which is how the tests name a file that is missing. With an empty name it
    // stands for the folder itself.
    std::string PathOf(std::string_view name) const { return m_folder.PathOf(name); }

    // Every argument is quoted, so nothing in it is expanded. Text the shell has to expand, such
    // as the $(yes ...) lists further down, must be joined on after this command.
    static std::string CommandOf(const std::vector<std::string>& arguments) {
        std::string command = ShellQuoted(OBTURON3_REPORT_TOOL);
        for (const std::string& argument : arguments) command += " " + ShellQuoted(argument);
        return command;
    }
    // The list goes to the child without a shell, so names with newlines, control characters or
    // bytes that are no UTF-8 need no quoting here.
    static ToolRun Run(const std::vector<std::string>& arguments) {
        return Outcome(ChildProcess(OBTURON3_REPORT_TOOL).Run(arguments, kTimeoutMs));
    }
    // Runs a shell command line around the tool.
    static ToolRun RunShell(const std::string& command) {
        // The status is the shell's: in a pipeline that of the last command, and not the tool's
        // unless the tool comes last.
        return Outcome(ChildProcess("/bin/sh").Run({"-c", command}, kTimeoutMs));
    }
    // Shares its name with the result type of ChildProcess, which is why that type is written with
    // its class in front. Both ways of running go through here, so -1 means the same in either.
    static ToolRun Outcome(const ChildProcess::Outcome& outcome) {
        ToolRun run;
        run.status = outcome.ended ? outcome.exitStatus : -1;
        run.out = outcome.out;
        run.err = outcome.errors;
        return run;
    }
    static constexpr int kTimeoutMs = 120000;

    // A JSON line; `texts` holds the four texts and what follows them up to
    // "check" ("exif" with no field when not given).
    static std::string JsonLine(std::string_view file, std::string_view model,
                                std::string_view outcome, std::string_view texts,
                                std::string_view exif = kNoExif,
                                std::string_view check = "unverified", std::string_view error = {},
                                std::string_view wear = kNoWear) {
        // An empty model stands for "no reader chosen" and becomes null, without quotes. `texts`,
        // `exif` and `wear` are put in as they are, so callers pass finished JSON with its escapes
        // done.
        const std::string modelValue = model.empty() ? "null" : "\"" + std::string(model) + "\"";
        std::string line = "{\"file\":\"" + std::string(file) + "\",\"model\":" + modelValue +
                           ",\"outcome\":\"" + std::string(outcome) + "\"," + std::string(texts) +
                           ",\"exif\":" + std::string(exif) + ",\"check\":\"" + std::string(check) +
                           "\"" + std::string(wear);
        // The field exists just for a file that failed, after the wear fields, unlike the CSV,
        // where the error column is there for every row.
        if (!error.empty()) line += ",\"error\":\"" + std::string(error) + "\"";
        return line + "}\n";
    }
    // The rated shutter life, for a body its maker gives none for.
    static constexpr std::string_view kNoWear =
        ",\"ratedShutterCycles\":null,\"ratedShutterSource\":null,\"wearPercent\":null";
    static constexpr std::string_view kNikonPage =
        "https://www.nikonimgsupport.com/eu/BV_article?articleNo=000044853&configured=1&lang=en_GB";
    // Both values are JSON numbers given as text, with a point and one decimal for the percentage,
    // as in "16.5". The body rated there has its maker's page in between.
    static std::string Wear(std::string_view cycles, std::string_view percent) {
        return ",\"ratedShutterCycles\":" + std::string(cycles) + ",\"ratedShutterSource\":\"" +
               std::string(kNikonPage) + "\",\"wearPercent\":" + std::string(percent);
    }
    static constexpr std::string_view kNoExif =
        "{\"make\":null,\"model\":null,\"serialNumber\":null,\"internalSerialNumber\":null,"
        "\"software\":null,"
        "\"dateTimeOriginal\":null,\"shutterCount\":null,\"mechanicalShutterCount\":null,"
        "\"shutterCount2\":null,\"shutterCount3\":null,"
        "\"imageCount\":null}";
    // What D70Bytes gives with its default serial and counter: 12345 is 0x3039, padded to eight
    // hexadecimal digits.
    static constexpr std::string_view kD70Texts =
        "\"modelLabel\":\"Nikon D70 : \",\"serialText\":\"20025585\","
        "\"countHexText\":\"00003039\",\"countDecimalText\":\"12345\"";
    // The plain output's counterpart of kNoExif, for a photo that has only the fixed-position
    // reading: without an EXIF count there is nothing to check it against.
    static constexpr std::string_view kNoExifLines =
        "Lecture EXIF : appareil non indiqué, nombre de déclenchements absent\n"
        "Lecture non vérifiée : l'EXIF ne donne pas le nombre de déclenchements.\n";
    // Empty texts rather than null, for a file that no fixed-position reader has reported on. This
    // differs from a reader that ran and found nothing, which fills in "absent" and "non trouvé".
    static constexpr std::string_view kEmptyTexts =
        "\"modelLabel\":\"\",\"serialText\":\"\",\"countHexText\":\"\",\"countDecimalText\":\"\"";

    // GoogleTest builds a new fixture object for each test, so each test starts with a folder of
    // its own and file names can be used again from one test to the next.
    TempFolder m_folder;
};

TEST_F(ReportToolTest, UnreadableFileAmongGoodOnesGivesOneLineEachInOrder) {
    const std::string first = D70Photo("first.jpg");
    const std::string missing = PathOf("missing.jpg");
    // The sv suffix keeps the four NULs, which a plain C string would drop; the serial read must
    // end before them. The counter 00 01 05 12 is 65536 + 1298 = 66834.
    const std::string last = D70Photo("last.jpg", "1234\0\0\0\0"sv, {0x00, 0x01, 0x05, 0x12});

    const ToolRun run = Run({"--model", "D70", "--json", first, missing, last});
    EXPECT_EQ(run.status, 2);
    // The missing file keeps its place between the two good ones, with the model asked for and an
    // error field. The same message goes to standard error after the program's name, so a user who
    // sends the output to a file still sees it.
    EXPECT_EQ(run.out,
              JsonLine(first, "D70", "report", kD70Texts) +
                  JsonLine(missing, "D70", "unreadable", kEmptyTexts, kNoExif, "unverified",
                           "Impossible de trouver " + missing + ".") +
                  JsonLine(last, "D70", "report",
                           "\"modelLabel\":\"Nikon D70 : \",\"serialText\":\"1234\","
                           "\"countHexText\":\"00010512\",\"countDecimalText\":\"66834\""));
    EXPECT_EQ(run.err, "obturon3-report : Impossible de trouver " + missing + ".\n");
}

TEST_F(ReportToolTest, ExitStatusTellsTheWorstOutcome) {
    const std::string good = D70Photo("good.jpg");
    const std::string noMatch = NoMatchPhoto("nomatch.jpg");
    const std::string notFound = NotFoundPhoto("notfound.jpg");
    struct Case {
        std::vector<std::string> files;
        int status;
        // Says in one text what the run should give, and also names the case when a check fails.
        const char* outcomes;  // the outcome of each file, in order
    };
    // The bad file comes first in one case, last in another and in the middle in the last one. A
    // status taken from the latest file, or from the first, would fail at least one of them.
    const Case cases[] = {
        {{good, good}, 0, "report report"},
        {{noMatch, good}, 1, "no-match report"},
        {{good, notFound}, 1, "report not-found"},
        {{notFound, PathOf("missing.jpg"), good}, 2, "not-found unreadable report"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"--json", "--model", "d70"};
        arguments.insert(arguments.end(), c.files.begin(), c.files.end());
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.status, c.status) << c.outcomes;
        std::string outcomes;
        // Picks the value of each "outcome" field out of the JSON lines. The key with its colon
        // and opening quote is 11 characters long, and the value runs from there to the next
        // quote.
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
    // Uses the form with an equals sign. The label follows the model asked for, so it says D50
    // although the file holds the text "D70".
    const ToolRun run = Run({"--json", "--model=D50", notFound});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, JsonLine(notFound, "D50", "not-found",
                                "\"modelLabel\":\"Nikon D50 : \",\"serialText\":\"non spécifié\","
                                "\"countHexText\":\"absent\",\"countDecimalText\":\"non trouvé\""));
}

TEST_F(ReportToolTest, WrongCommandLinesAreRefusedWithTheUsage) {
    const std::string good = D70Photo("good.jpg");
    // In order: nothing at all, an unknown model, three bad uses of -j, -r without a path, a model
    // without a file, a model option without its value, and an unknown option. A good photo goes
    // along where possible, so that the option is what is refused.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--model", "D71", good},
        {"-j", "0", good},
        {"-j", "x", good},
        {"-j"},
        {"-r"},
        {"--model", "D70"},
        {"--model"},
        {"--model", "D70", "--verbose", good},
    };
    for (const auto& arguments : cases) {
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.status, 2) << arguments.size();
        EXPECT_EQ(run.out, "");
        // Status 2 is also that of an unreadable file, so it is the usage text that shows the
        // command line was refused. Standard output stays empty, and a program reading it gets no
        // half result.
        EXPECT_NE(run.err.find("Usage : obturon3-report [--model"), std::string::npos) << run.err;
    }
}

TEST_F(ReportToolTest, HelpAndVersionGoToStandardOutput) {
    const ToolRun help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    // rfind from position 0 can match only at the very start, so this asks that the help begins
    // with the usage line without searching the rest of the text.
    EXPECT_EQ(help.out.rfind("Usage : obturon3-report [--model", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");

    const ToolRun version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "obturon3-report 3.0.0.3\n");
}

TEST_F(ReportToolTest, ModelNamesInAnyCaseAndSpelling) {
    // One photo serves three readers: the marker 0xA7 at 40 and the count seven bytes after it, at
    // 47, 0x2a being 42. It is the distance in a big-endian TIFF entry, where after the tag's last
    // byte come two bytes of type and four of length before the value. That is why the count
    // ExifPhoto writes is found as well.
    const std::string photo =
        Write("pro.jpg", PhotoBytes(600).Put(40, {0xa7}).Put(47, {0x00, 0x00, 0x00, 0x2a}).Bytes());
    struct Case {
        const char* given;
        const char* model;
        const char* label;
    };
    // The output gives the model's one settled name whatever was typed, so "d2h(s)", "D2HS" and
    // "d2Hs" all come back as D2H.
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

// The serial is written as two literals because the letter A after \x81 would otherwise be read as
// one more hexadecimal digit. The byte 0x85 is printed as the character it has in Windows-1252,
// while 0x81, which has none there, comes out as an escape.
TEST_F(ReportToolTest, ControlCharactersNeverReachTheOutputRaw) {
    // Serial bytes: ESC, quote, backslash, DEL, 0x85 ("…"), 0x81 (a C1 control), 'A', 0x01.
    const std::string photo = D70Photo("esc\n\xff.jpg",
                                       "\x1b\"\\\x7f\x85\x81"
                                       "A\x01"sv);
    // The byte 0xff, no UTF-8, escaped as file names are.
    const std::string jsonName = PathOf("esc\\u000a\\udcff.jpg");
    const std::string plainName = PathOf("esc\\u000a\\xff.jpg");

    const ToolRun json = Run({"--model", "D70", "--json", photo});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, JsonLine(jsonName, "D70", "report",
                                 "\"modelLabel\":\"Nikon D70 : \",\"serialText\":"
                                 "\"\\u001b\\\"\\\\\\u007f…\\u0081A\\u0001\","
                                 "\"countHexText\":\"00003039\",\"countDecimalText\":\"12345\""));

    const ToolRun plain = Run({"--model", "D70", photo, PathOf("gone\x1b[2J")});
    EXPECT_EQ(plain.status, 2);
    EXPECT_EQ(plain.out, "Fichier : " + plainName +
                             "\n"
                             "Nikon D70 : \n"
                             "N° de série : \\u001b\"\\\\u007f…\\u0081A\\u0001\n"
                             "Nombre de déclenchements : hex 00003039 = 12345\n" +
                             std::string(kNoExifLines));
    // Names in messages on standard error are escaped too: the raw bytes here would clear a
    // terminal's screen.
    EXPECT_EQ(plain.err,
              "obturon3-report : Impossible de trouver " + PathOf("gone\\u001b[2J") + ".\n");
}

// What a crafted photo or name puts in a CSV cell reaches neither a terminal
// nor a spreadsheet's formula engine: escaped as in plain output, and a cell
// of photo text or name that begins like a formula made a text. The
// program's own texts (a signed count) are left as they are.
TEST_F(ReportToolTest, CsvCellsAreEscapedAndNeverRunAsFormulas) {
    ExifPhoto("=1+1,\xff.jpg", "=cmd|' /C calc'!A0\x1b[31m\x07", 42, "@SUM(1+1)");
    // The tool runs inside the folder so that the name it gets, and so the cell, begins with "=".
    // A full path would begin with a slash and show nothing.
    const ToolRun exif =
        RunShell("cd " + ShellQuoted(PathOf("")) + " && " + CommandOf({"--csv", "=1+1,\xff.jpg"}));
    EXPECT_EQ(exif.status, 0) << exif.err;
    // Skips the header line. An apostrophe in front makes a cell a text, and the name, which also
    // has a comma, is quoted around that apostrophe. The count 42 and the serial begin with a
    // digit and get none.
    EXPECT_EQ(
        exif.out.substr(exif.out.find('\n') + 1),
        "\"'=1+1,\\xff.jpg\",,exif-only,,,,,NIKON CORPORATION,"
        "'=cmd|' /C calc'!A0\\u001b[31m\\u0007,5012345,,'@SUM(1+1),2006:05:04 10:11:12,42,,,,,"
        "unverified,,,,\r\n");

    // The counter is read as a signed 32-bit number: 0xfffffffe is 4294967294, less 4294967296
    // gives -2. That cell begins with a minus sign and yet gets no apostrophe, while the serial
    // "+5" does.
    const std::string d70 = D70Photo("d70.jpg", "+5\t", {0xff, 0xff, 0xff, 0xfe});
    const ToolRun rule = Run({"--model", "D70", "--csv", d70});
    EXPECT_EQ(
        rule.out.substr(rule.out.find('\n') + 1),
        d70 + ",D70,report,Nikon D70 : ,'+5\\u0009,fffffffe,-2,,,,,,,,,,,,unverified,,,,\r\n");
}

// A bidirectional control in a photo's text (here an override that would
// show "D70" backwards, and an isolate) or in its name is escaped in every
// form, so that it cannot turn around what a terminal or a spreadsheet shows.
TEST_F(ReportToolTest, BidiControlsNeverReachTheOutputRaw) {
    // The three controls are U+2067 in the name, and U+202E and U+2066 in the model, as UTF-8
    // bytes. The literals are cut after them because the "b" of "bidi" and the "D" of "D70" would
    // be taken for hexadecimal digits.
    ExifPhoto(
        "\xe2\x81\xa7"
        "bidi.jpg",
        "NIKON \xe2\x80\xae"
        "D70\xe2\x81\xa6",
        42);
    ExifPhoto("other.jpg", "NIKON D70", 43);  // two photos: the plain output names them
    const std::string folder = PathOf("");
    for (const char* form : {"--json", "--csv", "--plain"}) {
        std::vector<std::string> arguments = {form, folder};
        // "--plain" is a name for this loop and for its failure messages; the tool never gets it,
        // as plain output is what it gives without an option.
        if (std::string_view(form) == "--plain") arguments = {folder};
        const ToolRun run = Run(arguments);
        EXPECT_EQ(run.status, 0) << form << run.err;
        // Both directions are checked: no raw control may be left, and the escaped forms must be
        // there, so that simply dropping the characters would fail as well.
        for (const char* raw : {"\xe2\x80\xae", "\xe2\x81\xa6", "\xe2\x81\xa7"}) {
            EXPECT_EQ(run.out.find(raw), std::string::npos) << form << run.out;
        }
        for (const char* escaped : {"NIKON \\u202eD70\\u2066", "\\u2067bidi.jpg"}) {
            EXPECT_NE(run.out.find(escaped), std::string::npos) << form << run.out;
        }
    }
}

TEST_F(ReportToolTest, PlainOutputOfOnePhotoNamesNoFile) {
    const ToolRun report = Run({"--model", "D70", D70Photo("one.jpg")});
    EXPECT_EQ(report.status, 0);
    EXPECT_EQ(report.out,
              "Nikon D70 : \nN° de série : 20025585\nNombre de déclenchements : hex 00003039 = "
              "12345\n" +
                  std::string(kNoExifLines));

    // A refusal is a result and not a failure to read: its text comes on standard output with
    // status 1. Just its beginning is compared.
    const ToolRun refused = Run({"--model", "D70", NoMatchPhoto("other.jpg")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out.rfind("No match DX2", 0), 0u) << refused.out;
}

TEST_F(ReportToolTest, AutoModelChoosesTheReaderFromTheExifModel) {
    struct Case {
        const char* exifModel;
        // An empty text makes JsonLine expect a null model, and the check "unverified", as with no
        // reader there is one reading and nothing to compare.
        const char* reader;  // "" for none
        const char* outcome;
        const char* texts;
        int status;
        std::string wear = std::string(kNoWear);
    };
    // The count 66667 is 65536 + 1131, so 0x0001046b. It lies above 65535, so a reading of the low
    // 16 bits alone would give 1131 and fail.
    const std::string d2x = CountTexts("Nikon D2X : ", "0001046b", "66667");
    const std::string d2h = CountTexts("Nikon D2H : ", "0001046b", "66667");
    const std::string d200 = CountTexts("Nikon D200 : ", "0001046b", "66667");
    // The D2Xs and D2Hs go to the readers of the D2X and D2H. The D3 has no reader but has a
    // rating: 66667 of 300000 cycles is 22.2 %.
    const Case cases[] = {
        {"NIKON D2X", "D2X", "report", d2x.c_str(), 0},
        {"NIKON D2Xs", "D2X", "report", d2x.c_str(), 0},
        {"NIKON D2Hs", "D2H", "report", d2h.c_str(), 0},
        {"NIKON D200", "D200", "report", d200.c_str(), 0},
        {"NIKON D3", "", "exif-only", kEmptyTexts.data(), 0, Wear("300000", "22.2")},
    };
    for (const Case& c : cases) {
        // The same name is written again on each turn, so the tool is run before the next photo
        // takes its place.
        const std::string photo = ExifPhoto("auto.jpg", c.exifModel, 66667);
        const ToolRun run = Run({"--json", photo});
        EXPECT_EQ(run.status, c.status) << c.exifModel;
        const bool read = c.reader[0] != '\0';
        EXPECT_EQ(run.out,
                  JsonLine(photo, c.reader, c.outcome, c.texts, ExifOf(c.exifModel, "66667"),
                           read ? "agrees" : "unverified", {}, c.wear))
            << c.exifModel;
    }
    // No EXIF at all: no reader, no count.
    const std::string bare = NotFoundPhoto("bare.jpg");
    // "auto" named outright does what leaving out the option does. The file holds the text "D70",
    // yet no reader is chosen, since the choice goes by the EXIF model.
    const ToolRun run = Run({"--json", "--model", "auto", bare});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, JsonLine(bare, "", "not-found", kEmptyTexts));
}

TEST_F(ReportToolTest, ReadingsThatDifferAreFlaggedAndTheExifCountTrusted) {
    // A stray 0xA7 early in IFD0 is taken for the marker: a wrong rule count.
    const std::string photo = ExifPhoto("rewritten.jpg", "NIKON D2X", 2345, "Tool\xa7 1.0");
    const ToolRun json = Run({"--json", photo});
    // Status 1 although a count was read: readings that differ need a look by the user, and a
    // script can tell this from the status.
    EXPECT_EQ(json.status, 1);
    EXPECT_NE(json.out.find("\"shutterCount\":2345,\"mechanicalShutterCount\":null,"
                            "\"shutterCount2\":null,\"shutterCount3\":null,\"imageCount\":"
                            "null},\"check\":\"differs\""),
              std::string::npos)
        << json.out;

    // The comparison is also made when the model is named by hand, not just when it is chosen from
    // the EXIF.
    const ToolRun plain = Run({"--model", "D2X", photo});
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.out.find("Lecture EXIF : NIKON D2X, n° de série 5012345, 2345 "
                             "déclenchements\nATTENTION : les deux lectures diffèrent. La photo a "
                             "probablement été réécrite par un logiciel ; le nombre lu dans "
                             "l'EXIF (2345) est celui auquel se fier.\n"),
              std::string::npos)
        << plain.out;

    // Same model and count with the default software text, so the one thing changed is the stray
    // byte: both readings then give 2345 and the status is 0.
    const ToolRun agreeing = Run({ExifPhoto("camera.jpg", "NIKON D2X", 2345)});
    EXPECT_EQ(agreeing.status, 0);
    EXPECT_NE(agreeing.out.find("\nLes deux lectures concordent.\n"), std::string::npos)
        << agreeing.out;
}

// Each output sets the count of a body its maker rates against that rating,
// with the maker's page; a body on no maker's list gets none.
TEST_F(ReportToolTest, TheCountAgainstTheMakersRatedShutterLife) {
    const std::string d300s = ExifPhoto("d300s.jpg", "NIKON D300S", 24715);
    const std::string d40 = ExifPhoto("d40.jpg", "NIKON D40", 24715);
    // One cycle past the rating of 150000, the smallest count for which no percentage is given.
    const std::string worn = ExifPhoto("worn.jpg", "NIKON D300S", 150001);

    const ToolRun json = Run({"--json", d300s, d40});
    EXPECT_EQ(json.status, 0);
    // 24715 of 150000 cycles is 16.48 %, rounded to 16.5. The D40 has the same count and no
    // rating, so its three wear fields are null. Neither body has a fixed-position reader, hence
    // the outcome "exif-only".
    EXPECT_EQ(json.out,
              JsonLine(d300s, "", "exif-only", kEmptyTexts, ExifOf("NIKON D300S", "24715"),
                       "unverified", {}, Wear("150000", "16.5")) +
                  JsonLine(d40, "", "exif-only", kEmptyTexts, ExifOf("NIKON D40", "24715")));

    const ToolRun csv = Run({"--csv", d300s, d40});
    EXPECT_NE(
        csv.out.find(",24715,,,,,unverified,150000," + std::string(kNikonPage) + ",16.5,\r\n"),
        std::string::npos)
        << csv.out;
    EXPECT_NE(csv.out.find(",24715,,,,,unverified,,,,\r\n"), std::string::npos) << csv.out;

    const ToolRun plain = Run({d300s, d40, worn});
    // U+00A0, which stands before the percent sign and between the thousands, so that a line
    // cannot break there. An ordinary blank in its place would look the same and fail the
    // comparison.
    const std::string nbsp = "\u00a0";
    const std::string source =
        " (une moyenne d'essai, pas une limite) ; source : " + std::string(kNikonPage) + "\n";
    EXPECT_NE(plain.out.find("NIKON D300S, n° de série 5012345, 24715 déclenchements\nUsure de "
                             "l'obturateur : 16,5" +
                             nbsp + "% des 150" + nbsp + "000 cycles testés par Nikon" + source),
              std::string::npos)
        << plain.out;
    // Beyond the rating the text changes to "au-delà des" in place of a percentage above 100.
    EXPECT_NE(plain.out.find("Usure de l'obturateur : au-delà des 150" + nbsp +
                             "000 cycles testés par Nikon" + source),
              std::string::npos)
        << plain.out;
    // The wear line follows the count line directly, so its first word after the D40's line is
    // enough to show one was printed.
    EXPECT_EQ(plain.out.find("NIKON D40, n° de série 5012345, 24715 déclenchements\nUsure"),
              std::string::npos)
        << plain.out;
}

TEST_F(ReportToolTest, RealPhotosInBothModes) {
    const std::filesystem::path folder = OBTURON3_PHOTO_FIXTURES;
    if (!std::filesystem::is_directory(folder)) {
        // Missing photos fail the test and end it, rather than let it pass with nothing read.
        FAIL() << "camera photos missing from " << folder;
    }
    const std::string d70 = folder / "nikon-d70-small.jpg";
    const std::string d2hs = folder / "nikon-d2hs-small.jpg";
    // The D70 photo's counter bytes at the fixed position do not hold the
    // count its maker note gives: the two readings differ.
    const std::string d70Line =
        "{\"file\":\"" + d70 +
        "\",\"model\":\"D70\",\"outcome\":\"report\",\"modelLabel\":\"Nikon D70 : \","
        "\"serialText\":\"20025585\",\"countHexText\":\"00010000\",\"countDecimalText\":"
        "\"65536\",\"exif\":{\"make\":\"NIKON CORPORATION\",\"model\":\"NIKON D70\","
        "\"serialNumber\":\"20025585\",\"internalSerialNumber\":null,\"software\":\"Ver.1.02\","
        "\"dateTimeOriginal\":\"2005:01:14 "
        "08:57:59\",\"shutterCount\":526,\"mechanicalShutterCount\":null,\"shutterCount2\":null,"
        "\"shutterCount3\":null,\"imageCount\":null},"
        "\"check\":\"differs\"" +
        std::string(kNoWear) + "}\n";
    const std::string d2hsLine =
        "{\"file\":\"" + d2hs + "\",\"model\":\"D2H\",\"outcome\":\"report\"," +
        CountTexts("Nikon D2H : ", "00000002", "2") +
        ",\"exif\":{\"make\":\"NIKON CORPORATION\",\"model\":\"NIKON D2Hs\",\"serialNumber\":"
        "\"3001006\",\"internalSerialNumber\":null,\"software\":\"Ver.1.00\",\"dateTimeOriginal\":"
        "\"2005:03:18 02:55:18\","
        "\"shutterCount\":2,\"mechanicalShutterCount\":null,\"shutterCount2\":null,"
        "\"shutterCount3\":null,\"imageCount\":null},\"check\":"
        "\"agrees\"" +
        std::string(kNoWear) + "}\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
        int status;
    };
    // Each photo is read once with the model chosen by the tool and once with the model named, and
    // both must give the same line. The D70's readings, 65536 and 526, differ and give status 1;
    // the D2Hs gives 2 both ways and status 0.
    const Case cases[] = {
        {{"--json", d70}, d70Line, 1},
        {{"--json", "--model", "D70", d70}, d70Line, 1},
        {{"--json", d2hs}, d2hsLine, 0},
        {{"--json", "--model=d2hs", d2hs}, d2hsLine, 0},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[1];
        EXPECT_EQ(run.out, c.out);
    }
}

TEST_F(ReportToolTest, FolderGivesItsPhotosInNameOrderWithABadOneAmongThem) {
    std::filesystem::create_directory(m_folder.Path() / "card");
    std::filesystem::create_directory(m_folder.Path() / "card" / "sub");
    // Created before a.nef, so an output in order of creation would not pass.
    const std::string b = ExifPhoto("card/b.JPG", "NIKON D200", 2);
    const std::string a = ExifPhoto("card/a.nef", "NIKON D200", 1);
    const std::string c = ExifPhoto("card/c.jpeg", "NIKON D200", 3);
    ExifPhoto("card/notes.txt", "NIKON D200", 9);  // not a photo's name
    ExifPhoto("card/sub/d.jpg", "NIKON D200", 4);  // only with -r
    // A link that leads nowhere: its name is listed like a photo's, but opening it fails. It must
    // neither vanish from the output nor stop the photos after it.
    std::filesystem::create_symlink(m_folder.Path() / "nowhere",
                                    m_folder.Path() / "card" / "bad.jpg");

    const ToolRun run = Run({"--json", PathOf("card")});
    EXPECT_EQ(run.status, 2);
    std::string files;
    // Collects the file names in the order of the lines. The opening {"file":" is 9 characters
    // long, and the name ends at the next quote, as these paths hold nothing that is escaped.
    for (std::size_t at = run.out.find("{\"file\":\""); at != std::string::npos;
         at = run.out.find("{\"file\":\"", at + 1)) {
        files += run.out.substr(at + 9, run.out.find('"', at + 9) - at - 9) + " ";
    }
    const std::string bad = PathOf("card/bad.jpg");
    // "b.JPG" comes before "bad.jpg" because the point sorts before the letter a.
    EXPECT_EQ(files, a + " " + b + " " + bad + " " + c + " ");
    EXPECT_EQ(run.err, "obturon3-report : Impossible de trouver " + bad + ".\n");

    const ToolRun plain = Run({PathOf("card")});
    EXPECT_EQ(plain.status, 2);
    EXPECT_EQ(plain.out.find("Fichier : " + a + "\n"), 0u) << plain.out;
    EXPECT_EQ(plain.out.find(bad), std::string::npos);  // its message went to standard error
}

TEST_F(ReportToolTest, FolderNamedLikeAPhotoGivesItsPhotosInItsPlace) {
    // A folder whose name ends like a photo's has to be opened as a folder, and not read as a file
    // that fails.
    std::filesystem::create_directory(m_folder.Path() / "roll.JPG");
    const std::string before = ExifPhoto("before.jpg", "NIKON D2X", 1);
    const std::string x = ExifPhoto("roll.JPG/x.jpg", "NIKON D2X", 2);
    const std::string y = ExifPhoto("roll.JPG/y.nef", "NIKON D2X", 3);
    const std::string after = ExifPhoto("after.jpg", "NIKON D2X", 4);
    for (const char* jobs : {"-j1", "-j2"}) {
        const ToolRun run = Run({jobs, "--json", before, PathOf("roll.JPG"), after});
        EXPECT_EQ(run.status, 0) << jobs;
        const std::size_t at[] = {run.out.find(before), run.out.find(x), run.out.find(y),
                                  run.out.find(after)};
        // A path that is missing gives npos, the largest value there is, so it breaks the chain of
        // comparisons for the first three; the last needs a test of its own.
        EXPECT_TRUE(at[0] < at[1] && at[1] < at[2] && at[2] < at[3] && at[3] != std::string::npos)
            << run.out;
    }
}

TEST_F(ReportToolTest, RecursiveReadingListsEachFolderOnceThroughLinkLoops) {
    std::filesystem::create_directories(m_folder.Path() / "top" / "one" / "two");
    ExifPhoto("top/p.jpg", "NIKON D2X", 1);
    ExifPhoto("top/one/q.jpg", "NIKON D2X", 2);
    ExifPhoto("top/one/two/r.jpg", "NIKON D2X", 3);
    // Two loops: "back" leads from the deepest folder to the top one, and "self" from a folder to
    // itself. Without a memory of the folders already listed, the reading would go round them.
    std::filesystem::create_directory_symlink(m_folder.Path() / "top",
                                              m_folder.Path() / "top/one/two/back");
    std::filesystem::create_directory_symlink(m_folder.Path() / "top/one",
                                              m_folder.Path() / "top/one/self");

    const ToolRun run = Run({"-r", "--json", PathOf("top")});
    EXPECT_EQ(run.status, 0);
    // The first and last places of this path agree when it is printed once. A second listing
    // through a link would have another path, which the count of lines below catches: three
    // photos, three lines.
    EXPECT_EQ(run.out.find(PathOf("top/one/q.jpg")), run.out.rfind(PathOf("top/one/q.jpg")));
    std::size_t lines = 0;
    for (const char character : run.out) lines += character == '\n';
    EXPECT_EQ(lines, 3u) << run.out;

    // Without -r the folders inside are left alone.
    const ToolRun flat = Run({"--json", PathOf("top")});
    EXPECT_EQ(flat.out.find("q.jpg"), std::string::npos);
}

TEST_F(ReportToolTest, PathsReadFromAPipe) {
    const std::string first = ExifPhoto("first.jpg", "NIKON D200", 10);
    const std::string second = ExifPhoto("second with blank.jpg", "NIKON D200", 20);
    // The empty line must be passed over, the blanks inside a name kept, and the last path read
    // although no newline ends it.
    const std::string list = first + "\n\n" + second + "\n" + PathOf("missing.jpg");
    // printf '%s' hands the list on untouched. The tool stands last in the pipe, so the status is
    // its own.
    const ToolRun run =
        RunShell("printf '%s' " + ShellQuoted(list) + " | " + CommandOf({"--json", "-"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out.find("{\"file\":\"" + first + "\""), 0u) << run.out;
    EXPECT_NE(run.out.find("\n{\"file\":\"" + second + "\""), std::string::npos);
    EXPECT_NE(run.out.find("\n{\"file\":\"" + PathOf("missing.jpg") + "\""), std::string::npos);
    EXPECT_EQ(run.err, "obturon3-report : Impossible de trouver " + PathOf("missing.jpg") + ".\n");
}

TEST_F(ReportToolTest, ParallelReadingKeepsTheInputOrder) {
    std::vector<std::string> arguments = {"--json"};
    // 37 and 400 share no factor, so the 400 names are all different, and neighbours on the
    // command line lie far apart by name: 0, 37, 74 and so on. Where i % 97 is 5, at 5, 102, 199,
    // 296 and 393, the file does not exist.
    for (unsigned i = 0; i < 400; ++i) {
        // Names in another order than the command line's; some unreadable.
        const std::string name = "p" + std::to_string((i * 37) % 400) + ".jpg";
        arguments.push_back(i % 97 == 5 ? PathOf("gone-" + name)
                                        : ExifPhoto(name, "NIKON D2X", 1000 + i));
    }
    // The options go into copies, as the plain list is needed again below to check the order.
    const ToolRun one = Run([&] {
        auto a = arguments;
        a.insert(a.begin(), {"-j", "1"});
        return a;
    }());
    // Two jobs, with the output into a pipe and the number joined to the option, have to give the
    // very same bytes, messages included, as one job.
    const ToolRun two = RunShell(CommandOf([&] {
                                     auto a = arguments;
                                     a.insert(a.begin(), "-j2");
                                     return a;
                                 }()) +
                                 " | cat");
    EXPECT_EQ(one.status, 2);
    EXPECT_EQ(two.status, 0);  // the status of cat, the last in the pipe
    EXPECT_EQ(two.out, one.out);
    EXPECT_EQ(two.err, one.err);
    // Each search starts where the last one ended, so a line out of its turn is not found. The
    // loop begins at 1 to pass over "--json".
    std::size_t at = 0;
    for (unsigned i = 1; i < arguments.size(); ++i) {
        at = one.out.find("{\"file\":\"" + arguments[i] + "\"", at);
        ASSERT_NE(at, std::string::npos) << arguments[i];
    }
}

TEST_F(ReportToolTest, FailedWritesToStandardOutputGiveStatus2) {
    const std::string photo = D70Photo("p.jpg");
    // As many names as a shell expansion gives, for a block flushed mid-run.
    const std::string many = "cd " + ShellQuoted(m_folder.Path().string()) + " && " +
                             CommandOf({"--model", "D70", "--json"}) + " $(yes p.jpg | head -5920)";
    const std::string cases[] = {
        CommandOf({"--model", "D70", photo}),  // fails as the only block is flushed
        many,                                  // fails mid-run, and at the end
        CommandOf({"--help"}),
        CommandOf({"--version"}),
    };
    for (const std::string& command : cases) {
        // Writes to /dev/full always fail as on a full disk. The redirection belongs to the last
        // command of the line, so the "cd" before it is not concerned.
        const ToolRun run = RunShell(command + " >/dev/full");
        EXPECT_EQ(run.status, 2) << command.substr(0, 80);
        // The whole text is compared, so the message must come just once even when the write fails
        // mid-run and again at the end.
        EXPECT_EQ(run.err,
                  "obturon3-report : écriture impossible sur la sortie standard : Aucun espace "
                  "disponible sur le périphérique.\n")
            << command.substr(0, 80);
    }
}

// The first failed write ends the run, whatever the output: a full disk, or
// a reader gone while SIGPIPE is ignored (as some shells and services start
// their children). The photo named last, which cannot be found, is then
// never looked for.
TEST_F(ReportToolTest, AFailedWriteEndsTheRun) {
    D70Photo("p.jpg");
    for (const char* jobs : {"-j1", "-j4"}) {
        // The errors of "yes" are discarded because with SIGPIPE ignored it too would complain
        // when "head" ends, and its message would stand in the standard error checked below.
        const std::string many = "cd " + ShellQuoted(m_folder.Path().string()) + " && " +
                                 CommandOf({jobs, "--model", "D70", "--json"}) +
                                 " $(yes p.jpg 2>/dev/null | head -5920) absent.jpg";
        // In the second case "true" ends without reading. With the signal ignored the tool is not
        // killed, but gets an error from its write and has to stop by itself.
        const std::string cases[] = {
            many + " >/dev/full",
            "trap '' PIPE; " + many + " | true",
        };
        for (const std::string& command : cases) {
            const ToolRun run = RunShell(command);
            // The last name would give a message if it were looked for, so its absence shows that
            // the run ended early. The status is not compared, as in the second case it is that of
            // "true".
            EXPECT_EQ(run.err.find("absent.jpg"), std::string::npos) << jobs << run.err;
            // The text ends with the system's reason, which is not the same for a full disk and a
            // closed pipe, so the comparison stops before it.
            EXPECT_EQ(
                run.err.rfind("obturon3-report : écriture impossible sur la sortie standard : ", 0),
                0u)
                << jobs << run.err;
        }
    }
}

TEST_F(ReportToolTest, RarerSystemErrorsAreWordedInFrench) {
    // A FIFO whose writer stays quiet: the read would wait, and is refused.
    const std::string fifo = PathOf("quiet.jpg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opened for reading and writing because on Linux that succeeds with no reader yet, where a
    // non-blocking open for writing alone would fail. While this end is open, the tool's read
    // finds no data instead of an end of file, so it must stay open until the run is over.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const ToolRun run = Run({"--model", "D70", fifo});
    ::close(writer);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "obturon3-report : Impossible de lire " + fifo +
                           " : Ressource temporairement non disponible.\n");
}

}  // namespace

namespace {

// Raw and HEIF files whose metadata lies past their first MiB: the tool reads
// the ranges their structure points to, and says so plainly of one whose
// metadata would need more read than it ever reads.
TEST_F(ReportToolTest, MetadataPastTheFirstMiBIsReadWhereItLies) {
    const char* date = "2026:03:01 10:00:00";
    // The places given, 3400000, 5270000 and 2 << 20 = 2097152, all lie past the first MiB, which
    // ends at 1048576. The DNG is made in both byte orders.
    const std::vector<std::string> photos = {
        Write("z9-ii.dng", CraftedPhotos::FarTiff(false, 3'400'000, "3012345", date, 29265)),
        Write("z9-mm.dng", CraftedPhotos::FarTiff(true, 3'400'000, "3012345", date, 29265)),
        Write("z9.heic", CraftedPhotos::FarHeif(true, 5'270'000, false, "3012345", date, 29265)),
        Write("z9-libheif.heif",
              CraftedPhotos::FarHeif(false, 2 << 20, true, "3012345", date, 29265)),
    };
    const ToolRun run = Run(photos);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string expected;
    // Builds the plain report of several photos: a blank line stands between two of them and none
    // after the last, which is told by its address. The model has no fixed-position reader, so
    // that is said before the EXIF line.
    for (const std::string& photo : photos) {
        expected += "Fichier : " + photo +
                    "\nPas de lecture à position fixe : l'appareil n'est pas l'un des cinq que lit "
                    "Obturon3 (D70, D50, D2H, D2X, D200).\nLecture EXIF : NIKON Z 9, n° de série "
                    "3012345, 29265 déclenchements\n";
        if (&photo != &photos.back()) expected += "\n";
    }
    EXPECT_EQ(run.out, expected);

    const std::string scattered = Write("scattered.dng", CraftedPhotos::ScatteredTiff(false));
    const ToolRun refused = Run({"--json", scattered});
    // A refusal to read counts as an unreadable file, so 2, and not as a photo without a count,
    // which would be 1.
    EXPECT_EQ(refused.status, 2);
    // Nothing in this text needs an escape in JSON, accents included, so the same string is
    // expected on standard error and in the error field.
    const std::string message =
        "Impossible de lire " + scattered +
        " : ses métadonnées sont trop dispersées dans le fichier (plus de 4 "
        "Mio à lire hors de son premier Mio).";
    EXPECT_EQ(refused.err, "obturon3-report : " + message + "\n");
    EXPECT_NE(refused.out.find("\"error\":\"" + message + "\""), std::string::npos) << refused.out;
}

}  // namespace
