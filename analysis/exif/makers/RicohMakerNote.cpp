/*
 * Tells two note layouts apart by the bytes after the maker's name and reads a serial from each.
 * The layout with a byte order has its own offsets and a text serial; the other keeps the file's
 * offsets, and its 16 bytes may be a serial or a number, which their content decides.
 */
#include "RicohMakerNote.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "HexText.h"
#include "IfdEntry.h"

namespace {

constexpr std::uint16_t kTagSerial = 0x0005;        // 16 bytes: serial, or an internal number
constexpr std::uint16_t kTagPentaxSerial = 0x0229;  // in the Pentax layout
constexpr std::uint64_t kIfdAt = 8;
constexpr std::uint64_t kSerialBytes = 16;

bool IsSerialText(const std::uint8_t* bytes, std::size_t length) {
    return length > 0 && std::all_of(bytes, bytes + length, [](std::uint8_t b) {
               return std::isalnum(b) || b == '_' || b == '-' || b == ' ';
           });
}

void TakeSerial(const TiffView& view, const IfdEntry& entry, ExifFields& fields,
                std::size_t& needed) {
    // Any other size is left alone, as the code below reads exactly 16 bytes.
    if ((entry.type != 7 && entry.type != 1 && entry.type != 2) || entry.count != kSerialBytes ||
        !view.Has(entry.valueOffset, kSerialBytes, needed)) {
        return;
    }
    const std::uint8_t* bytes = view.At(entry.valueOffset);
    // Sixteen spaces pass as text but trim to nothing; they then give no serial of either kind.
    if (IsSerialText(bytes, kSerialBytes)) {
        std::string text(bytes, bytes + kSerialBytes);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (!text.empty() && !fields.serialNumber) fields.serialNumber = text;
    } else if (!fields.internalSerialNumber &&
               std::any_of(bytes, bytes + kSerialBytes, [](std::uint8_t b) { return b != 0; })) {
        std::string hex;
        // Bytes are written in stored order, whatever the note's byte order. Sixteen zeros never
        // get here.
        for (std::uint64_t i = 0; i < kSerialBytes; ++i) hex += ByteToHexText(bytes[i]);
        fields.internalSerialNumber = hex;
    }
}

}  // namespace

bool ReadRicohMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker&,
                        ExifFields& fields, std::size_t& needed) {
    if (!view.Has(offset, kIfdAt, needed)) return false;
    const std::uint8_t* note = view.At(offset);
    // "RICOH\0\0" shares these six bytes, so the byte order must be checked too; without it that
    // layout would be read as this one.
    if (std::memcmp(note, "RICOH\0", 6) == 0 && note[6] == note[7] &&
        (note[6] == 'I' || note[6] == 'M')) {
        const TiffView own = view.Rebased(view.Base() + std::size_t(offset), note[6] == 'M');
        for (const IfdEntry& entry : IfdEntries(own, kIfdAt, needed, {kTagPentaxSerial})) {
            TakeText(own, entry, needed, fields.serialNumber);
        }
        if (fields.serialNumber && fields.serialNumber->empty()) fields.serialNumber.reset();
        return true;
    }
    const bool ricoh =
        std::memcmp(note, "Ricoh\0\0", 7) == 0 || std::memcmp(note, "RICOH\0\0", 7) == 0;
    if (!ricoh) return false;
    const std::uint64_t ifd = offset + kIfdAt;
    // Unlike the layout above, this one names no byte order, so it is judged from the directory's
    // entries.
    const TiffView own = InEntriesOrder(view, ifd, needed);
    for (const IfdEntry& entry : IfdEntries(own, ifd, needed, {kTagSerial})) {
        TakeSerial(own, entry, fields, needed);
    }
    return true;
}
