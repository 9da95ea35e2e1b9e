// obturon3-report --bodies: one row per camera body from crafted photos of
// known dates and counts, and from the real camera photos.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ChildProcess.h"
#include "CraftedPhotos.h"
#include "ExifBuilder.h"
#include "TempFolder.h"

namespace {

// The result of one run of a program. The status stays -1 when the program did not end within its
// time limit, so a test that expects 0 or 2 also fails on a run that hangs.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

ToolRun RunTool(const std::vector<std::string>& arguments) {
    // A new process for each call, so runs share nothing but the files on disk. The exit status is
    // read when the program ended and is replaced by -1 otherwise; the output gathered is handed
    // back in both cases.
    const ChildProcess::Outcome outcome = ChildProcess(OBTURON3_REPORT_TOOL).Run(arguments, 120000);
    return {outcome.ended ? outcome.exitStatus : -1, outcome.out, outcome.errors};
}

// GoogleTest builds a new fixture for each test, and with it a new empty folder. Two tests can
// therefore use the same photo names without seeing each other's files.
class BodiesReportTest : public ::testing::Test {
protected:
    // A JPEG as a Nikon writes it, with these fields (each left out when empty).
    std::string Photo(std::string_view name, std::string_view model, std::string_view serial,
                      std::string_view date, std::optional<std::uint32_t> count) {
        return m_folder.Write(name, CraftedPhotos::NikonExif(model, serial, date, count));
    }

    // Two D200 bodies used on the same days, their photos interleaved in name
    // order; the first runs backwards on the 5th; a D300S, whose maker gives
    // its rated shutter life, with no serial.
    void WriteCard() {
        // Body 111 gives 1000, 1200, 1100 and 1600 over ten days: a range of 600, so 60.0 a day,
        // and 05.jpg runs backwards because 1100 follows 1200. Changing a value here means
        // changing JsonOfCard and the table and CSV texts of PlainTableAndCsv too.
        Photo("01.jpg", "NIKON D200", "111", "2020:01:01 10:00:00", 1000);
        Photo("02.jpg", "NIKON D200", "222", "2020:01:01 11:00:00", 50000);
        Photo("03.jpg", "NIKON D200", "111", "2020:01:03 10:00:00", 1200);
        // Without a count, this photo still counts among the four of body 222 and adds one to its
        // photosWithoutCount.
        Photo("04.jpg", "NIKON D200", "222", "2020:01:03 11:00:00", std::nullopt);
        Photo("05.jpg", "NIKON D200", "111", "2020:01:05 10:00:00", 1100);
        Photo("06.jpg", "NIKON D200", "222", "2020:01:05 11:00:00", 50100);
        Photo("07.jpg", "NIKON D200", "111", "2020:01:11 10:00:00", 1600);
        // Without a date, this photo raises the highest count to 50200 but takes no part in the
        // rate: body 222 goes from 50000 to 50100 in four days, so 25.0 a day. The last date stays
        // that of 06.jpg.
        Photo("08.jpg", "NIKON D200", "222", "", 50200);
        // 24715 of 150000 rated cycles is 16.48 %, written 16.5. A single photo spans no time, so
        // this body has no rate per day.
        Photo("09.jpg", "NIKON D300S", "", "2021:06:01 12:00:00", 24715);
    }

