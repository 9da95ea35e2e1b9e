/*
 * Decodes a picture with the format its lower-cased suffix names, content detection turned off.
 */
#include "PictureFile.h"

#include <QFileInfo>
#include <QImageReader>

QImage PictureFile::Read(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
