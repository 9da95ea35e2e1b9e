#pragma once

#include <QStringList>

// Watches a folder with inotify for anything that writes: a file opened for
// writing (even if nothing was written), modified, truncated, its attributes
// changed, created, deleted or renamed, in the folder or of the folder itself.
// Reading is not reported.
class FolderWriteWatch {
public:
    explicit FolderWriteWatch(const QByteArray& folder);
    ~FolderWriteWatch();
    FolderWriteWatch(const FolderWriteWatch&) = delete;
    FolderWriteWatch& operator=(const FolderWriteWatch&) = delete;

    bool IsWatching() const { return m_watch >= 0; }
    // The write events seen since the last call, as "name: event".
    QStringList TakeWrites();

private:
    int m_fd = -1;
    int m_watch = -1;
};
