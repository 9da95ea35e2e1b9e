#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <memory>
#include <string>

#include "FileSnapshot.h"
#include "FolderWriteWatch.h"
#include "QtTempFolder.h"

// A private folder of photos for one test, left writable (mode 0666) so that
// a write by the program would succeed and show. Once Guard() is called,
// Changes() reports every photo whose bytes, size, inode, mode or times have
// changed since, and every write event in the folder.
class PhotoFolder {
public:
    PhotoFolder();
    // Removes everything by its bytes (Qt cannot name every file here).
    ~PhotoFolder();

    // Writes a photo; `name` is in the file system's own bytes. Returns its
    // path, in those bytes or as the program's text.
    QByteArray Add(const QByteArray& name, const QByteArray& bytes);
    QString AddPhoto(const QByteArray& name, const QByteArray& bytes);
    // Copies one of the test camera photos; false when it cannot be read.
    bool AddCameraPhoto(const char* fixtureName, const QByteArray& name);

    QByteArray Folder() const;
    QByteArray NativePath(const QByteArray& name) const;
    // The path as the program's text (see NativeFileName).
    QString Path(const QByteArray& name) const;
    QStringList Paths() const;

    void Guard();
    // Empty when nothing changed; else one line per change.
    std::string Changes();

private:
    QtTempFolder m_dir;
    QList<QByteArray> m_names;
    QMap<QByteArray, FileSnapshot> m_guarded;
    std::unique_ptr<FolderWriteWatch> m_watch;
};
