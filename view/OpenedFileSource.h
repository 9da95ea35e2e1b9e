#pragma once

#include "PhotoSource.h"

class CFile;

// The window's opened file as a photo source: the window's photo is read by
// the same reader as the report tool's files and the page's bytes, as the
// report reads its files through FilePhotoSource.
class OpenedFileSource : public PhotoSource {
public:
    explicit OpenedFileSource(CFile& file) : m_file(file) {}
    ~OpenedFileSource() override;
    OpenedFileSource(const OpenedFileSource&) = delete;
    OpenedFileSource& operator=(const OpenedFileSource&) = delete;

    std::ptrdiff_t Read(std::uint8_t* destination, std::size_t count) override;
    // The framework's file reads only on from where it is: a range far into
    // the photo is read from a second descriptor of the same file, opened
    // read-only at the first such read and checked to be the file of the
    // same length (else the read fails with ESTALE).
    std::ptrdiff_t ReadAt(std::uint64_t offset, std::uint8_t* destination,
                          std::size_t count) override;
    int LastError() const override;

private:
    CFile& m_file;
    int m_positioned = -1;  // the second descriptor, once opened
    int m_lastError = 0;    // of ReadAt(); Read()'s is the file's own
};
