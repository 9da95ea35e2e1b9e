#pragma once

#include <cstdint>
#include <string>

#include "ShotReport.h"

// What one photo file gave the report tool.
struct PhotoFileReport {
    enum class Outcome { Report, NoMatch, CountNotFound, Unreadable };

    Outcome outcome = Outcome::Unreadable;
    ShotReport report;  // the texts the view would draw; empty for NoMatch and Unreadable
    int error = 0;      // errno value when Unreadable
};

// Loads the photo at `path` into the shared state exactly as the program does
// and reads it with the reader of `modelCode`.
PhotoFileReport ReportPhotoFile(const char* path, std::int32_t modelCode);

// The French message for a photo that could not be read, naming `path`.
std::string UnreadableMessage(std::string_view path, int error);
