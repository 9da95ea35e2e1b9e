#include "MakerNoteReader.h"

#include "CameraBodies.h"
#include "CanonMakerNote.h"
#include "NikonMakerNote.h"
#include "PentaxMakerNote.h"

void ReadMakerNote(const TiffView& view, std::uint64_t offset, ExifFields& fields,
                   std::size_t& needed) {
    // Every layout's signature fits in the first 10 bytes, and a note holding
    // a count is longer still: nothing is read before they are at hand.
    if (!view.Has(offset, 10, needed)) return;
    if (ReadNikonMakerNote(view, offset, fields, needed) ||
        ReadPentaxMakerNote(view, offset, fields, needed)) {
        return;
    }
    const CameraMaker* maker = fields.make ? CameraMakerOf(*fields.make) : nullptr;
    if (maker == nullptr) return;
    switch (maker->maker) {
        case Maker::Nikon:
            ReadBareNikonMakerNote(view, offset, fields, needed);
            break;
        case Maker::Pentax:
            ReadBarePentaxMakerNote(view, offset, fields, needed);
            break;
        case Maker::Canon:
            ReadCanonMakerNote(view, offset, fields, needed);
            break;
    }
}
