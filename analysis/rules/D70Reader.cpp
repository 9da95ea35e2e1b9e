#include "D70Reader.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

#include "BufferScan.h"
#include "CameraModels.h"
#include "HexText.h"
#include "Windows1252.h"

namespace {

// The label of the model read: its own row's, for a body that reads by this
// rule as for the D70 itself.
std::string LabelOf(std::int32_t modelCode) {
    const CameraModel* model = CameraModelByCode(modelCode);
    return std::string((model != nullptr ? model : CameraModelByCode(kCameraD70))->readerLabel);
}

constexpr std::size_t kModelWindowLast = 1000;
constexpr std::size_t kSerialSearchLast = 10000;
constexpr std::size_t kSerialOffset = 4;
constexpr std::size_t kSerialLength = 8;
constexpr std::size_t kCounterDistance = 876;  // counter bytes start this far before the marker

// Every 'D' that starts in the model window must begin "D70"; a window
// without any 'D' passes.
bool PassesModelCheck(const PhotoBuffer& buffer) {
    const std::uint8_t* const start = buffer.data();
    const std::uint8_t* const end = start + kModelWindowLast + 1;
    for (const std::uint8_t* p = start; p < end; ++p) {
        p = static_cast<const std::uint8_t*>(std::memchr(p, 'D', std::size_t(end - p)));
        if (p == nullptr) {
            return true;
        }
        if (p[1] != '7' || p[2] != '0') {
            return false;
        }
    }
    return true;
}

// The serial bytes after the marker; zero bytes drop out, the others become
// their Windows-1252 character.
std::string ReadSerialText(const PhotoBuffer& buffer, std::size_t markerPosition) {
    std::string serial;
    const std::size_t first = markerPosition + kSerialOffset;
    for (std::size_t i = first; i < first + kSerialLength && i < buffer.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(HexTextToInt(ByteToHexText(buffer[i])));
        if (code != 0) {
            AppendWindows1252AsUtf8(code, serial);
        }
    }
    return serial;
}

}  // namespace

ShotReading ReadD70Shot(const PhotoBuffer& buffer, std::int32_t modelCode) {
    if (!PassesModelCheck(buffer)) {
        return ShotReading{ReadingOutcome::NoMatch, ShotReport{}};
    }
    const std::optional<std::size_t> marker = FindMarker(buffer, "NO=", kSerialSearchLast);
    if (!marker) {
        return MakeCountNotFoundReading(LabelOf(modelCode), "");
    }
    std::string serial = ReadSerialText(buffer, *marker);
    if (*marker < kCounterDistance) {
        return MakeCountNotFoundReading(LabelOf(modelCode), std::move(serial));
    }
    return MakeCountReading(LabelOf(modelCode), std::move(serial),
                            CounterBytesAt(buffer, *marker - kCounterDistance));
}

ShotReading ReadD70Report(const PhotoBuffer& buffer) {
    return ReadD70Shot(buffer, kCameraD70);
}
