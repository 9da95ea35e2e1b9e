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

// The names the machine-readable outputs give an outcome and a check.
std::string_view OutcomeName(PhotoFileReport::Outcome outcome);
std::string_view CheckName(PhotoFileReport::Check check);

// One JSON object on one line: "file", "model" (the reader used, or null),
// "outcome" ("report", "no-match", "not-found", "exif-only", "unreadable";
// a file that is not a photo this program reads is "not-found"),
// the four texts of the report (empty strings when there is none), "exif"
// (make, model, serialNumber, software, dateTimeOriginal, shutterCount,
// mechanicalShutterCount, each null when absent), "check" ("agrees", "differs", "unverified"),
// the rated shutter life its maker gives for the body: "ratedShutterCycles",
// "ratedShutterSource" (the maker's page) and "wearPercent" (the EXIF count
// against it, one decimal), each null when there is none, and, for an
// unreadable file only, "error".
void AppendJsonReport(std::string& out, std::string_view path, const PhotoFileReport& photo);
