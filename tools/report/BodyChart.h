#pragma once

#include <string>
#include <vector>

#include "BodyHistory.h"

// The program that draws charts, installed beside obturon3-report. Drawing
// needs Qt; keeping it in a program of its own keeps Qt out of the report's
// start-up.
inline constexpr char kChartProgramName[] = "obturon3-chart";

// Draws the count of each body over time into `path` (.png or .svg) with the
// chart program next to this executable, started directly (no shell) and fed
// the points on its standard input. False, with a message on standard error,
// when it could not be drawn.
bool DrawBodyChart(const std::string& path, const std::vector<BodyRow>& rows);
