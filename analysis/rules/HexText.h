#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text rules shared by the readers: bytes become hexadecimal text, texts are
// joined, and numbers are always parsed back from that text.

// One byte as two lowercase hexadecimal digits ("00".."ff").
std::string ByteToHexText(std::uint8_t byte);

// The same with capital letters ("A7" for 0xA7 and for no other byte).
std::string ByteToUpperHexText(std::uint8_t byte);

// Accumulates the digits '0'-'9' and 'a'-'f' of `text` in base 16, skipping
// every other character; wraps modulo 2^32 and returns the signed value.
std::int32_t HexTextToInt(std::string_view text);

struct CountTexts {
    std::string countHexText;      // eight lowercase hex digits
    std::string countDecimalText;  // the same 32-bit value in signed decimal
};

// Four counter bytes, most significant first, to the two count texts.
CountTexts BuildCountText(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4);
