#pragma once

#include <cstdint>
#include <optional>

#include "ExifFields.h"
#include "PhotoFileKind.h"
#include "SharedState.h"
#include "ShotReport.h"
#include "VerificationLine.h"

class CFile;

// What a paint reads of the photo: the chosen model's rule reading (nothing
// before a photo is loaded or a model chosen) and what the line under it
// speaks of (nothing until a photo has been read).
struct PhotoReadings {
    std::optional<ShotReading> reading;
    std::optional<LineFacts> lineFacts;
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
};
