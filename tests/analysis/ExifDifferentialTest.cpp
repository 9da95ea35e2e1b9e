// The EXIF parse against libexiv2 on the same bytes: built structures of
// every shape and the real camera photos must give the same fields.
#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ExifBuilder.h"
#include "ExifParser.h"

namespace {

using exifbuild::Builder;
using exifbuild::Bytes;
using exifbuild::MakerNoteLayout;
using exifbuild::Tag;

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\0' || text.back() == ' ')) text.pop_back();
    return text;
}

// The serial itself out of Nikon's "NO= 20025585" text.
std::string SerialOfSerialNo(std::string text) {
    if (text.starts_with("NO=")) text.erase(0, 3);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// Canon's serial number as a camera shows it: 6 digits on the EOS-1D bodies,
// else 10, zeros in front (libexiv2 prints it in a form of its own).
std::string CanonSerial(long number, const std::optional<std::string>& model) {
    std::string digits = std::to_string(number);
    const std::size_t width = model && model->find("EOS-1D") != std::string::npos ? 6 : 10;
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// The same fields as libexiv2 reads them. The Nikon maker note's own
// directory is the group Nikon1 (bare), Nikon2 ("Nikon" 1.0) or Nikon3
// ("Nikon" 2.x); libexiv2 prints Pentax's ShutterCount deciphered. The serial
// is the Exif body serial, else the maker note's.
ExifFields ReadWithExiv2(const Bytes& file) {
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(file.data(), long(file.size()));
    image->readMetadata();
    ExifFields fields;
    std::optional<std::string> serialNo, bodySerial, noteSerial;
    std::optional<long> canonSerial;
    for (const Exiv2::Exifdatum& datum : image->exifData()) {
        const std::string key = datum.key();
        const std::string group = datum.groupName();
        const auto text = [&] { return Trimmed(datum.value().toString()); };
        if (key == "Exif.Image.Make") fields.make = text();
        if (key == "Exif.Image.Model") fields.model = text();
        if (key == "Exif.Image.Software") fields.software = text();
        if (key == "Exif.Photo.DateTimeOriginal") fields.dateTimeOriginal = text();
        if (group == "Nikon1" || group == "Nikon2" || group == "Nikon3") {
            if (datum.tag() == 0x001D) noteSerial = text();
            if (datum.tag() == 0x00A0) serialNo = SerialOfSerialNo(text());
            if (datum.tag() == 0x0037) fields.mechanicalShutterCount = datum.toLong();
            if (datum.tag() == 0x00A7) fields.shutterCount = std::uint32_t(datum.toLong());
        }
        if ((key == "Exif.Photo.BodySerialNumber" || key == "Exif.Image.CameraSerialNumber") &&
            !text().empty()) {
            bodySerial = text();
        }
        if (key == "Exif.Canon.SerialNumber") canonSerial = datum.toLong();
        // The numbers kept inside the bodies, apart from their serials.
        if ((key == "Exif.Canon.InternalSerialNumber" || key == "Exif.Fujifilm.SerialNumber" ||
             key == "Exif.OlympusEq.InternalSerialNumber") &&
            !text().empty()) {
            fields.internalSerialNumber = text();
        }
        if (key == "Exif.Panasonic.InternalSerialNumber") {  // UNDEFINED: its bytes
            std::string bytes(datum.size(), '\0');
            datum.copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), Exiv2::invalidByteOrder);
            fields.internalSerialNumber = bytes.substr(0, bytes.find('\0'));
        }
        if (key == "Exif.OlympusEq.SerialNumber" || key == "Exif.Sigma.SerialNumber") {
            noteSerial = text();
        }
        if (group == "Fujifilm" && datum.tag() == 0x1438) {
            fields.imageCount = std::uint32_t(datum.toLong()) & 0x7FFF;
        }
        if (key == "Exif.Pentax.ShutterCount") {
            fields.shutterCount = std::uint32_t(std::stoul(datum.print(&image->exifData())));
        }
    }
    if (canonSerial) noteSerial = CanonSerial(*canonSerial, fields.model);
    fields.serialNumber = bodySerial ? bodySerial : noteSerial ? noteSerial : serialNo;
    return fields;
}

