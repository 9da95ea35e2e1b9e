#include "HeifExif.h"

#include <cstring>

#include "ExifFields.h"
#include "IsoBoxes.h"

namespace {

using isobox::Box;
using isobox::FieldReader;
using isobox::FindBox;

// An end that only the file's own end bounds: offsets are at most 64 bits,
// and sums of two of them below this never wrap.
constexpr std::uint64_t kToFileEnd = ~std::uint64_t(0) >> 2;

// The children of a full box start after its version and flags.
constexpr std::uint64_t kFullBoxHeader = 4;

// The id of the first item of type "Exif" that "iinf" lists (item info
// entries of version 2 or 3: the earlier ones name no type).
std::optional<std::uint32_t> ExifItemId(const FileBytes& file, const Box& iinf,
                                        std::size_t& needed) {
    FieldReader header(file, iinf.contentStart, iinf.end, needed);
    const std::uint64_t version = header.Take(1);
    header.Take(3);
    header.Take(version == 0 ? 2 : 4);  // entry count: the boxes themselves say it
    if (!header.Ok()) return std::nullopt;
    std::uint64_t at = header.At();
    while (std::optional<Box> infe = FindBox(file, at, iinf.end, "infe", needed)) {
        at = infe->end;
        FieldReader entry(file, infe->contentStart, infe->end, needed);
        const std::uint64_t entryVersion = entry.Take(1);
        entry.Take(3);
        if (entryVersion < 2) continue;
        const std::uint64_t id = entry.Take(entryVersion == 2 ? 2 : 4);
        entry.Take(2);  // protection index
        const std::uint64_t type = entry.Take(4);
        if (entry.Ok() && type == 0x45786966) return std::uint32_t(id);  // "Exif"
    }
    return std::nullopt;
}

struct ItemPlace {
    std::uint8_t constructionMethod;  // 0: in the file; 1: in the meta box's idat
    std::uint64_t offset;             // of its first extent
    std::uint64_t length;
};

bool IsFieldSize(std::uint64_t size) {
    return size == 0 || size == 4 || size == 8;
}

// Where "iloc" places item `id`: its first extent.
std::optional<ItemPlace> ItemLocation(const FileBytes& file, const Box& iloc, std::uint32_t id,
                                      std::size_t& needed) {
    FieldReader in(file, iloc.contentStart, iloc.end, needed);
    const std::uint64_t version = in.Take(1);
    in.Take(3);
    const std::uint64_t sizes = in.Take(1);
    const std::uint64_t moreSizes = in.Take(1);
    const int offsetSize = int(sizes >> 4), lengthSize = int(sizes & 15);
    const int baseOffsetSize = int(moreSizes >> 4);
    const int indexSize = version >= 1 ? int(moreSizes & 15) : 0;
    if (version > 2 || !IsFieldSize(offsetSize) || !IsFieldSize(lengthSize) ||
        !IsFieldSize(baseOffsetSize) || !IsFieldSize(indexSize)) {
        return std::nullopt;
    }
    // Every item takes at least its id, reference index and extent count, so
    // that the item walk ends with the box. The extents' fields may all be
    // of size 0: their count is then checked against what the box holds, not
    // walked, lest 65 535 empty extents per item cost the time of a far
    // larger box.
    const std::uint64_t extentSize = std::uint64_t(indexSize + offsetSize + lengthSize);
    const std::uint64_t itemCount = in.Take(version < 2 ? 2 : 4);
    for (std::uint64_t item = 0; item < itemCount && in.Ok(); ++item) {
        const std::uint64_t itemId = in.Take(version < 2 ? 2 : 4);
        const std::uint64_t method = version >= 1 ? in.Take(2) & 15 : 0;
        in.Take(2);  // data reference index
        const std::uint64_t baseOffset = in.Take(baseOffsetSize);
        const std::uint64_t extentCount = in.Take(2);
        if (!in.Ok() || extentCount * extentSize > iloc.end - in.At()) return std::nullopt;
        std::optional<ItemPlace> first;
        if (extentCount != 0) {
            in.Take(indexSize);
            const std::uint64_t offset = in.Take(offsetSize);
            const std::uint64_t length = in.Take(lengthSize);
            first = ItemPlace{std::uint8_t(method), baseOffset + offset, length};
            in.Skip((extentCount - 1) * extentSize);  // only the first extent is read
        }
        if (in.Ok() && itemId == id) return first;
    }
    return std::nullopt;
}

}  // namespace

std::optional<HeifExif> FindHeifExif(const FileBytes& file, std::size_t& needed) {
    // The top-level boxes run to the file's end, which only a box past it
    // (not at hand) tells.
    const std::optional<Box> meta = FindBox(file, 0, kToFileEnd, "meta", needed);
    if (!meta || meta->contentStart + kFullBoxHeader > meta->end) return std::nullopt;
    // The meta box is small and its boxes are read one after another: it is
    // asked for whole, at once.
    if (!isobox::HasBytes(file, meta->contentStart, meta->end - meta->contentStart, needed)) {
        return std::nullopt;
    }
    const std::uint64_t children = meta->contentStart + kFullBoxHeader;
    const std::optional<Box> iinf = FindBox(file, children, meta->end, "iinf", needed);
    if (!iinf) return std::nullopt;
    const std::optional<std::uint32_t> id = ExifItemId(file, *iinf, needed);
    if (!id) return std::nullopt;
    const std::optional<Box> iloc = FindBox(file, children, meta->end, "iloc", needed);
    if (!iloc) return std::nullopt;
    const std::optional<ItemPlace> place = ItemLocation(file, *iloc, *id, needed);
    if (!place || place->length < 4 + 8) return std::nullopt;
    std::uint64_t start = place->offset;
    std::uint64_t limit = kToFileEnd;
    if (place->constructionMethod == 1) {
        const std::optional<Box> idat = FindBox(file, children, meta->end, "idat", needed);
        if (!idat) return std::nullopt;
        start += idat->contentStart;
        limit = idat->end;
    } else if (place->constructionMethod != 0) {
        return std::nullopt;
    }
    const std::uint64_t end = start + place->length;
    if (start > limit || place->length > limit - start) return std::nullopt;
    FieldReader item(file, start, end, needed);
    const std::uint64_t tiffOffset = item.Take(4);
    if (!item.Ok() || tiffOffset > place->length - 4 - 8) return std::nullopt;
    return HeifExif{start + 4 + tiffOffset, end};
}
