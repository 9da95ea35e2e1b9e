#pragma once

#include "PhotoSource.h"

class CFile;

// The window's opened file as a photo source: the window's photo is read by
// the same reader as the report tool's files and the page's bytes, as the
// report reads its files through FilePhotoSource.
class OpenedFileSource : public PhotoSource {
public:
    explicit OpenedFileSource(CFile& file) : m_file(file) {}
    std::ptrdiff_t Read(std::uint8_t* destination, std::size_t count) override;
    int LastError() const override;

private:
    CFile& m_file;
};
