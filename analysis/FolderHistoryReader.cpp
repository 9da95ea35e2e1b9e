#include "FolderHistoryReader.h"

#include "PhotoFileStart.h"
#include "PhotoPaths.h"

FolderHistoryReader::FolderHistoryReader(std::string folder) : m_folder(std::move(folder)) {}

FolderHistoryReader::~FolderHistoryReader() {
    Stop();
    if (m_thread.joinable()) m_thread.join();
}

void FolderHistoryReader::Start() {
    m_thread = std::thread([this] { Run(); });
}

FolderHistoryReader::Progress FolderHistoryReader::ProgressSince(std::uint64_t known) const {
    const std::lock_guard lock(m_mutex);
    Progress progress = m_progress;
    if (progress.generation != known) progress.rows = m_history.Rows();
    return progress;
}

FolderHistoryReader::Progress FolderHistoryReader::Counts() const {
    const std::lock_guard lock(m_mutex);
    return m_progress;  // its rows are never filled in
}

void FolderHistoryReader::Publish(const std::function<void(Progress&)>& change) {
    const std::lock_guard lock(m_mutex);
    change(m_progress);
    ++m_progress.generation;
}

void FolderHistoryReader::Run() {
    PhotoPaths walk(true, nullptr);
    walk.SetStop(&m_stop);
    walk.AddFolder(m_folder);
    std::vector<std::string> photos;
    for (PhotoPath& path : walk.Paths()) {
        if (path.error == 0) photos.push_back(std::move(path.path));
    }
    Publish([&](Progress& progress) {
        progress.walking = false;
        progress.photosToRead = photos.size();
    });
    std::size_t index = 0;
    for (; index < photos.size(); ++index) {
        if (m_beforePhoto) m_beforePhoto(index, m_stop);
        if (m_stop) break;
        PhotoStart start = ReadPhotoFileStart(photos[index].c_str());
        BodyPhoto photo{photos[index],
                        std::move(start.exif.make),
                        std::move(start.exif.model),
                        std::move(start.exif.serialNumber),
                        std::move(start.exif.dateTimeOriginal),
                        start.exif.shutterCount};
        Publish([&](Progress& progress) {
            ++progress.photosRead;
            if (start.error != 0) {
                ++progress.unreadable;
            } else {
                m_history.Add(photo);
            }
        });
    }
    const bool stopped = index < photos.size() || (m_stop && photos.empty());
    Publish([&](Progress& progress) {
        progress.walking = false;
        progress.finished = true;
        progress.stopped = stopped;
    });
}
