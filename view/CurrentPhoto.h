#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "ExifFields.h"
#include "PhotoFileKind.h"
#include "PhotoFileReport.h"
#include "SharedState.h"

class CFile;

// What a paint reads of the photo: its record, made as the report tool makes
// it, with the rule reader of the chosen model (none before one is chosen;
// the record's modelCode is then 0), and what the file is, of which the line
// under the reading speaks. Nothing before a photo is loaded; no kind, and
// so no line, until a photo has come through Load().
struct PhotoReadings {
    std::optional<PhotoFileReport> photo;
    std::optional<PhotoFileKind> kind;
};

// The photo the window shows, and the one road from the opened file to the
// paint: the rule's bytes and the camera choice in the shared state, beside
// what the photo's own EXIF says, which this object keeps for the document
// that owns it. Everything that reads the photo goes through here.
class CurrentPhoto {
public:
    // Loads the opened file from its first byte: one read of up to
    // kPhotoReadSize bytes for the rule (into the shared buffer, zeros after
    // them), then, when the EXIF lies further, as much more as its parse asks
    // for, at most kExifReadCap. Returns 0, or the errno value of a failed
    // first read, which leaves everything as it was. A later failed read
    // keeps what the bytes read so far say.
    int Load(CFile& file);

    // Everything a paint draws, read from the shared bytes and the model of
    // this moment.
    PhotoReadings Read() const;

    // The shared values: the photo's bytes and the model commands' choice,
    // process-wide.
    static bool IsLoaded() { return g_bPhotoLoaded == 1; }
    // The photo is not read again.
    static void ChooseModel(std::int32_t modelCode) { g_nCameraModel = modelCode; }

private:
    std::optional<ExifFields> m_exif;  // nothing until a photo has come through Load()
    PhotoFileKind m_kind = PhotoFileKind::Photo;
    std::size_t m_length = 0;  // bytes of the photo in the shared buffer
};
