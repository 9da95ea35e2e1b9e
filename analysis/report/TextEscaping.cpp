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
// a byte costs one lookup, and the printable bytes a form escapes (at most
// two) repeated across a word, so that eight bytes are tested at once.
using PlainSet = std::array<bool, 256>;
struct PlainForm {
    PlainSet table{};
    // The printable bytes escaped, each in every byte of a word; 0 for none
    // (a NUL, which is no printable byte anyway).
    std::uint64_t escapedA = 0;
    std::uint64_t escapedB = 0;

    constexpr PlainForm(char a, char b)
        : escapedA(kEveryByte * std::uint8_t(a)), escapedB(kEveryByte * std::uint8_t(b)) {
        for (int byte = 0x20; byte < 0x7F; ++byte) {
            table[byte] = byte != (a == 0 ? -1 : a) && byte != (b == 0 ? -1 : b);
        }
    }

    static constexpr std::uint64_t kEveryByte = 0x0101010101010101;
    static constexpr std::uint64_t kHighBits = 0x8080808080808080;

    // Whether the eight bytes at `at` all go out as they are. Each test is
    // exact for "some byte is such" (a borrow or carry only starts at a
    // byte that is): a byte below 0x20; above 0x7E (DEL, or its high bit
    // set); equal to an escaped byte.
    bool EightPlain(const char* at) const {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        const auto hasZeroByte = [](std::uint64_t v) { return (v - kEveryByte) & ~v & kHighBits; };
        const std::uint64_t below = (word - kEveryByte * 0x20) & ~word & kHighBits;
        const std::uint64_t above = ((word + kEveryByte) | word) & kHighBits;
        return (below | above | hasZeroByte(word ^ escapedA) | hasZeroByte(word ^ escapedB)) == 0;
    }
};
struct PlainBytes {
    PlainForm terminal{0, 0};
    PlainForm terminalEscaping{'\\', 0};  // '\\' escaped, so that escapes can be undone
    PlainForm json{'"', '\\'};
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
// bytes a byte of it; returns the end of what it wrote. `form` holds the
// bytes that go out as they are.
char* WriteEscaped(char* to, std::string_view text, const PlainForm& form,
                   Undecodable undecodable) {
    const PlainSet& plain = form.table;
    const char* from = text.data();
    const char* const end = from + text.size();
    bool tailTested = false;
    while (from < end) {
        // Eight plain bytes at once, copied whole: the texts of a photo's
        // line are mostly plain, and every photo's line goes through here.
        if (end - from >= 8 && form.EightPlain(from)) {
            std::memcpy(to, from, 8);
            to += 8;
            from += 8;
            continue;
        }
        // The last bytes of a text of eight or more, fewer than eight: when
        // the last eight of the text (some already written) are all plain,
        // the rest is copied at once.
        if (!tailTested && end - from < 8 && end - text.data() >= 8) {
            tailTested = true;
            if (form.EightPlain(end - 8)) {
                const std::size_t rest = std::size_t(end - from);
                std::memcpy(to, from, rest);
                return to + rest;
            }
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

void AppendEscaped(std::string& out, std::string_view text, const PlainForm& plain,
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

char* WriteJsonFileName(char* to, std::string_view name) {
    return WriteEscaped(to, name, kPlainBytes.json, Undecodable::SurrogateEscape);
}