    // The exact output for the photos of WriteCard, one object a line: 111, 222, then the D300S.
    // It is built when called because the path of the photo running backwards lies in this test's
    // own folder. The chart test compares with it as well.
    std::string JsonOfCard() const {
        return "{\"make\":\"NIKON CORPORATION\",\"model\":\"NIKON D200\",\"serialNumber\":\"111\","
               "\"internalSerialNumber\":null,\"photos\":4,\"photosWithoutCount\":0,\"firstTaken\":"
               "\"2020-01-01T10:00:00\","
               "\"lastTaken\":\"2020-01-11T10:00:00\",\"lowestCount\":1000,\"highestCount\":1600,"
               "\"perDay\":60.0,\"backwards\":[\"" +
               m_folder.PathOf("05.jpg") + "\"]" + kNoWear +
               "}\n"
               "{\"make\":\"NIKON CORPORATION\",\"model\":\"NIKON D200\",\"serialNumber\":\"222\","
               "\"internalSerialNumber\":null,\"photos\":4,\"photosWithoutCount\":1,\"firstTaken\":"
               "\"2020-01-01T11:00:00\","
               "\"lastTaken\":\"2020-01-05T11:00:00\",\"lowestCount\":50000,\"highestCount\":"
               "50200,\"perDay\":25.0,\"backwards\":[]" +
               kNoWear +
               "}\n"
               "{\"make\":\"NIKON CORPORATION\",\"model\":\"NIKON D300S\",\"serialNumber\":null,"
               "\"internalSerialNumber\":null,\"photos\":1,\"photosWithoutCount\":0,\"firstTaken\":"
               "\"2021-06-01T12:00:00\","
               "\"lastTaken\":\"2021-06-01T12:00:00\",\"lowestCount\":24715,\"highestCount\":"
               "24715,\"perDay\":null,\"backwards\":[],\"ratedShutterCycles\":150000,"
               "\"ratedShutterSource\":\"" +
               kNikonPage + "\",\"wearPercent\":16.5}\n";
    }

    // The source given with the rated cycles, expected letter for letter in JSON and CSV. The
    // D300S and the Z 30 of these tests both give this one.
    inline static const std::string kNikonPage =
        "https://www.nikonimgsupport.com/eu/BV_article?articleNo=000044853&configured=1&lang=en_GB";
    // The end of a JSON row for a body without a rated shutter life. It opens with a comma so that
    // it can follow the backwards list directly; RealPhotos, whose text already ends with a comma,
    // drops that first character.
    inline static const std::string kNoWear =
        ",\"ratedShutterCycles\":null,\"ratedShutterSource\":null,\"wearPercent\":null";

    // Its destructor removes the photos, charts and copied programs that a test leaves here.
    TempFolder m_folder;
};

TEST_F(BodiesReportTest, OneJsonObjectPerBodyHoweverThePhotosAreRead) {
    WriteCard();
    const std::string folder = m_folder.Path();
    std::vector<std::string> reversed;
    // Gives 09.jpg down to 01.jpg. The fixed "0" in front suits numbers of one digit, which is all
    // WriteCard uses.
    for (int i = 9; i >= 1; --i)
        reversed.push_back(m_folder.PathOf("0" + std::to_string(i) + ".jpg"));
    // The two options in either order, and -j absent, apart from its value or joined to it: the
    // output must be the same to the byte.
    const std::vector<std::vector<std::string>> runs = {
        {"--bodies", "--json", folder},
        {"--json", "--bodies", "-j", "1", folder},
        {"--bodies", "--json", "-j4", folder},
    };
    for (const std::vector<std::string>& arguments : runs) {
        const ToolRun run = RunTool(arguments);
        // The fixed-position reading finds a count in each photo.
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, JsonOfCard());
        EXPECT_EQ(run.err, "");
    }
    // The same nine photos named one by one, last first. Rows and backwards photos must still come
    // out alike, so the result cannot hang on the order in which the files are given.
    std::vector<std::string> arguments = {"--bodies", "--json"};
    arguments.insert(arguments.end(), reversed.begin(), reversed.end());
    EXPECT_EQ(RunTool(arguments).out, JsonOfCard()) << "files given last first";
}

