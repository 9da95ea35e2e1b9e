// Fuzz target: what a camera's replies give the camera record. The input is
// the device info's Manufacturer, Model and SerialNumber, the property's
// value as libgphoto2 writes it out, and the start of the newest photo,
// separated by NUL bytes (a missing part is empty). The property's count
// must be a number only when the text is one within 32 bits; the JSON line
// must be one line holding no raw control character, with every key; the
// plain text must hold no control character but its line ends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CameraReading.h"
#include "FuzzCheck.h"

namespace {

std::string_view NextPart(std::string_view& input) {
    const std::size_t end = input.find('\0');
    const std::string_view part = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    CameraReading reading;
    reading.make = NextPart(input);
    reading.model = NextPart(input);
    reading.serialNumber = NextPart(input);
    reading.port = "ptpip:127.0.0.1";
    const std::string_view value = NextPart(input);
    reading.property = CameraPropertyOf(reading.make);
    if (reading.property != nullptr) {
        reading.propertyCount = PropertyCount(value, reading.property->value);
        if (reading.propertyCount) {
            FUZZ_CHECK(!value.empty() && value.size() <= 10);
            FUZZ_CHECK(std::to_string(*reading.propertyCount).size() <= value.size());
            for (const char c : value) FUZZ_CHECK(c >= '0' && c <= '9');
        } else {
            reading.property = nullptr;
        }
    }
    if (!input.empty()) {
        const auto* photo = reinterpret_cast<const std::uint8_t*>(input.data());
        reading.newestPhotoPath = "/store_00010001/DCIM/100PHOTO/P.JPG";
        reading.newestPhoto = ReportPhotoBytes({photo, input.size()}, 0);
    }

    std::string json;
    AppendCameraJson(json, reading);
    FUZZ_CHECK(!json.empty() && json.back() == '\n');
    FUZZ_CHECK(json.find('\n') == json.size() - 1);
    for (const char c : json) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 || c == '\n');
    for (const char* key : {"\"camera\":{\"make\":", "\"shutterCount\":", "\"shutterCountFrom\":",
                            "\"property\":", "\"newestPhoto\":", "\"ratedShutterCycles\":",
                            "\"ratedShutterSource\":", "\"wearPercent\":"}) {
        FUZZ_CHECK(json.find(key) != std::string::npos);
    }
    std::string plain;
    AppendCameraPlain(plain, reading);
    for (const char c : plain) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 || c == '\n');
    return 0;
}
