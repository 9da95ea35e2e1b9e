/*
 * Takes the shutter counts and the serial from a Nikon note, whose shapes differ in where the
 * directory lies and what its offsets count from. The signed reader chooses by the byte after the
 * signature, the bare one takes the note's start as the directory, and both hand over to the same
 * directory walk, which fills the fields.
 */
#include "NikonMakerNote.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "IfdEntry.h"

namespace {

constexpr std::uint16_t kTagSerialNumber = 0x001D;
constexpr std::uint16_t kTagMechanicalShutterCount = 0x0037;
constexpr std::uint16_t kTagSerialNo = 0x00A0;  // "NO= 20025585" on D70-era bodies
constexpr std::uint16_t kTagShutterCount = 0x00A7;

// The serial itself out of a "NO= 20025585" text.
std::optional<std::string> SerialOfSerialNo(const std::optional<std::string>& serialNo) {
    if (!serialNo) return std::nullopt;
    std::string_view text = *serialNo;
    if (text.starts_with("NO=")) text.remove_prefix(3);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // "NO=" followed by nothing but spaces gives no serial rather than an empty one.
    if (text.empty()) return std::nullopt;
    return std::string(text);
}

void ReadNikonIfd(const TiffView& view, std::uint64_t offset, ExifFields& fields,
                  std::size_t& needed) {
    // Held until the walk ends, so that the choice between them does not depend on the entries'
    // order.
    std::optional<std::string> serial, serialNo;
    // A maker note holds dozens of entries; four are read.
    const IfdTags wanted = {kTagSerialNumber, kTagMechanicalShutterCount, kTagSerialNo,
                            kTagShutterCount};
    for (const IfdEntry& entry : IfdEntries(view, offset, needed, wanted)) {
        switch (entry.tag) {
            case kTagSerialNumber:
                TakeText(view, entry, needed, serial);
                break;
            case kTagMechanicalShutterCount:
                TakeNumber(view, entry, needed, fields.mechanicalShutterCount);
                break;
            case kTagSerialNo:
                TakeText(view, entry, needed, serialNo);
                break;
            case kTagShutterCount:
                TakeNumber(view, entry, needed, fields.shutterCount);
                break;
        }
    }
    // The D50 writes its model's name ("D50") in 0x001D: no serial.
    if (serial && (serial->empty() || (fields.model && fields.model->ends_with(" " + *serial)))) {
        // With the model "NIKON D50", the text "D50" is dropped; the space in the comparison
        // demands a whole last word, so "50" would stay.
        serial.reset();
    }
    // 0x001D wins over 0x00A0, and a serial found earlier wins over both.
    if (!fields.serialNumber) fields.serialNumber = serial ? serial : SerialOfSerialNo(serialNo);
}

}  // namespace

bool ReadNikonMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker&,
                        ExifFields& fields, std::size_t& needed) {
    static constexpr char kSignature[] = "Nikon\0";
    if (!view.Has(offset, 8, needed)) return false;
    const std::uint8_t* note = view.At(offset);
    if (std::memcmp(note, kSignature, 6) != 0) return false;
    if (note[6] == 2) {
        // This form embeds a TIFF header 10 bytes in, and its offsets count from there: base 12
        // and offset 1000 put it at 1022.
        const std::uint64_t base = view.Base() + offset + 10;
        if (std::optional<TiffView> own =
                TiffView::AtHeader(view.File(), base, view.ExtentEnd(), needed)) {
            ReadNikonIfd(*own, own->U32(4), fields, needed);
        }
    } else if (note[6] == 1) {
        // Here the directory follows the 8-byte head, and offsets still count from the outer
        // view's base.
        ReadNikonIfd(view, offset + 8, fields, needed);
    }
    // True even when nothing was read: the signature settles the maker, so ReadMakerNote tries no
    // other reader.
    return true;
}

void ReadBareNikonMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker&,
                            ExifFields& fields, std::size_t& needed) {
    ReadNikonIfd(view, offset, fields, needed);
}
