/*
 * Makes a temporary folder of photos and tells what happened to them. A test adds photos, calls
 * Guard to take a snapshot of each and start the folder watch, runs the program, then asks
 * Changes. The watch starts after the photos are written, so their own creation is not reported; a
 * photo added after Guard would be. Names are kept as raw bytes and become text only for callers
 * and messages.
 */
#include "PhotoFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <filesystem>
#include <system_error>

#include "NativeFileName.h"

PhotoFolder::PhotoFolder() {
    ::chmod(Folder().constData(), 0777);
}

PhotoFolder::~PhotoFolder() {
    m_watch.reset();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(std::string(Folder().constData()), ignored);
}

QByteArray PhotoFolder::Folder() const {
    return QFile::encodeName(m_dir.path());
}

QByteArray PhotoFolder::NativePath(const QByteArray& name) const {
    return Folder() + '/' + name;
}

QString PhotoFolder::Path(const QByteArray& name) const {
    return NativeFileName::Decode(NativePath(name));
}

QByteArray PhotoFolder::Add(const QByteArray& name, const QByteArray& bytes) {
    const QByteArray path = NativePath(name);
    // The umask can cut 0666 here, to 0644 when it is 022, so chmod sets the mode again below.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return {};
    const bool whole = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    // A photo cut short is not listed, so Guard and Paths pass over it.
    if (!whole) return {};
    ::chmod(path.constData(), 0666);
    m_names << name;
    return path;
}

QString PhotoFolder::AddPhoto(const QByteArray& name, const QByteArray& bytes) {
    return NativeFileName::Decode(Add(name, bytes));
}

bool PhotoFolder::AddCameraPhoto(const char* fixtureName, const QByteArray& name) {
    QFile fixture(
        QDir(QStringLiteral(OBTURON3_PHOTO_FIXTURES)).filePath(QString::fromUtf8(fixtureName)));
    if (!fixture.open(QIODevice::ReadOnly)) return false;
    Add(name, fixture.readAll());
    return true;
}

QStringList PhotoFolder::Paths() const {
    QStringList paths;
    for (const QByteArray& name : m_names) paths << Path(name);
    return paths;
}

void PhotoFolder::Guard() {
    m_guarded.clear();
    for (const QByteArray& name : m_names)
        m_guarded.insert(name, FileSnapshot::Take(NativePath(name)));
    m_watch = std::make_unique<FolderWriteWatch>(Folder());
}

std::string PhotoFolder::Changes() {
    QStringList changes;
    // Photos are compared with Guard's snapshots each time, so a lasting difference comes back on
    // every call, while a watch event comes once.
    for (auto it = m_guarded.cbegin(); it != m_guarded.cend(); ++it) {
        const QString difference =
            FileSnapshot::Take(NativePath(it.key())).DifferenceFrom(it.value());
        if (!difference.isEmpty())
            changes << QString::fromUtf8(it.key()) + QStringLiteral(": ") + difference;
    }
    if (m_watch) changes << m_watch->TakeWrites();
    return changes.join(QLatin1Char('\n')).toStdString();
}
