#include "CRecentFileList.h"

#include <QFileInfo>
#include <QSettings>

#include "NativeFileName.h"

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString EntryName(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

}  // namespace

void CRecentFileList::Add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_paths.removeAll(absolute);
    m_paths.prepend(absolute);
    while (m_paths.size() > m_nSize) m_paths.removeLast();
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < m_paths.size()) m_paths.removeAt(index);
}

void CRecentFileList::ReadList(QSettings& settings) {
    m_paths.clear();
    settings.beginGroup(kSection);
    for (int i = 0; i < m_nSize; ++i) {
        const QVariant value = settings.value(EntryName(i));
        const QString path = value.typeId() == QMetaType::QByteArray
                                 ? NativeFileName::Decode(value.toByteArray())
                                 : value.toString();
        if (!path.isEmpty() && !m_paths.contains(path)) m_paths.append(path);
    }
    settings.endGroup();
}

void CRecentFileList::WriteList(QSettings& settings) const {
    settings.remove(kSection);
    settings.beginGroup(kSection);
    for (int i = 0; i < m_paths.size(); ++i) {
        // A path with bytes that are not UTF-8 is kept as its bytes.
        const QString& path = m_paths.at(i);
        if (NativeFileName::Display(path) == path) {
            settings.setValue(EntryName(i), path);
        } else {
            settings.setValue(EntryName(i), NativeFileName::Encode(path));
        }
    }
    settings.endGroup();
}
