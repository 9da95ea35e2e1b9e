#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// Builds EXIF structures as cameras write them, for tests, fuzz seeds and the
// benchmark corpus: a TIFF header, IFD0, the Exif IFD and a maker note in one
// of the Nikon or Pentax layouts (or a bare IFD, as Canon writes it), in
// either byte order, with values stored in their entries or after their
// directory as TIFF wants; and the containers around them: JPEG, CR3, HEIF,
// RAF.
namespace exifbuild {

using Bytes = std::vector<std::uint8_t>;

struct Tag {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    Bytes value;  // already in the structure's byte order
};

enum class MakerNoteLayout {
    OwnHeader,  // "Nikon\0" 2.10, then a TIFF header of its own
    NikonOne,   // "Nikon\0" 1.0, then an IFD counting from the file's header
    Bare,       // an IFD counting from the file's header, no signature (also Canon)
    PentaxAoc,  // "AOC\0" and the byte order, then an IFD counting from the file's header
    PentaxOwn,  // "PENTAX \0" and the byte order, then an IFD counting from the note's start
    SonyDsc,    // "SONY DSC \0\0\0", then an IFD counting from the file's header
    Fujifilm,   // "FUJIFILM", the IFD's offset, then a little-endian IFD counting from the note
    // Olympus: the tags given go in the Equipment directory (0x2010), which
    // the note's IFD points to.
    OlympusOld,      // "OLYMP\0" 1.0, then an IFD counting from the file's header
    OlympusNew,      // "OLYMPUS\0" and the byte order, then an IFD counting from the note's start
    OmSystem,        // "OM SYSTEM\0\0\0" and the byte order, the same
    Sigma,           // "SIGMA\0\0\0" 1.0, then an IFD counting from the file's header
    OlympusOldMain,  // "OLYMP\0" 1.0, then the tags given in the note's own IFD
    Panasonic,       // "Panasonic\0\0\0", then an IFD counting from the file's header
    Ricoh,           // "Ricoh\0\0\0", then an IFD counting from the file's header
    RicohPentax,     // "RICOH\0" and the byte order, then an IFD counting from the note's start
};

// How a HEIF file places its Exif item: the versions of "iloc" (0 to 2)
// and of the item info entries (2 or 3), and whether the item lies in the
// meta box's "idat" rather than in "mdat".
struct HeifLayout {
    const char* brand = "heix";
    int ilocVersion = 1;
    int infeVersion = 2;
    bool inIdat = false;
    std::size_t imageBytes = 24;  // of the image item in "mdat"
    bool itemAfterImage = false;  // the Exif item after the image in "mdat", not before
    bool metaLast = false;        // "meta" after "mdat", as libheif writes it
};

class Builder {
public:
    explicit Builder(bool bigEndian) : m_bigEndian(bigEndian) {}

    bool BigEndian() const { return m_bigEndian; }

    Tag Text(std::uint16_t tag, std::string_view text) const {
        Bytes value(text.begin(), text.end());
        value.push_back(0);
        return Tag{tag, 2, std::uint32_t(value.size()), value};
    }
    Tag Long(std::uint16_t tag, std::uint32_t number) const {
        Bytes value;
        Put32(value, number);
        return Tag{tag, 4, 1, value};
    }
    // An UNDEFINED value: the bytes given, as they are.
    Tag Undefined(std::uint16_t tag, Bytes value) const {
        return Tag{tag, 7, std::uint32_t(value.size()), value};
    }
    // SHORT values, in the structure's byte order.
    Tag Shorts(std::uint16_t tag, const std::vector<std::uint16_t>& numbers) const {
        Bytes value;
        for (const std::uint16_t number : numbers) Put16(value, number);
        return Tag{tag, 3, std::uint32_t(numbers.size()), value};
    }
    // Sony's enciphered block 0x9050: `count` in the low 24 bits of the
    // little-endian 32 at `offset` (`topByte` above them), every byte from 2
    // to 247 stored as its cube modulo 249, as the camera does.
    Tag SonyBlock(std::size_t offset, std::uint32_t count, std::uint8_t topByte = 0) const {
        return SonyBlock({{offset, Little32((count & 0xFFFFFF) | std::uint32_t(topByte) << 24)}});
    }
    // The same block with the plain bytes given at each place (zeros elsewhere).
    Tag SonyBlock(const std::vector<std::pair<std::size_t, Bytes>>& places) const {
        Bytes plain(0x200, 0);
        for (const auto& [offset, bytes] : places) {
            std::copy(bytes.begin(), bytes.end(), plain.begin() + std::ptrdiff_t(offset));
        }
        Bytes stored;
        for (const std::uint8_t byte : plain) {
            const unsigned b = byte;
            stored.push_back(b >= 2 && b <= 247 ? std::uint8_t(b * b * b % 249) : byte);
        }
        return Undefined(0x9050, stored);
    }
    // Four bytes, little-endian whatever the structure's order (Sony's blocks).
    static Bytes Little32(std::uint32_t value) {
        return {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
                std::uint8_t(value >> 24)};
    }
    Tag Short(std::uint16_t tag, std::uint16_t number) const {
        Bytes value;
        Put16(value, number);
        return Tag{tag, 3, 1, value};
    }

