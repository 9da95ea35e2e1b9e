#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "CountCheck.h"
#include "ExifFields.h"
#include "PhotoFileStart.h"
#include "PhotoSource.h"
#include "ShotReport.h"

// What one photo file gave the report tool: the rule reading (as the window
// shows it), the EXIF reading, and whether the two agree.
struct PhotoFileReport {
    enum class Outcome {
        Report,         // the rule reader gave a count
        NoMatch,        // the D70 reader refused the photo
        CountNotFound,  // the rule reader found no count, or no reader and no EXIF count
        ExifOnly,       // no rule reader for this camera; the EXIF gave a count
        NotAPhoto,      // no rule reader asked for, and not a photo this program reads
        Unreadable,
    };
    using Check = CountCheck;

    Outcome outcome = Outcome::Unreadable;
    std::int32_t modelCode = 0;  // the reader used; 0 when none
    ShotReport report;           // the texts the view would draw; empty without reading
    ExifFields exif;
    Check check = Check::Unverified;
    int error = 0;  // errno value when Unreadable
};

// Reads the start of the photo at `path` and gives both readings. The rule
// reader is that of `modelCode`, or with 0 the one the EXIF Model names. The
// rule reader sees exactly the first kPhotoReadSize bytes; the EXIF parse may
// read further, once, up to kExifReadCap. Touches no shared state.
PhotoFileReport ReportPhotoFile(const char* path, std::int32_t modelCode);

// The same from a source already open at the photo's first byte.
PhotoFileReport ReportPhoto(PhotoSource& source, std::int32_t modelCode);

// Both readings of a photo's start once read (from a file or a source).
PhotoFileReport ReportPhotoStart(PhotoFileStart& start, std::int32_t modelCode);

// The French message for a photo that could not be read, naming `path`.
std::string UnreadableMessage(std::string_view path, int error);
