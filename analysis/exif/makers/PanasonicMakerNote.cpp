#include "PanasonicMakerNote.h"

#include <cstring>

#include "IfdEntry.h"

namespace {

constexpr std::uint16_t kTagInternalSerialNumber = 0x0025;
constexpr std::uint64_t kIfdAt = 12;

// Whether the IFD at `offset` reads as one in the view's byte order: a count
// of entries a note can hold, and a first entry of a type TIFF defines.
bool IfdReadsRight(const TiffView& view, std::uint64_t offset, std::size_t& needed) {
    if (!view.Has(offset, 2 + kIfdEntrySize, needed)) return false;
    const std::uint16_t count = view.U16(offset);
    return count > 0 && count < 1000 && IfdTypeSize(view.U16(offset + 4)) != 0;
}

}  // namespace

bool ReadPanasonicMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker&,
                            ExifFields& fields, std::size_t& needed) {
    if (!view.Has(offset, kIfdAt, needed)) return false;
    if (std::memcmp(view.At(offset), "Panasonic\0\0\0", kIfdAt) != 0) return false;
    const std::uint64_t ifd = offset + kIfdAt;
    const TiffView other = view.Rebased(view.Base(), !view.BigEndian());
    std::size_t unused = 0;
    const TiffView& note =
        !IfdReadsRight(view, ifd, needed) && IfdReadsRight(other, ifd, unused) ? other : view;
    for (const IfdEntry& entry : IfdEntries(note, ifd, needed, {kTagInternalSerialNumber})) {
        TakeText(note, entry, needed, fields.internalSerialNumber);
    }
    if (fields.internalSerialNumber && fields.internalSerialNumber->empty()) {
        fields.internalSerialNumber.reset();
    }
    return true;
}
