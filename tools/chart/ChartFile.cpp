#include "ChartFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>

std::optional<QString> RefusalOf(const QString& path) {
    struct stat status {};
    // The name itself, not what a link leads to: a link is replaced by the
    // chart (as `mv` replaces it), whatever it names.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;  // absent, or unreachable: the write says so
    }
    if (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)) return std::nullopt;
    if (S_ISDIR(status.st_mode)) return QStringLiteral("%1 est un dossier").arg(path);
    return QStringLiteral(
               "%1 n'est pas un fichier ordinaire (tube ou périphérique), il n'est pas "
               "ouvert")
        .arg(path);
}

namespace {

// The permissions the chart takes: those of the file it replaces, or those
// of a new file (0666 less the umask).
mode_t ChartMode(const QByteArray& name) {
    struct stat status {};
    if (::lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode)) {
        return status.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, std::size_t(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        at += written;
        left -= written;
    }
    return true;
}

}  // namespace

bool WriteChartFile(const QString& path, const BodyChartPicture& picture) {
    // Drawn in memory first: a failed write is then this program's to tell,
    // not the image writer's.
    QBuffer drawn;
    drawn.open(QIODevice::WriteOnly);
    if (!picture.Save(drawn, BodyChartPicture::FormatOf(path))) return false;
    // Written whole into a new file in the folder of the name itself (not of
    // what a link there leads to), then renamed over the name: the link, or
    // the chart that was there, is replaced in one step, and nothing else is
    // ever opened for writing.
    const QFileInfo place(path);
    const QByteArray name = QFile::encodeName(path);
    QByteArray temporary =
        QFile::encodeName(place.absolutePath() + QStringLiteral("/.") + place.fileName()) +
        ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const bool written =
        WriteAll(fd, drawn.data()) && ::fchmod(fd, ChartMode(name)) == 0 && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(temporary.constData(), name.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}
