#include "FilePhotoSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <limits>

FilePhotoSource::~FilePhotoSource() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

namespace {

std::atomic<bool> g_countReadsThatWait{false};
std::atomic<std::uint64_t> g_readsThatWaited{0};
std::atomic<bool> g_noWaitUnsupported{false};

// Reads what is already in memory without waiting for the disk; when nothing
// is, counts a read that waits and answers EAGAIN, and the caller reads
// again, waiting. Tells the report tool whether its files come from memory
// or from the disk, which decides how many reads it keeps in flight.
ssize_t ReadWithoutWaiting(int fd, std::uint8_t* destination, std::size_t count) {
    if (g_noWaitUnsupported.load(std::memory_order_relaxed)) return ::read(fd, destination, count);
    iovec part{destination, count};
    const ssize_t got = ::preadv2(fd, &part, 1, -1, RWF_NOWAIT);
    if (got >= 0 || errno == EINTR) return got;
    if (errno == EAGAIN) {
        g_readsThatWaited.fetch_add(1, std::memory_order_relaxed);
        return ::read(fd, destination, count);
    }
    if (errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS) {
        g_noWaitUnsupported.store(true, std::memory_order_relaxed);
        return ::read(fd, destination, count);
    }
    return got;
}

bool ClearNonBlocking(int fd) {
    return ::fcntl(fd, F_SETFL, 0) == 0;
}

bool IsRegularFile(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::ptrdiff_t ReadFileRange(int fd, std::uint64_t offset, std::uint8_t* destination,
                             std::size_t count) {
    if (offset > std::uint64_t(std::numeric_limits<off_t>::max()) - count) return 0;
    std::size_t total = 0;
    while (total < count) {
        const ssize_t got = ::pread(fd, destination + total, count - total, off_t(offset + total));
        if (got > 0) {
            total += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break;  // end of file
        } else if (errno != EINTR) {
            return -1;
        }
    }
    return static_cast<std::ptrdiff_t>(total);
}

int FilePhotoSource::Open(const std::string& path) {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_lastError = 0;

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return m_lastError = errno;
    }
    // No fstat here: a folder opens fine and is refused by the first read
    // (EISDIR), which spares a system call per photo. The file stays
    // O_NONBLOCK, so that an empty pipe or a quiet device answers EAGAIN
    // instead of holding the caller forever; Linux ignores the flag for
    // ordinary reads of regular files, and should one answer EAGAIN all the
    // same, Read() clears the flag and waits for the bytes.
    m_fd = fd;
    m_nonBlocking = true;
    m_watchFirstRead = g_countReadsThatWait.load(std::memory_order_relaxed);
    return 0;
}

void FilePhotoSource::CountReadsThatWait(bool count) {
    g_countReadsThatWait.store(count, std::memory_order_relaxed);
}

std::uint64_t FilePhotoSource::ReadsThatWaited() {
    return g_readsThatWaited.load(std::memory_order_relaxed);
}

std::ptrdiff_t FilePhotoSource::Read(std::uint8_t* destination, std::size_t count) {
    if (m_fd < 0) {
        m_lastError = EBADF;
        return -1;
    }
    std::size_t total = 0;
    while (total < count) {
        const ssize_t got = m_watchFirstRead
                                ? ReadWithoutWaiting(m_fd, destination + total, count - total)
                                : ::read(m_fd, destination + total, count - total);
        m_watchFirstRead = false;
        if (got > 0) {
            total += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break;  // end of file
        } else if (errno == EINTR) {
            continue;
        } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
            m_lastError = errno;
            return -1;
        } else if (m_nonBlocking && IsRegularFile(m_fd)) {
            if (!ClearNonBlocking(m_fd)) {
                m_lastError = errno;
                return -1;
            }
            m_nonBlocking = false;  // and read again, now waiting for the bytes
        } else if (total > 0) {
            break;  // a pipe or device delivered what it had; do not wait for more
        } else {
            m_lastError = errno;
            return -1;
        }
    }
    return static_cast<std::ptrdiff_t>(total);
}

std::ptrdiff_t FilePhotoSource::ReadAt(std::uint64_t offset, std::uint8_t* destination,
                                       std::size_t count) {
    if (m_fd < 0) {
        m_lastError = EBADF;
        return -1;
    }
    std::ptrdiff_t got = ReadFileRange(m_fd, offset, destination, count);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && m_nonBlocking &&
        IsRegularFile(m_fd)) {
        if (!ClearNonBlocking(m_fd)) {
            m_lastError = errno;
            return -1;
        }
        m_nonBlocking = false;  // and read again, now waiting for the bytes
        got = ReadFileRange(m_fd, offset, destination, count);
    }
    if (got < 0) m_lastError = errno;
    return got;
}
