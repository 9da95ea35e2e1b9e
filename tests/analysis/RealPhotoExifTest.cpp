// The EXIF reading of every camera file of the test data, worked out by hand
// from each file's bytes and the published layouts of its structures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CameraBodies.h"
#include "CameraModels.h"
#include "ExifParser.h"
#include "PhotoContainer.h"

namespace {

struct Reading {
    const char* file;
    PhotoContainer container;
    const char* make;
    const char* model;
    const char* serial;  // nullptr: none
    std::optional<std::uint32_t> count;
    std::optional<CountPlace> place;  // where the maker keeps the count; none: not a maker read
};

using enum PhotoContainer;
constexpr auto kInPhotos = CountPlace::MakerNoteTag;
constexpr auto kInCamera = CountPlace::InCamera;

// Serials: Canon 0x000C as a number (6 digits on the EOS-1D bodies, else 10),
// the M50's from Exif 0xA431; the 350D DNG's from the note its converter kept
// in DNGPrivateData.
// Nikon D70: 0xA0 "NO= 20025585" (the D70 NEF: "12345678"); Pentax: 0x005D
// F4 26 ED 8D with date 07 D8 03 02 and time 0C 01 17; Canon 1D Mark III:
// CameraInfo bytes 0x176..0x179 hold 0 (pre-production firmware 5.3.1), plus 1.
const Reading kReadings[] = {
    {"nikon-d70-small.jpg", Jpeg, "NIKON CORPORATION", "NIKON D70", "20025585", 526, kInPhotos},
    {"nikon-d2hs-small.jpg", Jpeg, "NIKON CORPORATION", "NIKON D2Hs", "3001006", 2, kInPhotos},
    {"nikon-d70.nef", Tiff, "NIKON CORPORATION", "NIKON D70", "12345678", 3619, kInPhotos},
    {"nikon-e775.jpg", Jpeg, "NIKON", "E775", nullptr, std::nullopt, kInCamera},
    {"pentax-k10d.jpg", Jpeg, "PENTAX Corporation", "PENTAX K10D", nullptr, 1648, kInPhotos},
    {"canon-eos-1d-mark-iii.jpg", Jpeg, "Canon", "Canon EOS-1D Mark III", "500292", 1,
     CountPlace::CanonCameraInfo},
    {"canon-eos-digital-rebel.jpg", Jpeg, "Canon", "Canon EOS DIGITAL REBEL", "0560018150",
     std::nullopt, kInCamera},
    {"canon-eos-350d.cr2", Tiff, "Canon", "Canon EOS 350D DIGITAL", "0123456789", std::nullopt,
     kInCamera},
    {"canon-eos-350d.dng", Tiff, "Canon", "Canon EOS 350D DIGITAL", "0012345678", std::nullopt,
     kInCamera},
    {"canon-eos-m50.cr3", Cr3, "Canon", "Canon EOS M50", "613040000565", std::nullopt, kInCamera},
    {"fujifilm-finepix-2400-zoom.jpg", Jpeg, "FUJIFILM", "FinePix2400Zoom", nullptr, std::nullopt,
     kInCamera},
    {"fujifilm-finepix-s5pro.raf", Raf, "FUJIFILM", "FinePix S5Pro", nullptr, std::nullopt,
     kInCamera},
    {"minolta-dimage-7i.jpg", Jpeg, "Minolta Co., Ltd.", "DiMAGE 7i", nullptr, std::nullopt,
     std::nullopt},
    {"olympus-c2000z.jpg", Jpeg, "OLYMPUS OPTICAL CO.,LTD", "C2000Z", nullptr, std::nullopt,
     kInCamera},
    {"olympus-e1.jpg", Jpeg, "OLYMPUS CORPORATION", "E-1", "143008611", std::nullopt, kInCamera},
    {"panasonic-dmc-fz3.jpg", Jpeg, "Panasonic", "DMC-FZ3", nullptr, std::nullopt, kInCamera},
    {"panasonic-dmc-lx3.rw2", Tiff, "Panasonic", "DMC-LX3", nullptr, std::nullopt, kInCamera},
    {"ricoh-caplio-rr1.jpg", Jpeg, "RICOH", "Caplio RR1", nullptr, std::nullopt, kInCamera},
    {"sigma-sd10.jpg", Jpeg, "SIGMA", "SIGMA SD10", "02000019", std::nullopt, kInCamera},
    {"sony-dsc-f828.jpg", Jpeg, "SONY", "DSC-F828", nullptr, std::nullopt,
     CountPlace::NotPublished},
};

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RealPhotoExifTest, EveryTestPhotoGivesItsMakerModelSerialAndCount) {
    const std::filesystem::path folder = OBTURON3_PHOTO_FIXTURES;
    for (const Reading& reading : kReadings) {
        if (!std::filesystem::is_regular_file(folder / reading.file)) {
            ADD_FAILURE() << "camera photo missing: " << folder / reading.file;
            continue;
        }
        const std::vector<std::uint8_t> bytes = FileBytes(folder / reading.file);
        EXPECT_EQ(DetectPhotoContainer(bytes), reading.container) << reading.file;
        const ExifParse parse = ParseExif(bytes);
        EXPECT_EQ(parse.bytesNeeded, 0u) << reading.file;
        EXPECT_EQ(parse.fields.make, reading.make) << reading.file;
        EXPECT_EQ(parse.fields.model, reading.model) << reading.file;
        const std::optional<std::string> serial =
            reading.serial ? std::optional<std::string>(reading.serial) : std::nullopt;
        EXPECT_EQ(parse.fields.serialNumber, serial) << reading.file;
        EXPECT_EQ(parse.fields.shutterCount, reading.count) << reading.file;
        EXPECT_EQ(parse.fields.mechanicalShutterCount, std::nullopt) << reading.file;
        EXPECT_EQ(CountPlaceOf(reading.make, reading.model), reading.place) << reading.file;
    }
}

