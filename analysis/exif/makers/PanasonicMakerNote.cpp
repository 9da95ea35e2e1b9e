/*
 * Recognizes a 12-byte signature, settles which byte order the directory after it reads in, then
 * takes the one text tag wanted from that directory.
 */
#include "PanasonicMakerNote.h"

#include <cstring>

#include "IfdEntry.h"

namespace {

constexpr std::uint16_t kTagInternalSerialNumber = 0x0025;
constexpr std::uint64_t kIfdAt = 12;

}  // namespace

bool ReadPanasonicMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker&,
                            ExifFields& fields, std::size_t& needed) {
    if (!view.Has(offset, kIfdAt, needed)) return false;
    if (std::memcmp(view.At(offset), "Panasonic\0\0\0", kIfdAt) != 0) return false;
    const std::uint64_t ifd = offset + kIfdAt;
    // Only the byte order may differ in this view, so the same `ifd` position holds in it.
    const TiffView note = InEntriesOrder(view, ifd, needed);
    for (const IfdEntry& entry : IfdEntries(note, ifd, needed, {kTagInternalSerialNumber})) {
        TakeText(note, entry, needed, fields.internalSerialNumber);
    }
    // A blank serial is cleared, so that it counts as none.
    if (fields.internalSerialNumber && fields.internalSerialNumber->empty()) {
        fields.internalSerialNumber.reset();
    }
    return true;
}