TEST_F(BodiesReportTest, PlainTableAndCsv) {
    WriteCard();
    const std::string folder = m_folder.Path();
    const ToolRun plain = RunTool({"--bodies", folder});
    EXPECT_EQ(plain.status, 0);
    // The table is for reading: decimal comma, no-break space before the percent sign, a dash for
    // what is unknown. Its last column holds the number of photos running backwards; their paths
    // follow under a heading for the body concerned, here 111 alone.
    EXPECT_EQ(
        plain.out,
        "Appareil     N° de série  N° interne  Photos  Sans nombre  Première prise de vue  "
        "Dernière prise de vue  Plus bas  Plus haut  Part des cycles testés  Par jour  "
        "En recul\n"
        "NIKON D200   111          -                4            0  2020-01-01 10:00:00    "
        "2020-01-11 10:00:00        1000       1600                       -      60,0         "
        "1\n"
        "NIKON D200   222          -                4            1  2020-01-01 11:00:00    "
        "2020-01-05 11:00:00       50000      50200                       -      25,0         "
        "0\n"
        "NIKON D300S  -            -                1            0  2021-06-01 12:00:00    "
        "2021-06-01 12:00:00       24715      24715                  16,5\u00a0%         -  "
        "       0\n"
        "\n"
        "Nombre en recul, NIKON D200 n° 111 :\n"
        "  " +
            m_folder.PathOf("05.jpg") + "\n");

    const ToolRun csv = RunTool({"--bodies", "--csv", folder});
    EXPECT_EQ(csv.status, 0);
    // CSV keeps the JSON's dates and decimal points, ends its lines with CR LF and leaves unknown
    // values empty. Row 111 ends with three empty fields after its path, for the cycles, source
    // and wear; row 222 has four, since its backwards field is empty too.
    EXPECT_EQ(csv.out,
              "make,model,serialNumber,internalSerialNumber,photos,photosWithoutCount,firstTaken,"
              "lastTaken,lowestCount,"
              "highestCount,perDay,backwards,ratedShutterCycles,ratedShutterSource,wearPercent\r\n"
              "NIKON CORPORATION,NIKON D200,111,,4,0,2020-01-01T10:00:00,2020-01-11T10:00:00,1000,"
              "1600,60.0," +
                  m_folder.PathOf("05.jpg") +
                  ",,,\r\n"
                  "NIKON CORPORATION,NIKON D200,222,,4,1,2020-01-01T11:00:00,2020-01-05T11:00:00,"
                  "50000,50200,25.0,,,,\r\n"
                  "NIKON CORPORATION,NIKON D300S,,,1,0,2021-06-01T12:00:00,2021-06-01T12:00:00,"
                  "24715,24715,,,150000," +
                  kNikonPage + ",16.5\r\n");
}

// A body whose photos give the mechanical shutter's own count (a Nikon Z's
// 0x0037) wears by that count: 1 936 of its 1 951 shots, 1,9 % of the
// 100 000 cycles rated, not 2,0 %; the table says so.
TEST_F(BodiesReportTest, WearIsThatOfTheMechanicalShutter) {
    const exifbuild::Builder b(true);
    // Writes a photo of a Z 30 with a shot count and, when given, a mechanical count. The dates
    // are all the same, so the photos differ by their counts alone.
    const auto z30 = [&](std::string_view name, std::uint32_t count,
                         std::optional<std::uint32_t> mechanical) {
        std::vector<exifbuild::Tag> note = {b.Long(0x00A7, count)};
        // Inserted in front because a TIFF directory lists its tags in ascending order, and 0x0037
        // comes before 0x00A7.
        if (mechanical) note.insert(note.begin(), b.Long(0x0037, *mechanical));
        const exifbuild::Bytes tiff =
            b.Tiff({b.Text(0x010F, "NIKON CORPORATION"), b.Text(0x0110, "NIKON Z 30")},
                   std::vector<exifbuild::Tag>{b.Text(0x9003, "2026:01:02 10:00:00")}, note);
        const exifbuild::Bytes jpeg = exifbuild::Builder::Jpeg(tiff, {}, 100);
        m_folder.Write(name, std::string(jpeg.begin(), jpeg.end()));
    };
    // The photo without a mechanical count is read last and its 1940 is above both mechanical
    // counts. If its shot count stood in for the missing value, the wear would be taken from 1940
    // instead of 1936.
    z30("1.jpg", 1900, 1890);
    z30("2.jpg", 1951, 1936);
    z30("3.jpg", 1940, std::nullopt);  // a photo that does not give it
    const std::string folder = m_folder.Path();
    const ToolRun plain = RunTool({"--bodies", folder});
    EXPECT_EQ(plain.status, 0);
    // The lowest and highest columns keep the shot counts, 1900 and 1951, while the wear beside
    // them comes from the other counter; the word after the percentage tells the reader so.
    EXPECT_NE(plain.out.find("1900       1951             1,9\u00a0% méca."), std::string::npos)
        << plain.out;
    const ToolRun json = RunTool({"--bodies", "--json", folder});
    EXPECT_NE(json.out.find("\"lowestCount\":1900,\"highestCount\":1951,"), std::string::npos);
    // JSON and CSV give the bare number, without the table's mark, so programs that read them
    // still find a plain decimal there.
    EXPECT_TRUE(json.out.ends_with("\"wearPercent\":1.9}\n")) << json.out;
    const ToolRun csv = RunTool({"--bodies", "--csv", folder});
    EXPECT_TRUE(csv.out.ends_with(",100000," + kNikonPage + ",1.9\r\n")) << csv.out;
}

