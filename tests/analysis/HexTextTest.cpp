/*
 * Checks the conversions between bytes, hex text and numbers against tables of known results and,
 * for single bytes, over all 256 values. The two directions are not symmetric: bytes can be
 * written in lower or upper case, but only lowercase digits are read back. Four bytes make a
 * count, written both as eight hex digits and as signed decimal.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "HexText.h"

namespace {

TEST(HexTextTest, ByteToHexTextWritesTwoDigitsInBothCases) {
    struct Case {
        std::uint8_t byte;
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {0x00, "00", "00"}, {0x05, "05", "05"}, {0x7f, "7f", "7F"},
        {0x80, "80", "80"}, {0xa7, "a7", "A7"}, {0xff, "ff", "FF"},
    };
    for (const Case& c : cases) {
        // The cast makes a failure print a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(ByteToHexText(c.byte), c.lower) << int(c.byte);
        EXPECT_EQ(ByteToUpperHexText(c.byte), c.upper) << int(c.byte);
    }
}

TEST(HexTextTest, EveryByteRoundTripsThroughItsText) {
    for (int value = 0; value <= 0xff; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        // Two digits and the closing NUL.
        char expected[3];
        std::snprintf(expected, sizeof expected, "%02x", value);
        EXPECT_EQ(ByteToHexText(byte), expected);
        EXPECT_EQ(HexTextToInt(ByteToHexText(byte)), value);
        EXPECT_EQ(ByteToUpperHexText(byte) == "A7", value == 0xa7) << value;
    }
}

TEST(HexTextTest, HexTextToIntAcceptsOnlyLowercaseDigitsAndWraps) {
    struct Case {
        std::string text;
        std::int32_t value;
    };
    // Each accepted digit shifts the value by four bits, and 32 bits are kept: in "123456789" the
    // leading 1 is pushed out. A skipped character shifts nothing, so "12 34" reads like "1234".
    const Case cases[] = {
        {"", 0},
        {"ff", 255},
        {"FF", 0},          // capitals are skipped
        {"A7", 7},          // only the 7 counts
        {"12 34", 0x1234},  // skipping does not reset
        {"0x1A", 1},        // 'x' and 'A' skipped
        {"\x80\xff"
         "ab\t",
         0xab},             // control and high characters skipped
        {"fffffffff", -1},  // nine digits: only the last eight remain
        {"123456789", 0x23456789},
        {"80000000", INT32_MIN},
        {"7fffffff", INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexTextToInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(HexTextTest, BuildCountTextKeepsLeadingZerosAndWritesSignedDecimal) {
    struct Case {
        std::uint8_t b1, b2, b3, b4;
        const char* hex;
        const char* decimal;
    };
    const Case cases[] = {
        {0x00, 0x00, 0x30, 0x39, "00003039", "12345"},
        {0x00, 0x00, 0x2a, 0x10, "00002a10", "10768"},
        {0x00, 0x00, 0x10, 0x05, "00001005", "4101"},
        {0x00, 0x01, 0x05, 0x12, "00010512", "66834"},
        {0x00, 0x00, 0x00, 0x00, "00000000", "0"},
        {0x00, 0x00, 0x9c, 0x40, "00009c40", "40000"},
        {0x7f, 0xff, 0xff, 0xff, "7fffffff", "2147483647"},
        {0x80, 0x00, 0x00, 0x00, "80000000", "-2147483648"},
        {0xff, 0xff, 0xff, 0xff, "ffffffff", "-1"},
    };
    for (const Case& c : cases) {
        // The first byte is the highest: 00 01 05 12 is 0x00010512, or 66834. With the top bit set
        // the decimal turns negative.
        const CountTexts texts = BuildCountText(c.b1, c.b2, c.b3, c.b4);
        EXPECT_EQ(texts.countHexText, c.hex);
        EXPECT_EQ(texts.countDecimalText, c.decimal) << c.hex;
    }
}

}  // namespace
