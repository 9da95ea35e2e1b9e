#pragma once

#include <optional>
#include <ostream>
#include <string>

// "--version" and "--help": answered on standard output before anything of the
// window system starts, so they work without a display.
class InfoOptions {
public:
    // When an argument after the program's name is "--version" or "--help",
    // writes the answer to `out` and returns the exit status; else nothing.
    static std::optional<int> Handle(int argc, const char* const* argv, std::ostream& out);
    // The same, written whole to the file descriptor `outFd`: status 0, or 2
    // with a message on `errFd` when the answer could not be written (a full
    // disk, /dev/full).
    static std::optional<int> Answer(int argc, const char* const* argv, int outFd = 1,
                                     int errFd = 2);

    static std::string VersionText();  // "Obturon3 3.0.0.3"
    static const char* UsageText();
};
