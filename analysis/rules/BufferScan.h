#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "SharedState.h"

// First start position p in 0..lastStart at which the bytes of `marker` stand,
// compared byte for byte. Positions whose marker would run past the buffer are
// never examined, whatever `lastStart` says.
std::optional<std::size_t> FindMarker(const PhotoBuffer& buffer, std::string_view marker,
                                      std::size_t lastStart);

using CounterBytes = std::array<std::uint8_t, 4>;

// The four counter bytes from `position` on, most significant first. A loaded
// photo never puts them past the buffer; should a buffer do so, those bytes
// read as zero, like the rest of the buffer past the photo.
CounterBytes CounterBytesAt(const PhotoBuffer& buffer, std::size_t position);