    // IFD0's DNGPrivateData (0xC634) as a DNG converter writes it: "Adobe\0",
    // then the record "MakN" holding this builder's byte order, the note's
    // offset in the camera's file (`originalOffset`, from its TIFF header)
    // and the note of `tags` in `layout` as it lay there.
    Tag DngPrivateData(const std::vector<Tag>& tags, MakerNoteLayout layout,
                       std::size_t originalOffset) const {
        const Bytes makn = Concat({ByteOrderMark(), BigEndian(originalOffset, 4),
                                   MakerNote(tags, layout, originalOffset)});
        const Bytes value =
            Concat({{'A', 'd', 'o', 'b', 'e', 0}, Chars("MakN"), BigEndian(makn.size(), 4), makn});
        return Tag{0xC634, 1, std::uint32_t(value.size()), value};
    }

    // A whole TIFF structure: IFD0 with `ifd0`, and when `exif` is given an
    // Exif IFD (pointed to from IFD0), holding a maker note when `makerNote`
    // is given. Returns the bytes from the TIFF header on.
    Bytes Tiff(std::vector<Tag> ifd0, std::optional<std::vector<Tag>> exif = std::nullopt,
               std::optional<std::vector<Tag>> makerNote = std::nullopt,
               MakerNoteLayout layout = MakerNoteLayout::OwnHeader) const {
        return TiffWithIfd0At(8, std::move(ifd0), std::move(exif), std::move(makerNote), layout);
    }
    // The same with IFD0 (and all that follows it) at `ifd0At`, after image
    // data, as raw files that write their directories last.
    Bytes TiffWithIfd0At(std::size_t ifd0At, std::vector<Tag> ifd0,
                         std::optional<std::vector<Tag>> exif = std::nullopt,
                         std::optional<std::vector<Tag>> makerNote = std::nullopt,
                         MakerNoteLayout layout = MakerNoteLayout::OwnHeader) const {
        Bytes out = m_bigEndian ? Bytes{'M', 'M', 0, 42} : Bytes{'I', 'I', 42, 0};
        Put32(out, std::uint32_t(ifd0At));
        out.resize(ifd0At, 0x6B);  // image data
        if (exif) {
            ifd0.push_back(Long(0x8769, 0));  // patched below
        }
        const std::size_t exifAt = ifd0At + IfdSize(ifd0);
        if (exif) ifd0.back() = Long(0x8769, std::uint32_t(exifAt));
        AppendIfd(out, 0, ifd0);
        if (!exif) return out;
        if (makerNote) {
            // The note is the Exif IFD's last entry, so its bytes come last
            // after the directory, right after the other values stored there.
            const std::size_t noteAt = exifAt + IfdSize(*exif) + 12;
            const Bytes note = MakerNote(*makerNote, layout, noteAt);
            exif->push_back(Tag{0x927C, 7, std::uint32_t(note.size()), note});
        }
        AppendIfd(out, 0, *exif);
        return out;
    }

