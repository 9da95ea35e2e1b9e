/*
 * Reads the photos of a folder tree on several threads, yet adds them to the body history in walk
 * order, whatever order the reads end in. Run walks the folder, then it and its helpers claim
 * batches of photos in ReadPhotos. Take parks each result by index and queues the unbroken run
 * from the front; AddTaken moves that queue into m_history and publishes the counts.
 * m_historyMutex covers the history, m_mutex the progress and both queues; where both are held,
 * m_historyMutex is locked first.
 */
#include "FolderHistoryReader.h"

#include <algorithm>

#include "PhotoFileStart.h"
#include "PhotoPaths.h"

namespace {

unsigned ReadersFor(unsigned asked) {
    // hardware_concurrency() may return 0 when the number is unknown, hence the floor of one
    // reader.
    return asked != 0 ? asked : std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

FolderHistoryReader::FolderHistoryReader(std::string folder, unsigned readers)
    : m_folder(std::move(folder)), m_readers(ReadersFor(readers)) {}

FolderHistoryReader::~FolderHistoryReader() {
    Stop();
    // Not joinable when Start() was never called.
    if (m_thread.joinable()) m_thread.join();
}

void FolderHistoryReader::Start() {
    m_thread = std::thread([this] { Run(); });
}

FolderHistoryReader::Progress FolderHistoryReader::ProgressSince(std::uint64_t known) const {
    // AddTaken publishes its counts before it releases this mutex, so the rows copied here match
    // the counts beside them.
    const std::lock_guard history(m_historyMutex);
    Progress progress = Counts();
    if (progress.generation != known) progress.rows = m_history.Rows();
    return progress;
}

FolderHistoryReader::Progress FolderHistoryReader::Counts() const {
    const std::lock_guard lock(m_mutex);
    return m_progress;  // its rows are never filled in
}

void FolderHistoryReader::Publish(const std::function<void(Progress&)>& change) {
    const std::lock_guard lock(m_mutex);
    // `change` runs under m_mutex, which is not recursive: it must not call Counts() or Publish().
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
        // Sized before any reader starts, since Take() stores by index and stops at this size.
        m_readAhead.resize(photos.size());
    });
    // Rounded up: if a claim were 4 photos, 9 photos would make 3 claims. This thread reads too,
    // so the helpers start at 1, and no more threads run than there are claims.
    const std::size_t claims = (photos.size() + kPhotosPerClaim - 1) / kPhotosPerClaim;
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < std::min<std::size_t>(m_readers, claims); ++i) {
        helpers.emplace_back([this, &photos] { ReadPhotos(photos); });
    }
    ReadPhotos(photos);
    // The helpers hold a reference to the local `photos`, so they must end before this function
    // does.
    for (std::thread& helper : helpers) helper.join();
    // Once stopped, the photos left waiting while the rows are made go with
    // those read ahead: a stop never waits for the rows.
    AddTaken(!m_stop);
    Publish([&](Progress& progress) {
        progress.walking = false;
        progress.finished = true;
        // A stop that comes after the last photo was added does not count as stopped. With no
        // photos the counts cannot tell, so the flag decides.
        progress.stopped = progress.photosRead < photos.size() || (m_stop && photos.empty());
        m_readAhead.clear();
        m_toAdd.clear();
    });
    if (m_onFinished) m_onFinished();
}

void FolderHistoryReader::ReadPhotos(const std::vector<std::string>& photos) {
    while (!m_stop) {
        // Each thread gets a range of its own; the counter may run past the last photo, hence the
        // check below.
        const std::size_t first = m_nextClaim.fetch_add(kPhotosPerClaim);
        if (first >= photos.size()) return;
        const std::size_t end = std::min(first + kPhotosPerClaim, photos.size());
        for (std::size_t index = first; index < end; ++index) {
            if (m_beforePhoto) {
                AddTaken(true);  // a reading held here shows every photo before
                m_beforePhoto(index, m_stop);
            }
            // Looked at again after the hook, which may have waited for the stop.
            if (m_stop) break;
            PhotoStart start = ReadPhotoFileStart(photos[index].c_str());
            auto read = std::make_unique<PhotoRead>(
                PhotoRead{start.error == 0 && start.laterReadError == 0,
                          BodyPhoto{photos[index], std::move(start.exif.make),
                                    std::move(start.exif.model), std::move(start.exif.serialNumber),
                                    std::move(start.exif.internalSerialNumber),
                                    std::move(start.exif.dateTimeOriginal), start.exif.shutterCount,
                                    start.exif.mechanicalShutterCount}});
            Take(index, std::move(read));
        }
    }
}

void FolderHistoryReader::Take(std::size_t index, std::unique_ptr<PhotoRead> read) {
    {
        const std::lock_guard lock(m_mutex);
        m_readAhead[index] = std::move(read);
        // With m_taken at 2 and photos 3 and 4 already parked, the arrival of photo 2 queues all
        // three and moves m_taken to 5.
        for (; m_taken < m_readAhead.size() && m_readAhead[m_taken]; ++m_taken) {
            m_toAdd.push_back(std::move(m_readAhead[m_taken]));
        }
    }
    // Does not wait: if the history is busy, the reads stay in m_toAdd for a later call, at the
    // latest the one in Run().
    AddTaken(false);
}

void FolderHistoryReader::AddTaken(bool wait) {
    std::unique_lock history(m_historyMutex, std::defer_lock);
    if (wait) {
        history.lock();
    } else if (!history.try_lock()) {
        return;
    }
    std::vector<std::unique_ptr<PhotoRead>> added;
    {
        const std::lock_guard lock(m_mutex);
        // Swapped out while the history is held, so batches are added in the order they were
        // queued, and m_mutex is free during the slower adding.
        added.swap(m_toAdd);
    }
    if (added.empty()) return;
    std::size_t unreadable = 0;
    for (const std::unique_ptr<PhotoRead>& read : added) {
        if (read->readable) {
            m_history.Add(read->photo);
        } else {
            ++unreadable;
        }
    }
    Publish([&](Progress& progress) {
        progress.photosRead += added.size();
        progress.unreadable += unreadable;
    });
}
