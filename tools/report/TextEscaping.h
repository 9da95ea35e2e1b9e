#pragma once

#include <string>
#include <string_view>

// Texts from photos and file names are untrusted: before they reach a terminal
// or a JSON reader, every control character (C0, DEL and C1) becomes \u00XX and
// every byte that is not part of valid UTF-8 becomes U+FFFD.

// For plain output on a terminal.
void AppendTerminalText(std::string& out, std::string_view text);

// For the inside of a JSON string: the same, plus \" and \\.
void AppendJsonText(std::string& out, std::string_view text);