// The numbers kept inside the bodies, which are not the ones printed on them:
// Canon 0x0096, Fujifilm 0x0010, Olympus Equipment 0x0102, Panasonic 0x0025,
// Pentax CameraInfo's fifth value. (The LX3 RW2 keeps its note in the JPEG it
// embeds, where this parse does not look.) Every other photo gives none.
TEST(RealPhotoExifTest, InternalSerialsAreGivenApartFromTheBodySerial) {
    const std::map<std::string, std::string> internal = {
        {"canon-eos-1d-mark-iii.jpg", "G002669"},
        {"canon-eos-m50.cr3", "CG0156580"},
        {"fujifilm-finepix-s5pro.raf", "FPX20582698 592D313134360702198C0020100A84"},
        {"olympus-e1.jpg", "4001310004375102"},
        {"panasonic-dmc-fz3.jpg", "S000407190102"},
        {"pentax-k10d.jpg", "132352"},
    };
    const std::filesystem::path folder = OBTURON3_PHOTO_FIXTURES;
    for (const Reading& reading : kReadings) {
        const auto expected = internal.find(reading.file);
        EXPECT_EQ(ParseExif(FileBytes(folder / reading.file)).fields.internalSerialNumber,
                  expected == internal.end() ? std::nullopt
                                             : std::optional<std::string>(expected->second))
            << reading.file;
    }
}

// The D70 photo with its Model entry's count raised from 10 to 20, as some
// programs rewrite it: the text still ends at its NUL, and names the D70.
TEST(RealPhotoExifTest, ModelWithALongerCountStillEndsAtItsNul) {
    std::vector<std::uint8_t> bytes =
        FileBytes(std::filesystem::path(OBTURON3_PHOTO_FIXTURES) / "nikon-d70-small.jpg");
    ASSERT_GT(bytes.size(), 100u);
    // The model text "NIKON D70" follows "NIKON CORPORATION\0"; its entry is the
    // 12 bytes in IFD0 whose tag is 0x0110 (big-endian in this photo).
    const std::size_t tiff = 30;  // after SOI, a JFIF APP0 and the APP1 header
    ASSERT_EQ(bytes[tiff], 'M');
    std::size_t entry = 0;
    const std::size_t ifd0 = tiff + 8;
    for (std::size_t i = 0; i < std::size_t(bytes[ifd0] << 8 | bytes[ifd0 + 1]); ++i) {
        const std::size_t at = ifd0 + 2 + 12 * i;
        if (bytes[at] == 0x01 && bytes[at + 1] == 0x10) entry = at;
    }
    ASSERT_NE(entry, 0u);
    ASSERT_EQ(bytes[entry + 7], 10);  // "NIKON D70\0"
    bytes[entry + 7] = 20;
    const ExifParse parse = ParseExif(bytes);
    EXPECT_EQ(parse.fields.model, "NIKON D70");
    const CameraModel* model = CameraModelByExifModel(parse.fields.model.value_or(""));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->code, kCameraD70);
}

}  // namespace
