/*
 * The pieces that write bytes here work alike: take room for the worst case, write through the
 * pointer, then set m_used from where the pointer stopped. A pointer from Room holds only until
 * the next growth, so each call takes its own.
 */
#include "JsonLine.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "TextEscaping.h"

void JsonLine::Grow(std::size_t most) {
    // The string's capacity grows by itself; what is asked here is only
    // zeroed, so the room asked stays small whatever the string holds.
    m_out.resize(m_used + std::max(most, kUsualLine));
}

void JsonLine::OwnText(std::string_view text) {
    char* to = Room(text.size() + 2);
    *to++ = '"';
    to = std::copy(text.begin(), text.end(), to);
    *to++ = '"';
    m_used = std::size_t(to - m_out.data());
}

void JsonLine::Text(std::string_view text) {
    // Sized as if each byte needed the longest escape, plus the 2 quotes, since WriteJsonText is
    // given no end to stop at.
    char* to = Room(text.size() * kMostBytesPerEscapedByte + 2);
    *to++ = '"';
    to = WriteJsonText(to, text);
    *to++ = '"';
    m_used = std::size_t(to - m_out.data());
}

void JsonLine::NullableText(const std::optional<std::string>& text) {
    text ? Text(std::string_view(*text)) : Raw("null");
}

void JsonLine::FileName(std::string_view name) {
    char* to = Room(name.size() * kMostBytesPerEscapedByte + 2);
    *to++ = '"';
    to = WriteJsonFileName(to, name);
    *to++ = '"';
    m_used = std::size_t(to - m_out.data());
}

void JsonLine::Number(std::int64_t number) {
    constexpr std::size_t kMostCharacters = 20;  // a sign and 19 digits
    char* to = Room(kMostCharacters);
    m_used = std::size_t(std::to_chars(to, to + kMostCharacters, number).ptr - m_out.data());
}

void JsonLine::Number(const std::optional<std::uint32_t>& number) {
    // The cast picks the 64-bit overload, which holds any 32-bit count.
    number ? Number(std::int64_t(*number)) : Raw("null");
}
