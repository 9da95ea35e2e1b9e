#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QString>

// Everything of a file that a write, a truncation, a replacement or a change
// of its attributes would change: content, size, inode, modification and
// status-change times (to the nanosecond), mode.
class FileSnapshot {
public:
    // `path` in the file system's own bytes.
    static FileSnapshot Take(const QByteArray& path);

    bool operator==(const FileSnapshot& other) const;
    // What differs from `other`, for failure messages.
    QString DifferenceFrom(const FileSnapshot& other) const;

    bool Exists() const { return m_exists; }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    bool m_exists = false;
    QByteArray m_bytes;
    struct stat m_status {};
};
