#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
// it (its first bytes, its EXIF up to its first megabyte), by as many threads
// as there are processors, each taking the next kPhotosPerClaim photos in
// turn. The photos join the history in name order whichever thread read
// them, so the rows and the photos counted as read are always those of the
// first photos, as when one thread reads them all. A photo that cannot be
// read is counted apart and left out, as --bodies does. Nothing is ever
// written.
class FolderHistoryReader {
public:
    // Enough photos for a thread's share to outweigh taking it; a folder of
    // no more than this many is read by one thread.
    static constexpr std::size_t kPhotosPerClaim = 32;

    // How far the reading got, and the bodies read so far.
    struct Progress {
        bool walking = true;    // still looking for the photos
        bool finished = false;  // the thread is done: every photo read, or stopped
        bool stopped = false;   // ended by Stop() before the last photo
        std::size_t photosToRead = 0;
        std::size_t photosRead = 0;  // the first ones, unreadable ones included
        std::size_t unreadable = 0;
        std::uint64_t generation = 0;  // changes whenever any of the above does
        std::vector<BodyRow> rows;     // unsorted
    };

    // `readers`: the threads reading photos; 0 for one per processor.
    explicit FolderHistoryReader(std::string folder, unsigned readers = 0);
    // Stops the reading and waits for its thread.
    ~FolderHistoryReader();
    FolderHistoryReader(const FolderHistoryReader&) = delete;
    FolderHistoryReader& operator=(const FolderHistoryReader&) = delete;

    // Called on the thread that reads the photo of this index, before it
    // reads it, with the flag Stop() sets (it can be waited on): lets tests
    // hold the reading at a known point. Set before Start().
    using BeforePhoto = std::function<void(std::size_t index, const std::atomic<bool>& stop)>;
    void SetBeforePhoto(BeforePhoto hook) { m_beforePhoto = std::move(hook); }
    // Called on the reading thread once the reading has finished, so that
    // whoever shows it need not look again and again. Set before Start().
    void SetOnFinished(std::function<void()> then) { m_onFinished = std::move(then); }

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
    struct PhotoRead {
        bool readable = false;
        BodyPhoto photo;
    };
    void Run();
    // Reads claims of photos until none is left or the reading is stopped.
    void ReadPhotos(const std::vector<std::string>& photos);
    // Keeps the photo of this index, then moves every photo read in a row
    // from the first one not taken yet to those to add, and adds them unless
    // the history is being looked at (AddTaken).
    void Take(std::size_t index, std::unique_ptr<PhotoRead> read);
    // Adds the photos taken to the history and counts them as read; when
    // `wait` is false and the history is busy, leaves them to the next call,
    // so that a look at the rows never holds up the reading.
    void AddTaken(bool wait);
    void Publish(const std::function<void(Progress&)>& change);

    const std::string m_folder;
    const unsigned m_readers;
    BeforePhoto m_beforePhoto;
    std::function<void()> m_onFinished;
    std::atomic<bool> m_stop{false};
    std::atomic<std::size_t> m_nextClaim{0};  // the first photo of the next claim

    // Held while photos join the history or its rows are made; then
    // photosRead does not change either.
    mutable std::mutex m_historyMutex;
    BodyHistory m_history;

    mutable std::mutex m_mutex;  // guards what follows; never held for long
    Progress m_progress;
    std::vector<std::unique_ptr<PhotoRead>> m_readAhead;  // by index
    std::size_t m_taken = 0;                              // photos moved out of m_readAhead
    std::vector<std::unique_ptr<PhotoRead>> m_toAdd;      // in name order

    std::thread m_thread;  // last: started after everything it uses
};
