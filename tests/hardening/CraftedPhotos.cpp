/*
 * Builds minimal photo byte strings for the tests: a common 20-byte header, maker and model text,
 * then a few fields laid at fixed offsets in zero filling. Each builder lays its fields through
 * Put, and the last one sets the final size.
 */
#include "CraftedPhotos.h"

namespace {

// The length is given because the literal holds zero bytes, at which a plain conversion would
// stop.
QByteArray ExifStart(const QByteArray& makerAndModel) {
    return QByteArray(
               "\xff\xd8\xff\xe1\x10\x00"
               "Exif\x00\x00"
               "MM\x00\x2a\x00\x00\x00\x08",
               20) +
           makerAndModel;
}

// Grows the array with zeros when the data ends past it, else overwrites in place: in D50, 48
// bytes become 714 on the first call.
void Put(QByteArray& bytes, int position, const QByteArray& data) {
    if (bytes.size() < position + data.size()) bytes.resize(position + data.size(), '\0');
    bytes.replace(position, data.size(), data);
}

// 40000 gives 00 00 9c 40.
QByteArray BigEndian(std::uint32_t value) {
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

}  // namespace

namespace CraftedPhotos {

QByteArray D70(const QByteArray& serial, std::uint32_t count) {
    QByteArray photo = ExifStart(QByteArray("NIKON CORPORATION\0NIKON D70\0", 28));
    Put(photo, 1100, BigEndian(count));
    Put(photo, 1976, "NO= " + serial);
    Put(photo, 6000, "\xff\xd9");  // longer than what is read
    return photo;
}

QByteArray D50(std::uint32_t count) {
    QByteArray photo = ExifStart(QByteArray("NIKON CORPORATION\0NIKON D50\0", 28));
    Put(photo, 700, QByteArray("Nikon\0\2\x10\0\0MM\0\x2a", 14));
    Put(photo, 700 + 484, BigEndian(count));
    Put(photo, 2500, "\xff\xd9");
    return photo;
}

QByteArray D2(std::uint32_t count) {
    QByteArray photo = ExifStart(QByteArray("NIKON CORPORATION\0NIKON D2X\0", 28));
    Put(photo, 912, QByteArray("\0\xa7\0\x04\0\0\0\x01", 8) + BigEndian(count));
    Put(photo, 1800, "\xff\xd9");
    return photo;
}

}  // namespace CraftedPhotos
