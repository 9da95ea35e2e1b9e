#include "ExifParser.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "Cr3Boxes.h"
#include "HeifExif.h"
#include "IfdEntry.h"
#include "MakerNoteReader.h"
#include "PhotoContainer.h"
#include "TiffView.h"

namespace {

// IFD tags read, by directory.
constexpr std::uint16_t kTagMake = 0x010F;
constexpr std::uint16_t kTagModel = 0x0110;
constexpr std::uint16_t kTagSoftware = 0x0131;
constexpr std::uint16_t kTagExifIfd = 0x8769;
constexpr std::uint16_t kTagDateTimeOriginal = 0x9003;
constexpr std::uint16_t kTagMakerNote = 0x927C;
constexpr std::uint16_t kTagBodySerialNumber = 0xA431;

// RAF header: where the embedded JPEG lies and how long it is (big-endian).
constexpr std::size_t kRafJpegOffsetAt = 84;

void ReadExifIfd(const TiffView& view, std::uint64_t offset, ExifFields& fields,
                 std::size_t& needed) {
    std::optional<IfdEntry> makerNote;
    for (const IfdEntry& entry : IfdEntries(view, offset, needed)) {
        if (entry.tag == kTagDateTimeOriginal)
            TakeText(view, entry, needed, fields.dateTimeOriginal);
        if (entry.tag == kTagMakerNote && !makerNote && entry.valueSize > 4) makerNote = entry;
        // The body's serial, which recent cameras of every maker write here,
        // comes before any the maker note holds; a blank one counts as none.
        if (entry.tag == kTagBodySerialNumber && !fields.serialNumber) {
            TakeText(view, entry, needed, fields.serialNumber);
            if (fields.serialNumber && fields.serialNumber->empty()) fields.serialNumber.reset();
        }
    }
    // The note is read within its own bytes: what lies outside them is no
    // part of it, whatever its directory says.
    if (makerNote) {
        const TiffView note =
            view.Narrowed(view.Base() + makerNote->valueOffset + makerNote->valueSize);
        ReadMakerNote(note, makerNote->valueOffset, fields, needed);
    }
}

// IFD0's fields; the offset of the Exif IFD when IFD0 points to one.
std::optional<std::uint64_t> ReadIfd0(const TiffView& view, ExifFields& fields,
                                      std::size_t& needed) {
    std::optional<std::uint64_t> exifIfd;
    for (const IfdEntry& entry : IfdEntries(view, view.U32(4), needed)) {
        if (entry.tag == kTagMake) TakeText(view, entry, needed, fields.make);
        if (entry.tag == kTagModel) TakeText(view, entry, needed, fields.model);
        if (entry.tag == kTagSoftware) TakeText(view, entry, needed, fields.software);
        if (entry.tag == kTagExifIfd && !exifIfd && entry.count == 1 &&
            (entry.type == 4 || entry.type == 13)) {
            exifIfd = view.U32(entry.valueOffset);
        }
    }
    return exifIfd;
}

void ReadTiff(const TiffView& view, ExifFields& fields, std::size_t& needed) {
    if (std::optional<std::uint64_t> exifIfd = ReadIfd0(view, fields, needed)) {
        ReadExifIfd(view, *exifIfd, fields, needed);
    }
}

bool IsStandalone(std::uint8_t marker) {
    return marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7);
}

// Walks the segments of the JPEG from `start` (its SOI) up to the image data,
// never past `end`, and reads the first APP1 "Exif" segment's TIFF
// structure, which cannot reach past the segment's end.
void ReadJpeg(const FileBytes& near, std::span<const std::uint8_t> file, std::size_t start,
              std::size_t end, ExifFields& fields, std::size_t& needed) {
    static constexpr std::uint8_t kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
    const std::size_t limit = std::min(end, kExifReadCap);
    std::size_t pos = start + 2;
    while (pos < limit) {
        if (pos + 4 > limit) return;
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
        const std::size_t segmentEnd = std::min(pos + 2 + length, limit);
        if (marker == 0xE1 && length >= 2 + sizeof kExifHeader + 8) {
            if (pos + 10 > file.size()) {
                needed = std::max(needed, pos + 10);
                return;
            }
            if (std::memcmp(&file[pos + 4], kExifHeader, sizeof kExifHeader) == 0) {
                if (std::optional<TiffView> view =
                        TiffView::AtHeader(near, pos + 10, segmentEnd, needed)) {
                    ReadTiff(*view, fields, needed);
                }
                return;
            }
        }
        pos = pos + 2 + length;
    }
}

