/*
 * Takes the shutter count from an enciphered block of a Sony maker note. Both entry points end in
 * ReadSonyIfd, one after matching and skipping a 12-byte signature, the other directly. The model
 * must already be in `fields`, because it selects the body whose offset says where in the block
 * the count lies.
 */
#include "SonyMakerNote.h"

#include <array>
#include <cstring>
#include <string_view>

#include "CameraBodies.h"
#include "IfdEntry.h"

namespace {

constexpr std::uint16_t kTagCipherBlock = 0x9050;

// stored -> plain (the cube modulo 249 takes each byte below 249 to a
// different one, and leaves 0, 1 and 248 as they are).
constexpr std::array<std::uint8_t, 256> kDecipher = [] {
    std::array<std::uint8_t, 256> table{};
    // The identity fill serves the bytes the cube loop below never writes: 0, 1 and 248 to 255.
    for (unsigned byte = 0; byte < 256; ++byte) table[byte] = std::uint8_t(byte);
    for (unsigned plain = 2; plain <= 247; ++plain) {
        // Indexed by the stored byte: plain 2 is stored as 8, and plain 7 as 343 % 249 = 94, so
        // table[94] is 7.
        table[plain * plain * plain % 249] = std::uint8_t(plain);
    }
    return table;
}();

// The count of `body` in block 0x9050: 32 bits, little-endian whatever the
// note's byte order, of which the low 24 hold the count.
void TakeCipherCount(const TiffView& view, const IfdEntry& entry, const CameraBody& body,
                     ExifFields& fields, std::size_t& needed) {
    // The first count found stays; a later entry cannot replace it.
    if (fields.shutterCount || (entry.type != 1 && entry.type != 7)) return;
    // All four bytes must lie inside the entry's own value, or a short block would yield bytes
    // that follow it.
    if (entry.valueSize < std::uint64_t(body.offset) + 4) return;
    if (!view.Has(entry.valueOffset + body.offset, 4, needed)) return;
    const std::uint8_t* p = view.At(entry.valueOffset + body.offset);
    // Stored bytes 8, 1, 0 decipher to 2, 1, 0 and give 2 + 256 = 258; the fourth is left out.
    fields.shutterCount = std::uint32_t(DecipherSonyByte(p[0])) |
                          std::uint32_t(DecipherSonyByte(p[1])) << 8 |
                          std::uint32_t(DecipherSonyByte(p[2])) << 16;
}

void ReadSonyIfd(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                 ExifFields& fields, std::size_t& needed) {
    const CameraBody* body = fields.model ? CameraBodyOf(maker, *fields.model) : nullptr;
    if (body == nullptr || body->place != CountPlace::SonyCipherBlock) return;
    ForEachIfdEntry(
        view, offset, needed,
        [&](const IfdEntry& entry) { TakeCipherCount(view, entry, *body, fields, needed); },
        [](std::uint16_t tag) { return tag == kTagCipherBlock; });
}

}  // namespace

std::uint8_t DecipherSonyByte(std::uint8_t stored) {
    return kDecipher[stored];
}

bool ReadSonyMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                       ExifFields& fields, std::size_t& needed) {
    // The explicit length 12 keeps the trailing NULs, at which a view made from the bare literal
    // would stop.
    static constexpr std::string_view kSignatures[] = {
        {"SONY DSC \0\0\0", 12}, {"SONY CAM \0\0\0", 12}, {"SONY MOBILE\0", 12}};
    if (!view.Has(offset, 12, needed)) return false;
    const std::uint8_t* note = view.At(offset);
    for (const std::string_view signature : kSignatures) {
        if (std::memcmp(note, signature.data(), signature.size()) != 0) continue;
        // A matching signature returns true even when no count is found.
        ReadSonyIfd(view, offset + 12, maker, fields, needed);
        return true;
    }
    return false;
}

void ReadBareSonyMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                           ExifFields& fields, std::size_t& needed) {
    ReadSonyIfd(view, offset, maker, fields, needed);
}
