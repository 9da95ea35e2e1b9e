#include "CProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// Larger than any list of four paths could make it: such a file is not read.
constexpr qint64 kMaxSettingsSize = 64 * 1024 * 1024;

QString& ConfigFolder() {
    static QString folder;
    return folder;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The bytes of a regular file, read up to the size it claims (a file of the
// kernel's, claiming 0, is not read at all). False for anything else: a FIFO
// or a device is opened without waiting and never read.
bool ReadRegularFile(const QByteArray& path, QByteArray& bytes, struct stat& info) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxSettingsSize;
    bytes.clear();
    if (ok) bytes.resize(qsizetype(info.st_size));
    qsizetype got = 0;
    while (ok && got < bytes.size()) {
        const ssize_t count = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) ok = false;
        if (count <= 0) break;
        got += count;
    }
    bytes.truncate(got);
    ::close(fd);
    return ok;
}

// The file a save replaces: the name itself, or where its links lead.
// False for a link that leads nowhere (nothing is created through it).
bool ResolveTarget(const QByteArray& path, QByteArray& target, bool& exists, bool& linked) {
    linked = false;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        target = path;
        exists = false;
        return errno == ENOENT;
    }
    exists = true;
    linked = S_ISLNK(info.st_mode) || info.st_nlink > 1;
    if (!S_ISLNK(info.st_mode)) {
        target = path;
        return true;
    }
    char resolved[PATH_MAX];
    if (::realpath(path.constData(), resolved) == nullptr) return false;
    target = resolved;
    return true;
}

// Writes `bytes` to a new file beside `target` and renames it over `target`,
// unless `target` changed since it was read (`before`, null when it did not
// exist). The new file keeps the old one's mode and owner.
bool ReplaceFile(const QByteArray& target, const QByteArray& bytes, const struct stat* before) {
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    mode_t mode = before != nullptr ? before->st_mode & 07777 : 0;
    if (before == nullptr) {
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    if (before != nullptr && ::fchown(fd, before->st_uid, before->st_gid) != 0) {
        // Only root may give a file away: a user's own copy stays theirs.
    }
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t count = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (count < 0 && errno == EINTR) continue;
        ok = count > 0;
        if (ok) done += count;
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    struct stat now {};
    const bool present = ::lstat(target.constData(), &now) == 0;
    const bool unchanged = before != nullptr
                               ? present && S_ISREG(now.st_mode) && SameFile(now, *before)
                               : !present && errno == ENOENT;
    ok = ok && unchanged && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok) ::unlink(temporary.constData());
    return ok;
}

}  // namespace

QString CProfileFile::UserConfigFolder() {
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules
    // say: it would put the settings under whatever the current folder is.
    const QString config = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (QDir::isAbsolutePath(config)) return QDir::cleanPath(config);
    // A home that is not an absolute path to a folder (unset, empty,
    // relative, gone) is none: no settings rather than settings under "/".
    const QString home = QFile::decodeName(qgetenv("HOME"));
    if (!QDir::isAbsolutePath(home) || !QFileInfo(home).isDir()) return {};
    return QDir::cleanPath(home + QStringLiteral("/.config"));
}

QString CProfileFile::PathFor(const QString& organization, const QString& application) {
    QString folder = ConfigFolder();
    if (folder.isEmpty()) folder = UserConfigFolder();
    if (folder.isEmpty()) return {};
    return folder + QLatin1Char('/') + organization + QLatin1Char('/') + application +
           QStringLiteral(".conf");
}

void CProfileFile::SetConfigFolder(const QString& folder) {
    ConfigFolder() = folder;
}

void CProfileFile::Read(const std::function<void(const CProfileText&)>& read) const {
    QByteArray bytes;
    struct stat info {};
    CProfileText text;
    if (!ReadRegularFile(QFile::encodeName(m_path), bytes, info) || !text.Parse(bytes)) {
        text = CProfileText();
    }
    read(text);
}

bool CProfileFile::Update(const std::function<void(CProfileText&)>& change) const {
    if (m_path.isEmpty()) return false;  // no place for settings: none are kept
    const QByteArray path = QFile::encodeName(m_path);
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) return false;

    // A lock is a regular file; a folder, FIFO, device or link in its place
    // never goes away by itself (and QLockFile would read a FIFO for ever).
    struct stat lockInfo {};
    if (::lstat((path + ".lock").constData(), &lockInfo) == 0 && !S_ISREG(lockInfo.st_mode)) {
        return false;
    }
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs)) return false;

    QByteArray target;
    bool exists = false;
    bool linked = false;
    if (!ResolveTarget(path, target, exists, linked)) return false;
    QByteArray before;
    struct stat info {};
    CProfileText text;
    if (exists && (!ReadRegularFile(target, before, info) || !text.Parse(before))) return false;
    // An empty file reached by another name is someone else's (a log, say):
    // the program never writes one, and makes its file under its own name.
    if (exists && linked && !text.HasSection()) return false;
    change(text);
    const QByteArray after = text.Text();
    if (exists && after == before) return false;
    return ReplaceFile(target, after, exists ? &info : nullptr);
}

bool CProfileFile::IsSettingsText(const QByteArray& bytes) {
    return CProfileText().Parse(bytes);
}
