/*
 * Checks for either of two signatures, then reads the serial text from the directory behind it,
 * using the file's own view for byte order and offsets.
 */
#include "SigmaMakerNote.h"

#include <cstring>

#include "IfdEntry.h"

namespace {

constexpr std::uint16_t kTagSerialNumber = 0x0002;
constexpr std::size_t kIfdAt = 10;

}  // namespace

bool ReadSigmaMakerNote(const TiffView& view, std::uint64_t offset, const CameraMaker&,
                        ExifFields& fields, std::size_t& needed) {
    if (!view.Has(offset, kIfdAt, needed)) return false;
    const std::uint8_t* note = view.At(offset);
    // Only eight bytes are compared; the two before the directory may hold anything.
    if (std::memcmp(note, "SIGMA\0\0\0", 8) != 0 && std::memcmp(note, "FOVEON\0\0", 8) != 0) {
        return false;
    }
    for (const IfdEntry& entry : IfdEntries(view, offset + kIfdAt, needed, {kTagSerialNumber})) {
        TakeText(view, entry, needed, fields.serialNumber);
    }
    return true;
}
