#include "ExifParser.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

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
constexpr std::uint16_t kTagDngPrivateData = 0xC634;
constexpr std::uint16_t kTagCameraSerialNumber = 0xC62F;  // a DNG's body serial

// RAF header: where the embedded JPEG lies and how long it is (big-endian).
constexpr std::size_t kRafJpegOffsetAt = 84;

// Reads the Exif IFD; true when it holds a maker note.
bool ReadExifIfd(const TiffView& view, std::uint64_t offset, ExifFields& fields,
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
    return makerNote.has_value();
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The maker note a DNG converter keeps in IFD0's DNGPrivateData: "Adobe\0",
// then records of a 4-byte name and a big-endian 32-bit size; record "MakN"
// holds the original note's byte order ("II" or "MM"), its offset in the
// original file (big-endian 32 bits), then the note's bytes as they were
// there. Offsets inside the note count from the original file's header, so
// the note is read in a view whose base puts that offset at its first byte;
// a note with a header of its own (Nikon's) needs none.
void ReadDngPrivateNote(const TiffView& view, const IfdEntry& entry, ExifFields& fields,
                        std::size_t& needed) {
    static constexpr std::uint8_t kAdobe[] = {'A', 'd', 'o', 'b', 'e', 0};
    static constexpr std::uint8_t kMakN[] = {'M', 'a', 'k', 'N'};
    static constexpr std::uint8_t kOwnHeaderNikon[] = {'N', 'i', 'k', 'o', 'n', 0, 2};
    constexpr std::uint64_t kNoteHeader = 6;  // byte order and original offset
    const std::uint64_t end = entry.valueOffset + entry.valueSize;
    if (!view.Has(entry.valueOffset, sizeof kAdobe, needed) ||
        std::memcmp(view.At(entry.valueOffset), kAdobe, sizeof kAdobe) != 0) {
        return;
    }
    for (std::uint64_t at = entry.valueOffset + sizeof kAdobe; at + 8 <= end;) {
        if (!view.Has(at, 8, needed)) return;
        const std::uint64_t size = BigEndian32(view.At(at + 4));
        const std::uint64_t data = at + 8;
        if (data + size > end) return;
        if (std::memcmp(view.At(at), kMakN, sizeof kMakN) != 0) {
            at = data + size;
            continue;
        }
        if (size < kNoteHeader + 10 || !view.Has(data, kNoteHeader + 10, needed)) return;
        const std::uint8_t* header = view.At(data);
        const bool bigEndian = header[0] == 'M' && header[1] == 'M';
        if (!bigEndian && !(header[0] == 'I' && header[1] == 'I')) return;
        const std::uint64_t original = BigEndian32(header + 2);
        const std::uint64_t note = view.Base() + data + kNoteHeader;  // in the file
        const bool ownHeader =
            std::memcmp(header + kNoteHeader, kOwnHeaderNikon, sizeof kOwnHeaderNikon) == 0;
        if (original <= note) {
            ReadMakerNote(view.Rebased(std::size_t(note - original), bigEndian), original, fields,
                          needed);
        } else if (ownHeader) {
            ReadMakerNote(view.Rebased(std::size_t(note), bigEndian), 0, fields, needed);
        }
        return;
    }
}

// Where IFD0 points to: the Exif IFD, and a DNG's private data.
struct Ifd0Pointers {
    std::optional<std::uint64_t> exifIfd;
    std::optional<IfdEntry> dngPrivateData;
    // A DNG's body serial as its converter wrote it (in a form of its own,
    // "012345678" for Canon's 0012345678): after the camera's own.
    std::optional<std::string> dngSerial;
};

// IFD0's fields, and what it points to.
Ifd0Pointers ReadIfd0(const TiffView& view, ExifFields& fields, std::size_t& needed) {
    Ifd0Pointers pointers;
    std::optional<std::uint64_t>& exifIfd = pointers.exifIfd;
    for (const IfdEntry& entry : IfdEntries(view, view.U32(4), needed)) {
        if (entry.tag == kTagMake) TakeText(view, entry, needed, fields.make);
        if (entry.tag == kTagModel) TakeText(view, entry, needed, fields.model);
        if (entry.tag == kTagSoftware) TakeText(view, entry, needed, fields.software);
        // The body's serial, in IFD0 where some editors move the Exif IFD's.
        if (entry.tag == kTagBodySerialNumber && !fields.serialNumber) {
            TakeText(view, entry, needed, fields.serialNumber);
            if (fields.serialNumber && fields.serialNumber->empty()) fields.serialNumber.reset();
        }
        if (entry.tag == kTagCameraSerialNumber) TakeText(view, entry, needed, pointers.dngSerial);
        if (entry.tag == kTagExifIfd && !exifIfd && entry.count == 1 &&
            (entry.type == 4 || entry.type == 13)) {
            exifIfd = view.U32(entry.valueOffset);
        }
        if (entry.tag == kTagDngPrivateData && !pointers.dngPrivateData &&
            (entry.type == 1 || entry.type == 7) && entry.valueSize > 4) {
            pointers.dngPrivateData = entry;
        }
    }
    return pointers;
}

void ReadTiff(const TiffView& view, ExifFields& fields, std::size_t& needed) {
    const Ifd0Pointers pointers = ReadIfd0(view, fields, needed);
    const bool makerNote = pointers.exifIfd && ReadExifIfd(view, *pointers.exifIfd, fields, needed);
    // A DNG's converter moves the camera's note into its private data.
    if (!makerNote && pointers.dngPrivateData) {
        ReadDngPrivateNote(view, *pointers.dngPrivateData, fields, needed);
    }
    if (!fields.serialNumber && pointers.dngSerial && !pointers.dngSerial->empty()) {
        fields.serialNumber = pointers.dngSerial;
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
