/*
 * Runs ParseExif over files built in memory and compares what it returns with known fields.
 * FullTiff writes the values that Expected lists, and the tests wrap that structure in each shape,
 * cut it, push it deeper into the file or damage its offsets. A parse of incomplete data returns
 * how many bytes from the start it needs, or a separate range; ReadLikeACaller plays the caller
 * who then supplies more. The last helpers build HEIF boxes whose declared extents would make a
 * careless walk very long.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ExifBuilder.h"
#include "ExifParser.h"
#include "ExifReading.h"

// Readable failures: each field, or "-" when absent.
void PrintTo(const ExifFields& fields, std::ostream* out) {
    // The quotes keep a field that is present but empty, printed as "", apart from an absent one,
    // printed as a dash.
    const auto text = [](const std::optional<std::string>& field) {
        return field ? "\"" + *field + "\"" : std::string("-");
    };
    const auto number = [](const std::optional<std::uint32_t>& field) {
        return field ? std::to_string(*field) : std::string("-");
    };
    *out << "{make " << text(fields.make) << ", model " << text(fields.model) << ", software "
         << text(fields.software) << ", date " << text(fields.dateTimeOriginal) << ", serial "
         << text(fields.serialNumber) << ", count " << number(fields.shutterCount)
         << ", mechanical " << number(fields.mechanicalShutterCount) << ", second "
         << number(fields.shutterCount2) << ", third " << number(fields.shutterCount3)
         << ", images " << number(fields.imageCount) << "}";
}

// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads stay in the global
// namespace with the types they print, outside the anonymous one below.
void PrintTo(const ExifParse& parse, std::ostream* out) {
    PrintTo(parse.fields, out);
    *out << " needing " << parse.bytesNeeded;
    if (parse.rangeNeeded) {
        *out << " and " << parse.rangeNeeded->length << " at " << parse.rangeNeeded->offset;
    }
}

namespace {

using exifbuild::Builder;
using exifbuild::Bytes;
using exifbuild::MakerNoteLayout;
using exifbuild::ReadLikeACaller;
using exifbuild::Tag;

// Mirrors the values FullTiff writes: a change to one needs the same change in the other. Fields
// not set here stay absent, so comparing whole structures also catches a field the parser should
// not have filled.
ExifFields Expected(std::string model = "NIKON D2X") {
    ExifFields fields;
    fields.make = "NIKON CORPORATION";
    fields.model = model;
    fields.software = "Ver.1.01";
    fields.dateTimeOriginal = "2006:05:04 10:11:12";
    fields.serialNumber = "5012345";
    fields.shutterCount = 70123;
    return fields;
}

// A photo's TIFF structure with every field, the maker note in `layout`.
Bytes FullTiff(bool bigEndian, MakerNoteLayout layout, std::string model = "NIKON D2X") {
    const Builder b(bigEndian);
    // The lists are IFD0, the Exif directory and the maker note, in that order. Entries such as
    // 0x8822, 0x0001 and 0x00A8 have no counterpart in Expected: the parser must step over them
    // and still find the entries beside them.
    return b.Tiff({b.Text(0x010F, "NIKON CORPORATION"), b.Text(0x0110, model),
                   b.Text(0x0131, "Ver.1.01  ")},  // trailing blanks are dropped
                  std::vector<Tag>{b.Short(0x8822, 3), b.Text(0x9003, "2006:05:04 10:11:12")},
                  std::vector<Tag>{b.Text(0x0001, "0210"), b.Text(0x001D, "5012345"),
                                   b.Long(0x00A7, 70123), b.Short(0x00A8, 1)},
                  layout);
}

// One way of storing the same fields; the name only identifies the case in a failure message.
struct Shape {
    const char* name;
    bool bigEndian;
    MakerNoteLayout layout;
    bool jpeg;
};

const Shape kShapes[] = {
    {"own header, big-endian, JPEG", true, MakerNoteLayout::OwnHeader, true},
    {"own header, little-endian, JPEG", false, MakerNoteLayout::OwnHeader, true},
    {"Nikon 1, big-endian, JPEG", true, MakerNoteLayout::NikonOne, true},
    {"Nikon 1, little-endian, JPEG", false, MakerNoteLayout::NikonOne, true},
    {"bare, big-endian, JPEG", true, MakerNoteLayout::Bare, true},
    {"bare, little-endian, JPEG", false, MakerNoteLayout::Bare, true},
    {"own header, little-endian, raw", false, MakerNoteLayout::OwnHeader, false},
    {"own header, big-endian, raw", true, MakerNoteLayout::OwnHeader, false},
    {"bare, little-endian, raw", false, MakerNoteLayout::Bare, false},
};

// A raw file is the TIFF structure itself, starting at byte 0. In a JPEG the structure sits behind
// another segment, so its internal offsets are no longer file offsets.
Bytes FileOf(const Shape& shape) {
    const Bytes tiff = FullTiff(shape.bigEndian, shape.layout);
    return shape.jpeg ? Builder::Jpeg(tiff, Builder::Segment(0xE0, 14), 300) : tiff;
}

TEST(ExifParserTest, EveryLayoutInBothByteOrdersInJpegAndRawFiles) {
    for (const Shape& shape : kShapes) {
        const ExifParse parse = ParseExif(FileOf(shape));
        EXPECT_EQ(parse.fields, Expected()) << shape.name;
        EXPECT_EQ(parse.bytesNeeded, 0u) << shape.name;
    }
}

TEST(ExifParserTest, CutAtEveryByteAsksForTheRestAndThenReadsItAll) {
    for (const Shape& shape : kShapes) {
        const Bytes file = FileOf(shape);
        const ExifParse whole = ParseExif(file);
        // Both ends are included: cut 0 gives the parser nothing, and the last cut gives it the
        // whole file.
        for (std::size_t cut = 0; cut <= file.size(); ++cut) {
            const ExifParse parse = ParseExif(std::span(file.data(), cut));
            // A request must go beyond what was already given. Asking for 100 bytes when 100 are
            // present would leave the caller reading the same data forever.
            ASSERT_TRUE(parse.bytesNeeded == 0 || parse.bytesNeeded > cut) << shape.name << cut;
            if (parse.bytesNeeded == 0) {
                // Nothing past the cut was looked at: the whole file reads the same.
                ASSERT_EQ(parse, whole) << shape.name << " cut at " << cut;
            }
            int rounds = 0;
            ASSERT_EQ(ReadLikeACaller(file, cut, rounds).fields, Expected())
                << shape.name << " cut at " << cut;
            // Bounds the number of reads as well as the result: a parser asking for one more byte
            // each time would get the right fields but fail here.
            ASSERT_LE(rounds, 24) << shape.name << " cut at " << cut;
        }
    }
}

TEST(ExifParserTest, StructureBeyondTheFirstBlockIsAskedFor) {
    const Bytes tiff = FullTiff(true, MakerNoteLayout::OwnHeader);
    // The 6000-byte segment comes before the EXIF data, so a first block of 4000 bytes ends inside
    // it and no field can be known yet.
    const Bytes file = Builder::Jpeg(tiff, Builder::Segment(0xE2, 6000), 100);
    const ExifParse first = ParseExif(std::span(file.data(), 4000));
    EXPECT_EQ(first.fields, ExifFields{});
    ASSERT_GT(first.bytesNeeded, 4000u);
    int rounds = 0;
    EXPECT_EQ(ReadLikeACaller(file, 4000, rounds).fields, Expected());
}

TEST(ExifParserTest, TextsEndAtTheirFirstNulWithoutTrailingBlanks) {
    const Builder b(false);
    Tag model = b.Text(0x0110, "NIKON D70s \0 \0");  // the builder adds a NUL
    // The bytes are set by hand because a C string literal passed as text ends at its first NUL.
    // The count must follow the replaced value, here 14 bytes, or the entry would describe a
    // different length.
    model.value = Bytes{'N', 'I', 'K', 'O', 'N', ' ', 'D', '7', '0', 's', ' ', 0, ' ', 0};
    model.count = std::uint32_t(model.value.size());
    Tag make = b.Text(0x010F, "  Nikon\0x");
    make.value = Bytes{' ', 'N', 0, 'x', 0};
    // Of these 5 bytes only the blank and the N come before the NUL. The leading blank is kept,
    // since only trailing ones are dropped.
    make.count = 5;
    const ExifParse parse = ParseExif(b.Tiff({make, model}));
    EXPECT_EQ(parse.fields.model, "NIKON D70s");
    EXPECT_EQ(parse.fields.make, " N");  // what follows the NUL is not text
}

TEST(ExifParserTest, CountAsShortAndWrongTypesIgnored) {
    const Builder b(true);
    // Puts the two entries alone in a maker note, so each result depends only on their types and
    // values.
    const auto countOf = [&](Tag count, Tag serial) {
        return ParseExif(b.Tiff({b.Text(0x010F, "NIKON")}, std::vector<Tag>{},
                                std::vector<Tag>{count, serial}))
            .fields;
    };
    const ExifFields shortCount = countOf(b.Short(0x00A7, 900), b.Text(0x001D, "1"));
    EXPECT_EQ(shortCount.shutterCount, 900u);
    // The tags are the right ones but the types are swapped: a count stored as text and a serial
    // stored as a number are left absent, not converted.
    Tag textCount = b.Text(0x00A7, "1234");
    Tag numberSerial = b.Long(0x001D, 77);
    const ExifFields wrong = countOf(textCount, numberSerial);
    EXPECT_EQ(wrong.shutterCount, std::nullopt);
    EXPECT_EQ(wrong.serialNumber, std::nullopt);
}

// A bare note has no header to identify it, so the make decides whether it is read. The same note
// gives 5 for both spellings of Nikon and nothing for Canon.
TEST(ExifParserTest, BareMakerNoteOnlyForNikonCameras) {
    const Builder b(true);
    const auto parse = [&](const char* make) {
        return ParseExif(b.Tiff({b.Text(0x010F, make)}, std::vector<Tag>{},
                                std::vector<Tag>{b.Long(0x00A7, 5)}, MakerNoteLayout::Bare))
            .fields.shutterCount;
    };
    EXPECT_EQ(parse("NIKON"), 5u);
    EXPECT_EQ(parse("Nikon Corporation"), 5u);
    EXPECT_EQ(parse("Canon"), std::nullopt);
}

// Sets the 32-bit value at `at` in a big-endian structure.
void Poke32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    // The highest byte goes first: i = 0 shifts by 24 and i = 3 by 0. The caller makes sure that
    // four bytes exist from `at`.
    for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(value >> (24 - 8 * i));
}

// Offset of the entry for `tag` in a big-endian directory, which is a 2-byte count followed by
// 12-byte entries. With the directory at 8, the second entry is at 8 + 2 + 12 = 22. Returns 0 when
// the tag is missing; no entry can be there, as the TIFF header is.
std::size_t EntryOf(const Bytes& tiff, std::size_t ifd, std::uint16_t tag) {
    const std::size_t count = std::size_t(tiff[ifd]) << 8 | tiff[ifd + 1];
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = ifd + 2 + 12 * i;
        if ((std::size_t(tiff[at]) << 8 | tiff[at + 1]) == tag) return at;
    }
    return 0;
}

TEST(ExifParserTest, CyclesHugeCountsAndOffsetsOutOfRangeEndQuietly) {
    const Bytes tiff = FullTiff(true, MakerNoteLayout::Bare);
    const std::size_t exifPointer = EntryOf(tiff, 8, 0x8769);
    ASSERT_NE(exifPointer, 0u);
    // An entry's value takes its bytes 8 to 11. Reading the low two is enough because this small
    // structure keeps its offsets below 65 536.
    const std::size_t exifIfd = std::size_t(tiff[exifPointer + 10]) << 8 | tiff[exifPointer + 11];
    const std::size_t makerNote = EntryOf(tiff, exifIfd, 0x927C);
    // The model text with its NUL is longer than 4 bytes, so the entry holds an offset to it,
    // which a case below can send out of range.
    const std::size_t model = EntryOf(tiff, 8, 0x0110);
    ASSERT_NE(makerNote, 0u);

    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
    };
    // Within an entry, +4 is the count and +8 the value or offset. IFD0 starts at 8, so the first
    // three cases make a directory lead back to one already being read.
    const Case cases[] = {
        {"Exif IFD is IFD0", exifPointer + 8, 8},
        {"maker note is IFD0", makerNote + 8, 8},
        {"maker note is the Exif IFD", makerNote + 8, std::uint32_t(exifIfd)},
        {"Exif IFD past the segment", exifPointer + 8, 0xFFFFFFF0},
        {"model text past the segment", model + 8, 0x7FFFFFFF},
        {"model of 4 G characters", model + 4, 0xFFFFFFFF},
        {"maker note of 4 G bytes", makerNote + 4, 0xFFFFFFFF},
        {"IFD0 of 65 535 entries", 4, 0},  // IFD0 moved onto a 0xFFFF count, below
    };
    for (const Case& c : cases) {
        Bytes broken = tiff;
        Poke32(broken, c.at, c.value);
        // This case's listed value is only a placeholder. Two 0xFF bytes are appended and IFD0 is
        // pointed at them, so the directory claims 65 535 entries right where the data ends.
        if (c.at == 4) {
            broken.insert(broken.end(), {0xFF, 0xFF});
            Poke32(broken, 4, std::uint32_t(broken.size() - 2));
        }
        const Bytes jpeg = Builder::Jpeg(broken);
        const ExifParse parse = ParseExif(jpeg);
        EXPECT_EQ(parse.bytesNeeded, 0u) << c.name;  // nothing further can be in the segment
        EXPECT_EQ(parse, ParseExif(jpeg)) << c.name;
    }
}

TEST(ExifParserTest, NotAPhotoGivesNothing) {
    const std::vector<Bytes> files = {
        {},
        Bytes(5000, 0),
        Bytes{0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 1, 2, 3},  // image data before any EXIF
        Bytes{0xFF, 0xD8, 0xFF, 0xE1, 0, 1},           // segment length below 2
        Bytes{0xFF, 0xD8, 0x12, 0x34, 0, 8, 0, 0, 0, 0},
        Bytes{'M', 'M', 0, 43, 0, 0, 0, 8},
    };
    // Only the fields are checked: a truncated file may still ask for more bytes. The last file
    // has 43 where a TIFF header has 42.
    for (const Bytes& file : files) {
        const ExifParse parse = ParseExif(file);
        EXPECT_EQ(parse.fields, ExifFields{});
    }
}

TEST(ExifParserTest, PastTheCapARangeIsAskedFor) {
    const Builder b(true);
    Bytes tiff = b.Tiff({b.Text(0x010F, "NIKON")});
    Poke32(tiff, 4, std::uint32_t(kExifReadCap + 10));  // IFD0 past the cap: read at its offset
    // The 2 bytes wanted are the directory's entry count. Past the cap they are requested as a
    // range of their own, and bytesNeeded stays 0 so that the caller does not read everything
    // before them.
    EXPECT_EQ(ParseExif(tiff), (ExifParse{{}, 0, ByteRange{kExifReadCap + 10, 2}}));
    Poke32(tiff, 4, std::uint32_t(kExifReadCap - 100));  // inside: asked for
    // Below the cap the request is a length from the file's start, so it ends just after the
    // 2-byte count.
    EXPECT_EQ(ParseExif(tiff).bytesNeeded, kExifReadCap - 100 + 2);
}

// An ISO base media box of `type` around `content`; a full box when
// `version` is given.
Bytes IsoBox(const char* type, const Bytes& content, int version = -1) {
    Bytes out;
    // The size covers the whole box: 8 bytes of size and type, 4 of version and flags in a full
    // box, then the content. The "infe" box below, with 8 bytes of content, gets 8 + 4 + 8 = 20.
    const std::size_t size = 8 + (version >= 0 ? 4 : 0) + content.size();
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(size >> shift));
    out.insert(out.end(), type, type + 4);
    if (version >= 0) out.insert(out.end(), {std::uint8_t(version), 0, 0, 0});
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

// A HEIF file whose Exif item is listed, and whose iloc (version 2) holds
// `items` items of 65 535 extents each, the extents' offset and length of
// `fieldSizes` bytes (4 bits each, as the box writes them).
Bytes HeifOfManyExtents(std::uint8_t fieldSizes, std::size_t items) {
    Bytes iinfContent = {0, 1};
    // Item 2 has the type Exif, so the parser has an item to look for in the iloc box and must
    // walk through its entries.
    const Bytes infe = IsoBox("infe", {0, 2, 0, 0, 'E', 'x', 'i', 'f'}, 2);
    iinfContent.insert(iinfContent.end(), infe.begin(), infe.end());
    // The high 4 bits give the size of an extent's offset, the low 4 that of its length: 0x04
    // means no offset and a 4-byte length. The second byte is 0, so items carry no base offset and
    // extents no index.
    Bytes ilocContent = {fieldSizes, 0};
    for (int shift = 24; shift >= 0; shift -= 8)
        ilocContent.push_back(std::uint8_t(items >> shift));
    // Each item takes 10 bytes and announces extents that are never written out. No item has the
    // Exif item's number, so the walk cannot stop early on a match.
    for (std::size_t item = 0; item < items; ++item) {
        // id 3 (not the Exif item), construction method 0, data reference 0, 65 535 extents
        ilocContent.insert(ilocContent.end(), {0, 0, 0, 3, 0, 0, 0, 0, 0xFF, 0xFF});
    }
    Bytes children = IsoBox("iinf", iinfContent, 0);
    const Bytes iloc = IsoBox("iloc", ilocContent, 2);
    children.insert(children.end(), iloc.begin(), iloc.end());
    Bytes file = IsoBox("ftyp", {'h', 'e', 'i', 'x', 0, 0, 0, 0, 'm', 'i', 'f', '1'});
    const Bytes meta = IsoBox("meta", children, 0);
    file.insert(file.end(), meta.begin(), meta.end());
    return file;
}

// The parse of `file`, which must end; a parse still running after far
// longer than any parse takes ends the test run (it cannot be stopped).
ExifParse ParseThatEnds(const Bytes& file) {
    // Capturing by reference works with a detached thread because this function returns only once
    // the parse has ended; otherwise the process aborts. A future from std::async would instead
    // block in its destructor, and the test would hang.
    std::packaged_task<ExifParse()> task([&file] { return ParseExif(file); });
    std::future<ExifParse> result = task.get_future();
    std::thread(std::move(task)).detach();
    if (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        std::fprintf(stderr, "The parse of a %zu-byte file did not end\n", file.size());
        std::abort();
    }
    return result.get();
}

TEST(ExifParserTest, HeifItemWalkEndsWithItsBox) {
    // A meta box of nearly the whole read cap: with fields of size 0 each
    // extent takes no byte, and the box holds 100 000 items of 65 535 of them.
    const std::size_t items = (kExifReadCap - 200) / 10;
    // With 0x00, stepping through the extents one by one would take about 6.5 billion steps
    // without advancing a byte. With 0x04, a single item claims 65 535 x 4 = 262 140 bytes, so the
    // walk has to stop at the end of the box.
    for (const std::uint8_t sizes : {0x00, 0x04}) {
        const Bytes file = HeifOfManyExtents(sizes, items);
        ASSERT_LT(file.size(), kExifReadCap);
        const ExifParse parse = ParseThatEnds(file);
        // Empty extents place nothing; extents of 4 bytes are more than the box holds.
        EXPECT_EQ(parse, ExifParse{}) << int(sizes);
    }
}

}  // namespace