std::vector<std::pair<std::string, Bytes>> BuiltFiles() {
    std::vector<std::pair<std::string, Bytes>> files;
    const MakerNoteLayout layouts[] = {MakerNoteLayout::OwnHeader, MakerNoteLayout::NikonOne,
                                       MakerNoteLayout::Bare};
    const char* layoutNames[] = {"own header", "Nikon 1", "bare"};
    for (int order = 0; order < 2; ++order) {
        const Builder b(order == 0);
        for (int l = 0; l < 3; ++l) {
            std::vector<Tag> note = {b.Text(0x0001, "0210"), b.Text(0x001D, "4001234 "),
                                     b.Long(0x00A7, 12345 + 1000u * l + 7u * order)};
            for (std::uint16_t tag = 0x0080; tag < 0x0090; ++tag) {
                note.push_back(b.Text(tag, "AUTO " + std::to_string(tag)));
            }
            const Bytes tiff = b.Tiff(
                {b.Text(0x010F, "NIKON CORPORATION"),
                 b.Text(0x0110, l == 0 ? "NIKON D200" : "NIKON D70s"), b.Text(0x0131, "Ver.2.00")},
                std::vector<Tag>{b.Short(0x8827, 200), b.Text(0x9003, "2007:01:02 03:04:05")}, note,
                layouts[l]);
            const std::string name =
                std::string(layoutNames[l]) + (order == 0 ? ", big-endian" : ", little-endian");
            files.emplace_back(name + ", JPEG",
                               Builder::Jpeg(tiff, Builder::Segment(0xE0, 14), 64));
            files.emplace_back(name + ", raw", tiff);
        }
        // Without maker note, and without Exif IFD.
        files.emplace_back("no maker note",
                           Builder::Jpeg(b.Tiff({b.Text(0x010F, "NIKON CORPORATION")},
                                                std::vector<Tag>{b.Text(0x9003, "x")})));
        files.emplace_back("IFD0 only", Builder::Jpeg(b.Tiff({b.Text(0x0110, "NIKON D50")})));
    }
    return files;
}

TEST(ExifDifferentialTest, BuiltFilesReadAsLibexiv2ReadsThem) {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    for (const auto& [name, bytes] : BuiltFiles()) {
        const ExifParse parse = ParseExif(bytes);
        EXPECT_EQ(parse.bytesNeeded, 0u) << name;
        const ExifFields reference = ReadWithExiv2(bytes);
        if (name.find("endian") != std::string::npos) {
            EXPECT_TRUE(reference.shutterCount && reference.serialNumber) << name;
        }
        EXPECT_EQ(parse.fields.make, reference.make) << name;
        EXPECT_EQ(parse.fields.model, reference.model) << name;
        EXPECT_EQ(parse.fields.software, reference.software) << name;
        EXPECT_EQ(parse.fields.dateTimeOriginal, reference.dateTimeOriginal) << name;
        EXPECT_EQ(parse.fields.serialNumber, reference.serialNumber) << name;
        EXPECT_EQ(parse.fields.shutterCount, reference.shutterCount) << name;
    }
}

// What libexiv2 does not read the same way in a real photo: a field it finds
// elsewhere, or a file it cannot open.
struct Exiv2Difference {
    const char* file;
    const char* why;
};

constexpr Exiv2Difference kExiv2Differences[] = {
    {"canon-eos-m50.cr3", "libexiv2 0.27 opens no CR3 file"},
    {"canon-eos-1d-mark-iii.jpg", "libexiv2 decodes no count from this body's CameraInfo"},
    {"panasonic-dmc-lx3.rw2", "libexiv2 takes IFD0's texts from the embedded JPEG"},
};

const char* Exiv2DifferenceOf(const std::string& name) {
    for (const Exiv2Difference& difference : kExiv2Differences) {
        if (name == difference.file) return difference.why;
    }
    return nullptr;
}

TEST(ExifDifferentialTest, RealPhotosReadAsLibexiv2ReadsThem) {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    const std::filesystem::path folder = OBTURON3_PHOTO_FIXTURES;
    if (!std::filesystem::is_directory(folder)) {
        FAIL() << "camera photos missing from " << folder;
    }
    int photos = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (entry.path().extension() == ".md" || Exiv2DifferenceOf(name) != nullptr) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const ExifParse parse = ParseExif(bytes);
        EXPECT_EQ(parse.bytesNeeded, 0u) << name;
        ExifFields reference = ReadWithExiv2(bytes);
        // libexiv2 leaves undecoded the Equipment directory that the first
        // "OLYMP" notes store in place, where the serial is (the exiftool
        // differential checks it).
        // libexiv2 does not read the note a DNG converter keeps in
        // DNGPrivateData, whose serial comes before IFD0's 0xC62F.
        if (name == "canon-eos-350d.dng") reference.serialNumber = parse.fields.serialNumber;
        if (name == "olympus-e1.jpg") {
            reference.serialNumber = parse.fields.serialNumber;
            reference.internalSerialNumber = parse.fields.internalSerialNumber;
        }
        // libexiv2 does not decode Pentax's CameraInfo (0x0215), where the
        // internal serial is (the exiftool differential checks it).
        if (name == "pentax-k10d.jpg") {
            reference.internalSerialNumber = parse.fields.internalSerialNumber;
        }
        EXPECT_EQ(parse.fields, reference) << name;
        ++photos;
    }
    EXPECT_GE(photos, 17);
}

}  // namespace
