#include "CameraPhotoSource.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "GphotoLibrary.h"

namespace {

// One request's most: a camera's Wi-Fi answers a few hundred KiB at once
// without a stall, and the photo's load asks for little more.
constexpr std::uint64_t kMostPerRequest = 512 * 1024;

}  // namespace

CameraPhotoSource::CameraPhotoSource(Camera* camera, GPContext* context, std::string folder,
                                     std::string name, std::uint64_t size,
                                     std::function<void()> progress)
    : m_camera(camera),
      m_context(context),
      m_folder(std::move(folder)),
      m_name(std::move(name)),
      m_size(size),
      m_progress(std::move(progress)) {}

std::ptrdiff_t CameraPhotoSource::Read(std::uint8_t* destination, std::size_t count) {
    std::size_t delivered = 0;
    while (delivered < count && m_offset < m_size) {
        const std::uint64_t wanted =
            std::min<std::uint64_t>({count - delivered, m_size - m_offset, kMostPerRequest});
        // libgphoto2 copies what the camera sent, which a faulty camera may
        // make more than asked: the room given is what is asked, the rest is
        // never looked at.
        std::vector<char> room(wanted);
        std::uint64_t size = wanted;
        const int result = Gphoto().gp_camera_file_read(m_camera, m_folder.c_str(), m_name.c_str(),
                                                        GP_FILE_TYPE_NORMAL, m_offset, room.data(),
                                                        &size, m_context);
        if (result < GP_OK) {
            m_gphotoError = result;
            m_lastError = EIO;
            return -1;
        }
        if (m_progress) m_progress();
        if (size == 0) break;  // the camera has no more than this
        size = std::min(size, wanted);
        std::copy(room.data(), room.data() + size, destination + delivered);
        delivered += std::size_t(size);
        m_offset += size;
    }
    return std::ptrdiff_t(delivered);
}

std::ptrdiff_t CameraPhotoSource::ReadAt(std::uint64_t offset, std::uint8_t* destination,
                                         std::size_t count) {
    const std::uint64_t resume = m_offset;
    m_offset = offset;
    const std::ptrdiff_t delivered = Read(destination, count);
    m_offset = resume;
    return delivered;
}
