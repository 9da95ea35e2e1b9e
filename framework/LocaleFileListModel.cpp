/*
 * Rewrites the display text of size and date cells with QLocale and passes every other column and
 * role through as the source model gives it.
 */
#include "LocaleFileListModel.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

const QFileSystemModel* LocaleFileListModel::Files() const {
    // Null when the source is unset or another kind of model; data then only passes through.
    return qobject_cast<const QFileSystemModel*>(sourceModel());
}

QVariant LocaleFileListModel::data(const QModelIndex& index, int role) const {
    const QFileSystemModel* files = Files();
    const int column = index.column();
    if (files == nullptr || role != Qt::DisplayRole ||
        (column != kSizeColumn && column != kDateColumn)) {
        return QIdentityProxyModel::data(index, role);
    }
    // The file model understands its own indexes, not this proxy's.
    const QModelIndex source = mapToSource(index);
    const QLocale locale;
    if (column == kSizeColumn) {
        // Folders have no size, as in Qt's list.
        if (files->isDir(source)) return QIdentityProxyModel::data(index, role);
        return locale.formattedDataSize(files->size(source));
    }
    const QDateTime modified = files->lastModified(source);
    if (!modified.isValid()) return QIdentityProxyModel::data(index, role);
    return locale.toString(modified, QLocale::ShortFormat);
}
