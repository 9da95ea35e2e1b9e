/*
 * Answers which icon and which type name a file gets through one shared lookup of its name in the
 * MIME database.
 */
#include "NameOnlyIconProvider.h"

#include <QFileInfo>

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
    // A root is a directory too, so it must be tested first.
    if (info.isRoot()) return icon(Drive);
    if (info.isDir()) return icon(Folder);
    const QIcon themed = QIcon::fromTheme(TypeByName(info).iconName());
    return themed.isNull() ? icon(File) : themed;
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
    // Folders, drives and special files are told apart without reading.
    if (!info.isFile()) return QFileIconProvider::type(info);
    const QMimeType mime = TypeByName(info);
    // A type without a description shows its raw name, such as "application/octet-stream".
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

QMimeType NameOnlyIconProvider::TypeByName(const QFileInfo& info) const {
    const QList<QMimeType> types = m_types.mimeTypesForFileName(info.fileName());
    return types.isEmpty() ? m_types.mimeTypeForName(QStringLiteral("application/octet-stream"))
                           : types.constFirst();
}
