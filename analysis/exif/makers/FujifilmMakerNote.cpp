/*
 * Recognises the note by its signature, then walks its directory once for an internal serial and
 * an image counter.
 */
#include "FujifilmMakerNote.h"

#include <cstring>

#include "IfdEntry.h"

namespace {

constexpr std::uint16_t kTagSerialNumber = 0x0010;  // an internal serial, not the body's
constexpr std::uint16_t kTagImageCount = 0x1438;
constexpr std::uint32_t kImageCountBits = 0x7FFF;  // the top bit is a flag

}  // namespace

bool ReadFujifilmMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker&,
                           ExifFields& fields, std::size_t& needed) {
    // Covers the 8 signature bytes and the 4 of the IFD offset read below.
    if (!view.Has(offset, 12, needed)) return false;
    if (std::memcmp(view.At(offset), "FUJIFILM", 8) != 0) return false;
    // Rebased first, because both the IFD offset at byte 8 and the entries' offsets are relative
    // to the note.
    const TiffView own = view.Rebased(view.Base() + std::size_t(offset), false);
    std::optional<std::uint32_t> imageCount;
    const IfdTags wanted = {kTagSerialNumber, kTagImageCount};
    for (const IfdEntry& entry : IfdEntries(own, own.U32(8), needed, wanted)) {
        if (entry.tag == kTagSerialNumber) {
            TakeText(own, entry, needed, fields.internalSerialNumber);
        }
        if (entry.tag == kTagImageCount) TakeNumber(own, entry, needed, imageCount);
    }
    // A stored 0x8005 gives 5; a count already present stays.
    if (imageCount && !fields.imageCount) fields.imageCount = *imageCount & kImageCountBits;
    return true;
}
