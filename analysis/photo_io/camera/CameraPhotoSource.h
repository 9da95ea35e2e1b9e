#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "PhotoSource.h"

typedef struct _Camera Camera;
typedef struct _GPContext GPContext;

// A photo on a camera's card read from its first byte by partial reads
// (GetPartialObject): each Read() asks the camera for that many bytes from
// where the last one ended, so only what the photo's load asks for crosses
// the cable, and nothing is written to disk.
class CameraPhotoSource : public PhotoSource {
public:
    CameraPhotoSource(Camera* camera, GPContext* context, std::string folder, std::string name,
                      std::uint64_t size, std::function<void()> progress);

    std::ptrdiff_t Read(std::uint8_t* destination, std::size_t count) override;
    // A range at its offset (a raw or HEIF file's metadata past its first
    // MiB), by the same partial reads; where Read() goes on from is kept.
    std::ptrdiff_t ReadAt(std::uint64_t offset, std::uint8_t* destination,
                          std::size_t count) override;
    int LastError() const override { return m_lastError; }

    // The libgphoto2 error of the failed read, 0 when none failed.
    int GphotoError() const { return m_gphotoError; }

private:
    Camera* m_camera;
    GPContext* m_context;
    std::string m_folder;
    std::string m_name;
    std::uint64_t m_size;
    std::uint64_t m_offset = 0;
    std::function<void()> m_progress;
    int m_lastError = 0;
    int m_gphotoError = 0;
};
