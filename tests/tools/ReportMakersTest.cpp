// The report tool on the makers and containers the EXIF parse reads: the CSV
// output, the raw files a folder gives, and what the plain report says when
// a file is not a photo or a maker keeps the count in the camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "CameraBodies.h"
#include "ChildProcess.h"
#include "ExifBuilder.h"
#include "TempFolder.h"

namespace {

using exifbuild::Builder;
using exifbuild::Bytes;
using exifbuild::Tag;

// The status stays -1 unless the child is reported as ended. No test expects that value, so a run
// cut short cannot pass for one of the expected 0, 1 or 2.
struct ToolRun {
    int status = -1;
    std::string out;
};

// Arguments go over as a list, unquoted, so a name such as "missing, sadly.jpg" arrives as one
// argument. Standard error is dropped here: tests in this file see an error's text through the CSV
// cell that repeats it.
ToolRun RunTool(const std::vector<std::string>& arguments) {
    const ChildProcess::Outcome outcome = ChildProcess(OBTURON3_REPORT_TOOL).Run(arguments, 120000);
    return ToolRun{outcome.ended ? outcome.exitStatus : -1, outcome.out};
}

// Built from the iterator pair, so NUL bytes inside a photo are kept; a conversion by way of a C
// string would stop at the first one.
std::string AsText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A photo of `make` and `model` whose maker note holds `note`.
Bytes Photo(const char* make, const char* model, std::vector<Tag> note = {},
            const char* software = "Ver.1.00",
            exifbuild::MakerNoteLayout layout = exifbuild::MakerNoteLayout::OwnHeader) {
    // Make, model and software go into the main TIFF directory, the date into the EXIF one, and
    // `note` into the maker note. With the default empty `note` the photo holds no count at all,
    // which is what the "absent" cases rely on.
    const Builder b(true);
    return Builder::Jpeg(
        b.Tiff({b.Text(0x010F, make), b.Text(0x0110, model), b.Text(0x0131, software)},
               std::vector<Tag>{b.Text(0x9003, "2021:01:02 03:04:05")}, note, layout));
}

// A Sony photo whose enciphered block holds the plain bytes given.
Bytes SonyPhoto(const char* model, const std::vector<std::pair<std::size_t, Bytes>>& block) {
    // The pairs are offsets in the block and the bytes to put there. The block becomes the single
    // tag of the maker note, in the Sony layout, since the default layout of Photo is another one.
    return Photo("SONY", model, {Builder(true).SonyBlock(block)}, "Ver.1.00",
                 exifbuild::MakerNoteLayout::SonyDsc);
}

// Twenty-three columns, with CRLF at the end of the line. Every expected row below has to carry
// the same number of cells, so a column added here means one more comma in each of them.
constexpr std::string_view kCsvHeader =
    "file,model,outcome,modelLabel,serialText,countHexText,countDecimalText,exif.make,"
    "exif.model,exif.serialNumber,exif.internalSerialNumber,exif.software,exif.dateTimeOriginal,"
    "exif.shutterCount,"
    "exif.mechanicalShutterCount,exif.shutterCount2,exif.shutterCount3,exif.imageCount,check,"
    "ratedShutterCycles,ratedShutterSource,"
    "wearPercent,error\r\n";

// Holds neither comma nor quote, so it stands unquoted in a CSV row and can be joined to the
// expected text as it is.
constexpr std::string_view kNikonPage =
    "https://www.nikonimgsupport.com/eu/BV_article?articleNo=000044853&configured=1&lang=en_GB";

// One run covers the quoting: a software text with a comma and quotes, a file name with a comma,
// and an error message repeating that name. Quotes inside a quoted cell are doubled, so the
// software text ends in ""beta""" in the row.
TEST(ReportMakersTest, CsvGivesAHeaderThenOneQuotedLinePerPhoto) {
    TempFolder folder;
    const Builder b(true);
    const std::string nikon = folder.Write(
        "z.jpg",
        AsText(Photo("NIKON CORPORATION", "NIKON Z 6_2",
                     {b.Text(0x001D, "6012345"), b.Long(0x0037, 3000), b.Long(0x00A7, 4044)},
                     "Ver.1.10, \"beta\"")));
    const std::string missing = folder.PathOf("missing, sadly.jpg");
    const ToolRun run = RunTool({"--csv", nikon, missing});
    EXPECT_EQ(run.status, 2);
    // The wear sets the mechanical count against the rating: 3000 of 200000 cycles is 1.5 %, where
    // the 4044 of every shot would give 2.0 %. The unreadable file still fills its whole row,
    // mostly with empty cells, so that the columns line up.
    const std::string expected =
        std::string(kCsvHeader) + nikon +
        ",,exif-only,,,,,NIKON CORPORATION,NIKON Z 6_2,6012345,,\"Ver.1.10, \"\"beta\"\"\","
        "2021:01:02 03:04:05,4044,3000,,,,unverified,200000," +
        std::string(kNikonPage) + ",1.5,\r\n\"" + missing +
        "\",,unreadable,,,,,,,,,,,,,,,,unverified,,,,\"Impossible de trouver " + missing +
        ".\"\r\n";
    EXPECT_EQ(run.out, expected);
}

// The three counts differ by a few units, so a reading that swapped two of their places in the
// block would show. The mechanical count must stay null rather than borrow one of them.
TEST(ReportMakersTest, JsonNamesSonysThreeCountsApart) {
    TempFolder folder;
    const std::string photo =
        folder.Write("a.jpg", AsText(SonyPhoto("ILCE-7M3", {{0x3A, Builder::Little32(70123)},
                                                            {0x52, Builder::Little32(70120)},
                                                            {0x19F, Builder::Little32(70122)}})));
    const ToolRun run = RunTool({"--json", photo});
    EXPECT_NE(run.out.find("\"shutterCount\":70123,\"mechanicalShutterCount\":null,"
                           "\"shutterCount2\":70120,\"shutterCount3\":70122,"),
              std::string::npos)
        << run.out;
}

TEST(ReportMakersTest, CsvAndJsonTogetherAreRefused) {
    EXPECT_EQ(RunTool({"--csv", "--json", "a.jpg"}).status, 2);
}

// The help's paragraph on the EXIF reading names every maker of the makers'
// table, wrapped to 80 columns.
TEST(ReportMakersTest, HelpNamesEveryMakerWithinEightyColumns) {
    const std::string help = RunTool({"--help"}).out;
    // Marks where the paragraph begins; it runs to the next blank line. Were it the last of the
    // help, the failed search would give a huge length, which substr cuts to the end of the text.
    const std::size_t start = help.find("La lecture EXIF");
    ASSERT_NE(start, std::string::npos) << help;
    const std::string paragraph = help.substr(start, help.find("\n\n", start) - start);
    for (const CameraMaker& maker : CameraMakers()) {
        // The name has to stand on one line: a name of two words broken by the wrapping would not
        // be found.
        EXPECT_NE(paragraph.find(maker.name), std::string::npos) << maker.name;
    }
    std::size_t characters = 0;
    // The added newline closes the last line, which the cut at the blank line leaves without one,
    // so that its width is checked too.
    for (const char c : paragraph + "\n") {
        if (c == '\n') {
            EXPECT_LE(characters, 80u) << paragraph;
            characters = 0;
            continue;
        }
        // Counts characters rather than bytes by passing over UTF-8 continuation bytes, those of
        // the form 10xxxxxx. "é" is C3 A9: C3 counts, A9 masked with C0 gives 80 and does not.
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
}

TEST(ReportMakersTest, PlainReportSaysWhereTheCountIs) {
    TempFolder folder;
    const Builder b(true);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* line;  // the end of the plain report
        // 0 when the main or the mechanical count was read, 1 when it was not, even if another
        // count was. A file that is no photo gives 1 as well, since it could be read.
        int status;
    };
    // Three reasons for a missing count are told apart: the maker keeps it in the camera, the body
    // writes it for some photos, or its place is not published. The ILCE-7R shows that a second
    // count alone is printed but leaves the status at 1. The NIKON Z 6 gives 1000 of 200000
    // cycles, so 0,5 %, with the French decimal comma.
    const Case cases[] = {
        {"rebel.jpg", Photo("Canon", "Canon EOS DIGITAL REBEL"),
         "Lecture EXIF : Canon EOS DIGITAL REBEL, nombre de déclenchements absent : Canon le "
         "garde dans l'appareil, pas dans ses photos\n",
         1},
        // No shutter count of the R6 Mark III is published (its image count is none).
        {"r6m3.jpg", Photo("Canon", "Canon EOS R6 Mark III"),
         "Lecture EXIF : Canon EOS R6 Mark III, nombre de déclenchements absent : Canon le garde "
         "dans l'appareil, pas dans ses photos\n",
         1},
        {"d100.jpg", Photo("NIKON CORPORATION", "NIKON D100"),
         "Lecture EXIF : NIKON D100, nombre de déclenchements absent : Nikon le garde dans "
         "l'appareil, pas dans ses photos\n",
         1},
        {"om1.jpg", Photo("OM Digital Solutions", "OM-1"),
         "Lecture EXIF : OM-1, nombre de déclenchements absent : OM System le garde dans "
         "l'appareil, pas dans ses photos\n",
         1},
        {"pixel.jpg", Photo("Google", "Pixel 8"),
         "Lecture EXIF : Pixel 8, nombre de déclenchements absent : Google le garde dans "
         "l'appareil, pas dans ses photos\n",
         1},
        {"a7v.jpg", Photo("SONY", "ILCE-7M5"),
         "Lecture EXIF : ILCE-7M5, nombre de déclenchements absent : ce boîtier ne l'écrit que "
         "sur les photos de son obturateur mécanique\n",
         1},
        {"zve10m2.jpg", Photo("SONY", "ZV-E10M2"),
         "Lecture EXIF : ZV-E10M2, nombre de déclenchements absent : l'emplacement du nombre "
         "n'est pas publié pour ce boîtier\n",
         1},
        {"a6700.jpg", SonyPhoto("ILCE-6700", {{0x0A, Builder::Little32(4321)}}),
         "Lecture EXIF : ILCE-6700, 4321 déclenchements de l'obturateur mécanique\n", 0},
        // Sony's counts beside its main one, each named.
        {"a7m3.jpg",
         SonyPhoto("ILCE-7M3", {{0x3A, Builder::Little32(70123)},
                                {0x52, Builder::Little32(70120)},
                                {0x19F, Builder::Little32(70122)}}),
         "Lecture EXIF : ILCE-7M3, 70123 déclenchements selon son compteur principal, 70120 "
         "selon son deuxième compteur, 70122 selon son troisième compteur\n",
         0},
        {"a7r.jpg", SonyPhoto("ILCE-7R", {{0x4C, Builder::Little32(65601)}}),
         "Lecture EXIF : ILCE-7R, nombre de déclenchements absent : l'emplacement du nombre "
         "n'est pas publié pour ce boîtier, 65601 selon son deuxième compteur\n",
         1},
        {"d3.jpg", Photo("NIKON CORPORATION", "NIKON D3"),
         "Lecture EXIF : NIKON D3, nombre de déclenchements absent\n", 1},
        // The wear is that of the mechanical shutter, whose count it gives:
        // 1,9 %, not the 2,0 % of every shot.
        {"z30.jpg",
         Photo("NIKON CORPORATION", "NIKON Z 30", {b.Long(0x0037, 1936), b.Long(0x00A7, 1951)}),
         "Lecture EXIF : NIKON Z 30, 1951 déclenchements dont 1936 de l'obturateur mécanique\n"
         "Usure de l'obturateur mécanique (1936 déclenchements) : 1,9\u00a0% des 100\u00a0000 "
         "cycles testés par Nikon (une moyenne d'essai, pas une limite) ; source : "
         "https://www.nikonimgsupport.com/eu/BV_article?articleNo=000044853&configured=1&"
         "lang=en_GB\n",
         0},
        {"z6.jpg", Photo("NIKON CORPORATION", "NIKON Z 6", {b.Long(0x00A7, 1000)}),
         "Lecture EXIF : NIKON Z 6, 1000 déclenchements\n"
         "Usure de l'obturateur : 0,5\u00a0% des 200\u00a0000 cycles testés par Nikon (une "
         "moyenne d'essai, pas une limite) ; source : https://www.nikonimgsupport.com/eu/"
         "BV_article?articleNo=000044853&configured=1&lang=en_GB\n",
         0},
        {"d40.jpg", Photo("NIKON CORPORATION", "NIKON D40", {b.Long(0x00A7, 100)}),
         "Lecture EXIF : NIKON D40, 100 déclenchements\n", 0},
        // One shot: the noun in the singular.
        {"d40-new.jpg", Photo("NIKON CORPORATION", "NIKON D40", {b.Long(0x00A7, 1)}),
         "Lecture EXIF : NIKON D40, 1 déclenchement\n", 0},
        {"notes.jpg", Bytes{'h', 'e', 'l', 'l', 'o', '\n'},
         "Ce fichier n'est pas une photo que lit Obturon3 (JPEG, NEF, NRW, PEF, CR2, CR3, DNG, "
         "ARW, SR2, ORF, RW2, RAF ou HEIF).\n",
         1},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool({folder.Write(c.name, AsText(c.bytes))});
        EXPECT_EQ(run.status, c.status) << c.name;
        // Just the end is compared, as the report may open with lines on the fixed-position
        // reading, which are not the matter here.
        EXPECT_TRUE(run.out.ends_with(c.line)) << c.name << "\n" << run.out;
    }
}

TEST(ReportMakersTest, FolderGivesEveryRawFileInAnyCase) {
    TempFolder folder;
    const std::string photo = AsText(Photo("NIKON CORPORATION", "NIKON D3"));
    // Listed in the order the tool is to give them, which lets the expected rows be built by one
    // pass over this list. Upper and lower case endings are mixed on purpose of the comparison.
    const std::vector<std::string> photos = {
        "a.ARW", "b.cr2", "c.CR3", "d.dng", "e.jpeg", "f.JPG",   "g.nef",   "h.NRW",
        "i.orf", "j.pef", "k.RAF", "l.rw2", "m.sr2",  "n1.HEIC", "n2.heif", "n3.HIF"};
    for (const std::string& name : photos) folder.Write(name, photo);
    // These two hold the very same photo bytes as the others, so their names alone can keep them
    // out of the output.
    folder.Write("n.txt", photo);
    folder.Write("o.tif", photo);
    const ToolRun run = RunTool({"--csv", folder.Path()});
    std::string expected(kCsvHeader);
    // The files are all JPEG data whatever their ending, and each still gives its make and model:
    // the ending decides what a folder lists, not how a file is parsed.
    for (const std::string& name : photos) {
        expected +=
            folder.PathOf(name) +
            ",,not-found,,,,,NIKON CORPORATION,NIKON D3,,,Ver.1.00,2021:01:02 03:04:05,,,,,,"
            "unverified,300000," +
            std::string(kNikonPage) + ",,\r\n";  // a rated body, but no count
    }
    EXPECT_EQ(run.out, expected);
}

TEST(ReportMakersTest, RealRawFilesOfEveryContainer) {
    const std::filesystem::path photos = OBTURON3_PHOTO_FIXTURES;
    const ToolRun run =
        RunTool({"--csv", photos / "pentax-k10d.jpg", photos / "canon-eos-m50.cr3",
                 photos / "fujifilm-finepix-s5pro.raf", photos / "panasonic-dmc-lx3.rw2"});
    // One photo without a count is enough for status 1; here three of the four have none, while
    // the Pentax gives 1648.
    EXPECT_EQ(run.status, 1);
    // Blanks do not cause quoting, and a run of them inside a software text is kept as read. None
    // of these bodies has a rating, so the three wear columns stay empty even for the Pentax with
    // its count.
    const std::string expected =
        std::string(kCsvHeader) + (photos / "pentax-k10d.jpg").string() +
        ",,exif-only,,,,,PENTAX Corporation,PENTAX K10D,,132352,K10D Ver 1.30,2008:03:02 "
        "12:01:23,1648,,,,,"
        "unverified,,,,\r\n" +
        (photos / "canon-eos-m50.cr3").string() +
        ",,not-found,,,,,Canon,Canon EOS M50,613040000565,CG0156580,,2018:02:21 "
        "12:08:56,,,,,,unverified,,,,\r\n" +
        (photos / "fujifilm-finepix-s5pro.raf").string() +
        ",,not-found,,,,,FUJIFILM,FinePix S5Pro,,FPX20582698 "
        "592D313134360702198C0020100A84,Digital "
        "Camera FinePix S5Pro   Ver1.06,"
        "2007:05:22 13:58:30,,,,,,unverified,,,,\r\n" +
        (photos / "panasonic-dmc-lx3.rw2").string() +
        ",,not-found,,,,,Panasonic,DMC-LX3,,,,2008:08:06 15:21:56,,,,,,unverified,,,,\r\n";
    EXPECT_EQ(run.out, expected);
}

}  // namespace
