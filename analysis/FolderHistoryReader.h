#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BodyHistory.h"

// Reads the photos of a folder and of its sub-folders (the report tool's -r
// rules: photo names in name order, each folder once however links loop) on
// a thread of its own, into the history of their bodies, while another thread
// looks at how far it got. First the folder is walked, so that the number of
// photos to read is known; then each photo is read as the report tool reads
// it (its first bytes, its EXIF up to its first megabyte). A photo that
// cannot be read is counted apart and left out, as --bodies does. Nothing is
// ever written.
class FolderHistoryReader {
public:
    // How far the reading got, and the bodies read so far.
    struct Progress {
        bool walking = true;    // still looking for the photos
        bool finished = false;  // the thread is done: every photo read, or stopped
        bool stopped = false;   // ended by Stop() before the last photo
        std::size_t photosToRead = 0;
        std::size_t photosRead = 0;  // unreadable ones included
        std::size_t unreadable = 0;
        std::uint64_t generation = 0;  // changes whenever any of the above does
        std::vector<BodyRow> rows;     // unsorted
    };

    explicit FolderHistoryReader(std::string folder);
    // Stops the reading and waits for its thread.
    ~FolderHistoryReader();
    FolderHistoryReader(const FolderHistoryReader&) = delete;
    FolderHistoryReader& operator=(const FolderHistoryReader&) = delete;

    // Called on the reading thread before the photo of this index is read,
    // with the flag Stop() sets (it can be waited on): lets tests hold the
    // reading at a known point. Set before Start().
    using BeforePhoto = std::function<void(std::size_t index, const std::atomic<bool>& stop)>;
    void SetBeforePhoto(BeforePhoto hook) { m_beforePhoto = std::move(hook); }

    void Start();
    // Asks the reading to end before its next photo; returns at once.
    void Stop() {
        m_stop = true;
        m_stop.notify_all();
    }
    // The progress; the rows only when `generation` differs from `known`.
    Progress ProgressSince(std::uint64_t known) const;
    // The progress without the rows: cheap enough to ask at any time.
    Progress Counts() const;

private:
    void Run();
    void Publish(const std::function<void(Progress&)>& change);

    const std::string m_folder;
    BeforePhoto m_beforePhoto;
    std::atomic<bool> m_stop{false};

    mutable std::mutex m_mutex;  // guards what follows
    Progress m_progress;
    BodyHistory m_history;

    std::thread m_thread;  // last: started after everything it uses
};
