/*
 * Passes raw reads to the attached file, which must outlive the archive.
 */
#include "CArchive.h"

#include "CFile.h"

std::ptrdiff_t CArchive::Read(void* destination, std::size_t count) {
    return m_pFile->Read(destination, count);
}