// A photo running backwards is named as the per-photo output names it: its
// bytes that are not UTF-8 escaped reversibly, never replaced.
TEST_F(BodiesReportTest, BackwardsPhotosKeepTheirNamesReversible) {
    Photo("a.jpg", "NIKON D200", "111", "2020:01:01 10:00:00", 1000);
    // The byte 0xFF can never occur in UTF-8, so this name cannot be written out as it is. The
    // count falls from 1000 to 900 a day later, which puts the photo in the backwards list.
    Photo("b\xff.jpg", "NIKON D200", "111", "2020:01:02 10:00:00", 900);
    const struct {
        const char* format;
        std::string name;
    } cases[] = {
        {"", "  " + m_folder.PathOf("b\\xff.jpg") + "\n"},
        {"--json", "\"backwards\":[\"" + m_folder.PathOf("b\\udcff.jpg") +
                       "\"],\"ratedShutterCycles\":null,\"ratedShutterSource\":null,"
                       "\"wearPercent\":null}\n"},
        {"--csv", ",900,1000,100.0," + m_folder.PathOf("b\\xff.jpg") + ",,,\r\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--bodies", m_folder.Path()};
        // The empty format stands for the plain table. It is not passed on, since an empty string
        // would reach the tool as an argument of its own.
        if (*c.format != '\0') arguments.push_back(c.format);
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.status, 0) << c.format;
        EXPECT_TRUE(run.out.ends_with(c.name)) << c.format << "\n" << run.out;
    }
}

TEST_F(BodiesReportTest, UnreadablePhotoIsNamedAndLeftOut) {
    const std::string good = Photo("good.jpg", "NIKON D200", "111", "2020:01:01 10:00:00", 1000);
    const std::string missing = m_folder.PathOf("missing.jpg");
    const ToolRun run = RunTool({"--bodies", "--json", good, missing});
    // One photo that cannot be read makes the status 2, yet the row of the good one is still
    // written, with a count of 1 that leaves out the missing file.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("\"photos\":1,"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "obturon3-report : Impossible de trouver " + missing + ".\n");
}

TEST_F(BodiesReportTest, ChartFileMustBePngOrSvg) {
    const std::string good = Photo("good.jpg", "NIKON D200", "111", "2020:01:01 10:00:00", 1000);
    // A wrong ending, no ending, a name that is just the letters, and an ending that belongs to
    // the folder and not to the file: the last dot of the whole path is not enough to decide.
    for (const char* chart : {"chart.jpg", "chart", "png", "a.png/b"}) {
        const ToolRun run = RunTool({"--chart", m_folder.PathOf(chart), good});
        EXPECT_EQ(run.status, 2) << chart;
        // The refusal comes before any row is written, although the photo given is readable.
        EXPECT_EQ(run.out, "") << chart;
        // A search from position 0 that must answer 0 tests how the text begins; more may follow
        // this line.
        EXPECT_EQ(run.err.rfind("obturon3-report : l'option --chart demande un fichier .png ou "
                                ".svg\n",
                                0),
                  0u)
            << chart;
    }
}

// Width and height from a PNG's header chunk.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes) {
    // A PNG starts with 8 bytes of signature, then 4 of length and 4 of chunk type, so the width
    // is at 16 and the height at 20, highest byte first. The text must hold at least 24 bytes,
    // which the caller checks beforehand.
    const auto number = [&](std::size_t at) {
        std::uint32_t value = 0;
        // The cast matters where char is signed: 1200 is 00 00 04 B0, and B0 taken as a negative
        // number would set all the higher bits of the result.
        for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | std::uint8_t(bytes[i]);
        return value;
    };
    return {number(16), number(20)};
}

