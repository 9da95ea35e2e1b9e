#include "D50Reader.h"

#include <cstddef>
#include <optional>
#include <string>

#include "BufferScan.h"
#include "CameraModels.h"

namespace {

// The label of the model read: its own row's, for a body that reads by this
// rule as for the D50 itself.
std::string LabelOf(std::int32_t modelCode) {
    const CameraModel* model = CameraModelByCode(modelCode);
    return std::string((model != nullptr ? model : CameraModelByCode(kCameraD50))->readerLabel);
}
constexpr std::size_t kMarkerSearchLast = 10000;
constexpr std::size_t kCounterOffset = 484;  // counter bytes start this far after "Nikon"

}  // namespace

ShotReading ReadD50Shot(const PhotoBuffer& buffer, std::int32_t modelCode) {
    const std::optional<std::size_t> marker = FindMarker(buffer, "Nikon", kMarkerSearchLast);
    if (!marker) {
        return MakeCountNotFoundReading(LabelOf(modelCode), kSerialNotSpecified);
    }
    return MakeCountReading(LabelOf(modelCode), kSerialNotSpecified,
                            CounterBytesAt(buffer, *marker + kCounterOffset));
}

ShotReading ReadD50Report(const PhotoBuffer& buffer) {
    return ReadD50Shot(buffer, kCameraD50);
}
