// The EXIF parse against exiftool (Debian's libimage-exiftool-perl), the
// field's most trusted reader, run on copies of the real camera files and on
// built files of every maker and container: make, model, serial and counts
// agree, or the difference is listed here with its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ExifBuilder.h"
#include "ExifParser.h"
#include "MemoryPhotoSource.h"
#include "PhotoStart.h"
#include "TempFolder.h"

namespace {

using exifbuild::Builder;
using exifbuild::Bytes;
using exifbuild::MakerNoteLayout;
using exifbuild::Tag;

// exiftool's tags, in the order of its -T columns.
const std::vector<std::string> kTags = {"-FileName",
                                        "-Make",
                                        "-Model",
                                        "-SerialNumber",
                                        "-InternalSerialNumber",
                                        "-ShutterCount",
                                        "-MechanicalShutterCount",
                                        "-ShutterCount2",
                                        "-ShutterCount3",
                                        "-ImageCount"};

// One file's row as text, in the order of kTags after the file name. The row is filled by position
// and each member is a string, so a tag added, dropped or moved in kTags needs the same change
// here and in ReadWithExiftool, or values land in the wrong column with no compile error.
struct Columns {
    std::string make, model, serial, internalSerial, count, mechanical, count2, count3, imageCount;
};

// One line per file: its name, then each tag's value ("-" when absent).
std::map<std::string, Columns> ReadWithExiftool(const std::vector<std::string>& paths) {
    // The row format hangs on these: -T prints one tab-separated line per file, -n gives raw
    // values instead of worded ones, -f prints "-" for a tag that is absent, so the columns never
    // shift.
    std::vector<std::string> arguments = {"-T", "-n", "-f", "-q"};
    arguments.insert(arguments.end(), kTags.begin(), kTags.end());
    // Ends the options, so that a path beginning with a dash is still taken as a file.
    arguments.push_back("--");
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    const ChildProcess::Outcome outcome = ChildProcess("/usr/bin/exiftool").Run(arguments, 120000);
    // EXPECT rather than ASSERT, since ASSERT needs a function that returns void. After a failure
    // the rows that did come are still returned, and the test stops at the first file without one.
    EXPECT_TRUE(outcome.ended && outcome.exitStatus == 0) << outcome.errors;
    std::map<std::string, Columns> rows;
    std::istringstream lines(outcome.out);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream cellStream(line);
        // An empty value between two tabs stays an empty cell, but getline yields nothing after a
        // final tab, so an empty last column leaves the row one cell short.
        for (std::string cell; std::getline(cellStream, cell, '\t');) cells.push_back(cell);
        // Keeps cells[9] in range. A line of another width is dropped here, and its file is then
        // reported by the test as having no row.
        if (cells.size() != kTags.size()) continue;
        // Keyed by the bare file name, so names must differ across all the files read: a later row
        // replaces an earlier one of the same name.
        rows[cells[0]] = {cells[1], cells[2], cells[3], cells[4], cells[5],
                          cells[6], cells[7], cells[8], cells[9]};
    }
    return rows;
}

// An absent field becomes "-", as exiftool prints it under -f, so that "absent on both sides"
// compares equal. A field that is present but empty stays "" and does not match "-".
std::string Text(const std::optional<std::string>& value) {
    return value ? *value : "-";
}

// Same rule for counts: a count of 0 gives "0", which differs from the "-" of an absent one.
std::string Number(const std::optional<std::uint32_t>& value) {
    return value ? std::to_string(*value) : "-";
}

