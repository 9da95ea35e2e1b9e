/*
 * Builds small in-memory files by two routes. D70, D50 and D2 place loose bytes at fixed positions
 * over zeros through PhotoBytes, giving just the landmarks a search by position or pattern would
 * meet. The other functions have exifbuild::Builder write real directories, with FarTiffBytes
 * supplying the same tags to both FarTiff and FarHeif. Each function returns the file as a
 * std::string that may hold zero bytes, so its size, not a terminator, marks the end.
 */
#include "CraftedPhotos.h"

#include <vector>

#include "ExifBuilder.h"
#include "PhotoBytes.h"

namespace {

using namespace std::string_view_literals;

// The header pieces take 6 + 6 + 8 = 20 bytes, which is why the names go at 20. Names passed in
// need the sv suffix: a plain literal would stop at the NUL between make and model.
PhotoBytes ExifStart(std::string_view makerAndModel) {
    PhotoBytes photo;
    // The literal is split before "Exif" because E is a hexadecimal digit and would otherwise be
    // taken into the \x00 escape.
    photo.Put(0,
              "\xff\xd8\xff\xe1\x10\x00"
              "Exif\x00\x00"
              "MM\x00\x2a\x00\x00\x00\x08"sv);
    return photo.Put(20, makerAndModel);
}

}  // namespace

namespace CraftedPhotos {

// The distance is measured from the N of "NO= ": 1976 - 876 = 1100. The serial starts four bytes
// further on, at 1980.
std::string D70(std::string_view serial, std::uint32_t count) {
    return ExifStart("NIKON CORPORATION\0NIKON D70\0"sv)
        .PutBigEndian(1100, count)
        .Put(1976, "NO= "sv)
        .Put(1980, serial)
        .Put(6000, "\xff\xd9"sv)  // longer than what is read
        .Bytes();
}

std::string D50(std::uint32_t count) {
    // The 484 bytes count from the N of "Nikon", so the count lies at 1184.
    return ExifStart("NIKON CORPORATION\0NIKON D50\0"sv)
        .Put(700, "Nikon\0\2\x10\0\0MM\0\x2a"sv)
        .PutBigEndian(700 + 484, count)
        .Put(2500, "\xff\xd9"sv)
        .Bytes();
}

std::string D2(std::uint32_t count) {
    // Tag, type 4 (LONG) and a value count of 1 fill eight bytes, so the value itself belongs at
    // 912 + 8 = 920.
    return ExifStart("NIKON CORPORATION\0NIKON D2X\0"sv)
        .Put(912, "\0\xa7\0\x04\0\0\0\x01"sv)
        .PutBigEndian(920, count)
        .Put(1800, "\xff\xd9"sv)
        .Bytes();
}

std::string NikonExif(std::string_view model, std::string_view serial, std::string_view date,
                      std::optional<std::uint32_t> count) {
    const exifbuild::Builder b(true);
    std::vector<exifbuild::Tag> exif;
    if (!date.empty()) exif.push_back(b.Text(0x9003, date));
    std::vector<exifbuild::Tag> note;
    if (!serial.empty()) note.push_back(b.Text(0x001D, serial));
    // Tests presence, not value: a count of 0 is still written.
    if (count) note.push_back(b.Long(0x00A7, *count));
    // Keeps the maker note from being empty when neither serial nor count is given.
    if (note.empty()) note.push_back(b.Text(0x0002, "ISO"));
    const exifbuild::Bytes tiff =
        b.Tiff({b.Text(0x010F, "NIKON CORPORATION"), b.Text(0x0110, model)}, exif, note);
    const exifbuild::Bytes bytes = exifbuild::Builder::Jpeg(tiff, {}, 3000);
    return std::string(bytes.begin(), bytes.end());
}

namespace {

exifbuild::Bytes FarTiffBytes(const exifbuild::Builder& b, std::size_t ifd0At,
                              std::string_view serial, std::string_view date, std::uint32_t count) {
    return b.TiffWithIfd0At(
        ifd0At, {b.Text(0x010F, "NIKON CORPORATION"), b.Text(0x0110, "NIKON Z 9")},
        std::vector<exifbuild::Tag>{b.Text(0x9003, date)},
        std::vector<exifbuild::Tag>{b.Text(0x001D, serial), b.Long(0x00A7, count)});
}

}  // namespace

std::string FarTiff(bool bigEndian, std::size_t imageBytes, std::string_view serial,
                    std::string_view date, std::uint32_t count) {
    const exifbuild::Bytes bytes =
        FarTiffBytes(exifbuild::Builder(bigEndian), 8 + imageBytes, serial, date, count);
    return std::string(bytes.begin(), bytes.end());
}

std::string FarHeif(bool bigEndian, std::size_t imageBytes, bool metaLast, std::string_view serial,
                    std::string_view date, std::uint32_t count) {
    exifbuild::HeifLayout layout;
    layout.imageBytes = imageBytes;
    layout.itemAfterImage = true;
    layout.metaLast = metaLast;
    // IFD0 comes right after the 8-byte TIFF header here; the distance comes from the image data
    // in the HEIF layout instead.
    const exifbuild::Bytes bytes = exifbuild::Builder::Heif(
        FarTiffBytes(exifbuild::Builder(bigEndian), 8, serial, date, count), layout);
    return std::string(bytes.begin(), bytes.end());
}

std::string ScatteredTiff(bool bigEndian) {
    const exifbuild::Builder b(bigEndian);
    exifbuild::Bytes at;
    // The text's offset, 2,097,152, stored in the file's own byte order.
    b.Put32(at, 2u << 20);
    exifbuild::Bytes bytes = b.TiffWithIfd0At(
        3'000'000, {b.Text(0x010F, "NIKON CORPORATION"), b.Text(0x0110, "NIKON Z 9"),
                    exifbuild::Tag{0x0131, 2, 5u << 20, at}});
    // Extends the file to ten bytes past the text's end at 7,340,032. Only the added bytes become
    // 0x41, so the directory at 3,000,000 stays intact, inside the text's range.
    bytes.resize((2u << 20) + (5u << 20) + 10, 0x41);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace CraftedPhotos
