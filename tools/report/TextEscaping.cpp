#include "TextEscaping.h"

#include <array>
#include <cstdint>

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

void AppendUnicodeEscape(std::string& out, unsigned value) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += "\\u00";
    out += kDigits[(value >> 4) & 0xF];
    out += kDigits[value & 0xF];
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

void AppendUndecodable(std::string& out, std::uint8_t byte, Undecodable form) {
    constexpr char kDigits[] = "0123456789abcdef";
    if (form == Undecodable::Replaced) {
        out += kReplacementCharacter;
        return;
    }
    out += form == Undecodable::HexEscape ? "\\x" : "\\udc";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

// `json`: '"' and '\\' escaped; a backslash is escaped too in plain output
// when undecodable bytes are, so that the escapes can be undone.
void AppendEscaped(std::string& out, std::string_view text, bool json,
                   Undecodable undecodable = Undecodable::Replaced) {
    const PlainSet& plain = json                                    ? kPlainBytes.json
                            : undecodable == Undecodable::HexEscape ? kPlainBytes.terminalEscaping
                                                                    : kPlainBytes.terminal;
    std::size_t i = 0;
    while (i < text.size()) {
        // A run of printable ASCII that needs no escape goes in at once.
        std::size_t end = i;
        while (end < text.size() && plain[static_cast<std::uint8_t>(text[end])]) ++end;
        if (end > i) {
            out.append(text.data() + i, end - i);
            i = end;
            continue;
        }
        const auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead >= 0x20 && lead < 0x7F) {  // '"' in JSON, or '\\'
            out += '\\';
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        const std::size_t length = ValidSequenceLength(text.substr(i));
        if (length == 0) {
            AppendUndecodable(out, lead, undecodable);
            ++i;
        } else if (length == 1) {
            AppendUnicodeEscape(out, lead);  // C0 control or DEL
            ++i;
        } else if (lead == 0xC2 && static_cast<std::uint8_t>(text[i + 1]) < 0xA0) {
            AppendUnicodeEscape(out, static_cast<std::uint8_t>(text[i + 1]));  // C1 control
            i += 2;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
}

}  // namespace

void AppendTerminalText(std::string& out, std::string_view text) {
    AppendEscaped(out, text, false);
}

void AppendJsonText(std::string& out, std::string_view text) {
    AppendEscaped(out, text, true);
}

void AppendTerminalFileName(std::string& out, std::string_view name) {
    AppendEscaped(out, name, false, Undecodable::HexEscape);
}

void AppendJsonFileName(std::string& out, std::string_view name) {
    AppendEscaped(out, name, true, Undecodable::SurrogateEscape);
}
