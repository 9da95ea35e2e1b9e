#include "D50Reader.h"

#include <cstddef>
#include <optional>
#include <string>

#include "BufferScan.h"
#include "CameraModels.h"

namespace {

std::string D50Label() {
    return std::string(CameraModelByCode(kCameraD50)->readerLabel);
}
constexpr std::size_t kMarkerSearchLast = 10000;
constexpr std::size_t kCounterOffset = 484;  // counter bytes start this far after "Nikon"

}  // namespace

ShotReading ReadD50Report(const PhotoBuffer& buffer) {
    const std::optional<std::size_t> marker = FindMarker(buffer, "Nikon", kMarkerSearchLast);
    if (!marker) {
        return MakeCountNotFoundReading(D50Label(), kSerialNotSpecified);
    }
    return MakeCountReading(D50Label(), kSerialNotSpecified,
                            CounterBytesAt(buffer, *marker + kCounterOffset));
}

ShotReading ReadD50Shot(const PhotoBuffer& buffer, std::int32_t) {
    return ReadD50Report(buffer);
}