    // A JPEG start around `tiff`: SOI, `before` (whole segments), the APP1
    // "Exif" segment, then `imageBytes` bytes of image data after SOS.
    static Bytes Jpeg(const Bytes& tiff, const Bytes& before = {}, std::size_t imageBytes = 0) {
        Bytes out;
        out.reserve(2 + before.size() + 10 + tiff.size() + 6 + imageBytes);
        out.push_back(0xFF);
        out.push_back(0xD8);
        out.insert(out.end(), before.begin(), before.end());
        const std::size_t length = 2 + 6 + tiff.size();
        out.insert(out.end(), {0xFF, 0xE1, std::uint8_t(length >> 8), std::uint8_t(length)});
        out.insert(out.end(), {'E', 'x', 'i', 'f', 0, 0});
        out.insert(out.end(), tiff.begin(), tiff.end());
        out.insert(out.end(), {0xFF, 0xDA, 0x00, 0x02});
        for (std::size_t i = 0; i < imageBytes; ++i) out.push_back(std::uint8_t(i * 7 + 1));
        out.insert(out.end(), {0xFF, 0xD9});
        return out;
    }

    // A CR3 file: its "ftyp" box, then "moov" holding Canon's "uuid" box
    // with the three TIFF structures in CMT1, CMT2 and CMT3, then media data.
    static Bytes Cr3(const Bytes& cmt1, const Bytes& cmt2, const Bytes& cmt3) {
        static constexpr std::uint8_t kUuid[16] = {0x85, 0xC0, 0xB6, 0x87, 0x82, 0x0F, 0x11, 0xE0,
                                                   0x81, 0x11, 0xF4, 0xCE, 0x46, 0x2B, 0x6A, 0x48};
        Bytes canon(kUuid, kUuid + 16);
        const Bytes cmts[] = {Box("CMT1", cmt1), Box("CMT2", cmt2), Box("CMT3", cmt3)};
        for (const Bytes& cmt : cmts) canon.insert(canon.end(), cmt.begin(), cmt.end());
        Bytes out = Box("ftyp", Bytes{'c', 'r', 'x', ' ', 0, 0, 0, 1, 'c', 'r', 'x', ' '});
        const Bytes moov = Box("moov", Box("uuid", canon));
        const Bytes mdat = Box("mdat", Bytes(40, 0x5A));
        out.insert(out.end(), moov.begin(), moov.end());
        out.insert(out.end(), mdat.begin(), mdat.end());
        return out;
    }

    // A HEIF file: "ftyp", then "meta" listing an image item and the Exif
    // item (its 32-bit offset to the TIFF header, "Exif\0\0", `tiff`), then
    // "mdat" with the item (unless it is in "idat") and some image data.
    static Bytes Heif(const Bytes& tiff, const HeifLayout& layout = {}) {
        static constexpr std::uint8_t kItemHeader[] = {0, 0, 0, 6, 'E', 'x', 'i', 'f', 0, 0};
        Bytes item;
        item.reserve(sizeof kItemHeader + tiff.size());
        item.insert(item.end(), std::begin(kItemHeader), std::end(kItemHeader));
        item.insert(item.end(), tiff.begin(), tiff.end());
        const Bytes image(layout.imageBytes, 0x3C);
        Bytes out =
            Box("ftyp",
                Concat({Chars(layout.brand), {0, 0, 0, 0}, Chars("mif1"), Chars(layout.brand)}));
        // The meta box's size does not depend on the offsets it holds.
        const std::size_t metaSize = HeifMeta(layout, item, image, 0).size();
        const std::size_t mdatContent = out.size() + (layout.metaLast ? 0 : metaSize) + 8;
        const Bytes meta = HeifMeta(layout, item, image, mdatContent);
        if (!layout.metaLast) out.insert(out.end(), meta.begin(), meta.end());
        const Bytes mdat = Box("mdat", layout.inIdat           ? image
                                       : layout.itemAfterImage ? Concat({image, item})
                                                               : Concat({item, image}));
        out.insert(out.end(), mdat.begin(), mdat.end());
        if (layout.metaLast) out.insert(out.end(), meta.begin(), meta.end());
        return out;
    }