#ifdef OBTURON3_CHART_PROGRAM_BUILT
// A constant instead of conditions around the tests: the chart tests are compiled in both kinds of
// build and skip themselves when they run.
constexpr bool kChartProgramBuilt = true;
#else
constexpr bool kChartProgramBuilt = false;
#endif

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a chart that
// was not drawn shows up as a failed comparison or size in the caller.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(BodiesReportTest, ChartIsDrawnAsPngOrSvg) {
    if (!kChartProgramBuilt) GTEST_SKIP() << "built without the GUI, so without obturon3-chart";
    WriteCard();
    const std::string png = m_folder.PathOf("courbes.png");
    const ToolRun drawn = RunTool({"--chart", png, "--json", m_folder.Path()});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.err, "");
    EXPECT_EQ(drawn.out, JsonOfCard()) << "the rows are written as without a chart";
    const std::string pngBytes = Contents(png);
    // Stops the test here on a short file, because PngSize below reads up to byte 23 without
    // looking at the length.
    ASSERT_GE(pngBytes.size(), 24u);
    EXPECT_EQ(pngBytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(PngSize(pngBytes), std::make_pair(1200u, 720u));

    // An ending in capitals is accepted, and so is the option joined to its value with an equals
    // sign.
    const std::string svg = m_folder.PathOf("courbes.SVG");
    EXPECT_EQ(RunTool({"--chart=" + svg, m_folder.Path()}).status, 0);
    const std::string svgText = Contents(svg);
    EXPECT_NE(svgText.find("viewBox=\"0 0 1200 720\""), std::string::npos);
    // The angle brackets on both sides require the label to be the whole text of its element. The
    // D300S, having no serial, is named by its model alone.
    for (const char* text : {">Date de prise de vue<", ">Déclenchements<", ">NIKON D200 n° 111<",
                             ">NIKON D200 n° 222<", ">NIKON D300S<"}) {
        EXPECT_NE(svgText.find(text), std::string::npos) << text;
    }
}

// A camera's name is drawn as written, never as markup that pulls a picture
// in; past ten bodies only the most used are drawn, and the title says so.
TEST_F(BodiesReportTest, ChartDrawsTheMostUsedBodiesWithTheirNamesAsWritten) {
    if (!kChartProgramBuilt) GTEST_SKIP() << "built without the GUI, so without obturon3-chart";
    // An 8×8 red PNG.
    const std::string red = m_folder.Write(
        "red.png",
        std::string_view(
            "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x08\x00"
            "\x00\x00\x08\x08\x02\x00\x00\x00\x4b\x6d\x29\xdc\x00\x00\x00\x12\x49\x44\x41\x54\x78"
            "\x9c\x63\xf8\xcf\xc0\x80\x15\x61\x17\x1d\xb4\x12\x00\x28\xff\x3f\xc1\x6e\xec\xdf\x61"
            "\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
            75));
    // Read as rich text, this name would load the picture and the SVG would carry it as embedded
    // data. The picture really exists, so its absence from the chart proves that the name was
    // taken as text.
    const std::string model = "<img src=\"" + red + "\">";
    Photo("a1.jpg", model, "", "2020:01:01 10:00:00", 1000);
    Photo("a2.jpg", model, "", "2020:01:02 10:00:00", 1100);
    // Eleven bodies with one photo each, beside the one above with two: twelve in all. That one
    // takes the first of the ten places and serials 100 to 108 the other nine, so 109 is the first
    // left out. Their higher counts do not put them ahead.
    for (int i = 0; i < 11; ++i) {
        Photo("b" + std::to_string(i) + ".jpg", "NIKON D200", std::to_string(100 + i),
              "2020:01:01 10:00:00", 5000 + i);
    }
    const std::string svg = m_folder.PathOf("courbes.svg");
    const ToolRun drawn = RunTool({"--chart", svg, m_folder.Path()});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    const std::string svgText = Contents(svg);
    EXPECT_EQ(svgText.find("data:image"), std::string::npos);
    EXPECT_NE(svgText.find("&lt;img src="), std::string::npos);
    EXPECT_NE(svgText.find("les 10 appareils les plus utilisés sur 12"), std::string::npos);
    EXPECT_NE(svgText.find(">NIKON D200 n° 108<"), std::string::npos);
    EXPECT_EQ(svgText.find(">NIKON D200 n° 109<"), std::string::npos);
}

