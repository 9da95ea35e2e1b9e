#pragma once

#include <cstdint>
#include <optional>

#include "ExifFields.h"
#include "PhotoFileKind.h"
#include "SharedState.h"
#include "ShotReport.h"

class CFile;

// The photo the window shows, and the one road from the opened file to the
// paint: the rule's bytes and the camera choice in the shared state, beside
// what the photo's own EXIF says. Everything that reads the photo goes
// through here.
class CurrentPhoto {
public:
    // Loads the opened file from its first byte: one read of up to
    // kPhotoReadSize bytes for the rule (into the shared buffer, zeros after
    // them), then, when the EXIF lies further, as much more as its parse asks
    // for, at most kExifReadCap. Returns 0, or the errno value of a failed
    // first read, which leaves everything as it was. A later failed read
    // keeps what the bytes read so far say.
    static int Load(CFile& file);

    static bool IsLoaded() { return g_bPhotoLoaded == 1; }
    static std::int32_t ModelCode() { return g_nCameraModel; }
    // The model commands' choice; the photo is not read again.
    static void ChooseModel(std::int32_t modelCode) { g_nCameraModel = modelCode; }
    static const PhotoBuffer& RuleBytes() { return g_photoBuffer; }

    // The chosen model's rule reading of the photo; nothing before a photo is
    // loaded or a model chosen.
    static std::optional<ShotReading> Reading();

    // What the photo's EXIF says; nothing until a photo has come through
    // Load().
    static const std::optional<ExifFields>& Exif() { return s_exif; }

    // What the file loaded last turned out to be.
    static PhotoFileKind FileKind() { return s_kind; }

    // As at start-up: no EXIF known (the shared values are left alone).
    static void ForgetExif() {
        s_exif.reset();
        s_kind = PhotoFileKind::Photo;
    }

private:
    static std::optional<ExifFields> s_exif;
    static PhotoFileKind s_kind;
};
