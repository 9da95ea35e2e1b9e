/*
 * Turns bytes into two-digit hex text, and hex text back into a signed 32-bit number.
 * BuildCountText uses both directions, so its decimal text is derived from its hex text.
 */
#include "HexText.h"

namespace {

constexpr char kLowerDigits[] = "0123456789abcdef";
constexpr char kUpperDigits[] = "0123456789ABCDEF";

std::string ByteToText(std::uint8_t byte, const char* digits) {
    return std::string{digits[byte >> 4], digits[byte & 0x0F]};
}

}  // namespace

std::string ByteToHexText(std::uint8_t byte) {
    return ByteToText(byte, kLowerDigits);
}

std::string ByteToUpperHexText(std::uint8_t byte) {
    return ByteToText(byte, kUpperDigits);
}

// Only digits and lowercase letters count, which is what ByteToHexText writes: "1a" gives 26, but
// "1A" gives 1.
std::int32_t HexTextToInt(std::string_view text) {
    std::uint32_t accumulator = 0;  // unsigned: the multiplication wraps modulo 2^32
    for (const char character : text) {
        if (character >= '0' && character <= '9') {
            accumulator = accumulator * 16 + static_cast<std::uint32_t>(character - '0');
        } else if (character >= 'a' && character <= 'f') {
            accumulator = accumulator * 16 + static_cast<std::uint32_t>(character - 'a' + 10);
        }
        // Every other character is skipped without resetting the accumulator.
    }
    // The top bit becomes the sign: "ffffffff" gives -1.
    return static_cast<std::int32_t>(accumulator);
}

// The first byte is the most significant: 00 00 01 2c gives "0000012c" and "300".
CountTexts BuildCountText(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4) {
    CountTexts texts;
    texts.countHexText =
        ByteToHexText(b1) + ByteToHexText(b2) + ByteToHexText(b3) + ByteToHexText(b4);
    texts.countDecimalText = std::to_string(HexTextToInt(texts.countHexText));
    return texts;
}
