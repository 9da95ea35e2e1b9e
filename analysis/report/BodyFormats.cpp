/*
 * Writes the same body rows in four forms: a table aligned for a terminal, JSON records, CSV, and
 * the JSON lines a chart is drawn from. Each writer appends to the caller's string and keeps
 * nothing between calls. JSON and CSV walk one shared list of fields, so a change there alters
 * both, while the table takes its columns from BodyColumns() and the chart spells out its own
 * keys.
 */
#include "BodyFormats.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "JsonLine.h"
#include "RecordFields.h"
#include "TextEscaping.h"
#include "WearFields.h"

namespace {

// Width on a terminal: one column per character (UTF-8 continuation bytes
// take none).
std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    // "n°" is three bytes, 6E C2 B0: the last, masked with C0, gives 80 and is not counted, so the
    // width is 2.
    for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width, bool alignRight) {
    // The min keeps the unsigned subtraction from wrapping: a text wider than its column gets no
    // padding and is written whole. "12" in a width of 5 gets three spaces.
    const std::string padding(width - std::min(width, DisplayWidth(text)), ' ');
    if (alignRight) out += padding;
    out += text;
    if (!alignRight) out += padding;
}

// Cells, widths and BodyColumns() are matched by index, so `cells` may hold no more entries than
// either of the others.
void AppendTableLine(std::string& out, const std::vector<std::string>& cells,
                     const std::vector<std::size_t>& widths) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i != 0) line += "  ";
        AppendPadded(line, cells[i], widths[i], BodyColumns()[i].alignRight);
    }
    // Drops the padding after the last visible cell. On a line of spaces only, find_last_not_of
    // gives npos, which plus one is 0, so the whole line is erased. Working on a local string
    // keeps the trim away from what `out` already holds.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
}

}  // namespace

// The whole table is built before anything is written, since a column's width depends on all its
// cells, title included.
void AppendPlainBodies(std::string& out, const std::vector<BodyRow>& rows) {
    std::vector<std::vector<std::string>> table;
    std::vector<std::string> titles;
    for (const BodyColumn& column : BodyColumns()) titles.emplace_back(column.title);
    table.push_back(titles);
    for (const BodyRow& row : rows) {
        std::vector<std::string> cells;
        for (const BodyColumn& column : BodyColumns()) {
            std::string cell;
            // Escaped before it is measured, so that the widths are those of the text really
            // printed.
            AppendTerminalText(cell, column.cell(row));
            cells.push_back(std::move(cell));
        }
        table.push_back(std::move(cells));
    }
    std::vector<std::size_t> widths(BodyColumns().size(), 0);
    for (const auto& cells : table) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            widths[i] = std::max(widths[i], DisplayWidth(cells[i]));
        }
    }
    for (const auto& cells : table) AppendTableLine(out, cells, widths);
    for (const BodyRow& row : rows) {
        if (row.backwards.empty()) continue;
        out += "\nNombre en recul, ";
        AppendTerminalText(out, BodyName(row));
        // The internal number is shown only when there is no serial number; with neither, the name
        // stands alone.
        if (row.serialNumber) {
            out += " n° ";
            AppendTerminalText(out, *row.serialNumber);
        } else if (row.internalSerialNumber) {
            out += " n° interne ";
            AppendTerminalText(out, *row.internalSerialNumber);
        }
        out += " :\n";
        for (const std::string& path : row.backwards) {
            out += "  ";
            AppendTerminalFileName(out, path);
            out += '\n';
        }
    }
}

namespace {

FieldValue TimeValue(const std::optional<std::int64_t>& seconds) {
    return seconds ? FieldValue::MadeText(IsoTimeText(*seconds)) : FieldValue::Null();
}

// The order here is the order of the JSON keys and of the CSV columns.
constexpr Field<BodyRow> kFields[] = {
    {"make", [](const BodyRow& row) { return FieldValue::OptionalText(row.make); }},
    {"model", [](const BodyRow& row) { return FieldValue::OptionalText(row.model); }},
    {"serialNumber", [](const BodyRow& row) { return FieldValue::OptionalText(row.serialNumber); }},
    {"internalSerialNumber",
     [](const BodyRow& row) { return FieldValue::OptionalText(row.internalSerialNumber); }},
    {"photos", [](const BodyRow& row) { return FieldValue::Number(std::int64_t(row.photos)); }},
    {"photosWithoutCount",
     [](const BodyRow& row) { return FieldValue::Number(std::int64_t(row.photosWithoutCount)); }},
    {"firstTaken", [](const BodyRow& row) { return TimeValue(row.firstTaken); }},
    {"lastTaken", [](const BodyRow& row) { return TimeValue(row.lastTaken); }},
    {"lowestCount", [](const BodyRow& row) { return FieldValue::Number(row.lowestCount); }},
    {"highestCount", [](const BodyRow& row) { return FieldValue::Number(row.highestCount); }},
    {"perDay",
     [](const BodyRow& row) {
         // JSON accepts only a point as decimal mark, hence the '.' passed here.
         return row.perDay ? FieldValue::Decimal(PerDayText(*row.perDay, '.')) : FieldValue::Null();
     }},
    {"backwards", [](const BodyRow& row) { return FieldValue::FileNameList(row.backwards); }},
    {"ratedShutterCycles",
     [](const BodyRow& row) { return RatedCyclesValue(RatedShutterLifeOf(row)); }},
    {"ratedShutterSource",
     [](const BodyRow& row) { return RatedSourceValue(RatedShutterLifeOf(row)); }},
    {"wearPercent",
     [](const BodyRow& row) {
         // RatedShutterLifeOf can return null and its result is passed on untested, so the value
         // functions have to accept null.
         return WearPercentValue(RatedShutterLifeOf(row), WornCountOf(row));
     }},
};

}  // namespace

std::span<const Field<BodyRow>> BodyFields() {
    return kFields;
}

void AppendJsonBodies(std::string& out, const std::vector<BodyRow>& rows) {
    for (const BodyRow& row : rows) AppendJsonRecord(out, BodyFields(), row);
}

void AppendCsvBodies(std::string& out, const std::vector<BodyRow>& rows) {
    // Written even when there are no rows.
    AppendCsvHeader(out, BodyFields());
    for (const BodyRow& row : rows) AppendCsvRecord(out, BodyFields(), row);
}

void AppendChartBodies(std::string& out, const std::vector<BodyRow>& rows) {
    JsonLine line(out);
    for (const BodyRow& row : rows) {
        // A body without points gets no line at all, rather than an empty series.
        if (row.points.empty()) continue;
        line.Raw("{\"name\":");
        line.Text(BodySeriesName(row));
        line.Raw(",\"photos\":");
        line.Number(row.photos);
        line.Raw(",\"points\":[");
        for (std::size_t i = 0; i < row.points.size(); ++i) {
            // The comma goes before each pair but the first: points (0, 5) and (60, 7) give
            // [[0,5],[60,7]].
            line.Raw(i == 0 ? "[" : ",[");
            line.Number(row.points[i].first);
            line.Raw(",");
            line.Number(row.points[i].second);
            line.Raw("]");
        }
        line.Raw("]");
        // Both rated keys are present or both are absent.
        if (const RatedShutterLife* rated = RatedShutterLifeOf(row)) {
            line.Raw(",\"ratedCycles\":");
            line.Number(std::int64_t(rated->cycles));
            line.Raw(",\"ratedText\":");
            line.OwnText(RatedCyclesText(*rated));
        }
        line.Raw("}\n");
    }
}