    // A RAF file: its header, whose bytes 84..91 give the offset and length
    // of the JPEG that follows.
    static Bytes Raf(const Bytes& jpeg) {
        Bytes out;
        for (const char c : std::string_view("FUJIFILMCCD-RAW 0201FF392201FinePix S5Pro")) {
            out.push_back(std::uint8_t(c));
        }
        out.resize(84, 0);
        const std::size_t offset = 148;
        for (const std::size_t value : {offset, jpeg.size()}) {
            for (int shift = 24; shift >= 0; shift -= 8)
                out.push_back(std::uint8_t(value >> shift));
        }
        out.resize(offset, 0);
        out.insert(out.end(), jpeg.begin(), jpeg.end());
        return out;
    }

    // A segment of `length` bytes of body (APPn with n = `marker` & 0xF).
    static Bytes Segment(std::uint8_t marker, std::size_t bodyLength) {
        const std::size_t length = bodyLength + 2;
        Bytes out = {0xFF, marker, std::uint8_t(length >> 8), std::uint8_t(length)};
        out.resize(out.size() + bodyLength, 'x');
        return out;
    }

    void Put16(Bytes& out, std::uint16_t value) const {
        const std::uint8_t high = std::uint8_t(value >> 8);
        const std::uint8_t low = std::uint8_t(value);
        out.push_back(m_bigEndian ? high : low);
        out.push_back(m_bigEndian ? low : high);
    }
    void Put32(Bytes& out, std::uint32_t value) const {
        if (m_bigEndian) {
            Put16(out, std::uint16_t(value >> 16));
            Put16(out, std::uint16_t(value));
        } else {
            Put16(out, std::uint16_t(value));
            Put16(out, std::uint16_t(value >> 16));
        }
    }

private:
    Bytes Header() const {
        Bytes out = m_bigEndian ? Bytes{'M', 'M', 0, 42} : Bytes{'I', 'I', 42, 0};
        Put32(out, 8);
        return out;
    }

    static std::size_t Padded(std::size_t size) { return size + (size & 1); }

