#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

class CFileException;

// A file opened read-only through POSIX, other writers denied (a shared
// advisory lock). Never writes. Opening never blocks on a FIFO or device.
class CFile {
public:
    CFile() = default;
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens `path` for reading. On failure returns false and, when `error` is
    // given, fills it with the cause, errno and path. A directory is refused
    // (isDirectory) before anything is read.
    bool Open(const QString& path, CFileException* error = nullptr);

    // Reads up to `count` bytes at the current position in one request.
    // Returns the number delivered (0 at the end), or -1 on failure with the
    // errno value in LastError().
    std::ptrdiff_t Read(void* destination, std::size_t count);
    int LastError() const { return m_lastError; }

    std::uint64_t GetLength() const;
    const QString& GetFilePath() const { return m_strFilePath; }
    bool IsOpen() const { return m_fd >= 0; }

    void Close();
    void Abort() { Close(); }

private:
    int m_fd = -1;
    int m_lastError = 0;
    QString m_strFilePath;
};
