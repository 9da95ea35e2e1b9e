#include "BodyReport.h"

#include <algorithm>
#include <string>

#include "BodyChart.h"
#include "BodyFormats.h"
#include "ReportRun.h"

namespace {

std::string SortKey(const BodyRow& row) {
    std::string key = BodyName(row);
    for (char& c : key) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return key;
}

// By name, whatever its case, then serial.
std::vector<BodyRow> SortedByName(std::vector<BodyRow> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const BodyRow& a, const BodyRow& b) {
        return std::make_pair(SortKey(a), a.serialNumber) <
               std::make_pair(SortKey(b), b.serialNumber);
    });
    return rows;
}

}  // namespace

int WriteBodies(const ReportCommandLine& commandLine, std::vector<BodyRow> unsortedRows,
                OutputStream& output) {
    const std::vector<BodyRow> rows = SortedByName(std::move(unsortedRows));
    std::string text;
    if (commandLine.json) {
        AppendJsonBodies(text, rows);
    } else if (commandLine.csv) {
        AppendCsvBodies(text, rows);
    } else {
        AppendPlainBodies(text, rows);
    }
    output.Append(text);
    if (commandLine.chart.empty()) return kEveryPhotoReported;
    return DrawBodyChart(commandLine.chart, rows) ? kEveryPhotoReported : kSomePhotoUnreadable;
}
