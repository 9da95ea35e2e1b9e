#include "CraftedPhotos.h"

#include "PhotoBytes.h"

namespace {

using namespace std::string_view_literals;

PhotoBytes ExifStart(std::string_view makerAndModel) {
    PhotoBytes photo;
    photo.Put(0,
              "\xff\xd8\xff\xe1\x10\x00"
              "Exif\x00\x00"
              "MM\x00\x2a\x00\x00\x00\x08"sv);
    return photo.Put(20, makerAndModel);
}

}  // namespace

namespace CraftedPhotos {

std::string D70(std::string_view serial, std::uint32_t count) {
    return ExifStart("NIKON CORPORATION\0NIKON D70\0"sv)
        .PutBigEndian(1100, count)
        .Put(1976, "NO= "sv)
        .Put(1980, serial)
        .Put(6000, "\xff\xd9"sv)  // longer than what is read
        .Bytes();
}

std::string D50(std::uint32_t count) {
    return ExifStart("NIKON CORPORATION\0NIKON D50\0"sv)
        .Put(700, "Nikon\0\2\x10\0\0MM\0\x2a"sv)
        .PutBigEndian(700 + 484, count)
        .Put(2500, "\xff\xd9"sv)
        .Bytes();
}

std::string D2(std::uint32_t count) {
    return ExifStart("NIKON CORPORATION\0NIKON D2X\0"sv)
        .Put(912, "\0\xa7\0\x04\0\0\0\x01"sv)
        .PutBigEndian(920, count)
        .Put(1800, "\xff\xd9"sv)
        .Bytes();
}

}  // namespace CraftedPhotos
