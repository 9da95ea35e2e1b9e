#include "HexText.h"

#include <cstddef>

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
    return static_cast<std::int32_t>(accumulator);
}

CountTexts BuildCountText(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4) {
    // Written in place: the same eight digits as the four bytes' texts joined,
    // without the temporaries (this runs once per photo in the report tool).
    CountTexts texts;
    texts.countHexText.resize(8);
    const std::uint8_t bytes[] = {b1, b2, b3, b4};
    for (std::size_t i = 0; i < 4; ++i) {
        texts.countHexText[2 * i] = kLowerDigits[bytes[i] >> 4];
        texts.countHexText[2 * i + 1] = kLowerDigits[bytes[i] & 0x0F];
    }
    texts.countDecimalText = std::to_string(HexTextToInt(texts.countHexText));
    return texts;
}
