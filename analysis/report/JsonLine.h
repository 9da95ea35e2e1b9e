#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

// An object's key as JSON writes it after a comma, `,"key":`, in a block of
// fixed size: the block is copied whole, which takes no call, and only its
// length counts. Length 0: none made (the key is too long for it).
struct JsonKeyBlock {
    static constexpr std::size_t kBytes = 32;
    std::array<char, kBytes + 1> bytes{};  // one spare, for the copy without the comma
    std::uint8_t length = 0;
};

// Writes JSON at the end of a string: room is made once for each piece and
// its bytes go straight in, without the checks and calls of one string append
// per quote, key and value; a photo's line is the report's hottest path. The
// string holds spare bytes past the text while the writer lives, and exactly
// the text once it is gone, so it is left alone meanwhile.
class JsonLine {
public:
    explicit JsonLine(std::string& out) : m_out(out), m_used(out.size()) {
        Room(kUsualLine);  // made at once, not piece by piece
    }
    ~JsonLine() { m_out.resize(m_used); }
    JsonLine(const JsonLine&) = delete;
    JsonLine& operator=(const JsonLine&) = delete;

    // JSON of the program's own, as it is: keys with their commas and colons,
    // brackets, "null".
    void Raw(std::string_view json) {
        char* to = Room(json.size());
        m_used = std::size_t(std::copy(json.begin(), json.end(), to) - m_out.data());
    }
    // An object's key with its quotes and colon, after a comma unless it is
    // the object's first: `,"key":`, made room for once.
    void Key(std::string_view key, bool first) {
        char* to = Room(key.size() + 4);
        if (!first) *to++ = ',';
        *to++ = '"';
        std::memcpy(to, key.data(), key.size());
        to += key.size();
        *to++ = '"';
        *to++ = ':';
        m_used = std::size_t(to - m_out.data());
    }
    // The same from its block, made once for the key (JsonKeyBlock).
    [[gnu::always_inline]] void Key(const JsonKeyBlock& block, bool first) {
        char* to = Room(JsonKeyBlock::kBytes);
        std::memcpy(to, block.bytes.data() + (first ? 1 : 0), JsonKeyBlock::kBytes);
        m_used += block.length - (first ? 1 : 0);
    }
    // A string of the program's own (a name from its tables, digits), quoted:
    // never a quote, a backslash or a control character.
    void OwnText(std::string_view text);
    // A string read from a photo, quoted and escaped; null when absent.
    void Text(std::string_view text);
    void NullableText(const std::optional<std::string>& text);
    // A file name, quoted and escaped reversibly.
    void FileName(std::string_view name);
    void Number(std::int64_t number);
    // A count read from a photo; null when absent.
    void Number(const std::optional<std::uint32_t>& number);

private:
    // Room for a photo's line with ordinary texts (some 520 bytes).
    static constexpr std::size_t kUsualLine = 1024;

    // The next `most` bytes, past the text written so far.
    char* Room(std::size_t most) {
        if (m_out.size() - m_used < most) Grow(most);
        return m_out.data() + m_used;
    }
    // Out of the way of the usual case, which Room() keeps small to inline.
    void Grow(std::size_t most);

    std::string& m_out;
    std::size_t m_used;
};
