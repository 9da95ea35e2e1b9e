#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "PhotoFileKind.h"
#include "PhotoFileReport.h"

// The text under the rule's reading, in short sentences on one line (the
// view wraps it): what the file is when it is no photo; the camera that took
// the photo when it is not the chosen model; the count the camera recorded
// in the photo and which count to trust (or, for Fujifilm, its image counter,
// named as such); the serial number the photo holds
// when the reading shows none or another one. It speaks of the opened file
// (`kind`) and of the photo's record as the report tool makes it: what its
// own metadata says and the rule's reading for the chosen camera model (the
// record's modelCode; 0, and no reading, before a model is chosen), with the
// check of one against the other.
QString VerificationLine(PhotoFileKind kind, const PhotoFileReport& photo);

// A count with its thousands apart, French style: "65 536" (no-break space).
QString FrenchCount(std::uint32_t count);

// "1 déclenchement", "4 044 déclenchements".
QString ActuationsText(std::uint32_t count);

// What a camera read over PTP gave, in the same words: "L'appareil a compté
// 4 242 déclenchements (2,8 % des 150 000 cycles testés par Canon) selon son
// propre compteur." or "... à sa dernière photo.", else why there is no
// count; then a warning when its newest photo counts more than its counter.
// `make` and `model` name the body for its rated life.
struct CameraLineFacts {
    std::optional<std::uint32_t> count;
    bool fromProperty = false;
    bool hasPhoto = false;
    std::optional<std::uint32_t> photoCount;  // the newest photo's, beside the counter
    std::string make, model;
};
QString CameraReadingLine(const CameraLineFacts& facts);