// "10 27 44" as "0a1b2c"; "-" stays so.
std::string HexOfDecimalBytes(const std::string& bytes) {
    if (bytes == "-") return bytes;
    std::istringstream in(bytes);
    std::string hex;
    // Stops at the first thing that is not a number, so text without leading digits gives an empty
    // string.
    for (unsigned byte = 0; in >> byte;) {
        static constexpr char kDigits[] = "0123456789abcdef";
        // High half first, always two digits: 95 gives 95 >> 4 = 5 and 95 & 15 = 15, so "5f", and
        // 10 keeps its zero as "0a". Only the low eight bits of a number count.
        hex += kDigits[(byte >> 4) & 0xF];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

// A difference this parse keeps on purpose, or a field exiftool reads where
// this parse does not look.
struct Difference {
    // The name as the test knows it, without a folder. Built files carry their byte order in it,
    // so a difference seen in both orders takes two entries.
    const char* file;
    // One of the words the test passes to Listed: "serial", "internal serial", or "all" to leave
    // out the whole file. Make, model and counts can't be listed one by one.
    const char* field;
    // For the reader alone; no code looks at it.
    const char* why;
};

// A listed field is skipped, not checked for being different. The file's other fields are still
// compared, unless the entry says "all".
constexpr Difference kDifferences[] = {
    {"nikon-d70-small.jpg", "serial", "exiftool gives 0x00A0 as written, \"NO= 20025585\""},
    {"canon-eos-digital-rebel.jpg", "serial", "-n gives Canon's number without its 10 digits"},
    {"canon-eos-350d.cr2", "serial", "-n gives Canon's number without its 10 digits"},
    {"canon-little.jpg", "serial", "-n gives Canon's number without its 10 digits"},
    {"canon-big.jpg", "serial", "-n gives Canon's number without its 10 digits"},
    {"canon-eos-350d.dng", "serial", "-n gives Canon's number without its 10 digits"},
    {"d50-little.jpg", "serial", "exiftool gives 0x001D, where the D50 writes its model's name"},
    {"d50-big.jpg", "serial", "exiftool gives 0x001D, where the D50 writes its model's name"},
    {"panasonic-dmc-lx3.rw2", "internal serial",
     "exiftool reads the note of the JPEG the RW2 embeds (0x002E); not read here"},
    {"heif-idat-little.heic", "all", "exiftool reads no Exif item stored in idat"},
    {"heif-idat-big.heic", "all", "exiftool reads no Exif item stored in idat"},
};

bool Listed(const std::string& file, const std::string& field) {
    for (const Difference& difference : kDifferences) {
        // An "all" entry answers for whichever field is asked. The field is wrapped in a
        // std::string because == between two char pointers would compare addresses, not letters.
        if (file == difference.file &&
            (field == difference.field || std::string(difference.field) == "all")) {
            return true;
        }
    }
    return false;
}

// Built files of each maker and container read here, in both byte orders.
std::vector<std::pair<std::string, Bytes>> BuiltFiles() {
    std::vector<std::pair<std::string, Bytes>> files;
    for (const bool bigEndian : {false, true}) {
        const Builder b(bigEndian);
        const std::string order = bigEndian ? "big" : "little";
        // Builds a TIFF in this pass's byte order with make and model in IFD0. The Exif tags come
        // by value, so adding the date changes a copy, and the Exif directory is never empty even
        // when a caller passes {}.
        const auto tiff = [&](const char* make, const char* model, std::vector<Tag> exif,
                              std::vector<Tag> note, MakerNoteLayout layout) {
            exif.push_back(b.Text(0x9003, "2008:03:02 12:01:23"));
            return b.Tiff({b.Text(0x010F, make), b.Text(0x0110, model)}, exif, note, layout);
        };
        // Little-endian in both passes: the numbers inside Sony's block do not follow the byte
        // order of the TIFF around it.
        const auto at32 = [](std::size_t offset, std::uint32_t value) {
            return std::pair{offset, Builder::Little32(value)};
        };
        // exiftool prints these under -n as "10 27 44 61 78 95", which HexOfDecimalBytes turns
        // into "0a1b2c3d4e5f" for the comparison.
        const Bytes serial = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};
        const auto sonyFile = [&](const char* model,
                                  std::vector<std::pair<std::size_t, Bytes>> block) {
            return tiff("SONY", model, {}, {b.SonyBlock(block)}, MakerNoteLayout::SonyDsc);
        };
        // Each layout's places: 0x3A (second at 0x52, 0x50 or 0x58; third at
        // 0x19F, 0x1CB or 0x1CD; serial at 0x88 or 0x8A), 0x32 (second at
        // 0x4C; third at 0x1A0, 0x1AA or 0x1BD; serial at 0x7C or 0xF0).
        const Bytes sony = sonyFile(
            "ILCE-7M3", {at32(0x3A, 70123), at32(0x52, 70120), at32(0x19F, 70123), {0x88, serial}});
        // The two counts differ by one, so that reading one in place of the other shows.
        const Bytes nex = sonyFile("NEX-7", {at32(0x32, 812), at32(0x1BD, 811)});
        // Second counts differ from the first for the same reason. Some values test the width of a
        // count: 0x7E0102F3 has its top byte set above 0x0102F3 (66291), and 0xABCDEF (11259375)
        // fills three bytes. The flash case puts a nonzero byte at 0x31, right before the count at
        // 0x32.
        const std::pair<const char*, Bytes> sonyLayouts[] = {
            {"a1", sonyFile("ILCE-1", {at32(0x3A, 51234), at32(0x50, 51230), {0x8A, serial}})},
            {"a6600",
             sonyFile("ILCE-6600",
                      {at32(0x3A, 9000), at32(0x50, 8999), at32(0x19F, 9000), {0x88, serial}})},
            {"a7rm2",
             sonyFile("ILCE-7RM2",
                      {at32(0x3A, 600), at32(0x58, 598), at32(0x1CB, 600), {0x88, serial}})},
            {"a6500",
             sonyFile("ILCE-6500",
                      {at32(0x3A, 700), at32(0x58, 699), at32(0x1CD, 700), {0x88, serial}})},
            // The 2024 "A" bodies by the 6100's and 6400's places (no third count).
            {"a6100a",
             sonyFile("ILCE-6100A",
                      {at32(0x3A, 9000), at32(0x50, 8999), at32(0x19F, 9000), {0x88, serial}})},
            {"a6400a", sonyFile("ILCE-6400A",
                                {at32(0x3A, 0x7E0102F3), at32(0x50, 0x0102F0), {0x88, serial}})},
            {"a6000",
             sonyFile("ILCE-6000", {at32(0x32, 12345), at32(0x4C, 12340), {0x7C, serial}})},
            {"a6000-flash",
             sonyFile("ILCE-6000",
                      {{0x31, {0x41}}, at32(0x32, 12345), at32(0x4C, 12340), {0x7C, serial}})},
            {"a5100",
             sonyFile("ILCE-5100",
                      {at32(0x32, 4000), at32(0x4C, 3990), at32(0x1A0, 4000), {0x7C, serial}})},
            {"a99v",
             sonyFile("SLT-A99V", {at32(0x32, 0xABCDEF), at32(0x1AA, 0xABCDEF), {0xF0, serial}})},
        };
        // The α9 before and after the firmware that moved its second count.
        for (const char* firmware : {"ILCE-9 v4.10", "ILCE-9 v6.00"}) {
            // Both places of the second count are filled, 750 at 0x50 and 758 at 0x58, so the
            // value read tells which place was chosen. Built without the tiff helper, which has no
            // room for the firmware text (0x0131) in IFD0.
            const Bytes a9 =
                b.Tiff({b.Text(0x010F, "SONY"), b.Text(0x0110, "ILCE-9"), b.Text(0x0131, firmware)},
                       std::vector<Tag>{b.Text(0x9003, "2008:03:02 12:01:23")},
                       std::vector<Tag>{b.SonyBlock({at32(0x3A, 800),
                                                     at32(0x50, 750),
                                                     at32(0x58, 758),
                                                     at32(0x19F, 800),
                                                     {0x88, serial}})},
                       MakerNoteLayout::SonyDsc);
            // Character 8 is the digit after the "v": '4' in "ILCE-9 v4.10", '6' in "ILCE-9
            // v6.00".
            files.emplace_back(
                std::string("a9-") + (firmware[8] == '4' ? "v4" : "v6") + "-" + order + ".jpg",
                Builder::Jpeg(a9));
        }
        for (const auto& [name, file] : sonyLayouts) {
            files.emplace_back(std::string(name) + "-" + order + ".jpg", Builder::Jpeg(file));
        }
        const Bytes olympus = tiff("OM Digital Solutions", "OM-1", {},
                                   {b.Text(0x0101, "BHP212345")}, MakerNoteLayout::OmSystem);
        const Bytes olympusNew = tiff("OLYMPUS IMAGING CORP.", "E-M1", {},
                                      {b.Text(0x0101, "BHP212345")}, MakerNoteLayout::OlympusNew);
        const Bytes sigma =
            tiff("SIGMA", "SIGMA SD10", {}, {b.Text(0x0002, "02000019")}, MakerNoteLayout::Sigma);
        files.emplace_back("om1-" + order + ".jpg", Builder::Jpeg(olympus));
        files.emplace_back("om1-" + order + ".orf", olympus);
        files.emplace_back("em1-" + order + ".jpg", Builder::Jpeg(olympusNew));
        files.emplace_back("sigma-" + order + ".jpg", Builder::Jpeg(sigma));
        // The internal serials and the serials of the older notes.
        const Bytes panasonic =
            tiff("Panasonic", "DC-G9", {},
                 {b.Undefined(0x0025, Bytes{'F', '5', '4', '1', '1', '0', '7', '1', '9', '0', '1',
                                            '4', '5', 0, 0, 0}),
                  b.Short(0x0026, 1)},
                 MakerNoteLayout::Panasonic);
        // Type 4 is a 32-bit number and 5 their count, so the loop below must put exactly five
        // values, 20 bytes, in the TIFF's own byte order.
        Tag cameraInfo{0x0215, 4, 5, {}};
        for (const std::uint32_t value : {0x12345u, 20041101u, 0x00010000u, 0u, 4567890u}) {
            b.Put32(cameraInfo.value, value);
        }
        const Bytes pentax = tiff("PENTAX Corporation", "PENTAX *ist DS", {}, {cameraInfo},
                                  MakerNoteLayout::PentaxAoc);
        const Bytes olympusOld =
            tiff("OLYMPUS OPTICAL CO.,LTD", "C7070WZ", {}, {b.Text(0x0404, "K55507428")},
                 MakerNoteLayout::OlympusOldMain);
        // Two different texts, where the OM-1 above has one, so that a mix-up of the body's serial
        // and its internal one shows.
        const Bytes tg = tiff("OM Digital Solutions", "TG-7", {},
                              {b.Text(0x0101, "BHP212345"), b.Text(0x0102, "4100912004283001")},
                              MakerNoteLayout::OmSystem);
        const Bytes gr3 = tiff("RICOH IMAGING COMPANY, LTD.", "RICOH GR III", {},
                               {b.Text(0x0229, "3120123")}, MakerNoteLayout::RicohPentax);
        const Bytes grDigital =
            tiff("RICOH", "GR DIGITAL 4", {},
                 {b.Undefined(0x0005, Bytes{'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '1',
                                            '2', '3', '4', '5', '6'})},
                 MakerNoteLayout::Ricoh);
        // 0x001D holds the model's name here, so the serial is listed as a difference; the model
        // and the count of 77 are still compared.
        const Bytes d50 =
            tiff("NIKON CORPORATION", "NIKON D50", {}, {b.Text(0x001D, "D50"), b.Long(0x00A7, 77)},
                 MakerNoteLayout::OwnHeader);
        files.emplace_back("panasonic-" + order + ".jpg", Builder::Jpeg(panasonic));
        files.emplace_back("istds-" + order + ".jpg", Builder::Jpeg(pentax));
        files.emplace_back("c7070-" + order + ".jpg", Builder::Jpeg(olympusOld));
        files.emplace_back("tg7-" + order + ".jpg", Builder::Jpeg(tg));
        files.emplace_back("gr3-" + order + ".jpg", Builder::Jpeg(gr3));
        files.emplace_back("grdigital-" + order + ".jpg", Builder::Jpeg(grDigital));
        files.emplace_back("d50-" + order + ".jpg", Builder::Jpeg(d50));
        // The same serial stands in the Exif directory (0xA431) and in the note (0x001D), so the
        // result does not depend on which of them a reader prefers.
        const Bytes z9 =
            tiff("NIKON CORPORATION", "NIKON Z 9", {b.Text(0xA431, "6001234")},
                 {b.Text(0x001D, "6001234"), b.Long(0x0037, 1034), b.Long(0x00A7, 120034)},
                 MakerNoteLayout::OwnHeader);
        // Nine digits on purpose: a serial written with ten gains a leading zero that exiftool's
        // -n output lacks, hence the two canon entries in kDifferences.
        const Bytes canon =
            tiff("Canon", "Canon EOS R6", {}, {b.Long(0x000C, 123456789)}, MakerNoteLayout::Bare);
        // Fujifilm's note is little-endian whatever the TIFF around it, so its tags are built with
        // this builder and not with b.
        const Builder le(false);
        // The stored image count is 0x8000 | 321 = 33089: the high bit is set above the number,
        // and both readers must treat it alike.
        const Bytes fuji = tiff("FUJIFILM", "X-T1", {},
                                {le.Text(0x0010, "FF02B1234567"), le.Short(0x1438, 0x8000 | 321)},
                                MakerNoteLayout::Fujifilm);
        files.emplace_back("sony-" + order + ".jpg", Builder::Jpeg(sony));
        files.emplace_back("sony-" + order + ".arw", sony);
        files.emplace_back("sony-" + order + ".hif", Builder::Heif(sony));
        files.emplace_back("nex-" + order + ".jpg", Builder::Jpeg(nex));
        files.emplace_back("z9-" + order + ".nef", z9);
        // A DNG converted from it: the note in IFD0's private data, in the
        // other byte order than the DNG's, from far into the camera's file.
        const Builder other(!bigEndian);
        // No maker note is passed for the Exif directory, so serial and counts can come only from
        // the private data. Its count, 29265, differs from the 120034 of the other Z 9 files.
        const Bytes z9Dng =
            b.Tiff({b.Text(0x010F, "NIKON CORPORATION"), b.Text(0x0110, "NIKON Z 9"),
                    Tag{0xC612, 1, 4, {1, 4, 0, 0}},
                    other.DngPrivateData({other.Text(0x001D, "6001234"), other.Long(0x0037, 1034),
                                          other.Long(0x00A7, 29265)},
                                         MakerNoteLayout::OwnHeader, 0x1F0000)},
                   std::vector<Tag>{b.Text(0x9003, "2008:03:02 12:01:23")});
        files.emplace_back("z9-" + order + ".dng", z9Dng);
        files.emplace_back("z9-" + order + ".heic", Builder::Heif(z9, {"heic", 0, 2, false}));
        // Listed under "all", so its fields are not compared, but the test still parses it.
        files.emplace_back("heif-idat-" + order + ".heic", Builder::Heif(z9, {"heix", 1, 2, true}));
        files.emplace_back("canon-" + order + ".jpg", Builder::Jpeg(canon));
        files.emplace_back("fuji-" + order + ".jpg", Builder::Jpeg(fuji));
        // Metadata past the first MiB: a raw's directories after 3.4 MB of
        // image data, a HEIF's Exif item after 5.27 MB of it, and a meta box
        // after 2 MiB of it, as libheif writes it.
        files.emplace_back(
            "z9-far-" + order + ".nef",
            b.TiffWithIfd0At(3'400'000,
                             {b.Text(0x010F, "NIKON CORPORATION"), b.Text(0x0110, "NIKON Z 9")},
                             std::vector<Tag>{b.Text(0x9003, "2008:03:02 12:01:23")},
                             std::vector<Tag>{b.Text(0x001D, "6001234"), b.Long(0x0037, 1034),
                                              b.Long(0x00A7, 120034)}));
        exifbuild::HeifLayout far;
        far.imageBytes = 5'270'000;
        far.itemAfterImage = true;
        files.emplace_back("z9-far-item-" + order + ".heic", Builder::Heif(z9, far));
        // The layout is reused: itemAfterImage stays true from the file above, and only the image
        // size (2 << 20 = 2097152 bytes) and the place of the meta box change.
        far.imageBytes = 2 << 20;
        far.metaLast = true;
        files.emplace_back("z9-meta-last-" + order + ".heic", Builder::Heif(z9, far));
    }
    return files;
}

std::vector<std::pair<std::string, Bytes>> RealFiles() {
    std::vector<std::pair<std::string, Bytes>> files;
    // Throws if the folder is not there, which fails the test. The order of entries is
    // unspecified, which is harmless since rows are looked up by name.
    for (const auto& entry : std::filesystem::directory_iterator(OBTURON3_PHOTO_FIXTURES)) {
        if (entry.path().extension() == ".md") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(entry.path().filename(), Bytes{std::istreambuf_iterator<char>(in), {}});
    }
    return files;
}

TEST(ExiftoolDifferentialTest, EveryFileReadsAsExiftoolReadsItOrIsListed) {
    TempFolder folder;
    std::vector<std::pair<std::string, Bytes>> files = RealFiles();
    const std::vector<std::pair<std::string, Bytes>> built = BuiltFiles();
    files.insert(files.end(), built.begin(), built.end());
    // 72 is the number of built files alone, 36 in each byte order; adding or removing one there
    // moves this floor and the one at the end.
    ASSERT_GE(files.size(), 72u);
    std::vector<std::string> paths;
    for (const auto& [name, bytes] : files) {
        // exiftool needs files on disk, while this parse reads the same bytes from memory below.
        // The folder must outlive the run of exiftool.
        paths.push_back(folder.Write(name, std::string(bytes.begin(), bytes.end())));
    }
    const std::map<std::string, Columns> rows = ReadWithExiftool(paths);
    int agreements = 0;
    for (const auto& [name, bytes] : files) {
        // Read as every reader reads a photo: its start, then the ranges far
        // into the file that its structure points to.
        MemoryPhotoSource source(bytes);
        const ExifFields ours = ReadPhotoStart(source).exif;
        const auto row = rows.find(name);
        // Comes before the row is asked for, so a file listed under "all" needs none, but after
        // the parse, so that this parse still runs on it.
        if (Listed(name, "all")) continue;
        // ASSERT, because the next line dereferences the row; a missing one ends the test here,
        // with the files after it unread.
        ASSERT_NE(row, rows.end()) << name;
        const Columns& theirs = row->second;
        EXPECT_EQ(Text(ours.make), theirs.make) << name;
        EXPECT_EQ(Text(ours.model), theirs.model) << name;
        EXPECT_EQ(Number(ours.shutterCount), theirs.count) << name;
        EXPECT_EQ(Number(ours.mechanicalShutterCount), theirs.mechanical) << name;
        EXPECT_EQ(Number(ours.shutterCount2), theirs.count2) << name;
        EXPECT_EQ(Number(ours.shutterCount3), theirs.count3) << name;
        // The body serial as exiftool's SerialNumber, the number kept inside
        // the body as its InternalSerialNumber (-n gives Sony's as decimal bytes).
        if (!Listed(name, "serial")) {
            EXPECT_EQ(Text(ours.serialNumber), theirs.serial) << name;
        }
        // Only Sony's value is a row of decimal bytes; other makers' text is compared as it comes.
        // An absent make equals no name, so it takes the plain road.
        const std::string internal =
            ours.make == "SONY" ? HexOfDecimalBytes(theirs.internalSerial) : theirs.internalSerial;
        if (!Listed(name, "internal serial")) {
            EXPECT_EQ(Text(ours.internalSerialNumber), internal) << name;
        }
        // exiftool's ImageCount is compared for Fujifilm alone; for other makes the column is read
        // but not used.
        if (ours.make == "FUJIFILM") {
            EXPECT_EQ(Number(ours.imageCount), theirs.imageCount) << name;
        }
        // Counts the files that were compared to the end, including one where an EXPECT above has
        // failed.
        ++agreements;
    }
    // The 72 built files less the two heif-idat ones, which are skipped. It guards against a test
    // that passes because it skipped nearly everything.
    EXPECT_GE(agreements, 70);
}

}  // namespace