TEST_F(BodiesReportTest, ChartNotDrawnIsAnError) {
    if (!kChartProgramBuilt) GTEST_SKIP() << "built without the GUI, so without obturon3-chart";
    const std::string good = Photo("good.jpg", "NIKON D200", "111", "2020:01:01 10:00:00", 1000);
    // A folder that cannot be written to (the tests run as root: a file
    // stands where the folder should be).
    m_folder.Write("not-a-folder", "");
    // A path that goes through an ordinary file cannot be created by any user, root included,
    // where a folder's permissions would not stop root.
    const ToolRun unwritable = RunTool({"--chart", m_folder.PathOf("not-a-folder/c.png"), good});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_NE(unwritable.err.find("obturon3-chart : impossible d'écrire"), std::string::npos)
        << unwritable.err;

    // The report tool alone, without the chart program beside it.
    const std::string alone = m_folder.PathOf("obturon3-report");
    // The copy sits in a folder without the chart program. The message expected below names that
    // folder, which shows that the tool looks beside itself and not where it was built.
    std::filesystem::copy_file(OBTURON3_REPORT_TOOL, alone);
    const ChildProcess::Outcome outcome =
        ChildProcess(alone).Run({"--chart", m_folder.PathOf("c.png"), good}, 120000);
    EXPECT_EQ(outcome.exitStatus, 2);
    EXPECT_EQ(outcome.errors.rfind("obturon3-report : le graphique n'a pas pu être dessiné dans " +
                                       m_folder.PathOf("c.png") + " : impossible de lancer " +
                                       m_folder.PathOf("obturon3-chart"),
                                   0),
              0u)
        << outcome.errors;
    EXPECT_FALSE(std::filesystem::exists(m_folder.PathOf("c.png")));
}

// The chart program run by itself through a shell, its points from a file.
class ChartFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test's body from running, so the tests of this fixture
        // need no check of their own.
        if (!kChartProgramBuilt) GTEST_SKIP() << "built without the GUI, so without obturon3-chart";
        // One body a line, each point being seconds since 1970 in UTC and a count. 1577872800 is 1
        // January 2020 at 10:00; the others come 4 and 10 days later.
        m_folder.Write("points",
                       "{\"name\":\"NIKON D200 n° 111\",\"points\":[[1577872800,1000],"
                       "[1578218400,1100],[1578736800,1600]]}\n");
    }
    // Runs `shellPrefix` then the chart program on `name`, in the test's folder.
    ToolRun Draw(const std::string& name, const std::string& shellPrefix = "") {
        const std::string program =
            std::filesystem::path(OBTURON3_REPORT_TOOL).parent_path() / "obturon3-chart";
        // The prefix runs in the same shell, so its limits, ignored signals and variables pass to
        // the chart program through exec. It must end with a separator such as "; ". Names stand
        // between single quotes and so must not contain one.
        const std::string command = "cd '" + m_folder.Path().string() + "' && " + shellPrefix +
                                    "exec '" + program + "' '" + name + "' < points";
        const ChildProcess::Outcome outcome = ChildProcess("/bin/sh").Run({"-c", command}, 60000);
        return {outcome.ended ? outcome.exitStatus : -1, outcome.out, outcome.errors};
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
            names.push_back(entry.path().filename());
        // A folder is listed in no set order, so the names are sorted before they are compared.
        // Hidden files are listed too, which lets a test notice a temporary file left behind.
        std::sort(names.begin(), names.end());
        return names;
    }
    TempFolder m_folder;
};

