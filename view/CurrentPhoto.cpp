#include "CurrentPhoto.h"

#include <utility>

#include "OpenedFileSource.h"
#include "PhotoStart.h"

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
    m_length = start.length;
    return 0;
}

PhotoReadings CurrentPhoto::Read() const {
    PhotoReadings readings;
    if (!IsLoaded()) return readings;
    readings.photo =
        ReportPhotoStart(g_photoBuffer, m_length, m_exif.value_or(ExifFields{}), g_nCameraModel);
    if (m_exif) readings.kind = m_kind;
    return readings;
}
