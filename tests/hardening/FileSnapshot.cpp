/*
 * Records a file's state and content, then names what differs between two records. Take fills a
 * snapshot; equality is an empty DifferenceFrom, so both follow the same rules. Access time is not
 * compared, since reading the file, as Take does, may change it.
 */
#include "FileSnapshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <QStringList>

namespace {

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

FileSnapshot FileSnapshot::Take(const QByteArray& path) {
    FileSnapshot snapshot;
    // lstat looks at a link itself, so a link put in a file's place shows as a change.
    if (::lstat(path.constData(), &snapshot.m_status) != 0) return snapshot;
    snapshot.m_exists = true;
    // Opening a FIFO for reading would wait for a writer, so only regular files are opened.
    if (!S_ISREG(snapshot.m_status.st_mode)) return snapshot;
    // Opened by its raw bytes: the name may not be valid UTF-8.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return snapshot;
    char chunk[65536];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0) snapshot.m_bytes.append(chunk, got);
    ::close(fd);
    return snapshot;
}

bool FileSnapshot::operator==(const FileSnapshot& other) const {
    return DifferenceFrom(other).isEmpty();
}

QString FileSnapshot::DifferenceFrom(const FileSnapshot& other) const {
    if (m_exists != other.m_exists) return QStringLiteral("existence");
    QStringList differences;
    if (m_bytes != other.m_bytes) differences << QStringLiteral("bytes");
    if (m_status.st_size != other.m_status.st_size) differences << QStringLiteral("size");
    if (m_status.st_ino != other.m_status.st_ino) differences << QStringLiteral("inode");
    if (m_status.st_mode != other.m_status.st_mode) differences << QStringLiteral("mode");
    if (!SameTime(m_status.st_mtim, other.m_status.st_mtim)) {
        differences << QStringLiteral("modification time");
    }
    // utimensat cannot set this time, so it shows a write whose modification time was put back.
    if (!SameTime(m_status.st_ctim, other.m_status.st_ctim)) {
        differences << QStringLiteral("status-change time");
    }
    return differences.join(QStringLiteral(", "));
}
