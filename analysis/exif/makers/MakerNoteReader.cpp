#include "MakerNoteReader.h"

#include "CameraBodies.h"

void ReadMakerNote(const TiffView& view, std::uint64_t offset, ExifFields& fields,
                   std::size_t& needed) {
    // Every layout's signature fits in the first 10 bytes, and a note holding
    // a count is longer still: nothing is read before they are at hand.
    if (!view.Has(offset, 10, needed)) return;
    for (const CameraMaker& maker : CameraMakers()) {
        if (maker.readSignedNote != nullptr &&
            maker.readSignedNote(view, offset, maker, fields, needed)) {
            return;
        }
    }
    const CameraMaker* maker = fields.make ? CameraMakerOf(*fields.make) : nullptr;
    if (maker != nullptr && maker->readNote != nullptr) {
        maker->readNote(view, offset, *maker, fields, needed);
    }
}