    // An ISO base media box: its big-endian size, its type, its content.
    static Bytes Box(const char* type, const Bytes& content) {
        const std::size_t size = 8 + content.size();
        Bytes out;
        out.reserve(size);
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(size >> shift));
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(type[i]));
        out.insert(out.end(), content.begin(), content.end());
        return out;
    }

    static Bytes Chars(std::string_view text) { return Bytes(text.begin(), text.end()); }

    static Bytes Concat(std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
        return out;
    }

    static Bytes BigEndian(std::uint64_t value, int bytes) {
        Bytes out;
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            out.push_back(std::uint8_t(value >> shift));
        return out;
    }

    // A full box: version, flags, content.
    static Bytes FullBox(const char* type, int version, const Bytes& content) {
        return Box(type, Concat({{std::uint8_t(version), 0, 0, 0}, content}));
    }

    // The meta box of Heif(): item 1 the image, item 2 the Exif item, the
    // media data's content starting at file offset `mdatContent`.
    static Bytes HeifMeta(const HeifLayout& layout, const Bytes& item, const Bytes& image,
                          std::size_t mdatContent) {
        const int idBytes = layout.infeVersion == 2 ? 2 : 4;
        const auto infe = [&](std::uint32_t id, const char* type) {
            return FullBox("infe", layout.infeVersion,
                           Concat({BigEndian(id, idBytes), {0, 0}, Chars(type)}));
        };
        const Bytes iinf = FullBox("iinf", 0, Concat({{0, 2}, infe(1, "hvc1"), infe(2, "Exif")}));
        const int v = layout.ilocVersion;
        const int countBytes = v < 2 ? 2 : 4;
        const auto entry = [&](std::uint32_t id, int method, std::size_t offset,
                               std::size_t length) {
            Bytes out = BigEndian(id, countBytes);
            if (v >= 1) out = Concat({out, BigEndian(std::uint64_t(method), 2)});
            // no data reference, no base offset, one extent: its offset and length
            return Concat({out, {0, 0}, {0, 1}, BigEndian(offset, 4), BigEndian(length, 4)});
        };
        const bool after = layout.itemAfterImage && !layout.inIdat;
        const std::size_t imageAt =
            layout.inIdat || after ? mdatContent : mdatContent + item.size();
        const std::size_t itemAt = after ? mdatContent + image.size() : mdatContent;
        const Bytes exifEntry =
            layout.inIdat ? entry(2, 1, 0, item.size()) : entry(2, 0, itemAt, item.size());
        const Bytes iloc = FullBox("iloc", v,
                                   Concat({{0x44, 0x00},
                                           BigEndian(2, countBytes),
                                           entry(1, 0, imageAt, image.size()),
                                           exifEntry}));
        const Bytes hdlr = FullBox("hdlr", 0, Concat({{0, 0, 0, 0}, Chars("pict"), Bytes(13, 0)}));
        Bytes children = Concat({hdlr, FullBox("pitm", 0, {0, 1}), iinf, iloc});
        if (layout.inIdat) children = Concat({children, Box("idat", item)});
        return FullBox("meta", 0, children);
    }

    Bytes ByteOrderMark() const { return m_bigEndian ? Bytes{'M', 'M'} : Bytes{'I', 'I'}; }

    // The directory and the values stored after it.
    static std::size_t IfdSize(const std::vector<Tag>& tags) {
        std::size_t size = 2 + 12 * tags.size() + 4;
        for (const Tag& tag : tags) {
            if (tag.value.size() > 4) size += Padded(tag.value.size());
        }
        return size;
    }

    // Writes the IFD at the end of `out`; offsets count from `base` in `out`.
    void AppendIfd(Bytes& out, std::size_t base, const std::vector<Tag>& tags) const {
        std::size_t dataAt = out.size() - base + 2 + 12 * tags.size() + 4;
        Bytes data;
        Put16(out, std::uint16_t(tags.size()));
        for (const Tag& tag : tags) {
            Put16(out, tag.tag);
            Put16(out, tag.type);
            Put32(out, tag.count);
            if (tag.value.size() <= 4) {
                Bytes inline_ = tag.value;
                inline_.resize(4, 0);
                out.insert(out.end(), inline_.begin(), inline_.end());
            } else {
                Put32(out, std::uint32_t(dataAt + data.size()));
                data.insert(data.end(), tag.value.begin(), tag.value.end());
                if (data.size() & 1) data.push_back(0);
            }
        }
        Put32(out, 0);  // no next IFD
        out.insert(out.end(), data.begin(), data.end());
    }

    // An IFD whose one entry, 0x2010, points to the directory of `tags`
    // right after it (offsets from `base` in `out`).
    void AppendEquipment(Bytes& out, std::size_t base, const std::vector<Tag>& tags) const {
        const std::size_t subIfdAt = out.size() - base + 2 + 12 + 4;
        Bytes pointer;
        Put32(pointer, std::uint32_t(subIfdAt));
        AppendIfd(out, base, {Tag{0x2010, 13, 1, pointer}});
        AppendIfd(out, base, tags);
    }

    // The maker note's bytes, to be stored at `noteAt` from the file's header.
    Bytes MakerNote(const std::vector<Tag>& tags, MakerNoteLayout layout,
                    std::size_t noteAt) const {
        Bytes note;
        switch (layout) {
            case MakerNoteLayout::OwnHeader: {
                note = {'N', 'i', 'k', 'o', 'n', 0, 2, 0x10, 0, 0};
                Bytes own = Header();
                AppendIfd(own, 0, tags);
                note.insert(note.end(), own.begin(), own.end());
                break;
            }
            case MakerNoteLayout::NikonOne: {
                // Offsets count from the file's header: write the IFD as if the
                // note's bytes started at noteAt.
                Bytes whole(noteAt, 0);
                whole.insert(whole.end(), {'N', 'i', 'k', 'o', 'n', 0, 1, 0});
                AppendIfd(whole, 0, tags);
                note.assign(whole.begin() + std::ptrdiff_t(noteAt), whole.end());
                break;
            }
            case MakerNoteLayout::Bare: {
                Bytes whole(noteAt, 0);
                AppendIfd(whole, 0, tags);
                note.assign(whole.begin() + std::ptrdiff_t(noteAt), whole.end());
                break;
            }
            case MakerNoteLayout::PentaxAoc: {
                Bytes whole(noteAt, 0);
                whole.insert(whole.end(), {'A', 'O', 'C', 0});
                const Bytes order = ByteOrderMark();
                whole.insert(whole.end(), order.begin(), order.end());
                AppendIfd(whole, 0, tags);
                note.assign(whole.begin() + std::ptrdiff_t(noteAt), whole.end());
                break;
            }
            case MakerNoteLayout::SonyDsc: {
                Bytes whole(noteAt, 0);
                for (const char c : std::string_view("SONY DSC \0\0\0", 12)) {
                    whole.push_back(std::uint8_t(c));
                }
                AppendIfd(whole, 0, tags);
                note.assign(whole.begin() + std::ptrdiff_t(noteAt), whole.end());
                break;
            }
            case MakerNoteLayout::Fujifilm: {
                // Always little-endian: its tags' values must be built so.
                note = {'F', 'U', 'J', 'I', 'F', 'I', 'L', 'M', 12, 0, 0, 0};
                Builder(false).AppendIfd(note, 0, tags);
                break;
            }
            case MakerNoteLayout::OlympusOld: {
                Bytes whole(noteAt, 0);
                whole.insert(whole.end(), {'O', 'L', 'Y', 'M', 'P', 0, 1, 0});
                AppendEquipment(whole, 0, tags);
                note.assign(whole.begin() + std::ptrdiff_t(noteAt), whole.end());
                break;
            }
            case MakerNoteLayout::OlympusNew:
            case MakerNoteLayout::OmSystem: {
                const std::string_view signature = layout == MakerNoteLayout::OlympusNew
                                                       ? std::string_view("OLYMPUS\0", 8)
                                                       : std::string_view("OM SYSTEM\0\0\0", 12);
                note.assign(signature.begin(), signature.end());
                const Bytes order = ByteOrderMark();
                note.insert(note.end(), order.begin(), order.end());
                note.insert(note.end(), {3, 0});
                AppendEquipment(note, 0, tags);  // offsets from the note's start
                break;
            }
            case MakerNoteLayout::Sigma: {
                Bytes whole(noteAt, 0);
                whole.insert(whole.end(), {'S', 'I', 'G', 'M', 'A', 0, 0, 0, 1, 0});
                AppendIfd(whole, 0, tags);
                note.assign(whole.begin() + std::ptrdiff_t(noteAt), whole.end());
                break;
            }
            case MakerNoteLayout::OlympusOldMain:
            case MakerNoteLayout::Panasonic:
            case MakerNoteLayout::Ricoh: {
                const std::string_view signature =
                    layout == MakerNoteLayout::OlympusOldMain ? std::string_view("OLYMP\0\1\0", 8)
                    : layout == MakerNoteLayout::Panasonic ? std::string_view("Panasonic\0\0\0", 12)
                                                           : std::string_view("Ricoh\0\0\0", 8);
                Bytes whole(noteAt, 0);
                whole.insert(whole.end(), signature.begin(), signature.end());
                AppendIfd(whole, 0, tags);
                note.assign(whole.begin() + std::ptrdiff_t(noteAt), whole.end());
                break;
            }
            case MakerNoteLayout::RicohPentax: {
                note = {'R', 'I', 'C', 'O', 'H', 0};
                const Bytes order = ByteOrderMark();
                note.insert(note.end(), order.begin(), order.end());
                AppendIfd(note, 0, tags);  // offsets from the note's start
                break;
            }
            case MakerNoteLayout::PentaxOwn: {
                note = {'P', 'E', 'N', 'T', 'A', 'X', ' ', 0};
                const Bytes order = ByteOrderMark();
                note.insert(note.end(), order.begin(), order.end());
                AppendIfd(note, 0, tags);  // offsets from the note's start
                break;
            }
        }
        return note;
    }

    bool m_bigEndian;
};

}  // namespace exifbuild
