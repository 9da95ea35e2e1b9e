#pragma once

#include "PhotoSource.h"

class CArchive;

// The file of a loading archive seen as the photo load's byte source.
class ArchivePhotoSource : public PhotoSource {
public:
    explicit ArchivePhotoSource(CArchive& archive) : m_archive(archive) {}

    std::ptrdiff_t Read(std::uint8_t* destination, std::size_t count) override;
    int LastError() const override;

private:
    CArchive& m_archive;
};
