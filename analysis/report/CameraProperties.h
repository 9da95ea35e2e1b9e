#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The device properties a camera answers over PTP that give its shutter
// count, one row each, only where a public source establishes what the
// property counts (CameraProperties.cpp). A body whose property is
// absent gives its newest photo's count, or none.

// How a property's value is read.
enum class PropertyValue : std::uint8_t {
    Unsigned32,  // a PTP UINT32 (data type 0x0006), the count itself
};

struct CameraProperty {
    std::string_view maker;         // as texts name it: "Canon"
    std::string_view makePrefix;    // the device info's Manufacturer starts so (any case)
    std::uint32_t vendorExtension;  // the PTP vendor extension id the property belongs to
    std::uint16_t code;             // 0xD1AC
    PropertyValue value;
    std::string_view bodies;  // which bodies answer it, in French
    std::string_view name;    // libgphoto2's name for it
    std::string_view source;  // where its meaning is published
};

std::span<const CameraProperty> CameraProperties();

// The row for a camera whose device info names this Manufacturer, or nullptr.
const CameraProperty* CameraPropertyOf(std::string_view manufacturer);

// "0xD1AC".
std::string PropertyCodeText(std::uint16_t code);

// The count in a property's value as libgphoto2 writes it out ("4242"):
// decimal digits only, within 32 bits; anything else is no count.
std::optional<std::uint32_t> PropertyCount(std::string_view text, PropertyValue value);
