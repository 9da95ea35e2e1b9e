/*
 * Checks the conversion of single Windows-1252 bytes to UTF-8. A small strict decoder first proves
 * that all 256 bytes give one well-formed character, then a table compares chosen bytes with their
 * exact text, and a last test covers appending.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Windows1252.h"

namespace {

std::string Convert(std::uint8_t byte) {
    std::string utf8;
    AppendWindows1252AsUtf8(byte, utf8);
    return utf8;
}

// Decodes a text that must hold exactly one well-formed UTF-8 character.
std::optional<char32_t> DecodeSingleCodePoint(const std::string& utf8) {
    if (utf8.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    // Leads 0x80 to 0xbf are continuation bytes, and 0xc0 and 0xc1 could only start overlong
    // forms, so they get length 0 and are refused.
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xf0 ? 4
                         : lead >= 0xe0 ? 3
                         : lead >= 0xc2 ? 2
                                        : 0;
    if (length == 0 || utf8.size() != length) return std::nullopt;
    // The mask keeps the payload bits of the lead: 0x1f, 0x0f or 0x07 for 2, 3 or 4 bytes. For €
    // (E2 82 AC) this gives 2, then 0x82, then 0x20AC.
    char32_t codePoint = length == 1 ? lead : lead & (0x3f >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(utf8[i]);
        if ((next & 0xc0) != 0x80) return std::nullopt;
        codePoint = (codePoint << 6) | (next & 0x3f);
    }
    // Smallest code point that needs each length, indexed by length. A lower value is an overlong
    // form.
    const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < shortest[length]) return std::nullopt;
    return codePoint;
}

TEST(Windows1252Test, EveryByteBecomesOneUtf8Character) {
    for (int value = 0; value <= 0xff; ++value) {
        const std::optional<char32_t> codePoint = DecodeSingleCodePoint(Convert(value));
        ASSERT_TRUE(codePoint.has_value()) << value;
        // These five bytes have no character in the code page and pass through as C1 controls,
        // unlike the rest of 0x80 to 0x9f.
        const bool keepsItsValue = value < 0x80 || value >= 0xa0 || value == 0x81 ||
                                   value == 0x8d || value == 0x8f || value == 0x90 || value == 0x9d;
        if (keepsItsValue) {
            EXPECT_EQ(*codePoint, char32_t(value)) << value;
        } else {
            EXPECT_GE(*codePoint, char32_t(0x100)) << value;  // a real character, not a C1 control
        }
    }
}

TEST(Windows1252Test, TypographicRangeMatchesTheCodePage) {
    struct Case {
        std::uint8_t byte;
        const char* utf8;
    };
    const Case cases[] = {
        {0x80, "€"},      {0x82, "‚"}, {0x83, "ƒ"},      {0x85, "…"},      {0x89, "‰"}, {0x8a, "Š"},
        {0x8c, "Œ"},      {0x8e, "Ž"}, {0x91, "‘"},      {0x94, "”"},      {0x96, "–"}, {0x97, "—"},
        {0x98, "˜"},      {0x99, "™"}, {0x9c, "œ"},      {0x9e, "ž"},      {0x9f, "Ÿ"}, {0xe9, "é"},
        {0xa0, "\u00a0"}, {0xff, "ÿ"}, {0x81, "\u0081"}, {0x9d, "\u009d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Convert(c.byte), c.utf8) << int(c.byte);
    }
}

TEST(Windows1252Test, AppendsToWhatTheTextAlreadyHolds) {
    std::string text = "N°";
    AppendWindows1252AsUtf8(0x80, text);
    AppendWindows1252AsUtf8('1', text);
    EXPECT_EQ(text, "N°€1");
}

}  // namespace
