#include "CameraProperties.h"

#include <algorithm>
#include <cctype>

namespace {

// Fujifilm (0xD310, "TotalShotCount") and Olympus / OM System are not here:
// libgphoto2 names Fujifilm's property but no public source says what it
// counts (every shot, or shutter releases; kept across firmware updates or
// not), and names no count property of Olympus / OM System at all.
constexpr CameraProperty kProperties[] = {
    {"Canon", "Canon", 0x0000000B, 0xD1AC, PropertyValue::Unsigned32,
     "les EOS qui l'exposent (jusqu'aux DIGIC 5 environ)", "EOS_ShutterCounter",
     "libgphoto2, camlibs/ptp2/ptp.h (PTP_DPC_CANON_EOS_ShutterCounter 0xD1AC) and "
     "camlibs/ptp2/config.c (\"Shutter Counter\", /main/status/shuttercounter, UINT32, "
     "read-only)"},
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

std::span<const CameraProperty> CameraProperties() {
    return kProperties;
}

const CameraProperty* CameraPropertyOf(std::string_view manufacturer) {
    for (const CameraProperty& property : kProperties) {
        if (StartsWithNoCase(manufacturer, property.makePrefix)) return &property;
    }
    return nullptr;
}

std::string PropertyCodeText(std::uint16_t code) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(code >> shift) & 0xF];
    return text;
}

std::optional<std::uint32_t> PropertyCount(std::string_view text, PropertyValue value) {
    switch (value) {
        case PropertyValue::Unsigned32:
            break;
    }
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::uint64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + std::uint64_t(c - '0');
    }
    if (number > 0xFFFFFFFFu) return std::nullopt;
    return std::uint32_t(number);
}
