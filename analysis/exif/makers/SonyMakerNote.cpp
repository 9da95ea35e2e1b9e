#include "SonyMakerNote.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "CameraBodies.h"
#include "HexText.h"
#include "IfdEntry.h"

namespace {

constexpr std::uint16_t kTagCipherBlock = 0x9050;

// stored -> plain (the cube modulo 249 takes each byte below 249 to a
// different one, and leaves 0, 1 and 248 as they are).
constexpr std::array<std::uint8_t, 256> kDecipher = [] {
    std::array<std::uint8_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) table[byte] = std::uint8_t(byte);
    for (unsigned plain = 2; plain <= 247; ++plain) {
        table[plain * plain * plain % 249] = std::uint8_t(plain);
    }
    return table;
}();

// A block 0x9050 as read: its deciphered bytes are taken one place at a time.
class CipherBlock {
public:
    CipherBlock(const TiffView& view, const IfdEntry& entry, std::size_t& needed)
        : m_view(view), m_entry(entry), m_needed(needed) {}

    // The `length` deciphered bytes at `place`, when the block holds them.
    bool Take(std::uint16_t place, std::size_t length, std::uint8_t* out) const {
        if (m_entry.valueSize < std::uint64_t(place) + length) return false;
        if (!m_view.Has(m_entry.valueOffset + place, length, m_needed)) return false;
        const std::uint8_t* stored = m_view.At(m_entry.valueOffset + place);
        for (std::size_t i = 0; i < length; ++i) out[i] = DecipherSonyByte(stored[i]);
        return true;
    }

    // The little-endian 32 bits at `place`, whatever the note's byte order.
    std::optional<std::uint32_t> U32(std::uint16_t place) const {
        std::uint8_t bytes[4];
        if (!Take(place, 4, bytes)) return std::nullopt;
        return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
               std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    }

private:
    const TiffView& m_view;
    const IfdEntry& m_entry;
    std::size_t& m_needed;
};

constexpr std::uint32_t kLow24Bits = 0x00FFFFFF;
constexpr std::uint8_t kFlashFired = 0x01;  // bit of the flash status byte

// "0a1b2c3d": the internal serial's bytes, as the field's readers write them.
std::string HexSerial(const std::uint8_t* bytes, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += ByteToHexText(bytes[i]);
    return text;
}

// Where the body's firmware, named in the photo's Software, keeps the second count.
std::uint16_t SecondCountPlace(const SonyBlockPlaces& places, const ExifFields& fields) {
    for (const std::string_view firmware : places.movingFirmware) {
        if (!firmware.empty() && fields.software && fields.software->starts_with(firmware)) {
            return places.movedSecondCount;
        }
    }
    return places.secondCount;
}

