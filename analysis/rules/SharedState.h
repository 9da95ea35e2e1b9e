#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Process-wide state shared by the document (which loads photos), the model
// commands (which choose the camera) and the view (which reads both at every
// paint). Zero at start, never saved.

inline constexpr std::size_t kPhotoBufferSize = 5000;  // whole buffer
inline constexpr std::size_t kPhotoReadSize = 4000;    // bytes taken from a photo

using PhotoBuffer = std::array<std::uint8_t, kPhotoBufferSize>;

// Camera model codes held in g_nCameraModel.
enum CameraModelCode : std::int32_t {
    kNoCameraModel = 0,
    kCameraD70 = 1,
    kCameraD50 = 2,
    kCameraD2H = 3,
    kCameraD2X = 4,
    kCameraD200 = 5,
};

extern std::int32_t g_nCameraModel;  // written only by the model commands
extern std::int32_t g_bPhotoLoaded;  // 1 once a photo has been loaded, never reset
extern PhotoBuffer g_photoBuffer;    // bytes 0..3999 of the last photo, zeros elsewhere
