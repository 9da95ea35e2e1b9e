#pragma once

#include <string>
#include <string_view>

#include "PhotoFileReport.h"

// Plain text block of one photo, in the words of the program's window. The
// file is named when several are read; blocks are separated by a blank line.
void AppendPlainReport(std::string& out, std::string_view path, const PhotoFileReport& photo,
                       bool nameTheFile, bool firstBlock);

// One JSON object on one line: "file", "model", "outcome" ("report",
// "no-match", "not-found", "unreadable"), the four texts of the report (empty
// strings when there is no report) and, for an unreadable file only, "error".
void AppendJsonReport(std::string& out, std::string_view path, std::string_view modelName,
                      const PhotoFileReport& photo);
