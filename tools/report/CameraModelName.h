#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Camera model names as the report tool takes them on its command line:
// D70, D50, D2H (also D2HS and D2H(s)), D2X, D200, in any case.
std::optional<std::int32_t> ParseCameraModelName(std::string_view name);

// The short name of a model code ("D70", "D50", "D2H", "D2X", "D200"), as the
// JSON output writes it; empty for a code without reader.
std::string_view CameraModelName(std::int32_t modelCode);
