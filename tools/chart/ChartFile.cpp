#include "ChartFile.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

std::optional<QString> RefusalOf(const QString& path) {
    struct stat status {};
    // Through links: a link to a regular file is written through.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;  // absent, or unreachable: the write says so
    }
    if (S_ISREG(status.st_mode)) return std::nullopt;
    if (S_ISDIR(status.st_mode)) return QStringLiteral("%1 est un dossier").arg(path);
    return QStringLiteral(
               "%1 n'est pas un fichier ordinaire (tube ou périphérique), il n'est pas "
               "ouvert")
        .arg(path);
}

bool WriteChartFile(const QString& path, const BodyChartPicture& picture) {
    // Drawn in memory first: a failed write is then this program's to tell,
    // not the image writer's.
    QBuffer drawn;
    drawn.open(QIODevice::WriteOnly);
    if (!picture.Save(drawn, BodyChartPicture::FormatOf(path))) return false;
    QSaveFile file(path);  // a file beside `path`, renamed over it by commit()
    if (!file.open(QIODevice::WriteOnly)) return false;
    // flush() is asked apart: commit() does not see a failure of its own last
    // flush, and would rename a cut file into place.
    if (file.write(drawn.data()) != drawn.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
