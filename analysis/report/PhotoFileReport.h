#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "CountCheck.h"
#include "ExifFields.h"
#include "PhotoSource.h"
#include "SharedState.h"
#include "ShotReport.h"

// What one photo gave the report tool, the history window and the web page: the rule reading (as
// the window shows it), the EXIF reading, and whether the two agree.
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

// Reads the start of the photo from `source` and gives both readings. The
// rule reader is that of `modelCode`, or with 0 the one the EXIF Model names.
// The rule reader sees exactly the first kPhotoReadSize bytes; the EXIF parse
// may read further, once, up to kExifReadCap. Touches no shared state.
PhotoFileReport ReportPhoto(PhotoSource& source, std::int32_t modelCode);

// Both readings of a photo start already read (`length` bytes of the photo
// in `buffer`, the EXIF fields parsed from them): the rule reader is that of
// `modelCode` exactly, none for 0. What the window draws at each paint, with
// the model chosen at that moment; ReportPhoto ends here too.
PhotoFileReport ReportPhotoStart(const PhotoBuffer& buffer, std::size_t length, ExifFields exif,
                                 std::int32_t modelCode);

// The record of `reading`, the rule reader's of `modelCode` (nothing when no
// reader ran), beside the EXIF fields; `isPhoto` tells, when no reader ran,
// whether the bytes are those of a photo at all.
PhotoFileReport ReportReadings(std::optional<ShotReading> reading, ExifFields exif,
                               std::int32_t modelCode, bool isPhoto = true);

// The same of a photo held in memory (the whole file, or its start).
PhotoFileReport ReportPhotoBytes(std::span<const std::uint8_t> bytes, std::int32_t modelCode);

// The report of a photo that could not be read (`error`: an errno value).
PhotoFileReport UnreadablePhotoReport(int error, std::int32_t modelCode);

// The French message for a photo that could not be read, naming `path`.
std::string UnreadableMessage(std::string_view path, int error);
