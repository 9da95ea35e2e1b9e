// The maker notes of every maker read, in each container, both byte orders,
// cut at every byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ExifBuilder.h"
#include "ExifParser.h"
#include "ExifReading.h"
#include "PentaxMakerNote.h"
#include "SonyMakerNote.h"

namespace {

using exifbuild::Builder;
using exifbuild::Bytes;
using exifbuild::MakerNoteLayout;
using exifbuild::ReadLikeACaller;
using exifbuild::Tag;

// A Pentax count as the camera stores it: deciphered with 2008:03:02 12:01:23,
// the bytes F4 26 ED 8D give 1648 (as in the K10D test photo).
const Bytes kPentaxDate = {0x07, 0xD8, 0x03, 0x02};
// Hour, minute and second, one byte each: 0C 01 17 is 12:01:23. In the date above, the year takes
// two bytes, 07 D8 for 2008. For deciphering, the time is widened to 32 bits with a zero low byte,
// 0x0C011700.
const Bytes kPentaxTime = {0x0C, 0x01, 0x17};
const Bytes kPentaxStored = {0xF4, 0x26, 0xED, 0x8D};

// The expected fields are compared as a whole, so a case also states which fields must stay
// absent.
struct Case {
    std::string name;
    Bytes file;
    ExifFields expected;
};

// The date is fixed because Photo and the other builders here write the same one into every file.
// Counts beyond the main one start absent; a case that expects them sets them afterwards.
ExifFields Fields(std::string make, std::string model, std::optional<std::uint32_t> count,
                  std::optional<std::string> serial = std::nullopt) {
    ExifFields fields;
    fields.make = make;
    fields.model = model;
    fields.dateTimeOriginal = "2008:03:02 12:01:23";
    fields.serialNumber = serial;
    fields.shutterCount = count;
    return fields;
}

Bytes Photo(const Builder& b, const char* make, const char* model, std::vector<Tag> note,
            MakerNoteLayout layout) {
    // Photo writes make and model into IFD0, the date into the Exif IFD and the given tags into
    // the note. Nothing else is written, so any other field in the result must come from those
    // tags.
    return Builder::Jpeg(
        b.Tiff({b.Text(0x010F, make), b.Text(0x0110, model)},
               std::vector<Tag>{b.Text(0x9003, "2008:03:02 12:01:23")}, note, layout),
        Builder::Segment(0xE0, 14), 32);
}

// A CameraInfo block with `value` as a 32-bit number at `offset`.
Tag CameraInfo(const Builder& b, std::size_t offset, std::uint32_t value) {
    // Filler before and after the number differs from it and is not zero, so a read a few bytes
    // off gives a wrong count. For offset 0x176 the block is 374 + 4 + 12 = 390 bytes.
    Bytes block(offset, 0x11);
    b.Put32(block, value);
    block.resize(block.size() + 12, 0x22);
    return b.Undefined(0x000D, block);
}

// A FileInfo entry (16-bit values) whose second and third values hold
// `stored` as one 32-bit number in the note's byte order.
Tag FileInfo(const Builder& b, std::uint32_t stored) {
    Bytes value;
    b.Put16(value, 44);
    b.Put32(value, stored);
    // Three SHORT values in six bytes: 44, then the two halves of the stored number. In a
    // big-endian note 0x0001E240 appears as 44, 1, 0xE240; in a little-endian one as 44, 0xE240,
    // 1.
    return Tag{0x0093, 3, 3, value};
}

// The file with the byte order named after "AOC\0" turned to the other one,
// as an editor leaves it when it rewrites the entries in its own order.
Bytes WithAocOrderFlipped(Bytes file) {
    static constexpr std::uint8_t kAoc[] = {'A', 'O', 'C', 0};
    // The file must contain the mark: the bytes behind it are written without checking that the
    // search succeeded.
    const auto at = std::search(file.begin(), file.end(), std::begin(kAoc), std::end(kAoc));
    const std::uint8_t other = at[4] == 'M' ? 'I' : 'M';
    // Both letters change together, MM to II or back. The entries stay as they were, so the mark
    // now contradicts them.
    at[4] = at[5] = other;
    return file;
}

void AddPentaxCases(std::vector<Case>& cases, const Builder& b, const std::string& order) {
    // All three are plain byte strings, so they are the same in both byte orders, and their first
    // byte is the highest when they are taken as numbers. The cases below pick from this list by
    // position: date, time, stored count.
    const std::vector<Tag> note = {b.Undefined(0x0006, kPentaxDate),
                                   b.Undefined(0x0007, kPentaxTime),
                                   b.Undefined(0x005D, kPentaxStored)};
    const ExifFields k10d = Fields("PENTAX Corporation", "PENTAX K10D", 1648);
    const std::pair<MakerNoteLayout, const char*> layouts[] = {
        {MakerNoteLayout::PentaxAoc, "AOC"},
        {MakerNoteLayout::PentaxOwn, "PENTAX"},
        {MakerNoteLayout::Bare, "bare"}};
    // The same three entries under each kind of header must give the same fields: the layout may
    // change where the note's IFD starts, not what it says.
    for (const auto& [layout, name] : layouts) {
        cases.push_back({std::string("Pentax ") + name + ", " + order,
                         Photo(b, "PENTAX Corporation", "PENTAX K10D", note, layout), k10d});
    }
    // The order the note names is not the one its entries are in: they are
    // read in theirs.
    cases.push_back({"Pentax AOC naming the other byte order, " + order,
                     WithAocOrderFlipped(Photo(b, "PENTAX Corporation", "PENTAX K10D", note,
                                               MakerNoteLayout::PentaxAoc)),
                     k10d});
    // Without the time the stored value cannot be deciphered: no guess.
    cases.push_back({"Pentax without time, " + order,
                     Photo(b, "PENTAX Corporation", "PENTAX K10D", {note[0], note[2]},
                           MakerNoteLayout::PentaxAoc),
                     Fields("PENTAX Corporation", "PENTAX K10D", std::nullopt)});
}

void AddCanonCases(std::vector<Case>& cases, const Builder& b, const std::string& order) {
    const auto canon = [&](const char* model, std::vector<Tag> note) {
        return Photo(b, "Canon", model, note, MakerNoteLayout::Bare);
    };
    cases.push_back({"Canon 1D Mark III CameraInfo, " + order,
                     canon("Canon EOS-1D Mark III", {CameraInfo(b, 0x176, 4043)}),
                     Fields("Canon", "Canon EOS-1D Mark III", 4044)});
    cases.push_back({"Canon R6 CameraInfo, " + order,
                     canon("Canon EOS R6", {CameraInfo(b, 0x0AF1, 74565)}),
                     Fields("Canon", "Canon EOS R6", 74565)});
    cases.push_back({"Canon R8 CameraInfo, " + order,
                     canon("Canon EOS R8", {CameraInfo(b, 0x0D29, 321)}),
                     Fields("Canon", "Canon EOS R8", 321)});
    // FileInfo: the first EOS-1D bodies store the count as it is, their Mark II
    // with its 16-bit halves swapped (949 read swapped would be 62 193 664).
    const struct {
        const char* model;
        std::uint32_t stored;
        std::uint32_t count;
    } fileInfos[] = {
        {"Canon EOS-1D", 949, 949},
        {"Canon EOS-1DS", 0x0001E240, 123456},
        {"Canon EOS-1D Mark II", 0xE2400001, 123456},
        {"Canon EOS-1Ds Mark II", 0x03B50000, 949},
        {"Canon EOS-1D Mark II N", 0x03B50000, 949},
    };
    for (const auto& fileInfo : fileInfos) {
        cases.push_back({std::string(fileInfo.model) + " FileInfo, " + order,
                         canon(fileInfo.model, {FileInfo(b, fileInfo.stored)}),
                         Fields("Canon", fileInfo.model, fileInfo.count)});
    }
    // A body that keeps its count in the camera: the same blocks mean nothing.
    cases.push_back({"Canon 350D, " + order,
                     canon("Canon EOS 350D DIGITAL",
                           {CameraInfo(b, 0x176, 4043), b.Shorts(0x0093, {44, 1, 0xE240})}),
                     Fields("Canon", "Canon EOS 350D DIGITAL", std::nullopt)});
    // The R6 Mark III is no R6 nor R6 Mark II: what its CameraInfo holds at
    // their places is never taken for a shutter count (the number once read
    // as one there counts the images on the card, and formatting resets it).
    for (const std::size_t offset : {std::size_t(0x0AF1), std::size_t(0x0D29)}) {
        cases.push_back(
            {"Canon R6 Mark III, CameraInfo at " + std::to_string(offset) + ", " + order,
             canon("Canon EOS R6 Mark III", {CameraInfo(b, offset, 74565)}),
             Fields("Canon", "Canon EOS R6 Mark III", std::nullopt)});
    }
    // CameraInfo shorter than the body's offset: nothing read past its end.
    Tag shortInfo = CameraInfo(b, 0x100, 5);
    cases.push_back({"Canon R6 CameraInfo too short, " + order, canon("Canon EOS R6", {shortInfo}),
                     Fields("Canon", "Canon EOS R6", std::nullopt)});
}

// A Sony block's plain bytes: the little-endian 32 bits `value` at `offset`.
std::pair<std::size_t, Bytes> At32(std::size_t offset, std::uint32_t value) {
    // Offsets count in the plain block. Its numbers are little-endian in both kinds of file, so no
    // Builder is needed to choose the order.
    return {offset, Builder::Little32(value)};
}

void AddSonyCases(std::vector<Case>& cases, const Builder& b, const std::string& order) {
    struct SonyCase {
        const char* name;
        const char* model;
        MakerNoteLayout layout;
        std::vector<std::pair<std::size_t, Bytes>> plain;
        std::optional<std::uint32_t> count, second, third;
        std::optional<std::string> internalSerial;  // the block's
        bool mechanical = false;                    // the count is also the mechanical shutter's
    };
    const Bytes serial6 = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};
    const Bytes flashFired = {0x41};
    const SonyCase sonys[] = {
        // Each layout's places, the top byte above a 24-bit count set to show
        // it is left out; a count never read where the layout keeps none.
        {"",
         "ILCE-7M3",
         MakerNoteLayout::SonyDsc,
         {At32(0x3A, 0x7E0102F3), At32(0x52, 0x550102F0), At32(0x19F, 0x0102F3), {0x88, serial6}},
         0x0102F3,
         0x0102F0,
         0x0102F3,
         "0a1b2c3d4e5f"},
        {"flash fired, ",
         "ILCE-7M3",
         MakerNoteLayout::SonyDsc,
         {{0x39, flashFired}, At32(0x3A, 9), At32(0x52, 8)},
         9,
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {"",
         "ILCE-1",
         MakerNoteLayout::Bare,
         {At32(0x3A, 51234), At32(0x50, 51230), At32(0x19F, 51234), {0x8A, serial6}},
         51234,
         51230,
         std::nullopt,
         "0a1b2c3d4e5f"},
        {"",
         "ILCE-6300",
         MakerNoteLayout::SonyDsc,
         {At32(0x3A, 700), At32(0x58, 699), At32(0x1CD, 0), {0x88, serial6}},
         700,
         699,
         std::nullopt,
         "0a1b2c3d4e5f"},
        {"",
         "ILCE-6000",
         MakerNoteLayout::SonyDsc,
         {At32(0x32, 12345), At32(0x4C, 12340), {0x7C, serial6}},
         12345,
         12340,
         std::nullopt,
         "0a1b2c3d"},
        {"flash fired, ",
         "ILCE-6000",
         MakerNoteLayout::SonyDsc,
         {{0x31, flashFired}, At32(0x32, 12345), At32(0x4C, 12340)},
         12345,
         std::nullopt,
         std::nullopt,
         std::nullopt},
        // The α7R's main count wraps: only its second count and serial.
        {"",
         "ILCE-7R",
         MakerNoteLayout::SonyDsc,
         {At32(0x32, 65), At32(0x4C, 65601), {0x7C, serial6}},
         std::nullopt,
         65601,
         std::nullopt,
         "0a1b2c3d"},
        {"",
         "SLT-A99V",
         MakerNoteLayout::SonyDsc,
         {At32(0x32, 0x7EABCDEF), At32(0x4C, 3), At32(0x1AA, 0xABCDEF), {0xF0, serial6}},
         0xABCDEF,
         std::nullopt,
         0xABCDEF,
         "0a1b2c3d4e"},
        {"",
         "SLT-A77V",
         MakerNoteLayout::SonyDsc,
         {At32(0x32, 4242), At32(0x1BD, 4241)},
         4242,
         std::nullopt,
         4241,
         std::nullopt},
        {"",
         "NEX-7",
         MakerNoteLayout::Bare,
         {At32(0x32, 3), At32(0x1BD, 2), {0x7C, serial6}},
         3,
         std::nullopt,
         2,
         std::nullopt},
        {"",
         "NEX-5",
         MakerNoteLayout::Bare,
         {At32(0x32, 30), {0x7C, serial6}},
         30,
         std::nullopt,
         std::nullopt,
         "0a1b2c3d"},
        // The layout of 2023: the mechanical shutter's count at 0x0A; on the
        // α1 II and α7 V only in a block beginning with five zero bytes.
        {"",
         "ILCE-6700",
         MakerNoteLayout::SonyDsc,
         {{0, {0x31}}, At32(0x0A, 0x7E00A1B2), At32(0x3A, 9), {0x38, serial6}},
         0xA1B2,
         std::nullopt,
         std::nullopt,
         "0a1b2c3d4e5f",
         true},
        {"mechanical shutter, ",
         "ILCE-1M2",
         MakerNoteLayout::Bare,
         {{5, {0x02}}, At32(0x0A, 31337), {0x38, serial6}},
         31337,
         std::nullopt,
         std::nullopt,
         "0a1b2c3d4e5f",
         true},
        {"electronic shutter, ",
         "ILCE-7M5",
         MakerNoteLayout::SonyDsc,
         {{4, {0x01}}, At32(0x0A, 777), At32(0x3A, 777), At32(0x50, 776), {0x38, serial6}},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt},
        // The 2024 "A" bodies by the 6100's and 6400's places, but for the third
        // count, which exiftool reads on none of them.
        {"",
         "ILCE-6400A",
         MakerNoteLayout::SonyDsc,
         {At32(0x3A, 0x7E0102F3), At32(0x50, 0x0102F0), At32(0x19F, 5), {0x88, serial6}},
         0x0102F3,
         0x0102F0,
         std::nullopt,
         "0a1b2c3d4e5f"},
        // The ZV-E1 keeps its serial there, but no count.
        {"",
         "ZV-E1",
         MakerNoteLayout::SonyDsc,
         {At32(0x0A, 777), At32(0x3A, 777), {0x38, serial6}},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         "0a1b2c3d4e5f"},
        {"",
         "ZV-E10M2",
         MakerNoteLayout::SonyDsc,
         {At32(0x0A, 777), At32(0x3A, 777), {0x38, serial6}},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {"",
         "DSC-RX100M7",
         MakerNoteLayout::SonyDsc,
         {At32(0x3A, 777), {0x88, serial6}},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt},
    };
    for (const SonyCase& sony : sonys) {
        ExifFields expected = Fields("SONY", sony.model, sony.count);
        expected.internalSerialNumber = sony.internalSerial;
        expected.shutterCount2 = sony.second;
        expected.shutterCount3 = sony.third;
        if (sony.mechanical) expected.mechanicalShutterCount = sony.count;
        cases.push_back({std::string("Sony ") + sony.model + ", " + sony.name + order,
                         Photo(b, "SONY", sony.model, {b.SonyBlock(sony.plain)}, sony.layout),
                         expected});
    }
    // The α9's second count moved with its firmware 5.0 and 6.0.
    const std::pair<const char*, std::uint32_t> a9Firmwares[] = {{"ILCE-9 v4.10", 758},
                                                                 {"ILCE-9 v5.01", 750}};
    for (const auto& [software, second] : a9Firmwares) {
        ExifFields a9 = Fields("SONY", "ILCE-9", 800);
        a9.software = software;
        a9.shutterCount2 = second;
        cases.push_back(
            {std::string("Sony ") + software + ", " + order,
             Builder::Jpeg(b.Tiff(
                 {b.Text(0x010F, "SONY"), b.Text(0x0110, "ILCE-9"), b.Text(0x0131, software)},
                 std::vector<Tag>{b.Text(0x9003, "2008:03:02 12:01:23")},
                 std::vector<Tag>{b.SonyBlock({At32(0x3A, 800), At32(0x50, 750), At32(0x58, 758)})},
                 MakerNoteLayout::SonyDsc)),
             a9});
    }
    // The body serial and the block's internal one, each for what it is.
    ExifFields bodySerial = Fields("SONY", "ILCE-6000", 5, "3712345");
    bodySerial.internalSerialNumber = "0a1b2c3d";
    bodySerial.shutterCount2 = 0;
    cases.push_back(
        {"Sony body serial first, " + order,
         Builder::Jpeg(b.Tiff(
             {b.Text(0x010F, "SONY"), b.Text(0x0110, "ILCE-6000")},
             std::vector<Tag>{b.Text(0x9003, "2008:03:02 12:01:23"), b.Text(0xA431, "3712345")},
             std::vector<Tag>{b.SonyBlock({At32(0x32, 5), {0x7C, serial6}})},
             MakerNoteLayout::SonyDsc)),
         bodySerial});
    // ARW (and SR2): the TIFF structure itself; HIF: the Exif item of a HEIF file.
    const Bytes tiff =
        b.Tiff({b.Text(0x010F, "SONY"), b.Text(0x0110, "ILCE-7M4")},
               std::vector<Tag>{b.Text(0x9003, "2008:03:02 12:01:23")},
               std::vector<Tag>{b.SonyBlock(0x3A, 4321, 0x7E)}, MakerNoteLayout::SonyDsc);
    ExifFields a7m4 = Fields("SONY", "ILCE-7M4", 4321);
    a7m4.shutterCount2 = 0;  // the block's zeros at 0x50
    cases.push_back({"Sony ARW, " + order, tiff, a7m4});
    cases.push_back({"Sony HIF, " + order, Builder::Heif(tiff, {"heix", 1, 2, false}), a7m4});
    // A block too short to hold the count.
    Tag cut = b.SonyBlock(0x3A, 5, 0x7E);
    cut.value.resize(0x3C);
    cut.count = 0x3C;
    cases.push_back({"Sony block too short, " + order,
                     Photo(b, "SONY", "ILCE-7M3", {cut}, MakerNoteLayout::SonyDsc),
                     Fields("SONY", "ILCE-7M3", std::nullopt)});
}

// Serials: the Exif IFD's body serial first, then the maker note's; and the
// Fujifilm image counter, which is no shutter count.
void AddSerialCases(std::vector<Case>& cases, const Builder& b, const std::string& order) {
    const auto photo = [&](const char* make, const char* model, std::vector<Tag> exif,
                           std::vector<Tag> note, MakerNoteLayout layout) {
        exif.insert(exif.begin(), b.Text(0x9003, "2008:03:02 12:01:23"));
        return Builder::Jpeg(
            b.Tiff({b.Text(0x010F, make), b.Text(0x0110, model)}, exif, note, layout));
    };
    const auto serial = [](ExifFields fields, const char* text) {
        fields.serialNumber = text;
        return fields;
    };
    const ExifFields r6 = Fields("Canon", "Canon EOS R6", std::nullopt);
    cases.push_back(
        {"Canon serial, 10 digits, " + order,
         photo("Canon", "Canon EOS R6", {}, {b.Long(0x000C, 12345678)}, MakerNoteLayout::Bare),
         serial(r6, "0012345678")});
    cases.push_back(
        {"Canon EOS-1D serial, 6 digits, " + order,
         photo("Canon", "Canon EOS-1D", {}, {b.Long(0x000C, 1234)}, MakerNoteLayout::Bare),
         serial(Fields("Canon", "Canon EOS-1D", std::nullopt), "001234")});
    const auto internal = [](ExifFields fields, const char* text) {
        fields.internalSerialNumber = text;
        return fields;
    };
    cases.push_back(
        {"Canon internal serial without 0x000C, " + order,
         photo("Canon", "Canon EOS R6", {}, {b.Text(0x0096, "CG0156580")}, MakerNoteLayout::Bare),
         internal(r6, "CG0156580")});
    // Both, each for what it is; the 0xFF bytes some bodies pad the internal one with dropped.
    cases.push_back({"Canon serial and internal serial, " + order,
                     photo("Canon", "Canon EOS R6", {},
                           {b.Long(0x000C, 12345678), b.Text(0x0096, "CG0156580\xFF\xFF")},
                           MakerNoteLayout::Bare),
                     internal(serial(r6, "0012345678"), "CG0156580")});
    // A serial an editor moved into IFD0 (as in a D800's photo), or a DNG's own.
    // (A DNG's, which its converter writes in a form of its own, only after the note's.)
    const struct {
        std::uint16_t tag;
        std::vector<Tag> note;
        const char* serial;
    } ifd0Serials[] = {
        {0xA431, {b.Text(0x001D, "7000001"), b.Long(0x00A7, 12)}, "6012345"},
        {0xC62F, {b.Text(0x001D, "7000001"), b.Long(0x00A7, 12)}, "7000001"},
        {0xC62F, {b.Long(0x00A7, 12)}, "6012345"},
    };
    for (const auto& [tag, note, serial] : ifd0Serials) {
        cases.push_back(
            {"Body serial in IFD0, tag " + std::to_string(tag) + ", " + serial + ", " + order,
             Builder::Jpeg(b.Tiff({b.Text(0x010F, "NIKON CORPORATION"),
                                   b.Text(0x0110, "NIKON D800"), b.Text(tag, "6012345")},
                                  std::vector<Tag>{b.Text(0x9003, "2008:03:02 12:01:23")}, note)),
             Fields("NIKON CORPORATION", "NIKON D800", 12, serial)});
    }
    // The D50 writes its model's name where other Nikon bodies write their serial.
    cases.push_back({"Nikon D50's model name in 0x001D, " + order,
                     photo("NIKON CORPORATION", "NIKON D50", {},
                           {b.Text(0x001D, "D50"), b.Long(0x00A7, 77)}, MakerNoteLayout::OwnHeader),
                     Fields("NIKON CORPORATION", "NIKON D50", 77)});
    // Panasonic's internal serial.
    cases.push_back(
        {"Panasonic internal serial, " + order,
         photo("Panasonic", "DC-G9", {},
               {b.Undefined(0x0025, exifbuild::Bytes{'F', '5', '4', '1', '1', '0', '7', '1', '9',
                                                     '0', '1', '4', '5', 0, 0, 0}),
                b.Short(0x0026, 1)},
               MakerNoteLayout::Panasonic),
         internal(Fields("Panasonic", "DC-G9", std::nullopt), "F541107190145")});
    // Pentax: the fifth value of CameraInfo (0x0215), as the *ist DS writes it.
    Tag cameraInfo{0x0215, 4, 5, {}};
    for (const std::uint32_t value : {0x12345u, 20041101u, 0x00010000u, 0u, 4567890u}) {
        b.Put32(cameraInfo.value, value);
    }
    cases.push_back(
        {"Pentax *ist DS internal serial, " + order,
         photo("PENTAX Corporation", "PENTAX *ist DS", {}, {cameraInfo},
               MakerNoteLayout::PentaxAoc),
         internal(Fields("PENTAX Corporation", "PENTAX *ist DS", std::nullopt), "4567890")});
    // Older Olympus notes: the serial in the note's own IFD (0x0404); and the
    // internal one of Equipment (0x0102), as the TG bodies write it.
    cases.push_back(
        {"Olympus serial in 0x0404, " + order,
         photo("OLYMPUS OPTICAL CO.,LTD", "C7070WZ", {}, {b.Text(0x0404, "K55507428")},
               MakerNoteLayout::OlympusOldMain),
         serial(Fields("OLYMPUS OPTICAL CO.,LTD", "C7070WZ", std::nullopt), "K55507428")});
    cases.push_back(
        {"Olympus TG internal serial, " + order,
         photo("OM Digital Solutions", "TG-7", {},
               {b.Text(0x0101, "     "), b.Text(0x0102, "4100912004283001")},
               MakerNoteLayout::OmSystem),
         internal(Fields("OM Digital Solutions", "TG-7", std::nullopt), "4100912004283001")});
    // Ricoh: the GR III's Pentax layout (serial 0x0229), the GR Digital's
    // own (0x0005: a serial in letters and digits, else an internal number).
    cases.push_back(
        {"Ricoh GR III serial, " + order,
         photo("RICOH IMAGING COMPANY, LTD.", "RICOH GR III", {}, {b.Text(0x0229, "3120123")},
               MakerNoteLayout::RicohPentax),
         serial(Fields("RICOH IMAGING COMPANY, LTD.", "RICOH GR III", std::nullopt), "3120123")});
    const exifbuild::Bytes grSerial = {'0', '0', '0', '0', '0', '0', '0', '0',
                                       '0', '0', '1', '2', '3', '4', '5', '6'};
    const exifbuild::Bytes grInternal = {0x01, 0x82, 0, 0, 0,    0,    0,    0,
                                         0,    0,    0, 0, 0x12, 0x34, 0x56, 0x78};
    cases.push_back({"Ricoh GR Digital serial, " + order,
                     photo("RICOH", "GR DIGITAL 4", {}, {b.Undefined(0x0005, grSerial)},
                           MakerNoteLayout::Ricoh),
                     serial(Fields("RICOH", "GR DIGITAL 4", std::nullopt), "0000000000123456")});
    cases.push_back({"Ricoh internal serial, " + order,
                     photo("RICOH", "GR DIGITAL 4", {}, {b.Undefined(0x0005, grInternal)},
                           MakerNoteLayout::Ricoh),
                     internal(Fields("RICOH", "GR DIGITAL 4", std::nullopt),
                              "01820000000000000000000012345678")});
    cases.push_back({"Body serial before the note's, " + order,
                     photo("Canon", "Canon EOS R6", {b.Text(0xA431, "083021001234")},
                           {b.Long(0x000C, 12345678)}, MakerNoteLayout::Bare),
                     serial(r6, "083021001234")});
    cases.push_back({"Blank body serial, " + order,
                     photo("Canon", "Canon EOS R6", {b.Text(0xA431, "   ")},
                           {b.Long(0x000C, 12345678)}, MakerNoteLayout::Bare),
                     serial(r6, "0012345678")});
    // Olympus (its three note forms; OM System writes the newest) and Sigma
    // keep the body serial in their notes.
    const std::tuple<const char*, const char*, MakerNoteLayout> olympus[] = {
        {"OLYMPUS CORPORATION", "E-1", MakerNoteLayout::OlympusOld},
        {"OLYMPUS IMAGING CORP.", "E-M1", MakerNoteLayout::OlympusNew},
        {"OM Digital Solutions", "OM-1", MakerNoteLayout::OmSystem}};
    for (const auto& [make, model, layout] : olympus) {
        cases.push_back({std::string("Olympus serial, ") + model + ", " + order,
                         photo(make, model, {}, {b.Text(0x0101, "BHP212345      ")}, layout),
                         serial(Fields(make, model, std::nullopt), "BHP212345")});
    }
    cases.push_back({"Olympus body serial first, " + order,
                     photo("OM Digital Solutions", "OM-1", {b.Text(0xA431, "BJB201234")},
                           {b.Text(0x0101, "BHP212345")}, MakerNoteLayout::OmSystem),
                     serial(Fields("OM Digital Solutions", "OM-1", std::nullopt), "BJB201234")});
    cases.push_back(
        {"Sigma serial, " + order,
         photo("SIGMA", "SIGMA SD10", {}, {b.Text(0x0002, "02000019")}, MakerNoteLayout::Sigma),
         serial(Fields("SIGMA", "SIGMA SD10", std::nullopt), "02000019")});
    const Builder le(false);
    ExifFields xt1 = internal(Fields("FUJIFILM", "X-T1", std::nullopt), "FF02B1234567");
    xt1.imageCount = 4321;
    cases.push_back({"Fujifilm serial and image counter, " + order,
                     photo("FUJIFILM", "X-T1", {},
                           {le.Text(0x0010, "FF02B1234567"), le.Short(0x1438, 0x8000 | 4321)},
                           MakerNoteLayout::Fujifilm),
                     xt1});
}

void AddNikonCases(std::vector<Case>& cases, const Builder& b, const std::string& order) {
    const auto nikon = [&](std::vector<Tag> note) {
        return Photo(b, "NIKON CORPORATION", "NIKON D70", note, MakerNoteLayout::OwnHeader);
    };
    // The text in 0x00A0 carries "NO= " in front and blanks behind; both are removed, leaving
    // "20025585".
    cases.push_back({"Nikon serial from 0xA0, " + order,
                     nikon({b.Text(0x00A0, "NO= 20025585        "), b.Long(0x00A7, 526)}),
                     Fields("NIKON CORPORATION", "NIKON D70", 526, "20025585")});
    // Both serial entries are present with different values, so this case settles their rank:
    // 0x00A0 is a fallback for notes without 0x001D.
    cases.push_back(
        {"Nikon 0x1D before 0xA0, " + order,
         nikon({b.Text(0x001D, "4001234"), b.Text(0x00A0, "NO= 20025585"), b.Long(0x00A7, 9)}),
         Fields("NIKON CORPORATION", "NIKON D70", 9, "4001234")});
    ExifFields mechanical = Fields("NIKON CORPORATION", "NIKON D70", 4044, "3001006");
    mechanical.mechanicalShutterCount = 4000;
    // Z bodies: both counts, in a JPEG, a NEF (High Efficiency raw included:
    // the same TIFF structure around other image data) and a HEIF file.
    ExifFields z9 = Fields("NIKON CORPORATION", "NIKON Z 9", 120034, "6001234");
    // Tag 0x0037 holds the mechanical count and 0x00A7 the total. The two differ widely here, 1034
    // and 120034, so an exchange cannot go unseen.
    z9.mechanicalShutterCount = 1034;
    const Bytes zTiff = b.Tiff(
        {b.Text(0x010F, "NIKON CORPORATION"), b.Text(0x0110, "NIKON Z 9")},
        std::vector<Tag>{b.Text(0x9003, "2008:03:02 12:01:23")},
        std::vector<Tag>{b.Text(0x001D, "6001234"), b.Long(0x0037, 1034), b.Long(0x00A7, 120034)});
    const std::pair<const char*, Bytes> zFiles[] = {
        {"JPEG", Builder::Jpeg(zTiff)}, {"NEF", zTiff}, {"HEIF", Builder::Heif(zTiff)}};
    // Three wrappings of one structure with one expectation, as for Sony above: the container must
    // not influence what is read.
    for (const auto& [container, file] : zFiles) {
        cases.push_back({std::string("Nikon Z ") + container + ", " + order, file, z9});
    }
    cases.push_back({"Nikon mechanical count, " + order,
                     nikon({b.Text(0x001D, "3001006"), b.Long(0x0037, 4000), b.Long(0x00A7, 4044)}),
                     mechanical});
}

// A DNG made from a camera's raw file: its converter keeps the camera's note,
// in the camera's byte order (either, whatever the DNG's), in IFD0's private
// data, with the offset it had in the camera's file.
void AddDngCases(std::vector<Case>& cases, const Builder& b, const std::string& order) {
    const Tag dngVersion{0xC612, 1, 4, {1, 4, 0, 0}};
    const auto dng = [&](const char* make, const char* model, const Tag& privateData,
                         std::vector<Tag> note = {}) {
        return b.Tiff({b.Text(0x010F, make), b.Text(0x0110, model), dngVersion, privateData},
                      std::vector<Tag>{b.Text(0x9003, "2008:03:02 12:01:23")},
                      note.empty() ? std::nullopt : std::optional(note), MakerNoteLayout::Bare);
    };
    ExifFields z9 = Fields("NIKON CORPORATION", "NIKON Z 9", 29265, "6001234");
    z9.mechanicalShutterCount = 1034;
    for (const bool noteBigEndian : {false, true}) {
        const Builder nb(noteBigEndian);
        const std::vector<Tag> zNote = {nb.Text(0x001D, "6001234"), nb.Long(0x0037, 1034),
                                        nb.Long(0x00A7, 29265)};
        const std::string noteOrder = noteBigEndian ? "big-endian note" : "little-endian note";
        // Nikon's note has a header of its own: where it lay does not matter,
        // even past where it now lies.
        for (const std::size_t original : {std::size_t(0x2A), std::size_t(0x1F0000)}) {
            cases.push_back(
                {"Nikon Z 9 DNG, " + noteOrder + " at " + std::to_string(original) + ", " + order,
                 dng("NIKON CORPORATION", "NIKON Z 9",
                     nb.DngPrivateData(zNote, MakerNoteLayout::OwnHeader, original)),
                 z9});
        }
        // A note whose offsets count from the camera file's header.
        cases.push_back(
            {"Canon DNG, " + noteOrder + ", " + order,
             dng("Canon", "Canon EOS R6",
                 nb.DngPrivateData({CameraInfo(nb, 0x0AF1, 74565)}, MakerNoteLayout::Bare, 0x30)),
             Fields("Canon", "Canon EOS R6", 74565)});
        // ... which cannot have lain past where it now lies: not read.
        cases.push_back({"Canon DNG, note past its place, " + noteOrder + ", " + order,
                         dng("Canon", "Canon EOS R6",
                             nb.DngPrivateData({CameraInfo(nb, 0x0AF1, 74565)},
                                               MakerNoteLayout::Bare, 0x1F0000)),
                         Fields("Canon", "Canon EOS R6", std::nullopt)});
    }
    // The Exif IFD's own note comes first: the private data is not read.
    const Builder le(false);
    cases.push_back({"DNG with its own note, " + order,
                     dng("NIKON CORPORATION", "NIKON Z 9",
                         le.DngPrivateData({le.Long(0x00A7, 29265)}, MakerNoteLayout::OwnHeader, 0),
                         {b.Long(0x00A7, 7)}),
                     Fields("NIKON CORPORATION", "NIKON Z 9", 7)});
    // Private data of another kind, or a record too short for a note.
    Tag other = le.DngPrivateData({le.Long(0x00A7, 29265)}, MakerNoteLayout::OwnHeader, 0);
    other.value[0] = 'a';
    Tag shortRecord = le.DngPrivateData({}, MakerNoteLayout::Bare, 0);
    cases.push_back({"DNG private data of another kind, " + order,
                     dng("NIKON CORPORATION", "NIKON Z 9", other),
                     Fields("NIKON CORPORATION", "NIKON Z 9", std::nullopt)});
    cases.push_back({"DNG note record too short, " + order,
                     dng("NIKON CORPORATION", "NIKON Z 9", shortRecord),
                     Fields("NIKON CORPORATION", "NIKON Z 9", std::nullopt)});
}

// The containers around a Nikon JPEG or raw structure, and a Canon CR3.
void AddContainerCases(std::vector<Case>& cases, const Builder& b, const std::string& order) {
    const Bytes tiff = b.Tiff({b.Text(0x010F, "NIKON CORPORATION"), b.Text(0x0110, "NIKON D70")},
                              std::vector<Tag>{b.Text(0x9003, "2008:03:02 12:01:23")},
                              std::vector<Tag>{b.Long(0x00A7, 77)});
    const ExifFields nikon = Fields("NIKON CORPORATION", "NIKON D70", 77);
    // These raw formats differ from plain TIFF in their first four bytes, the order mark and the
    // magic number. The letters of the mark must match the order the structure was built in.
    const std::pair<const char*, Bytes> magics[] = {
        {"ORF", b.BigEndian() ? Bytes{'M', 'M', 'O', 'R'} : Bytes{'I', 'I', 'R', 'O'}},
        {"RW2", b.BigEndian() ? Bytes{} : Bytes{'I', 'I', 'U', 0}}};
    for (const auto& [name, magic] : magics) {
        if (magic.empty()) continue;  // RW2 is little-endian only
        Bytes raw = tiff;
        // Overwrites four bytes of the copy and leaves the IFD0 offset behind them alone, so the
        // rest of the structure stays valid.
        std::copy(magic.begin(), magic.end(), raw.begin());
        cases.push_back({std::string(name) + ", " + order, raw, nikon});
    }
    // A RAF file contains a complete JPEG, so the parser has to find that first and then the EXIF
    // data within it.
    cases.push_back({"RAF, " + order, Builder::Raf(Builder::Jpeg(tiff)), nikon});
    // HEIF: each version of the item boxes, the Exif item in mdat or in idat.
    const exifbuild::HeifLayout heifs[] = {
        {"heix", 1, 2, false}, {"heic", 0, 2, false}, {"mif1", 2, 3, false}, {"hevc", 1, 2, true}};
    // Brand, both box versions and the place of the item go into the label, since they are what
    // distinguishes these cases.
    for (const exifbuild::HeifLayout& heif : heifs) {
        cases.push_back({std::string("HEIF ") + heif.brand + ", iloc " +
                             std::to_string(heif.ilocVersion) + ", infe " +
                             std::to_string(heif.infeVersion) +
                             (heif.inIdat ? ", in idat, " : ", in mdat, ") + order,
                         Builder::Heif(tiff, heif), nikon});
    }
    // A CR3 keeps three separate TIFF structures, for IFD0, the Exif IFD and the maker note, each
    // with its own header and offsets. The make and model in the first decide how CameraInfo in
    // the third is read: for the R6, at 0x0AF1.
    const Bytes cr3 = Builder::Cr3(
        b.Tiff({b.Text(0x010F, "Canon"), b.Text(0x0110, "Canon EOS R6")}),
        b.Tiff({b.Text(0x9003, "2008:03:02 12:01:23")}), b.Tiff({CameraInfo(b, 0x0AF1, 8200)}));
    cases.push_back({"CR3, " + order, cr3, Fields("Canon", "Canon EOS R6", 8200)});
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const bool bigEndian : {false, true}) {
        const Builder b(bigEndian);
        const std::string order = bigEndian ? "big-endian" : "little-endian";
        AddPentaxCases(cases, b, order);
        AddCanonCases(cases, b, order);
        AddNikonCases(cases, b, order);
        AddSonyCases(cases, b, order);
        AddDngCases(cases, b, order);
        AddSerialCases(cases, b, order);
        AddContainerCases(cases, b, order);
    }
    return cases;
}

TEST(MakerNoteTest, EachMakerAndContainerInBothByteOrders) {
    for (const Case& c : Cases()) {
        const ExifParse parse = ParseExif(c.file);
        EXPECT_EQ(parse.fields, c.expected) << c.name;
        // With the whole file at hand nothing may remain to be asked for, not even where a count
        // is absent or a block is too short.
        EXPECT_EQ(parse.bytesNeeded, 0u) << c.name;
    }
}

TEST(MakerNoteTest, CutAtEveryByteAsksForTheRestAndThenReadsItAll) {
    for (const Case& c : Cases()) {
        const ExifParse whole = ParseExif(c.file);
        // From no bytes at all up to the whole file. Every length of every case is parsed, so the
        // time grows with the square of the file size; built files should stay small.
        for (std::size_t cut = 0; cut <= c.file.size(); ++cut) {
            const ExifParse parse = ParseExif(std::span(c.file.data(), cut));
            // Any request must go beyond the bytes already given, or the reading loop would make
            // no progress.
            ASSERT_TRUE(parse.bytesNeeded == 0 || parse.bytesNeeded > cut) << c.name << cut;
            if (parse.bytesNeeded == 0) {
                // An answer of 0 is final: a prefix that asks for nothing must already give what
                // the whole file gives, so a field cut off by the end may not be reported as
                // absent without a request.
                ASSERT_EQ(parse, whole) << c.name << " cut at " << cut;
            }
            int rounds = 0;
            // Starting from any cut, repeated requests must lead to the full result. This includes
            // the cases whose count is expected absent.
            ASSERT_EQ(ReadLikeACaller(c.file, cut, rounds).fields, c.expected)
                << c.name << " cut at " << cut;
        }
    }
}

// A Sony block counts only where it lies inside the note's own data, clear
// of the structures its directory uses: moved over the TIFF header, the
// note's signature or directory, or past the note's end, it gives nothing
// (deciphered, those bytes would give a count of their own).
TEST(MakerNoteTest, SonyBlockOutsideTheNoteDataGivesNothing) {
    for (const bool bigEndian : {false, true}) {
        const Builder b(bigEndian);
        const Bytes arw =
            b.Tiff({b.Text(0x010F, "SONY"), b.Text(0x0110, "ILCE-7M4")},
                   std::vector<Tag>{b.Text(0x9003, "2008:03:02 12:01:23")},
                   std::vector<Tag>{b.SonyBlock(0x3A, 4321, 0x7E)}, MakerNoteLayout::SonyDsc);
        // The block's entry (tag 0x9050, UNDEFINED, 512 bytes) and the note.
        const Bytes entry =
            bigEndian ? Bytes{0x90, 0x50, 0, 7, 0, 0, 2, 0} : Bytes{0x50, 0x90, 7, 0, 0, 2, 0, 0};
        const std::size_t valueAt =
            std::size_t(std::search(arw.begin(), arw.end(), entry.begin(), entry.end()) -
                        arw.begin()) +
            8;
        const std::string signature("SONY DSC ");
        const std::size_t note = std::size_t(
            std::search(arw.begin(), arw.end(), signature.begin(), signature.end()) - arw.begin());
        ASSERT_LT(valueAt, arw.size());
        ASSERT_LT(note, arw.size());
        const auto offsetOf = [&](const Bytes& file) {
            std::uint32_t value = 0;
            for (int i = 0; i < 4; ++i) {
                const std::uint32_t byte = file[valueAt + std::size_t(bigEndian ? i : 3 - i)];
                value = value << 8 | byte;
            }
            return value;
        };
        const auto placed = [&](std::uint32_t offset) {
            Bytes file = arw;
            for (int i = 0; i < 4; ++i) {
                const int shift = bigEndian ? 24 - 8 * i : 8 * i;
                file[valueAt + std::size_t(i)] = std::uint8_t(offset >> shift);
            }
            return file;
        };
        // The same block copied past the note's end, at the end of the file.
        Bytes past = placed(std::uint32_t(arw.size()));
        const std::size_t block = offsetOf(arw);
        past.insert(past.end(), arw.begin() + std::ptrdiff_t(block),
                    arw.begin() + std::ptrdiff_t(block + 0x200));

        ExifFields counted = Fields("SONY", "ILCE-7M4", 4321);
        counted.shutterCount2 = 0;
        const ExifFields none = Fields("SONY", "ILCE-7M4", std::nullopt);
        const std::uint32_t directory = std::uint32_t(note + 12);
        const std::tuple<const char*, Bytes, ExifFields> cases[] = {
            {"as written", arw, counted},
            {"over the TIFF header", placed(0), none},
            {"over the note's signature", placed(std::uint32_t(note)), none},
            {"over the note's directory", placed(directory), none},
            {"over the directory's last entry", placed(directory + 2 + 12 * 1 - 4), none},
            {"past the note's end", past, none},
        };
        for (const auto& [name, file, expected] : cases) {
            EXPECT_EQ(ParseExif(file).fields, expected) << name << (bigEndian ? ", MM" : ", II");
        }
    }
}

TEST(MakerNoteTest, SonyDecipherUndoesTheCubeModulo249) {
    for (unsigned plain = 0; plain < 256; ++plain) {
        // Values from 2 to 247 are stored as their cube modulo 249: 2 becomes 8, and 10 becomes
        // 1000 % 249 = 4. The others stand for themselves. No two plain values share a stored one,
        // so the loop covers every stored byte. The largest cube, 247 cubed, is about 15 million
        // and fits in unsigned.
        const unsigned stored = plain >= 2 && plain <= 247 ? plain * plain * plain % 249 : plain;
        EXPECT_EQ(DecipherSonyByte(std::uint8_t(stored)), plain) << plain;
    }
}

TEST(MakerNoteTest, PentaxDecipherIsItsOwnInverse) {
    // The date and time of the test photo as 32-bit numbers, highest byte first. The numbers fit
    // an XOR with a single mask: 0xF426ED8D XOR 1648, which is 0x670, gives 0xF426EBFD, the date
    // XOR the complement of the time. Applying the same mask twice cancels it, which is why one
    // function serves both directions.
    const std::uint32_t date = 0x07D80302, time = 0x0C011700;
    EXPECT_EQ(DecipherPentaxShutterCount(0xF426ED8D, date, time), 1648u);
    EXPECT_EQ(DecipherPentaxShutterCount(1648, date, time), 0xF426ED8Du);
}

}  // namespace
