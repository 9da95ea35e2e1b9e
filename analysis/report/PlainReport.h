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
