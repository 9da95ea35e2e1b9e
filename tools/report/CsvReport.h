#pragma once

#include <string>
#include <string_view>

#include "PhotoFileReport.h"

// The CSV output (RFC 4180: comma-separated, CRLF line ends, a field holding
// a comma, a quote or a line end quoted with its quotes doubled), for the
// spreadsheets shutter counts are pasted into. The same fields as the JSON
// output, the EXIF ones prefixed "exif."; an absent value is an empty field.

// One field, quoted when it must be.
void AppendCsvField(std::string& out, std::string_view text);

// The header line, written once before the first photo.
void AppendCsvHeader(std::string& out);

// One photo's line.
void AppendCsvReport(std::string& out, std::string_view path, const PhotoFileReport& photo);
