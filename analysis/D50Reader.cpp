/*
 * Reads the D50's shutter count at a fixed distance from the first "Nikon" in the buffer; without
 * that marker the result is the not-found reading.
 */
#include "D50Reader.h"

#include <cstddef>
#include <optional>

#include "BufferScan.h"

namespace {

constexpr const char* kD50Label = "Nikon D50 : ";
constexpr std::size_t kMarkerSearchLast = 10000;
constexpr std::size_t kCounterOffset = 484;  // counter bytes start this far after "Nikon"

}  // namespace

ShotReading ReadD50Report(const PhotoBuffer& buffer) {
    const std::optional<std::size_t> marker = FindMarker(buffer, "Nikon", kMarkerSearchLast);
    if (!marker) {
        return MakeCountNotFoundReading(kD50Label, kSerialNotSpecified);
    }
    // A marker at 100 puts the counter at 584, counted from its "N".
    return MakeCountReading(kD50Label, kSerialNotSpecified,
                            CounterBytesAt(buffer, *marker + kCounterOffset));
}
