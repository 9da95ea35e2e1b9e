/*
 * Reads a maker note's directory in one pass and deciphers the shutter count only afterwards,
 * since its key is made of the date and time entries of the same directory. The signed forms and
 * the bare one share one directory reader; they differ in the view and position they hand it, that
 * is in the byte order and in where offsets count from. Serials go into the fields during the pass
 * itself.
 */
#include "PentaxMakerNote.h"

#include <cstring>
#include <optional>
#include <string>

#include "IfdEntry.h"

namespace {

constexpr std::uint16_t kTagDate = 0x0006;          // 4 bytes: year (2), month, day
constexpr std::uint16_t kTagTime = 0x0007;          // 3 bytes (sometimes 4): hour, minute, second
constexpr std::uint16_t kTagShutterCount = 0x005D;  // 4 bytes, enciphered
constexpr std::uint16_t kTagCameraInfo = 0x0215;    // 32-bit values; the fifth, an internal serial
constexpr std::uint16_t kTagSerialNumber = 0x0229;
constexpr std::uint64_t kInternalSerialAt = 16;

// The first `length` bytes of a BYTE or UNDEFINED value as a big-endian
// number, the missing low bytes zero; nothing when the value is shorter.
std::optional<std::uint32_t> BytesValue(const TiffView& view, const IfdEntry& entry,
                                        std::uint32_t length, std::size_t& needed) {
    // A time of 3 or 4 bytes passes with `length` 3; a fourth byte is then left out of the value.
    if ((entry.type != 1 && entry.type != 7) || entry.count < length || entry.count > 4) {
        return std::nullopt;
    }
    if (!view.Has(entry.valueOffset, length, needed)) return std::nullopt;
    const std::uint8_t* p = view.At(entry.valueOffset);
    std::uint32_t value = 0;
    // Put together byte by byte, so the note's byte order plays no part: 10, 20, 30 with `length`
    // 3 gives 0x0A141E00.
    for (std::uint32_t i = 0; i < 4; ++i) value = value << 8 | (i < length ? p[i] : 0);
    return value;
}

void ReadPentaxIfd(const TiffView& view, std::uint64_t offset, ExifFields& fields,
                   std::size_t& needed) {
    // Kept until the loop ends, so the order of the entries does not matter; the first usable
    // value of each tag wins.
    std::optional<std::uint32_t> date, time, stored;
    for (const IfdEntry& entry : IfdEntries(view, offset, needed)) {
        switch (entry.tag) {
            case kTagDate:
                if (!date) date = BytesValue(view, entry, 4, needed);
                break;
            case kTagTime:
                if (!time) time = BytesValue(view, entry, 3, needed);
                break;
            case kTagShutterCount:
                if (!stored) stored = BytesValue(view, entry, 4, needed);
                break;
            case kTagSerialNumber:
                TakeText(view, entry, needed, fields.serialNumber);
                break;
            case kTagCameraInfo:
                // Four 32-bit values come before the fifth, hence 16 bytes in and a count of at
                // least 5.
                if (entry.type == 4 && entry.count >= 5 && !fields.internalSerialNumber &&
                    view.Has(entry.valueOffset + kInternalSerialAt, 4, needed)) {
                    fields.internalSerialNumber =
                        std::to_string(view.U32(entry.valueOffset + kInternalSerialAt));
                }
                break;
        }
    }
    // Without the date and time the stored value means nothing: no guess.
    if (stored && date && time && !fields.shutterCount) {
        fields.shutterCount = DecipherPentaxShutterCount(*stored, *date, *time);
    }
}

// The byte order a signature names ("MM" or "II"), else the file's.
bool BigEndianOf(const std::uint8_t* order, const TiffView& view) {
    if (order[0] == 'M' && order[1] == 'M') return true;
    if (order[0] == 'I' && order[1] == 'I') return false;
    return view.BigEndian();
}

}  // namespace

std::uint32_t DecipherPentaxShutterCount(std::uint32_t stored, std::uint32_t date,
                                         std::uint32_t time) {
    // XOR undoes itself, so the same keys restore the count: 0xF20FE315 with date 0x07E40102 and
    // time 0x0A141E00 gives 0x000003E8, or 1000.
    return stored ^ date ^ ~time;
}

bool ReadPentaxMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker&,
                         ExifFields& fields, std::size_t& needed) {
    // Ten bytes cover the longer signature and its byte order, so both comparisons below stay
    // within the note.
    if (!view.Has(offset, 10, needed)) return false;
    const std::uint8_t* note = view.At(offset);
    if (std::memcmp(note, "AOC\0", 4) == 0) {
        // The base stays the file's; only the byte order changes, so the directory is still at
        // `offset + 6`.
        const TiffView own = view.Rebased(view.Base(), BigEndianOf(note + 4, view));
        ReadPentaxIfd(InEntriesOrder(own, offset + 6, needed), offset + 6, fields, needed);
        return true;
    }
    if (std::memcmp(note, "PENTAX \0", 8) == 0) {
        const TiffView own =
            view.Rebased(view.Base() + std::size_t(offset), BigEndianOf(note + 8, view));
        // This view starts at the note, so the directory is at 10 and no longer at `offset + 10`.
        ReadPentaxIfd(InEntriesOrder(own, 10, needed), 10, fields, needed);
        return true;
    }
    return false;
}

void ReadBarePentaxMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker&,
                             ExifFields& fields, std::size_t& needed) {
    ReadPentaxIfd(view, offset, fields, needed);
}
