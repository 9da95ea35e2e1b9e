#include "CanonMakerNote.h"

#include <optional>
#include <string>
#include <string_view>

#include "CameraBodies.h"
#include "IfdEntry.h"

namespace {

constexpr std::uint16_t kTagCameraInfo = 0x000D;
constexpr std::uint16_t kTagFileInfo = 0x0093;
constexpr std::uint16_t kTagSerialNumber = 0x000C;    // a number
constexpr std::uint16_t kTagInternalSerial = 0x0096;  // a text

// The serial as the camera shows it: 6 digits on the EOS-1D bodies, 10 on the
// others, zeros in front. (The D30 packs another form in it: not read.)
std::string SerialText(std::uint32_t serial, bool sixDigits) {
    std::string digits = std::to_string(serial);
    const std::size_t width = sixDigits ? 6 : 10;
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// FileInfo's values are 16-bit; the count is the 32-bit number stored from
// its second value on, in the note's byte order (the EOS-1D and 1Ds), or
// with its two halves swapped (their Mark II).
void TakeFileInfoCount(const TiffView& view, const IfdEntry& entry, bool swapped,
                       ExifFields& fields, std::size_t& needed) {
    if (entry.type != 3 || entry.count < 3 || !view.Has(entry.valueOffset + 2, 4, needed)) return;
    const std::uint32_t stored = view.U32(entry.valueOffset + 2);
    fields.shutterCount = swapped ? stored >> 16 | stored << 16 : stored;
}

// CameraInfo is a block of bytes; the count is a 32-bit number at the body's
// own offset, in the note's byte order.
void TakeCameraInfoCount(const TiffView& view, const IfdEntry& entry, const CameraBody& body,
                         ExifFields& fields, std::size_t& needed) {
    if (!entry.IsText() || entry.valueSize < std::uint64_t(body.offset) + 4) return;
    if (!view.Has(entry.valueOffset + body.offset, 4, needed)) return;
    fields.shutterCount = view.U32(entry.valueOffset + body.offset) + body.addend;
}

}  // namespace

void ReadCanonMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker& maker,
                        ExifFields& fields, std::size_t& needed) {
    const std::string_view model = fields.model ? std::string_view(*fields.model) : "";
    const CameraBody* body = CameraBodyOf(maker, model);
    const CountPlace place = body != nullptr ? body->place : CountPlace::InCamera;
    const bool swapped = place == CountPlace::CanonFileInfoSwapped;
    const std::uint16_t countTag = place == CountPlace::CanonFileInfo || swapped ? kTagFileInfo
                                   : place == CountPlace::CanonCameraInfo        ? kTagCameraInfo
                                                                                 : 0;
    std::optional<std::uint32_t> serial;
    std::optional<std::string> internalSerial;
    for (const IfdEntry& entry : IfdEntries(view, offset, needed)) {
        if (entry.tag == kTagSerialNumber) TakeNumber(view, entry, needed, serial);
        // The 5D bodies keep another structure under the same tag.
        if (entry.tag == kTagInternalSerial && model.find("EOS 5D") == std::string_view::npos) {
            TakeText(view, entry, needed, internalSerial);
        }
        if (countTag == 0 || entry.tag != countTag || fields.shutterCount) continue;
        if (countTag == kTagFileInfo) {
            TakeFileInfoCount(view, entry, swapped, fields, needed);
        } else {
            TakeCameraInfoCount(view, entry, *body, fields, needed);
        }
    }
    // Some bodies pad the internal serial with 0xFF bytes.
    while (internalSerial && !internalSerial->empty() && internalSerial->back() == '\xFF') {
        internalSerial->pop_back();
    }
    if (internalSerial && !internalSerial->empty() && !fields.internalSerialNumber) {
        fields.internalSerialNumber = internalSerial;
    }
    if (serial && !fields.serialNumber && model.find("EOS D30") == std::string_view::npos) {
        fields.serialNumber = SerialText(*serial, model.find("EOS-1D") != std::string_view::npos);
    }
}
