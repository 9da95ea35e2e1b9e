#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the command line of obturon3-report asks for.
struct ReportCommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };

    Action action = Action::Refuse;
    std::int32_t modelCode = 0;
    bool json = false;
    std::vector<const char*> files;  // in the order given
    std::string error;               // why the command line was refused
};

// Reads `--model MODEL` (or `--model=MODEL`), `--json`, `--help`, `--version`
// and the file names; `--` ends the options.
ReportCommandLine ParseReportCommandLine(int argc, char** argv);

// The usage text, in French, ending with a new line.
const char* ReportUsageText();
