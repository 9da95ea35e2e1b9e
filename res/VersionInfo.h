/*
 * Holds the version numbers and descriptive texts as compile-time constants.
 */
#pragma once

// The program's version facts, for --version and the desktop entry.
namespace VersionInfo {

inline constexpr int kMajor = 3;
inline constexpr int kMinor = 0;
inline constexpr int kPatch = 0;
inline constexpr int kBuild = 3;

// Both version strings spell out the four numbers above by hand, so all three forms must change
// together.
inline constexpr const char* kVersion = "3.0.0.3";
inline constexpr const char* kVersionText = "3, 0, 0, 3";
inline constexpr const char* kFileDescription = "Application MFC Obturon3";
inline constexpr const char* kInternalName = "Obturon3";
inline constexpr const char* kOriginalFileName = "Obturon3.EXE";
inline constexpr const char* kProductName = "Application Obturon3";
inline constexpr const char* kComments =
    "Pour connaire le nombre de déclenchements d'un reflex Nikon";

}  // namespace VersionInfo
