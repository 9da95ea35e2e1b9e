/*
 * Reads the shutter count of the D2H, D2X and D200 by scanning the start of the buffer for the
 * first byte A7 and taking the counter bytes a fixed distance after it. The model code only
 * selects the label; the search is the same for all three.
 */
#include "D2Reader.h"

#include <cstddef>
#include <optional>

#include "BufferScan.h"
#include "HexText.h"

namespace {

constexpr std::size_t kBufferScanLast = 2000;
constexpr std::size_t kCounterOffset = 7;  // value field of the 12-byte entry whose tag ends in A7

const char* LabelOf(std::int32_t modelCode) {
    switch (modelCode) {
        case kCameraD2H:
            return "Nikon D2H : ";
        case kCameraD2X:
            return "Nikon D2X : ";
        case kCameraD200:
            return "Nikon D200 : ";
        default:
            return "Nikon D2 : ";  // never asked for; names the family
    }
}

std::optional<std::size_t> FindA7Marker(const PhotoBuffer& buffer) {
    for (std::size_t p = 0; p <= kBufferScanLast; ++p) {
        if (ByteToUpperHexText(buffer[p]) == "A7") {
            return p;
        }
    }
    return std::nullopt;
}

}  // namespace

ShotReading ReadD2Report(const PhotoBuffer& buffer, std::int32_t modelCode) {
    const std::optional<std::size_t> marker = FindA7Marker(buffer);
    if (!marker) {
        return MakeCountNotFoundReading(LabelOf(modelCode), kSerialNotSpecified);
    }
    // With the marker at 100 the counter starts at 107: one byte of tag, two of type and four of
    // count come first.
    return MakeCountReading(LabelOf(modelCode), kSerialNotSpecified,
                            CounterBytesAt(buffer, *marker + kCounterOffset));
}