// A write that fails part way (here the file size limit, as a full disk
// would) says so and leaves the chart that was there whole.
TEST_F(ChartFileTest, AChartIsReplacedWholeOrNotAtAll) {
    for (const char* name : {"chart.svg", "chart.png"}) {
        SCOPED_TRACE(name);
        m_folder.Write(name, "the previous chart");
        // Going past the file size limit normally kills the process by a signal. With the signal
        // ignored, which exec preserves, the write fails with an error instead, and the program
        // can report it and clean up.
        const ToolRun failed = Draw(name, "trap '' XFSZ; ulimit -f 4; ");
        EXPECT_EQ(failed.status, 2);
        EXPECT_EQ(failed.err, "obturon3-chart : impossible d'écrire " + std::string(name) + "\n");
        EXPECT_EQ(Contents(m_folder.PathOf(name)), "the previous chart");
        EXPECT_EQ(Names(), (std::vector<std::string>{name, "points"})) << "nothing left beside it";

        const ToolRun drawn = Draw(name);
        EXPECT_EQ(drawn.status, 0) << drawn.err;
        // The earlier text has 18 bytes, so a size above 1000 shows that a new chart has taken its
        // place.
        EXPECT_GT(Contents(m_folder.PathOf(name)).size(), 1000u);
        // Removed so that the next round finds just its own chart and the points in the folder.
        std::filesystem::remove(m_folder.PathOf(name));
    }
}

// A chart's name that is a link is replaced, as `mv` would replace it: the
// file the link leads to (here a photo) is never written, and a link to a
// folder puts nothing in the folder.
TEST_F(ChartFileTest, ALinkIsReplacedAndWhatItLeadsToIsLeftAsItWas) {
    const std::string photo = "\xFF\xD8\xFF\xE1 a photo's bytes";
    m_folder.Write("photo.jpg", photo);
    std::filesystem::create_directory(m_folder.PathOf("photos"));
    // The targets are relative and so are looked up in the link's own folder. They cover a file
    // under both chart formats, a folder, and a name that does not exist.
    const std::pair<const char*, const char*> links[] = {{"chart.png", "photo.jpg"},
                                                         {"chart.svg", "photo.jpg"},
                                                         {"folder.png", "photos"},
                                                         {"dangling.png", "gone.png"}};
    for (const auto& [name, target] : links) {
        SCOPED_TRACE(name);
        std::filesystem::create_symlink(target, m_folder.PathOf(name));
        const ToolRun drawn = Draw(name);
        EXPECT_EQ(drawn.status, 0) << drawn.err;
        EXPECT_EQ(Contents(m_folder.PathOf("photo.jpg")), photo);
        EXPECT_TRUE(std::filesystem::is_empty(m_folder.PathOf("photos")));
        // Writing through the dangling link would have created this file.
        EXPECT_FALSE(std::filesystem::exists(m_folder.PathOf("gone.png")));
        // This looks at the name itself without following it, so it tells a new ordinary file from
        // a link that still leads somewhere.
        EXPECT_FALSE(std::filesystem::is_symlink(m_folder.PathOf(name)));
        EXPECT_GT(Contents(m_folder.PathOf(name)).size(), 1000u);
        std::filesystem::remove(m_folder.PathOf(name));
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"photo.jpg", "photos", "points"}));
}

TEST_F(ChartFileTest, AFifoIsRefusedAndAnOptionLikeNameIsAFile) {
    // Opening a fifo to write waits until someone reads it. A program that tried would run into
    // the time limit and give -1 here instead of 2.
    ASSERT_EQ(::mkfifo(m_folder.PathOf("fifo.svg").c_str(), 0600), 0);
    const ToolRun fifo = Draw("fifo.svg");
    EXPECT_EQ(fifo.status, 2) << "refused, not waited on";
    EXPECT_NE(fifo.err.find("fifo.svg n'est pas un fichier ordinaire"), std::string::npos)
        << fifo.err;

    // Qt's widget applications take arguments starting with -style= for themselves, so the name
    // would be lost before the program saw it if it were passed to Qt unchanged.
    const ToolRun optionLike = Draw("-style=x.png");
    EXPECT_EQ(optionLike.status, 0) << optionLike.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(m_folder.PathOf("-style=x.png")));
}

// Without a runtime folder in the environment, the chart leaves none behind
// in the temporary folder (Qt would make one there that outlives it).
TEST_F(ChartFileTest, NothingIsLeftButTheChart) {
    // The temporary folder lies inside the test's own, so whatever the program leaves in it can be
    // seen, and the test's folder is checked for leftovers as well.
    std::filesystem::create_directory(m_folder.PathOf("tmp"));
    const ToolRun drawn = Draw("chart.png", "unset XDG_RUNTIME_DIR; TMPDIR='" +
                                                m_folder.PathOf("tmp") + "'; export TMPDIR; ");
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.PathOf("tmp")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"chart.png", "points", "tmp"}));
}

