#include "ExifParser.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "TiffView.h"

namespace {

// IFD tags read, by directory.
constexpr std::uint16_t kTagMake = 0x010F;
constexpr std::uint16_t kTagModel = 0x0110;
constexpr std::uint16_t kTagSoftware = 0x0131;
constexpr std::uint16_t kTagExifIfd = 0x8769;
constexpr std::uint16_t kTagDateTimeOriginal = 0x9003;
constexpr std::uint16_t kTagMakerNote = 0x927C;
constexpr std::uint16_t kTagSerialNumber = 0x001D;
constexpr std::uint16_t kTagShutterCount = 0x00A7;

constexpr std::size_t kEntrySize = 12;

// One IFD entry: where its value lies (from the view's base) and how long it is.
struct Entry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    std::uint64_t valueOffset;
    std::uint64_t valueSize;
};

std::uint64_t TypeSize(std::uint16_t type) {
    switch (type) {
        case 1:
        case 2:
        case 6:
        case 7:
            return 1;  // BYTE, ASCII, SBYTE, UNDEFINED
        case 3:
        case 8:
            return 2;  // SHORT, SSHORT
        case 4:
        case 9:
        case 11:
        case 13:
            return 4;  // LONG, SLONG, FLOAT, IFD
        case 5:
        case 10:
        case 12:
            return 8;  // RATIONAL, SRATIONAL, DOUBLE
        default:
            return 0;
    }
}

// Calls `visit` with each entry of the IFD at `offset`, in order; stops at the
// first entry that is not at hand.
template <typename Visit>
void ForEachEntry(const TiffView& view, std::uint64_t offset, std::size_t& needed, Visit visit) {
    if (!view.Has(offset, 2, needed)) return;
    const std::uint16_t count = view.U16(offset);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t at = offset + 2 + kEntrySize * i;
        if (!view.Has(at, kEntrySize, needed)) return;
        Entry entry{view.U16(at), view.U16(at + 2), view.U32(at + 4), at + 8, 0};
        const std::uint64_t size = TypeSize(entry.type);
        if (size == 0) continue;
        entry.valueSize = size * entry.count;
        if (entry.valueSize > 4) entry.valueOffset = view.U32(at + 8);
        visit(entry);
    }
}

bool IsBlankOrNul(char c) {
    return c == '\0' || c == ' ';
}

// A text value (ASCII, BYTE or UNDEFINED), without trailing NULs and blanks;
// only the first occurrence of a tag counts.
void TakeText(const TiffView& view, const Entry& entry, std::size_t& needed,
              std::optional<std::string>& field) {
    if (field || (entry.type != 1 && entry.type != 2 && entry.type != 7)) return;
    if (!view.Has(entry.valueOffset, entry.valueSize, needed)) return;
    std::string_view text(reinterpret_cast<const char*>(view.At(entry.valueOffset)),
                          entry.valueSize);
    while (!text.empty() && IsBlankOrNul(text.back())) text.remove_suffix(1);
    field.emplace(text);
}

// The first value of a SHORT or LONG entry.
void TakeNumber(const TiffView& view, const Entry& entry, std::size_t& needed,
                std::optional<std::uint32_t>& field) {
    if (field || entry.count == 0 || (entry.type != 3 && entry.type != 4)) return;
    if (!view.Has(entry.valueOffset, entry.valueSize, needed)) return;
    field = entry.type == 3 ? view.U16(entry.valueOffset) : view.U32(entry.valueOffset);
}

void ReadNikonIfd(const TiffView& view, std::uint64_t offset, ExifFields& fields,
                  std::size_t& needed) {
    ForEachEntry(view, offset, needed, [&](const Entry& entry) {
        if (entry.tag == kTagSerialNumber) TakeText(view, entry, needed, fields.serialNumber);
        if (entry.tag == kTagShutterCount) TakeNumber(view, entry, needed, fields.shutterCount);
    });
}

bool MakeIsNikon(const ExifFields& fields) {
    return fields.make && fields.make->size() >= 5 &&
           std::equal(fields.make->begin(), fields.make->begin() + 5, "NIKON",
                      [](char a, char b) { return (a & ~0x20) == b; });
}

