#pragma once

#include <cstdint>
#include <string>

// Appends the character that `byte` stands for in Windows-1252 to `utf8`,
// encoded as UTF-8 (0x80 is "€"); the five values that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own code point.
void AppendWindows1252AsUtf8(std::uint8_t byte, std::string& utf8);
