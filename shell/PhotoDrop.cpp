/*
 * Reduces dragged data to one local path; null data, several URLs or a remote one give an empty
 * string.
 */
#include "PhotoDrop.h"

#include <QMimeData>
#include <QUrl>

namespace PhotoDrop {

QString PathOf(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

}  // namespace PhotoDrop
