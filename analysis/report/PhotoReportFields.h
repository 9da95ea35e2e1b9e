#pragma once

#include <span>
#include <string>
#include <string_view>

#include "PhotoFileReport.h"
#include "RatedShutterLife.h"
#include "RecordFields.h"

// A photo's report under its file's name: the record of the JSON and CSV
// outputs.
struct NamedPhotoReport {
    std::string_view path;
    const PhotoFileReport& photo;
    // Its body's rated shutter life (RatedShutterLifeOf), looked up once for
    // the three fields that give it.
    const RatedShutterLife* rated = nullptr;
};

// The fields of a photo's report, in output order: "file", "model" (the
// reader used, or null), "outcome", the four texts of the rule reading (empty
// without one), "exif.*" (each null when absent), "check" and, for an
// unreadable file only, "error".
std::span<const Field<NamedPhotoReport>> PhotoReportFields();

// The names the machine-readable outputs give an outcome and a check: "report",
// "no-match", "not-found" (also a file that is not a photo this program reads),
// "exif-only", "unreadable"; "agrees", "differs", "unverified".
std::string_view OutcomeName(PhotoFileReport::Outcome outcome);
std::string_view CheckName(PhotoFileReport::Check check);

// One JSON object on one line.
void AppendJsonReport(std::string& out, std::string_view path, const PhotoFileReport& photo);

// The CSV output (RFC 4180: comma-separated, CRLF line ends), for the
// spreadsheets shutter counts are pasted into: the header line, written once
// before the first photo, then one line per photo; an absent value is an
// empty field.
void AppendCsvHeader(std::string& out);
void AppendCsvReport(std::string& out, std::string_view path, const PhotoFileReport& photo);