// When the report cannot know its own folder (no /proc), it starts no chart
// program at all, least of all one from the current folder.
TEST_F(BodiesReportTest, WithoutItsOwnFolderTheReportRunsNoChartProgram) {
#if defined(__SANITIZE_ADDRESS__)
    // The leak check at exit reads /proc, which this test takes away.
    GTEST_SKIP() << "a sanitized program cannot end normally without /proc";
#endif
    // Tries first whether this system lets an ordinary process become root in its own user and
    // mount namespaces and cover /proc. The mount is seen in that namespace alone and ends with
    // it.
    const ChildProcess::Outcome probe =
        ChildProcess("/usr/bin/unshare")
            .Run({"-rm", "sh", "-c", "mount -t tmpfs none /proc"}, 30000);
    if (probe.exitStatus != 0) GTEST_SKIP() << "no user namespaces here: " << probe.errors;
    const std::string good = Photo("good.jpg", "NIKON D200", "111", "2020:01:01 10:00:00", 1000);
    // A decoy in the folder the report is started from. If it were run, it would leave a file
    // named ran, and the test ends by checking that there is none.
    m_folder.Write("obturon3-chart", "#!/bin/sh\ntouch ran\n");
    // Write creates a file that may not be executed. Without this permission the decoy could not
    // start, and the test would pass whatever the report did.
    std::filesystem::permissions(m_folder.PathOf("obturon3-chart"),
                                 std::filesystem::perms::owner_all);
    const std::string command = "mount -t tmpfs none /proc && cd '" + m_folder.Path().string() +
                                "' && exec '" + OBTURON3_REPORT_TOOL + "' --chart c.png good.jpg";
    const ChildProcess::Outcome outcome =
        ChildProcess("/usr/bin/unshare").Run({"-rm", "sh", "-c", command}, 60000);
    EXPECT_EQ(outcome.exitStatus, 2);
    EXPECT_NE(outcome.errors.find("le dossier de ce programme est introuvable"), std::string::npos)
        << outcome.errors;
    EXPECT_FALSE(std::filesystem::exists(m_folder.PathOf("ran")));
}

TEST_F(BodiesReportTest, RealPhotos) {
    const std::filesystem::path folder = OBTURON3_PHOTO_FIXTURES;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << "camera photos missing from " << folder;
    std::vector<std::string> arguments = {"--bodies", "--json"};
    std::size_t photos = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The folder also holds notes, which are neither passed to the tool nor counted as photos.
        if (entry.path().extension() == ".md") continue;
        arguments.push_back(entry.path());
        ++photos;
    }
    const ToolRun run = RunTool(arguments);
    // A whole row for a body with one photo: its first and last dates agree, as do its counts, and
    // there is no rate. The line end is part of the text, so nothing may follow the wear.
    EXPECT_NE(run.out.find("{\"make\":\"NIKON CORPORATION\",\"model\":\"NIKON D2Hs\","
                           "\"serialNumber\":\"3001006\",\"internalSerialNumber\":null,\"photos\":"
                           "1,\"photosWithoutCount\":0,"
                           "\"firstTaken\":\"2005-03-18T02:55:18\",\"lastTaken\":"
                           "\"2005-03-18T02:55:18\",\"lowestCount\":2,\"highestCount\":2,"
                           "\"perDay\":null,\"backwards\":[]," +
                           kNoWear.substr(1) + "}\n"),
              std::string::npos)
        << run.out;
    // Every photo is in one body's row.
    std::size_t counted = 0;
    // Adds up the photos of the rows. The closing quote in the text searched for keeps
    // photosWithoutCount from matching; the number starts 9 characters further on and is read up
    // to the comma. A photo left out or counted in two rows would make the sum differ.
    for (std::size_t at = run.out.find("\"photos\":"); at != std::string::npos;
         at = run.out.find("\"photos\":", at + 1)) {
        counted += std::stoul(run.out.substr(at + 9));
    }
    EXPECT_EQ(counted, photos) << run.out;
}

}  // namespace
