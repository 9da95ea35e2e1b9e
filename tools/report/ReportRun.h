#pragma once

#include "ReportCommandLine.h"

// Exit status of the report tool.
enum ReportExitStatus : int {
    kEveryPhotoReported = 0,
    kSomePhotoWithoutCount = 1,  // no count at all, or two readings that differ
    kSomePhotoUnreadable = 2,    // also: a wrong command line, an output that failed
};

// Reads every photo the command line names, `jobs` at a time, and writes one
// report per photo to standard output in their order, and the message of each
// unreadable one to standard error. A photo that fails never stops the others.
int RunReport(const ReportCommandLine& commandLine);

// Writes `text` whole to standard output; on failure says so on standard
// error. The exit status to end with.
int WriteToStandardOutput(const char* text);
