#pragma once

#include <QString>

#include <optional>

#include "BodyChartPicture.h"

// The chart's file: written beside its place and renamed over it only once
// whole, so that a failed write (a full disk) leaves the file that was there
// as it was, and is said. A link in its place is replaced as `mv` would
// replace it: what it leads to (a photo, say) is never written.

// Why `path` cannot take the chart, or nothing. A FIFO, a device or a folder
// in its place is refused without being opened: opening a FIFO would wait
// for a reader, and some devices act when opened.
std::optional<QString> RefusalOf(const QString& path);

// Draws `picture` into `path` (SVG or PNG by its name). False when the file
// could not be written whole; the file there before is then left as it was.
bool WriteChartFile(const QString& path, const BodyChartPicture& picture);
