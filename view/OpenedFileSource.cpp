/*
 * Serves sequential reads from the borrowed CFile and reads at an offset from a private
 * descriptor, opened once and kept until destruction, so neither moves the other's position.
 */
#include "OpenedFileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "CFile.h"
#include "FilePhotoSource.h"
#include "NativeFileName.h"

OpenedFileSource::~OpenedFileSource() {
    if (m_positioned >= 0) ::close(m_positioned);
}

std::ptrdiff_t OpenedFileSource::Read(std::uint8_t* destination, std::size_t count) {
    // Drops an earlier ReadAt() failure, which LastError() would otherwise return in place of this
    // read's own.
    m_lastError = 0;
    return m_file.Read(destination, count);
}

std::ptrdiff_t OpenedFileSource::ReadAt(std::uint64_t offset, std::uint8_t* destination,
                                        std::size_t count) {
    if (m_positioned < 0) {
        const QByteArray path = NativeFileName::Encode(m_file.GetFilePath());
        // O_NONBLOCK keeps the open from hanging if the path now names a FIFO, which the S_ISREG
        // test then refuses.
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            m_lastError = errno;
            return -1;
        }
        struct stat info {};
        // Only a regular file has offsets; another file in its place since
        // the open is not this photo.
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
            std::uint64_t(info.st_size) != m_file.GetLength()) {
            ::close(fd);
            // Set by hand because a successful fstat() leaves no errno; m_positioned stays -1, so
            // the next call opens and checks again.
            m_lastError = ESTALE;
            return -1;
        }
        m_positioned = fd;
    }
    const std::ptrdiff_t got = ReadFileRange(m_positioned, offset, destination, count);
    if (got < 0) m_lastError = errno;
    return got;
}

int OpenedFileSource::LastError() const {
    return m_lastError != 0 ? m_lastError : m_file.LastError();
}
