#pragma once

#include <vector>

#include "BodyHistory.h"
#include "OutputStream.h"
#include "ReportCommandLine.h"

// Writes the rows of the bodies, by name, to `output` in the format the command line
// asks for, then draws their chart when it names one. The exit status it adds
// to the run's: a chart that could not be drawn is an error.
int WriteBodies(const ReportCommandLine& commandLine, std::vector<BodyRow> rows,
                OutputStream& output);