// The JPEG a RAF file embeds: its offset and length are in the header.
void ReadRaf(const FileBytes& near, std::span<const std::uint8_t> file, ExifFields& fields,
             std::size_t& needed) {
    if (file.size() < kRafJpegOffsetAt + 8) {
        needed = std::max(needed, kRafJpegOffsetAt + 8);
        return;
    }
    const auto bigEndian32 = [&](std::size_t at) {
        return std::uint64_t(file[at]) << 24 | std::uint64_t(file[at + 1]) << 16 |
               std::uint64_t(file[at + 2]) << 8 | file[at + 3];
    };
    const std::uint64_t start = bigEndian32(kRafJpegOffsetAt);
    const std::uint64_t end = start + bigEndian32(kRafJpegOffsetAt + 4);
    if (start < kRafJpegOffsetAt + 8 || start + 2 > std::min<std::uint64_t>(end, kExifReadCap)) {
        return;
    }
    if (start + 2 > file.size()) {
        needed = std::max(needed, std::size_t(start + 2));
        return;
    }
    if (file[start] != 0xFF || file[start + 1] != 0xD8) return;
    ReadJpeg(near, file, std::size_t(start),
             std::size_t(std::min<std::uint64_t>(end, kExifReadCap)), fields, needed);
}

// The TIFF structure filling box CMT`number` of a CR3 file.
std::optional<TiffView> Cr3Tiff(const FileBytes& file, const Cr3Boxes& boxes, int number,
                                std::size_t& needed) {
    const std::optional<Cr3Boxes::Extent>& cmt = boxes.Cmt(number);
    if (!cmt) return std::nullopt;
    return TiffView::AtHeader(file, cmt->start, cmt->end, needed);
}

// CR3: IFD0 in CMT1, the Exif IFD in CMT2 and the maker note in CMT3, each
// with offsets counting from its own header.
void ReadCr3(const FileBytes& file, ExifFields& fields, std::size_t& needed) {
    const Cr3Boxes boxes = Cr3Boxes::Find(file, needed);
    if (std::optional<TiffView> ifd0 = Cr3Tiff(file, boxes, 1, needed)) {
        ReadIfd0(*ifd0, fields, needed);
    }
    if (std::optional<TiffView> exif = Cr3Tiff(file, boxes, 2, needed)) {
        ReadExifIfd(*exif, exif->U32(4), fields, needed);
    }
    if (std::optional<TiffView> makerNote = Cr3Tiff(file, boxes, 3, needed)) {
        ReadMakerNote(*makerNote, makerNote->U32(4), fields, needed);
    }
}

// HEIF: the TIFF structure of its Exif item.
void ReadHeif(const FileBytes& file, ExifFields& fields, std::size_t& needed) {
    const std::optional<HeifExif> exif = FindHeifExif(file, needed);
    if (!exif) return;
    if (std::optional<TiffView> view =
            TiffView::AtHeader(file, exif->tiffStart, exif->end, needed)) {
        ReadTiff(*view, fields, needed);
    }
}

}  // namespace

ExifParse ParseExif(std::span<const std::uint8_t> file) {
    return ParseExif(file, {});
}

ExifParse ParseExif(std::span<const std::uint8_t> start, std::span<const FarPiece> far) {
    ExifParse parse;
    // Only the first kExifReadCap bytes of the start count.
    const std::span<const std::uint8_t> file = start.first(std::min(start.size(), kExifReadCap));
    // JPEG, CR3 and RAF keep their EXIF in the first kExifReadCap bytes; raw
    // TIFF and HEIF structures may point anywhere in the file.
    const FileBytes near(file);
    const FileBytes anywhere(file, far);
    switch (DetectPhotoContainer(file)) {
        case PhotoContainer::Jpeg:
            ReadJpeg(near, file, 0, kExifReadCap, parse.fields, parse.bytesNeeded);
            break;
        case PhotoContainer::Tiff:
            if (std::optional<TiffView> view =
                    TiffView::AtHeader(anywhere, 0, TiffView::kToFileEnd, parse.bytesNeeded)) {
                ReadTiff(*view, parse.fields, parse.bytesNeeded);
            }
            break;
        case PhotoContainer::Cr3:
            ReadCr3(near, parse.fields, parse.bytesNeeded);
            break;
        case PhotoContainer::Raf:
            ReadRaf(near, file, parse.fields, parse.bytesNeeded);
            break;
        case PhotoContainer::Heif:
            ReadHeif(anywhere, parse.fields, parse.bytesNeeded);
            break;
        case PhotoContainer::None:
            // Too short to tell: the start of any container is asked for.
            if (file.size() < kPhotoContainerProbeSize)
                parse.bytesNeeded = kPhotoContainerProbeSize;
            break;
    }
    parse.bytesNeeded = std::min(parse.bytesNeeded, kExifReadCap);
    parse.rangeNeeded = anywhere.RangeNeeded();
    return parse;
}
