#pragma once

#include <cstddef>

class CFile;

// The document's view of the file being loaded or stored. The framework only
// ever loads: Serialize reads raw bytes through Read().
class CArchive {
public:
    enum Mode { load = 1, store = 0 };

    CArchive(CFile* file, Mode mode) : m_pFile(file), m_nMode(mode) {}

    bool IsLoading() const { return m_nMode == load; }
    bool IsStoring() const { return m_nMode == store; }
    CFile* GetFile() const { return m_pFile; }

    // Raw read straight from the file, no buffering: bytes delivered, or -1
    // with the errno value in GetFile()->LastError().
    std::ptrdiff_t Read(void* destination, std::size_t count);

private:
    CFile* m_pFile;
    Mode m_nMode;
};
