/*
 * Forwards the photo reader's reads and error queries to the borrowed CFile.
 */
#include "OpenedFileSource.h"

#include "CFile.h"

std::ptrdiff_t OpenedFileSource::Read(std::uint8_t* destination, std::size_t count) {
    return m_file.Read(destination, count);
}

int OpenedFileSource::LastError() const {
    return m_file.LastError();
}
