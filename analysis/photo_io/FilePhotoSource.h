#pragma once

#include <cstdint>
#include <string>

#include "PhotoSource.h"

// Reads up to `count` bytes at `offset` of the open file `fd` (pread, again
// where a signal cut it short), fewer only at the file's end. Returns the
// number read, or -1 with errno set: ESPIPE for a FIFO or a device.
std::ptrdiff_t ReadFileRange(int fd, std::uint64_t offset, std::uint8_t* destination,
                             std::size_t count);

// A photo file opened read-only through POSIX. Never writes to the file.
class FilePhotoSource : public PhotoSource {
public:
    FilePhotoSource() = default;
    ~FilePhotoSource() override;
    FilePhotoSource(const FilePhotoSource&) = delete;
    FilePhotoSource& operator=(const FilePhotoSource&) = delete;

    // Opens `path` for reading. Returns 0, or the errno value of the failure.
    // A directory opens but its first Read() fails with EISDIR; a FIFO or a
    // device never blocks the caller.
    int Open(const std::string& path);
    bool IsOpen() const { return m_fd >= 0; }

    std::ptrdiff_t Read(std::uint8_t* destination, std::size_t count) override;
    // A positioned read (pread): a FIFO or device, which has no offsets,
    // fails with ESPIPE.
    std::ptrdiff_t ReadAt(std::uint64_t offset, std::uint8_t* destination,
                          std::size_t count) override;
    int LastError() const override { return m_lastError; }

    // Whether the first read of each file first asks for bytes already in
    // memory only, and counts the reads that would wait for the disk. Off by
    // default: it costs a little on every file and only a pool of readers
    // that may grow has a use for the count.
    static void CountReadsThatWait(bool count);
    // How many first reads of a file, in this process so far, found their
    // bytes not yet in memory and had to wait for the disk.
    static std::uint64_t ReadsThatWaited();

private:
    int m_fd = -1;
    int m_lastError = 0;
    bool m_nonBlocking = false;     // O_NONBLOCK still set on m_fd
    bool m_watchFirstRead = false;  // nothing read yet since Open(); reads that wait are counted
};
