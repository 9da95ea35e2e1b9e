/*
 * Forwards reads to an archive, held by reference, and error queries to its file.
 */
#include "ArchivePhotoSource.h"

#include "CArchive.h"
#include "CFile.h"

std::ptrdiff_t ArchivePhotoSource::Read(std::uint8_t* destination, std::size_t count) {
    return m_archive.Read(destination, count);
}

int ArchivePhotoSource::LastError() const {
    return m_archive.GetFile()->LastError();
}
