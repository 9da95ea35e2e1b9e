#include "D50Reader.h"

#include <cstddef>
#include <optional>
#include <string>

#include "BufferScan.h"

namespace {

constexpr std::size_t kMarkerSearchLast = 10000;
constexpr std::size_t kCounterOffset = 484;  // counter bytes start this far after "Nikon"

}  // namespace

ShotReading ReadD50Shot(const PhotoBuffer& buffer, std::string_view label) {
    const std::optional<std::size_t> marker = FindMarker(buffer, "Nikon", kMarkerSearchLast);
    if (!marker) {
        return MakeCountNotFoundReading(std::string(label), kSerialNotSpecified);
    }
    return MakeCountReading(std::string(label), kSerialNotSpecified,
                            CounterBytesAt(buffer, *marker + kCounterOffset));
}
