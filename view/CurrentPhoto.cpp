#include "CurrentPhoto.h"

#include <utility>

#include "CFile.h"
#include "PhotoSource.h"
#include "PhotoStart.h"
#include "ShotReader.h"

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
    m_exif = std::move(start.exif);
    m_kind = start.kind;
    return 0;
}

PhotoReadings CurrentPhoto::Read() const {
    PhotoReadings readings;
    if (!IsLoaded()) return readings;
    readings.reading = ReadShot(g_photoBuffer, g_nCameraModel);
    if (m_exif) readings.lineFacts = LineFacts{m_kind, *m_exif, readings.reading, g_nCameraModel};
    return readings;
}
