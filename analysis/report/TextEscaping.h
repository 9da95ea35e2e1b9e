#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts from photos and file names are untrusted: before they reach a terminal,
// a spreadsheet or a JSON reader, every control character (C0, DEL and C1)
// becomes \u00XX, every bidirectional embedding, override or isolate control
// (U+202A to U+202E, U+2066 to U+2069) \u20XX, and every byte that is not part
// of valid UTF-8 becomes U+FFFD.

// For plain output on a terminal.
void AppendTerminalText(std::string& out, std::string_view text);

// For the inside of a JSON string: the same, plus \" and \\.
void AppendJsonText(std::string& out, std::string_view text);

// File names are bytes, mostly UTF-8. So that two names never print the same,
// they are escaped reversibly: each byte that is not part of valid UTF-8
// becomes \xHH in plain output (where a backslash becomes \\) and \udcHH in
// JSON (the lone surrogate U+DC00 + byte, as Python's "surrogateescape"
// reads it); control characters are escaped as above.
void AppendTerminalFileName(std::string& out, std::string_view name);
void AppendJsonFileName(std::string& out, std::string_view name);

// The most bytes one byte takes once escaped (\u00XX, \udcXX).
inline constexpr std::size_t kMostBytesPerEscapedByte = 6;

// As AppendJsonText and AppendJsonFileName, written at `to`, which has room
// for kMostBytesPerEscapedByte bytes a byte of the text; they return the end
// of what they wrote.
char* WriteJsonText(char* to, std::string_view text);
char* WriteJsonFileName(char* to, std::string_view name);
// As AppendTerminalText and AppendTerminalFileName, written so.
char* WriteTerminalText(char* to, std::string_view text);
char* WriteTerminalFileName(char* to, std::string_view name);
