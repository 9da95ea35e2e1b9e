#include "TextEscaping.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t ValidSequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const auto continuation = [&](std::size_t i, std::uint8_t low, std::uint8_t high) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const std::uint8_t low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong form
        const std::uint8_t high = lead == 0xED ? 0x9F : 0xBF;  // no surrogate
        return continuation(1, low, high) && continuation(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const std::uint8_t low = lead == 0xF0 ? 0x90 : 0x80;
        const std::uint8_t high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
        return continuation(1, low, high) && continuation(2, 0x80, 0xBF) &&
                       continuation(3, 0x80, 0xBF)
                   ? 4
                   : 0;
    }
    return 0;
}

constexpr char kHexDigits[] = "0123456789abcdef";

char* WriteUnicodeEscape(char* to, unsigned value) {
    to = std::copy_n("\\u", 2, to);
    for (int shift = 12; shift >= 0; shift -= 4) *to++ = kHexDigits[(value >> shift) & 0xF];
    return to;
}

// The bidirectional embedding, override and isolate controls (U+202A to
// U+202E, U+2066 to U+2069): a text holding one can turn what a terminal or
// a spreadsheet shows after it around. `sequence` is a well-formed 3-byte
// UTF-8 sequence; gives its code point when it is one of them, else 0.
unsigned BidiControl(const char* sequence) {
    const auto byte = [&](int i) { return static_cast<std::uint8_t>(sequence[i]); };
    if (byte(0) != 0xE2) return 0;
    const bool embedding = byte(1) == 0x80 && byte(2) >= 0xAA && byte(2) <= 0xAE;
    const bool isolate = byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9;
    if (!embedding && !isolate) return 0;
    return 0x2000u | unsigned(byte(1) & 0x3F) << 6 | unsigned(byte(2) & 0x3F);
}

// Bytes that go out as they are: printable ASCII, less '"' and '\\' in JSON,
// less '\\' where undecodable bytes are escaped. One table per form, so that
// the common run of plain bytes costs one lookup a byte.
using PlainSet = std::array<bool, 256>;
struct PlainBytes {
    PlainSet terminal{};
    PlainSet terminalEscaping{};  // '\\' escaped, so that escapes can be undone
    PlainSet json{};
    constexpr PlainBytes() {
        for (int byte = 0x20; byte < 0x7F; ++byte) {
            terminal[byte] = true;
            terminalEscaping[byte] = byte != '\\';
            json[byte] = byte != '"' && byte != '\\';
        }
    }
};
constexpr PlainBytes kPlainBytes;

// How a byte that is not part of valid UTF-8 is written.
enum class Undecodable { Replaced, HexEscape, SurrogateEscape };

char* WriteUndecodable(char* to, std::uint8_t byte, Undecodable form) {
    if (form == Undecodable::Replaced) {
        return std::copy(kReplacementCharacter.begin(), kReplacementCharacter.end(), to);
    }
    const std::string_view prefix = form == Undecodable::HexEscape ? "\\x" : "\\udc";
    to = std::copy(prefix.begin(), prefix.end(), to);
    *to++ = kHexDigits[byte >> 4];
    *to++ = kHexDigits[byte & 0xF];
    return to;
}

// Writes `text` escaped at `to`, which has room for kMostBytesPerEscapedByte
// bytes a byte of it; returns the end of what it wrote. `plain` holds the
// bytes that go out as they are.
char* WriteEscaped(char* to, std::string_view text, const PlainSet& plain,
                   Undecodable undecodable) {
    const char* from = text.data();
    const char* const end = from + text.size();
    const auto isPlain = [&plain](const char* at) {
        return unsigned(plain[static_cast<std::uint8_t>(*at)]);
    };
    while (from < end) {
        // Eight plain bytes at once, copied whole: the texts of a photo's
        // line are mostly plain, and every photo's line goes through here.
        if (end - from >= 8 &&
            (isPlain(from) & isPlain(from + 1) & isPlain(from + 2) & isPlain(from + 3) &
             isPlain(from + 4) & isPlain(from + 5) & isPlain(from + 6) & isPlain(from + 7))) {
            std::memcpy(to, from, 8);
            to += 8;
            from += 8;
            continue;
        }
        const auto lead = static_cast<std::uint8_t>(*from);
        if (plain[lead]) {
            *to++ = *from++;
            continue;
        }
        if (lead >= 0x20 && lead < 0x7F) {  // '"' in JSON, or '\\'
            *to++ = '\\';
            *to++ = *from++;
            continue;
        }
        const std::size_t length = ValidSequenceLength(std::string_view(from, end - from));
        if (length == 0) {
            to = WriteUndecodable(to, lead, undecodable);
            ++from;
        } else if (length == 1) {
            to = WriteUnicodeEscape(to, lead);  // C0 control or DEL
            ++from;
        } else if (lead == 0xC2 && static_cast<std::uint8_t>(from[1]) < 0xA0) {
            to = WriteUnicodeEscape(to, static_cast<std::uint8_t>(from[1]));  // C1 control
            from += 2;
        } else if (const unsigned bidi = length == 3 ? BidiControl(from) : 0; bidi != 0) {
            to = WriteUnicodeEscape(to, bidi);  // 6 bytes for 3
            from += 3;
        } else {
            to = std::copy_n(from, length, to);
            from += length;
        }
    }
    return to;
}

void AppendEscaped(std::string& out, std::string_view text, const PlainSet& plain,
                   Undecodable undecodable = Undecodable::Replaced) {
    const std::size_t start = out.size();
    out.resize(start + text.size() * kMostBytesPerEscapedByte);
    char* const end = WriteEscaped(out.data() + start, text, plain, undecodable);
    out.resize(std::size_t(end - out.data()));
}

}  // namespace

void AppendTerminalText(std::string& out, std::string_view text) {
    AppendEscaped(out, text, kPlainBytes.terminal);
}

void AppendJsonText(std::string& out, std::string_view text) {
    AppendEscaped(out, text, kPlainBytes.json);
}

void AppendTerminalFileName(std::string& out, std::string_view name) {
    // '\\' escaped too, so that the escapes can be undone.
    AppendEscaped(out, name, kPlainBytes.terminalEscaping, Undecodable::HexEscape);
}

void AppendJsonFileName(std::string& out, std::string_view name) {
    AppendEscaped(out, name, kPlainBytes.json, Undecodable::SurrogateEscape);
}

char* WriteJsonText(char* to, std::string_view text) {
    return WriteEscaped(to, text, kPlainBytes.json, Undecodable::Replaced);
}

char* WriteTerminalText(char* to, std::string_view text) {
    return WriteEscaped(to, text, kPlainBytes.terminal, Undecodable::Replaced);
}

char* WriteTerminalFileName(char* to, std::string_view name) {
    return WriteEscaped(to, name, kPlainBytes.terminalEscaping, Undecodable::HexEscape);
}

char* WriteJsonFileName(char* to, std::string_view name) {
    return WriteEscaped(to, name, kPlainBytes.json, Undecodable::SurrogateEscape);
}
