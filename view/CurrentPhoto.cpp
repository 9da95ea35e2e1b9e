#include "CurrentPhoto.h"

#include <utility>

#include "CFile.h"
#include "PhotoSource.h"
#include "PhotoStart.h"
#include "ShotReader.h"

std::optional<ExifFields> CurrentPhoto::s_exif;
PhotoFileKind CurrentPhoto::s_kind = PhotoFileKind::Photo;

namespace {

// The opened file as a photo source: the window's photo is read by the same
// reader as the report tool's files and the page's bytes.
class OpenedFileSource : public PhotoSource {
public:
    explicit OpenedFileSource(CFile& file) : m_file(file) {}
    std::ptrdiff_t Read(std::uint8_t* destination, std::size_t count) override {
        return m_file.Read(destination, count);
    }
    int LastError() const override { return m_file.LastError(); }

private:
    CFile& m_file;
};

}  // namespace

int CurrentPhoto::Load(CFile& file) {
    OpenedFileSource source(file);
    PhotoStart start = ReadPhotoStart(source);
    if (start.error != 0) return start.error;
    // A later failed read keeps what the bytes read so far say: the window
    // still shows the rule's reading, which the first block alone gives.
    g_photoBuffer = start.buffer;
    g_bPhotoLoaded = 1;
    s_exif = std::move(start.exif);
    s_kind = start.kind;
    return 0;
}

std::optional<ShotReading> CurrentPhoto::Reading() {
    if (!IsLoaded()) return std::nullopt;
    return ReadShot(g_photoBuffer, g_nCameraModel);
}
