#include "CanonMakerNote.h"

#include "CameraBodies.h"
#include "IfdEntry.h"

namespace {

constexpr std::uint16_t kTagCameraInfo = 0x000D;
constexpr std::uint16_t kTagFileInfo = 0x0093;

// FileInfo's values are 16-bit; the count is the 32-bit number stored from
// its second value on, in the note's byte order (the EOS-1D and 1Ds), or
// with its two halves swapped (their Mark II).
void TakeFileInfoCount(const TiffView& view, const IfdEntry& entry, bool swapped,
                       ExifFields& fields, std::size_t& needed) {
    if (entry.type != 3 || entry.count < 3 || !view.Has(entry.valueOffset + 2, 4, needed)) return;
    const std::uint32_t stored = view.U32(entry.valueOffset + 2);
    fields.shutterCount = swapped ? stored >> 16 | stored << 16 : stored;
}

// CameraInfo is a block of bytes; the count is a 32-bit number at the body's
// own offset, in the note's byte order.
void TakeCameraInfoCount(const TiffView& view, const IfdEntry& entry, const CameraBody& body,
                         ExifFields& fields, std::size_t& needed) {
    if (!entry.IsText() || entry.valueSize < std::uint64_t(body.offset) + 4) return;
    if (!view.Has(entry.valueOffset + body.offset, 4, needed)) return;
    fields.shutterCount = view.U32(entry.valueOffset + body.offset) + body.addend;
}

}  // namespace

void ReadCanonMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                        ExifFields& fields, std::size_t& needed) {
    const CameraBody* body = fields.model ? CameraBodyOf(maker, *fields.model) : nullptr;
    if (body == nullptr) return;
    const bool swapped = body->place == CountPlace::CanonFileInfoSwapped;
    const std::uint16_t wanted = body->place == CountPlace::CanonFileInfo || swapped ? kTagFileInfo
                                 : body->place == CountPlace::CanonCameraInfo ? kTagCameraInfo
                                                                              : 0;
    if (wanted == 0) return;
    ForEachIfdEntry(view, offset, needed, [&](const IfdEntry& entry) {
        if (entry.tag != wanted || fields.shutterCount) return;
        if (wanted == kTagFileInfo) {
            TakeFileInfoCount(view, entry, swapped, fields, needed);
        } else {
            TakeCameraInfoCount(view, entry, *body, fields, needed);
        }
    });
}
