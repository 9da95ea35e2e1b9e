// Escaping of texts read from photos and of file names, written straight into
// room made beforehand: every byte that needs an escape gets it wherever it
// stands among plain bytes, and the text around it is kept whole.

#include <gtest/gtest.h>

#include <string>

#include "TextEscaping.h"

namespace {

struct Special {
    const char* name;
    std::string bytes;
    std::string json;          // AppendJsonText
    std::string jsonName;      // AppendJsonFileName
    std::string terminal;      // AppendTerminalText
    std::string terminalName;  // AppendTerminalFileName
};

const Special kSpecials[] = {
    {"NUL", std::string(1, '\0'), "\\u0000", "\\u0000", "\\u0000", "\\u0000"},
    {"unit separator", "\x1f", "\\u001f", "\\u001f", "\\u001f", "\\u001f"},
    {"quote", "\"", "\\\"", "\\\"", "\"", "\""},
    {"backslash", "\\", "\\\\", "\\\\", "\\", "\\\\"},
    {"DEL", "\x7f", "\\u007f", "\\u007f", "\\u007f", "\\u007f"},
    {"C1 control", "\xc2\x85", "\\u0085", "\\u0085", "\\u0085", "\\u0085"},
    {"stray continuation byte", "\x80", "\xef\xbf\xbd", "\\udc80", "\xef\xbf\xbd", "\\x80"},
    {"invalid byte", "\xff", "\xef\xbf\xbd", "\\udcff", "\xef\xbf\xbd", "\\xff"},
    {"e acute", "\xc3\xa9", "\xc3\xa9", "\xc3\xa9", "\xc3\xa9", "\xc3\xa9"},
    // The bidirectional controls, first and last of each run, and their
    // neighbours, which are kept.
    {"left-to-right embedding", "\xe2\x80\xaa", "\\u202a", "\\u202a", "\\u202a", "\\u202a"},
    {"right-to-left override", "\xe2\x80\xae", "\\u202e", "\\u202e", "\\u202e", "\\u202e"},
    {"left-to-right isolate", "\xe2\x81\xa6", "\\u2066", "\\u2066", "\\u2066", "\\u2066"},
    {"pop directional isolate", "\xe2\x81\xa9", "\\u2069", "\\u2069", "\\u2069", "\\u2069"},
    {"paragraph separator", "\xe2\x80\xa9", "\xe2\x80\xa9", "\xe2\x80\xa9", "\xe2\x80\xa9",
     "\xe2\x80\xa9"},
    {"narrow no-break space", "\xe2\x80\xaf", "\xe2\x80\xaf", "\xe2\x80\xaf", "\xe2\x80\xaf",
     "\xe2\x80\xaf"},
    {"invisible plus", "\xe2\x81\xa4", "\xe2\x81\xa4", "\xe2\x81\xa4", "\xe2\x81\xa4",
     "\xe2\x81\xa4"},
    {"U+206A", "\xe2\x81\xaa", "\xe2\x81\xaa", "\xe2\x81\xaa", "\xe2\x81\xaa", "\xe2\x81\xaa"},
};

TEST(TextEscaping, EachSpecialByteIsEscapedAtAnyPlaceInALongText) {
    const std::string plain = "NIKON_CORPORATION-D2X 2006:02:14";
    for (const Special& special : kSpecials) {
        for (std::size_t at = 0; at <= 20; ++at) {
            for (const std::size_t afterLength : {0, 1, 7, 8, 12}) {
                SCOPED_TRACE(std::string(special.name) + " at " + std::to_string(at) + ", " +
                             std::to_string(afterLength) + " bytes after");
                const std::string before = plain.substr(0, at);
                const std::string after = plain.substr(at, afterLength);
                const std::string text = before + special.bytes + after;
                const auto escaped = [&](void (*append)(std::string&, std::string_view)) {
                    std::string out = "[";
                    append(out, text);
                    return out;
                };
                EXPECT_EQ(escaped(AppendJsonText), "[" + before + special.json + after);
                EXPECT_EQ(escaped(AppendJsonFileName), "[" + before + special.jsonName + after);
                EXPECT_EQ(escaped(AppendTerminalText), "[" + before + special.terminal + after);
                EXPECT_EQ(escaped(AppendTerminalFileName),
                          "[" + before + special.terminalName + after);
            }
        }
    }
}

// Every byte value, in a text long enough to be tested eight bytes at a
// time, is written as it is between two letters of a short text, byte by
// byte: plain bytes kept, every other one escaped alike.
TEST(TextEscaping, EveryByteIsWrittenAsAloneWhereverItStands) {
    using Append = void (*)(std::string&, std::string_view);
    const Append appends[] = {AppendJsonText, AppendJsonFileName, AppendTerminalText,
                              AppendTerminalFileName};
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
    for (const Append append : appends) {
        for (int value = 0; value < 256; ++value) {
            const char byte = char(value);
            std::string alone;
            append(alone, std::string("x") + byte + "x");
            alone = alone.substr(1, alone.size() - 2);
            for (std::size_t at = 0; at <= 20; ++at) {
                SCOPED_TRACE("byte " + std::to_string(value) + " at " + std::to_string(at));
                const std::string text = letters.substr(0, at) + byte + letters.substr(at, 9);
                std::string out;
                append(out, text);
                EXPECT_EQ(out, letters.substr(0, at) + alone + letters.substr(at, 9));
            }
        }
    }
}

}  // namespace