// The counts and the serial `body`'s layout places in the block: the main
// count (low 24 bits), the second (low 24 bits, which the camera does not
// keep on a shot lit by its flash), the third (32 bits, 0 meaning none).
void TakeCipherBlock(const TiffView& view, const IfdEntry& entry, const CameraBody& body,
                     ExifFields& fields, std::size_t& needed) {
    const CipherBlock block(view, entry, needed);
    const SonyBlockPlaces& places = body.sony;
    // A layout that holds only on blocks beginning with zeros (frames of the
    // mechanical shutter): another block is read not at all.
    std::array<std::uint8_t, 8> prefix{};
    const std::size_t prefixBytes = std::min<std::size_t>(places.zeroPrefix, prefix.size());
    if (prefixBytes != 0 &&
        (!block.Take(0, prefixBytes, prefix.data()) ||
         std::any_of(prefix.begin(), prefix.end(), [](std::uint8_t b) { return b != 0; }))) {
        return;
    }
    if (body.place == CountPlace::SonyCipherBlock && !fields.shutterCount) {
        if (const std::optional<std::uint32_t> count = block.U32(places.count)) {
            fields.shutterCount = *count & kLow24Bits;
            if (places.mechanicalCount && !fields.mechanicalShutterCount) {
                fields.mechanicalShutterCount = fields.shutterCount;
            }
        }
    }
    std::uint8_t flash = 0;
    const std::uint16_t second = SecondCountPlace(places, fields);
    if (second != 0 && !fields.shutterCount2 && places.count > 0 &&
        block.Take(std::uint16_t(places.count - 1), 1, &flash) && !(flash & kFlashFired)) {
        if (const std::optional<std::uint32_t> count = block.U32(second)) {
            fields.shutterCount2 = *count & kLow24Bits;
        }
    }
    if (places.thirdCount != 0 && !fields.shutterCount3) {
        const std::optional<std::uint32_t> count = block.U32(places.thirdCount);
        if (count && *count != 0) fields.shutterCount3 = count;
    }
    // A serial of zeros is none written, as a blank body serial is.
    std::array<std::uint8_t, 8> serial{};
    const std::size_t serialBytes = std::min<std::size_t>(places.serialBytes, serial.size());
    if (serialBytes != 0 && !fields.internalSerialNumber &&
        block.Take(places.serial, serialBytes, serial.data()) &&
        std::any_of(serial.begin(), serial.end(), [](std::uint8_t b) { return b != 0; })) {
        fields.internalSerialNumber = HexSerial(serial.data(), serialBytes);
    }
}

bool ReadsBlock(const CameraBody& body) {
    return body.place == CountPlace::SonyCipherBlock || body.sony.secondCount != 0 ||
           body.sony.serialBytes != 0;
}

// Whether the block of `entry` starts in the note's own data: past the TIFF
// header and past the note's directory at `offset` (its entries and the next
// directory's offset), which follows the note's signature. A block over
// those structures would decipher them into a count of their own. The view
// ends with the note, so that no byte of the block past it is ever read.
bool BlockInNoteData(const TiffView& view, std::uint64_t offset, const IfdEntry& entry) {
    constexpr std::uint64_t kTiffHeaderSize = 8;
    const std::uint64_t directoryEnd = offset + 2 + kIfdEntrySize * view.U16(offset) + 4;
    return entry.valueSize > 4 && entry.valueOffset >= kTiffHeaderSize &&
           entry.valueOffset >= directoryEnd;
}

void ReadSonyIfd(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                 ExifFields& fields, std::size_t& needed) {
    const CameraBody* body = fields.model ? CameraBodyOf(maker, *fields.model) : nullptr;
    if (body == nullptr || !ReadsBlock(*body)) return;
    bool blockSeen = false;  // only the first block 0x9050 counts
    for (const IfdEntry& entry : IfdEntries(view, offset, needed, {kTagCipherBlock})) {
        if (blockSeen || (entry.type != 1 && entry.type != 7)) continue;
        blockSeen = true;
        if (BlockInNoteData(view, offset, entry))
            TakeCipherBlock(view, entry, *body, fields, needed);
    }
}

}  // namespace

std::uint8_t DecipherSonyByte(std::uint8_t stored) {
    return kDecipher[stored];
}

bool ReadSonyMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                       ExifFields& fields, std::size_t& needed) {
    static constexpr std::string_view kSignatures[] = {
        {"SONY DSC \0\0\0", 12}, {"SONY CAM \0\0\0", 12}, {"SONY MOBILE\0", 12}};
    if (!view.Has(offset, 12, needed)) return false;
    const std::uint8_t* note = view.At(offset);
    for (const std::string_view signature : kSignatures) {
        if (std::memcmp(note, signature.data(), signature.size()) != 0) continue;
        ReadSonyIfd(view, offset + 12, maker, fields, needed);
        return true;
    }
    return false;
}

void ReadBareSonyMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                           ExifFields& fields, std::size_t& needed) {
    ReadSonyIfd(view, offset, maker, fields, needed);
}
