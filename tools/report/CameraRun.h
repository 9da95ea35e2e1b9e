#pragma once

#include "ReportCommandLine.h"

// Reads the camera the command line names (or each one detected on USB) and
// writes its record; a fault's message goes to standard error. The exit
// status: 0 with a count from every camera, 1 when one gave none, 2 on a
// fault, when no camera was found, or when a camera stopped answering (the
// run then ends at once, within the quiet time a camera is given).
int RunCameraReport(const ReportCommandLine& commandLine);
