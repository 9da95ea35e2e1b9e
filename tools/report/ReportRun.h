#pragma once

#include "ReportCommandLine.h"

// Exit status of the report tool.
enum ReportExitStatus : int {
    kEveryPhotoReported = 0,
    kSomePhotoWithoutCount = 1,  // a D70 refusal or a missing marker, nothing unreadable
    kSomePhotoUnreadable = 2,    // also: a wrong command line
};

// Reads every photo of the command line in order and writes one report per
// photo to standard output. A photo that fails never stops the others.
int RunReport(const ReportCommandLine& commandLine);
