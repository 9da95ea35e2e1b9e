#include "CRecentFileList.h"

#include "CProfileText.h"
#include "NativeFileName.h"
#include "SystemPath.h"

namespace {

QString EntryName(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

// Whether `path` stands for exactly one byte string of the file system.
bool NamesOneFile(const QString& path) {
    return !path.isEmpty() && NativeFileName::Decode(NativeFileName::Encode(path)) == path;
}

}  // namespace

void CRecentFileList::Add(const QString& path) {
    const QString absolute = SystemPath::Resolve(path);
    m_paths.removeAll(absolute);
    m_paths.prepend(absolute);
    while (m_paths.size() > m_nSize) m_paths.removeLast();
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < m_paths.size()) m_paths.removeAt(index);
}

void CRecentFileList::ReadList(const CProfileText& profile) {
    m_paths.clear();
    for (int i = 0; i < m_nSize; ++i) {
        const QString path = profile.Value(CProfileText::kRecentFileSection, EntryName(i));
        // An entry that names no file exactly (a lone surrogate written by
        // hand, say) is dropped: it could never be opened or written back.
        if (!NamesOneFile(path) || m_paths.contains(path)) continue;
        m_paths.append(path);
    }
}

void CRecentFileList::WriteList(CProfileText& profile) const {
    profile.RemoveSection(CProfileText::kRecentFileSection);
    for (int i = 0; i < m_paths.size(); ++i) {
        // A path with bytes that are not UTF-8 is kept as its bytes.
        const QString& path = m_paths.at(i);
        if (NativeFileName::Display(path) == path) {
            profile.SetValue(CProfileText::kRecentFileSection, EntryName(i), path);
        } else {
            profile.SetBytes(CProfileText::kRecentFileSection, EntryName(i),
                             NativeFileName::Encode(path));
        }
    }
}
