#pragma once

#include <optional>
#include <string>

// The folder of the running program's own file, as the system names it
// (/proc/self/exe), ending in '/'; nothing when that cannot be read. Never
// guessed from the name the program was started under, the current folder
// or PATH: what a program runs or loads comes only from where it is.
// `selfLink` stands for /proc/self/exe in tests.
std::optional<std::string> ProgramFolder(const char* selfLink = "/proc/self/exe");
