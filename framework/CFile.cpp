#include "CFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "CFileException.h"
#include "NativeFileName.h"

namespace {

void Fill(CFileException* error, int cause, int osError, const QString& path) {
    if (error == nullptr) return;
    error->m_cause = cause;
    error->m_lOsError = osError;
    error->m_strFileName = path;
}

}  // namespace

CFile::~CFile() {
    Close();
}

bool CFile::Open(const QString& path, CFileException* error) {
    Close();
    m_strFilePath = path;
    const QByteArray nativePath = NativeFileName::Encode(path);
    // O_NONBLOCK: a FIFO without writer or a device must not hang the program.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int osError = errno;
        Fill(error, CFileException::OsErrorToCause(osError), osError, path);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        Fill(error, CFileException::isDirectory, EISDIR, path);
        return false;
    }
    // Other writers denied, as far as POSIX allows: a shared advisory lock,
    // refused while someone holds the file locked for writing.
    if (S_ISREG(info.st_mode) && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        Fill(error, CFileException::sharingViolation, EWOULDBLOCK, path);
        return false;
    }
    m_fd = fd;
    m_lastError = 0;
    return true;
}

std::ptrdiff_t CFile::Read(void* destination, std::size_t count) {
    if (m_fd < 0) {
        m_lastError = EBADF;
        return -1;
    }
    ssize_t delivered;
    do {
        delivered = ::read(m_fd, destination, count);
    } while (delivered < 0 && errno == EINTR);
    if (delivered < 0) {
        m_lastError = errno;
        return -1;
    }
    return delivered;
}

std::uint64_t CFile::GetLength() const {
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0) return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

void CFile::Close() {
    if (m_fd >= 0) ::close(m_fd);  // closing also drops the lock
    m_fd = -1;
}
