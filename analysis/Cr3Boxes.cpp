#include "Cr3Boxes.h"

#include <algorithm>
#include <cstring>

#include "ExifFields.h"

namespace {

constexpr std::uint8_t kCanonUuid[16] = {0x85, 0xC0, 0xB6, 0x87, 0x82, 0x0F, 0x11, 0xE0,
                                         0x81, 0x11, 0xF4, 0xCE, 0x46, 0x2B, 0x6A, 0x48};

struct Box {
    std::uint64_t contentStart;
    std::uint64_t end;
    const std::uint8_t* type;  // 4 characters
};

bool HasBytes(std::span<const std::uint8_t> file, std::uint64_t at, std::uint64_t length,
              std::size_t& needed) {
    const std::uint64_t end = at + length;
    if (end > kExifReadCap) return false;
    if (end > file.size()) {
        needed = std::max(needed, std::size_t(end));
        return false;
    }
    return true;
}

std::uint64_t BigEndian(const std::uint8_t* p, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | p[i];
    return value;
}

// The box at `at`, which must end by `limit`; nothing when its header is not
// at hand or its size is not that of a box.
std::optional<Box> BoxAt(std::span<const std::uint8_t> file, std::uint64_t at, std::uint64_t limit,
                         std::size_t& needed) {
    if (at + 8 > limit || !HasBytes(file, at, 8, needed)) return std::nullopt;
    std::uint64_t size = BigEndian(&file[at], 4);
    std::uint64_t header = 8;
    if (size == 1) {  // a 64-bit size follows the type
        if (at + 16 > limit || !HasBytes(file, at, 16, needed)) return std::nullopt;
        size = BigEndian(&file[at + 8], 8);
        header = 16;
    } else if (size == 0) {  // up to the end of what holds it
        size = limit - at;
    }
    if (size < header || size > limit - at) return std::nullopt;
    return Box{at + header, at + size, &file[at + 4]};
}

bool IsType(const Box& box, const char* type) {
    return std::memcmp(box.type, type, 4) == 0;
}

// The first box of type `type` among the boxes from `at` to `limit`.
std::optional<Box> FindBox(std::span<const std::uint8_t> file, std::uint64_t at,
                           std::uint64_t limit, const char* type, std::size_t& needed) {
    // Each box is at least 8 bytes long: the walk always moves on and ends.
    while (std::optional<Box> box = BoxAt(file, at, limit, needed)) {
        if (IsType(*box, type)) return box;
        at = box->end;
    }
    return std::nullopt;
}

// Canon's uuid box among the children of `moov`.
std::optional<Box> FindCanonUuid(std::span<const std::uint8_t> file, const Box& moov,
                                 std::size_t& needed) {
    std::uint64_t at = moov.contentStart;
    while (std::optional<Box> box = FindBox(file, at, moov.end, "uuid", needed)) {
        // The size test comes first so that an identifier is never read beyond a short box;
        // HasBytes must pass before memcmp touches the file.
        if (box->contentStart + 16 <= box->end && HasBytes(file, box->contentStart, 16, needed) &&
            std::memcmp(&file[box->contentStart], kCanonUuid, 16) == 0) {
            // Skips the 16-byte identifier: content starting at 100 gives children from 116.
            return Box{box->contentStart + 16, box->end, box->type};
        }
        at = box->end;
    }
    return std::nullopt;
}

}  // namespace

Cr3Boxes Cr3Boxes::Find(std::span<const std::uint8_t> file, std::size_t& needed) {
    Cr3Boxes boxes;
    const std::optional<Box> moov = FindBox(file, 0, kExifReadCap, "moov", needed);
    if (!moov) return boxes;
    const std::optional<Box> canon = FindCanonUuid(file, *moov, needed);
    if (!canon) return boxes;
    static constexpr const char* kNames[] = {"CMT1", "CMT2", "CMT3"};
    for (std::size_t i = 0; i < 3; ++i) {
        // Each search restarts at the first child, so the boxes may come in any order.
        if (std::optional<Box> cmt =
                FindBox(file, canon->contentStart, canon->end, kNames[i], needed)) {
            boxes.m_cmt[i] = Extent{std::size_t(cmt->contentStart), std::size_t(cmt->end)};
        }
    }
    return boxes;
}
