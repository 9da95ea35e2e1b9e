#pragma once

#include <span>
#include <string>
#include <vector>

#include "BodyHistory.h"
#include "BodyTable.h"
#include "RecordFields.h"

// Plain French table, one line per body, then for each body that has some, the
// photos whose count runs backwards.
void AppendPlainBodies(std::string& out, const std::vector<BodyRow>& rows);

// The fields of a body's record, in output order: "make", "model", "serialNumber"
// (strings or null), "photos", "photosWithoutCount", "firstTaken",
// "lastTaken" ("YYYY-MM-DDTHH:MM:SS" or null), "lowestCount", "highestCount",
// "perDay" (numbers or null) and "backwards" (an array of paths).
std::span<const Field<BodyRow>> BodyFields();

// One JSON object per body, one a line.
void AppendJsonBodies(std::string& out, const std::vector<BodyRow>& rows);

// The same fields in CSV (RFC 4180, CRLF line ends) after a header line; the
// backwards paths in one field, one a line.
void AppendCsvBodies(std::string& out, const std::vector<BodyRow>& rows);

// What the chart program reads: one JSON object per body, one a line, with
// "name" (its name and serial) and "points" ([seconds since 1970, count]...).
void AppendChartBodies(std::string& out, const std::vector<BodyRow>& rows);
