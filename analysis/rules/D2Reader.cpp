#include "D2Reader.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

#include "BufferScan.h"
#include "CameraModels.h"
#include "HexText.h"

namespace {

constexpr std::size_t kMarkerSearchLast = 2000;
constexpr std::size_t kCounterOffset = 7;  // value field of the 12-byte entry whose tag ends in A7

std::string LabelOf(std::int32_t modelCode) {
    const CameraModel* model = CameraModelByCode(modelCode);
    if (model == nullptr || modelCode < kCameraD2H) {
        return "Nikon D2 : ";  // never asked for; names the family
    }
    return std::string(model->readerLabel);
}

// The marker test is the upper-case hex text of a byte being "A7". It depends
// on the byte value alone, so it is worked out once for each of the 256 values
// instead of building a text for every position of every search; it holds for
// one value only, which memchr then finds.
const std::array<bool, 256>& MarkerBytes() {
    static const std::array<bool, 256> markerBytes = [] {
        std::array<bool, 256> table{};
        for (std::size_t value = 0; value < table.size(); ++value) {
            table[value] = ByteToUpperHexText(static_cast<std::uint8_t>(value)) == "A7";
        }
        return table;
    }();
    return markerBytes;
}

// The one byte value that passes the marker test, or nothing if the rule
// should ever let several through.
std::optional<std::uint8_t> SoleMarkerByte() {
    static const std::optional<std::uint8_t> sole = [] {
        const std::array<bool, 256>& isMarker = MarkerBytes();
        std::optional<std::uint8_t> found;
        for (std::size_t value = 0; value < isMarker.size(); ++value) {
            if (!isMarker[value]) continue;
            if (found) return std::optional<std::uint8_t>();
            found = static_cast<std::uint8_t>(value);
        }
        return found;
    }();
    return sole;
}

std::optional<std::size_t> FindA7Marker(const PhotoBuffer& buffer) {
    if (const std::optional<std::uint8_t> marker = SoleMarkerByte()) {
        const void* found = std::memchr(buffer.data(), *marker, kMarkerSearchLast + 1);
        if (found == nullptr) return std::nullopt;
        return std::size_t(static_cast<const std::uint8_t*>(found) - buffer.data());
    }
    const std::array<bool, 256>& isMarker = MarkerBytes();
    for (std::size_t p = 0; p <= kMarkerSearchLast; ++p) {
        if (isMarker[buffer[p]]) {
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
    return MakeCountReading(LabelOf(modelCode), kSerialNotSpecified,
                            CounterBytesAt(buffer, *marker + kCounterOffset));
}
