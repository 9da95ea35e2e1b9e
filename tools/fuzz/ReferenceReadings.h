#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "SharedState.h"
#include "ShotReport.h"

// Slow, literal readings of a photo buffer, written straight from the reading
// rules with plain loops and no shared helpers, so that the fuzzer can compare
// them with the optimised readers byte for byte.
std::optional<ShotReading> ReferenceReading(const PhotoBuffer& buffer, std::int32_t modelCode);

// HexTextToInt, digit by digit.
std::int32_t ReferenceHexTextToInt(std::string_view text);

// The two count texts of four counter bytes, most significant first.
std::string ReferenceCountHex(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4);
std::string ReferenceCountDecimal(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3,
                                  std::uint8_t b4);
