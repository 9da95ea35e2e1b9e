#pragma once

#include <QString>
#include <QStringList>

class CProfileText;

// The most recently opened files, most recent first, no duplicates (paths
// compared once resolved by SystemPath), at most `size` entries. Kept in the profile
// section CProfileText::kRecentFileSection as "File1", "File2", ...
class CRecentFileList {
public:
    explicit CRecentFileList(int size = 4) : m_nSize(size) {}

    void Add(const QString& path);
    void Remove(int index);
    const QStringList& Paths() const { return m_paths; }
    int GetSize() const { return m_nSize; }

    void ReadList(const CProfileText& profile);
    // Rewrites the section: exactly the entries held.
    void WriteList(CProfileText& profile) const;

private:
    int m_nSize;
    QStringList m_paths;
};
