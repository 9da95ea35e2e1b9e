#include "OlympusMakerNote.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "IfdEntry.h"

namespace {

constexpr std::uint16_t kTagEquipment = 0x2010;
constexpr std::uint16_t kTagOldSerialNumber = 0x0404;  // in the note's own IFD, older bodies
constexpr std::uint16_t kTagSerialNumber = 0x0101;     // in Equipment
constexpr std::uint16_t kTagInternalSerialNumber = 0x0102;

// Where a form of the note keeps its IFD, and whether its offsets count from
// the note's start (with the byte order it names right after the signature).
struct NoteForm {
    std::string_view signature;
    std::size_t ifdAt;
    bool ownOffsets;
};

constexpr NoteForm kForms[] = {
    {{"OLYMPUS\0", 8}, 12, true},
    {{"OM SYSTEM\0\0\0", 12}, 16, true},
    {{"OLYMP\0", 6}, 8, false},
};

const NoteForm* FormAt(const TiffView& view, std::uint64_t offset, std::size_t& needed) {
    for (const NoteForm& form : kForms) {
        if (!view.Has(offset, form.ifdAt, needed)) continue;
        if (std::memcmp(view.At(offset), form.signature.data(), form.signature.size()) == 0) {
            return &form;
        }
    }
    return nullptr;
}

// The Equipment directory: an IFD entry points to it; an UNDEFINED one holds
// it in place.
std::optional<std::uint64_t> EquipmentAt(const TiffView& view, const IfdEntry& entry) {
    if (entry.type == 7) return entry.valueOffset;
    if ((entry.type == 4 || entry.type == 13) && entry.count == 1) {
        return view.U32(entry.valueOffset);
    }
    return std::nullopt;
}

}  // namespace

bool ReadOlympusMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker&,
                          ExifFields& fields, std::size_t& needed) {
    const NoteForm* form = FormAt(view, offset, needed);
    if (form == nullptr) return false;
    TiffView note = view;
    std::uint64_t ifd = offset + form->ifdAt;
    if (form->ownOffsets) {
        const std::uint8_t* order = view.At(offset + form->signature.size());
        if (order[0] != order[1] || (order[0] != 'I' && order[0] != 'M')) return true;
        note = view.Rebased(view.Base() + std::size_t(offset), order[0] == 'M');
        ifd = form->ifdAt;
    }
    std::optional<std::uint64_t> equipment;
    std::optional<std::string> oldSerial;
    for (const IfdEntry& entry :
         IfdEntries(note, ifd, needed, {kTagEquipment, kTagOldSerialNumber})) {
        if (entry.tag == kTagEquipment && !equipment) equipment = EquipmentAt(note, entry);
        if (entry.tag == kTagOldSerialNumber) TakeText(note, entry, needed, oldSerial);
    }
    if (equipment) {
        const IfdTags wanted = {kTagSerialNumber, kTagInternalSerialNumber};
        for (const IfdEntry& entry : IfdEntries(note, *equipment, needed, wanted)) {
            if (entry.tag == kTagSerialNumber) TakeText(note, entry, needed, fields.serialNumber);
            if (entry.tag == kTagInternalSerialNumber) {
                TakeText(note, entry, needed, fields.internalSerialNumber);
            }
        }
    }
    // A blank one counts as none.
    if (fields.serialNumber && fields.serialNumber->empty()) fields.serialNumber.reset();
    if (fields.internalSerialNumber && fields.internalSerialNumber->empty()) {
        fields.internalSerialNumber.reset();
    }
    if (!fields.serialNumber && oldSerial && !oldSerial->empty()) fields.serialNumber = oldSerial;
    return true;
}
