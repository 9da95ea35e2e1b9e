/*
 * Sorts the bodies, appends them to the output in one format and draws the chart from the same
 * sorted rows if a path was given. JSON wins when both json and csv are set.
 */
#include "BodyReport.h"

#include "BodyChart.h"
#include "BodyFormats.h"
#include "BodyTable.h"
#include "ReportRun.h"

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
    // The rows are already in `output`, so a failed chart changes only the status.
    return DrawBodyChart(commandLine.chart, rows) ? kEveryPhotoReported : kSomePhotoUnreadable;
}
