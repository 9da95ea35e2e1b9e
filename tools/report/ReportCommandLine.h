#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads kept in flight by default once files are seen coming from the disk:
// enough to keep a disk's or a card reader's queue busy. More only cost the
// two cores threads to schedule: measured cold, 16 beat 8, 32 and 64.
inline constexpr unsigned kDefaultReadsInFlight = 16;

// What the command line of obturon3-report asks for.
struct ReportCommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };

    Action action = Action::Refuse;
    std::int32_t modelCode = 0;  // 0: the reader is chosen from each photo's EXIF Model
    bool json = false;
    bool csv = false;
    bool recursive = false;
    unsigned jobs = 0;               // 0: one per processor, more when reads wait
    std::vector<std::string> paths;  // files, folders and "-", in the order given
    std::string error;               // why the command line was refused
    bool bodies = false;             // one row per camera body instead of one per photo
    std::string chart;               // with bodies: the .png or .svg file to draw them in
    bool camera = false;             // read a camera over PTP instead of photo files
    std::string cameraPort;          // with camera: libgphoto2's port name; empty: those detected
};

// Reads `--model MODEL|auto` (or `--model=...`), `--json` or `--csv`, `-r`, `-j N` (or
// `-jN`), `--bodies`, `--chart FILE` (which implies `--bodies`), `--help`,
// `--version`, `--camera [PORT]` and the paths; `--` ends the options.
ReportCommandLine ParseReportCommandLine(int argc, char** argv);

// The usage text, in French, ending with a new line.
const char* ReportUsageText();