// The three layouts: "Nikon\0" 2.x with a TIFF header of its own 10 bytes in,
// offsets counting from it; "Nikon\0" 1.x with its IFD 8 bytes in; and, for a
// Nikon camera, a bare IFD. The last two count offsets from the file's header.
void ReadNikonMakerNote(const TiffView& view, std::uint64_t offset, ExifFields& fields,
                        std::size_t& needed) {
    static constexpr char kSignature[] = "Nikon\0";
    if (!view.Has(offset, 8, needed)) {
        return;
    }
    const std::uint8_t* note = view.At(offset);
    if (std::memcmp(note, kSignature, 6) == 0 && note[6] == 2) {
        const std::size_t base = view.Base() + std::size_t(offset) + 10;
        std::optional<TiffView> own =
            TiffView::AtHeader(view.File(), base, view.ExtentEnd(), needed);
        if (own) ReadNikonIfd(*own, own->U32(4), fields, needed);
    } else if (std::memcmp(note, kSignature, 6) == 0 && note[6] == 1) {
        ReadNikonIfd(view, offset + 8, fields, needed);
    } else if (MakeIsNikon(fields)) {
        ReadNikonIfd(view, offset, fields, needed);
    }
}

void ReadExifIfd(const TiffView& view, std::uint64_t offset, ExifFields& fields,
                 std::size_t& needed) {
    std::optional<std::uint64_t> makerNote;
    ForEachEntry(view, offset, needed, [&](const Entry& entry) {
        if (entry.tag == kTagDateTimeOriginal)
            TakeText(view, entry, needed, fields.dateTimeOriginal);
        if (entry.tag == kTagMakerNote && !makerNote && entry.valueSize > 4) {
            makerNote = entry.valueOffset;
        }
    });
    if (makerNote) ReadNikonMakerNote(view, *makerNote, fields, needed);
}

void ReadTiff(const TiffView& view, ExifFields& fields, std::size_t& needed) {
    std::optional<std::uint64_t> exifIfd;
    ForEachEntry(view, view.U32(4), needed, [&](const Entry& entry) {
        if (entry.tag == kTagMake) TakeText(view, entry, needed, fields.make);
        if (entry.tag == kTagModel) TakeText(view, entry, needed, fields.model);
        if (entry.tag == kTagSoftware) TakeText(view, entry, needed, fields.software);
        if (entry.tag == kTagExifIfd && !exifIfd && entry.count == 1 &&
            (entry.type == 4 || entry.type == 13)) {
            exifIfd = view.U32(entry.valueOffset);
        }
    });
    if (exifIfd) ReadExifIfd(view, *exifIfd, fields, needed);
}

bool IsStandalone(std::uint8_t marker) {
    return marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7);
}

// Walks the JPEG segments up to the image data and reads the first APP1
// "Exif" segment's TIFF structure, which cannot reach past the segment's end.
void ReadJpeg(std::span<const std::uint8_t> file, ExifFields& fields, std::size_t& needed) {
    static constexpr std::uint8_t kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
    std::size_t pos = 2;
    while (pos < kExifReadCap) {
        if (pos + 4 > file.size()) {
            needed = std::max(needed, pos + 4);
            return;
        }
        if (file[pos] != 0xFF) return;  // not a segment: nothing more to find
        const std::uint8_t marker = file[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (IsStandalone(marker)) {
            pos += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return;  // image data or end: no EXIF
        const std::size_t length = std::size_t(file[pos + 2]) << 8 | file[pos + 3];
        if (length < 2) return;
        const std::size_t end = pos + 2 + length;
        if (marker == 0xE1 && length >= 2 + sizeof kExifHeader + 8) {
            if (pos + 10 > file.size()) {
                needed = std::max(needed, pos + 10);
                return;
            }
            if (std::memcmp(&file[pos + 4], kExifHeader, sizeof kExifHeader) == 0) {
                if (std::optional<TiffView> view =
                        TiffView::AtHeader(file, pos + 10, end, needed)) {
                    ReadTiff(*view, fields, needed);
                }
                return;
            }
        }
        pos = end;
    }
}

}  // namespace

ExifParse ParseExif(std::span<const std::uint8_t> file) {
    ExifParse parse;
    if (file.size() >= 2 && file[0] == 0xFF && file[1] == 0xD8) {
        ReadJpeg(file, parse.fields, parse.bytesNeeded);
    } else if (std::optional<TiffView> view =
                   TiffView::AtHeader(file, 0, kExifReadCap, parse.bytesNeeded)) {
        ReadTiff(*view, parse.fields, parse.bytesNeeded);
    }
    parse.bytesNeeded = std::min(parse.bytesNeeded, kExifReadCap);
    return parse;
}
