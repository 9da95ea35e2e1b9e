#pragma once

#include <string>
#include <string_view>

#include "PhotoFileReport.h"

// Plain text block of one readable photo, in French: the rule reading in the
// words of the program's window, the EXIF reading beside it, and whether they
// agree. The file is named when several are read; blocks are separated by a
// blank line.
void AppendPlainReport(std::string& out, std::string_view path, const PhotoFileReport& photo,
                       bool nameTheFile, bool firstBlock);

// One JSON object on one line: "file", "model" (the reader used, or null),
// "outcome" ("report", "no-match", "not-found", "exif-only", "unreadable"),
// the four texts of the report (empty strings when there is none), "exif"
// (make, model, serialNumber, software, dateTimeOriginal, shutterCount, each
// null when absent), "check" ("agrees", "differs", "unverified") and, for an
// unreadable file only, "error".
void AppendJsonReport(std::string& out, std::string_view path, const PhotoFileReport& photo);
