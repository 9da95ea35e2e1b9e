#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "CameraProperties.h"
#include "PhotoFileReport.h"
#include "RatedShutterLife.h"

// What a camera reached over PTP gave: its device info, the count its own
// property holds, and the report of the newest photo on its card, read as a
// file is read.
struct CameraReading {
    std::string make;          // the device info's Manufacturer
    std::string model;         // its Model
    std::string serialNumber;  // its SerialNumber
    std::string port;          // libgphoto2's port name: "usb:001,004", "ptpip:192.168.1.1"

    const CameraProperty* property = nullptr;  // the property read, when it gave a count
    std::optional<std::uint32_t> propertyCount;

    // The newest photo on the card by capture date, its path on the camera.
    std::optional<std::string> newestPhotoPath;
    PhotoFileReport newestPhoto;
};

// Where the count comes from: the camera's own property first, else the
// newest photo's EXIF count, else none.
enum class CameraCountFrom : std::uint8_t { None, Property, Photo };

CameraCountFrom CountFromOf(const CameraReading& reading);
std::optional<std::uint32_t> CameraShutterCount(const CameraReading& reading);

// The body's rated shutter life: by the device info's names, else by the
// newest photo's EXIF ones.
const RatedShutterLife* CameraRatedLife(const CameraReading& reading);

// How the property's count and the newest photo's stand to each other.
enum class CameraCountsCheck : std::uint8_t {
    NotBoth,     // one of them is missing
    Consistent,  // the photo's count is at most the camera's
    PhotoAhead,  // the photo counts more shots than the camera has made
};
CameraCountsCheck CheckCameraCounts(const CameraReading& reading);

// One JSON object on one line: camera{make, model, serialNumber, port},
// shutterCount, shutterCountFrom ("property", "photo" or null), property
// ("0xD1AC" or null), newestPhoto (the record of a photo file, or null),
// ratedShutterCycles, ratedShutterSource, wearPercent.
void AppendCameraJson(std::string& out, const CameraReading& reading);

// The same in French, in the report's words.
void AppendCameraPlain(std::string& out, const CameraReading& reading);
