/*
 * Writes the same rows of bodies in four forms: an aligned table for the terminal, one JSON object
 * per line, CSV, and the bare points for the chart program. Each function appends to the caller's
 * string. The table takes its columns from BodyColumns, whereas JSON and CSV spell out their own
 * fields and put the wear fields last, so a new field has to be added in each of these places.
 */
#include "BodyFormats.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "CsvReport.h"
#include "JsonLine.h"
#include "TextEscaping.h"
#include "WearFields.h"

namespace {

std::string NumberText(const std::optional<std::uint32_t>& number) {
    return number ? std::to_string(*number) : std::string();
}

// Width on a terminal: one column per character (UTF-8 continuation bytes
// take none).
std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    // UTF-8 continuation bytes look like 10xxxxxx, which the mask turns into 0x80. "é" is C3 A9,
    // so its first byte counts and its second does not: width 1.
    for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return width;
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width, bool alignRight) {
    // The min keeps the unsigned subtraction from wrapping round when the text is wider than the
    // column: width 3 with a text of 5 gives 3 - 3, no padding.
    const std::string padding(width - std::min(width, DisplayWidth(text)), ' ');
    if (alignRight) out += padding;
    out += text;
    if (!alignRight) out += padding;
}

// One index reads the cells, the widths and BodyColumns, so all three must be in the same order
// and neither of the last two shorter than the cells.
void AppendTableLine(std::string& out, const std::vector<std::string>& cells,
                     const std::vector<std::size_t>& widths) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i != 0) line += "  ";
        AppendPadded(line, cells[i], widths[i], BodyColumns()[i].alignRight);
    }
    // Removes the padding at the end of the line. On a line of blanks find_last_not_of returns
    // npos, and npos + 1 is 0, so everything is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
}

std::optional<std::string> TimeText(const std::optional<std::int64_t>& seconds) {
    if (!seconds) return std::nullopt;
    return IsoTimeText(*seconds);
}

}  // namespace

void AppendPlainBodies(std::string& out, const std::vector<BodyRow>& rows) {
    std::vector<std::vector<std::string>> table;
    std::vector<std::string> titles;
    for (const BodyColumn& column : BodyColumns()) titles.emplace_back(column.title);
    // The titles are the first row of the table, so they count towards the widths and are aligned
    // like the rest.
    table.push_back(titles);
    for (const BodyRow& row : rows) {
        std::vector<std::string> cells;
        for (const BodyColumn& column : BodyColumns()) {
            std::string cell;
            // Converted before the widths are measured, so that these fit the text really printed.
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
        // A body without such paths adds nothing below the table.
        if (row.backwards.empty()) continue;
        out += "\nNombre en recul, ";
        AppendTerminalText(out, BodyName(row));
        if (row.serialNumber) {
            out += " n° ";
            AppendTerminalText(out, *row.serialNumber);
        }
        out += " :\n";
        for (const std::string& path : row.backwards) {
            out += "  ";
            AppendTerminalText(out, path);
            out += '\n';
        }
    }
}

void AppendJsonBodies(std::string& out, const std::vector<BodyRow>& rows) {
    JsonLine line(out);
    for (const BodyRow& row : rows) {
        line.Raw("{\"make\":");
        line.NullableText(row.make);
        line.Raw(",\"model\":");
        line.NullableText(row.model);
        line.Raw(",\"serialNumber\":");
        line.NullableText(row.serialNumber);
        line.Raw(",\"photos\":");
        line.Number(row.photos);
        line.Raw(",\"photosWithoutCount\":");
        line.Number(row.photosWithoutCount);
        line.Raw(",\"firstTaken\":");
        line.NullableText(TimeText(row.firstTaken));
        line.Raw(",\"lastTaken\":");
        line.NullableText(TimeText(row.lastTaken));
        line.Raw(",\"lowestCount\":");
        line.Number(row.lowestCount);
        line.Raw(",\"highestCount\":");
        line.Number(row.highestCount);
        line.Raw(",\"perDay\":");
        // Written raw, so the text must be a valid JSON number, which allows a full stop as
        // decimal mark but no comma.
        line.Raw(row.perDay ? PerDayText(*row.perDay, '.') : "null");
        line.Raw(",\"backwards\":[");
        for (std::size_t i = 0; i < row.backwards.size(); ++i) {
            if (i != 0) line.Raw(",");
            line.Text(row.backwards[i]);
        }
        line.Raw("]");
        // Follows the closing bracket directly, so whatever fields it adds need their own leading
        // comma.
        AppendJsonWear(line, RatedShutterLifeOf(row), row.highestCount);
        line.Raw("}\n");
    }
}

void AppendCsvBodies(std::string& out, const std::vector<BodyRow>& rows) {
    out +=
        "make,model,serialNumber,photos,photosWithoutCount,firstTaken,lastTaken,lowestCount,"
        "highestCount,perDay,backwards,";
    // Eleven names stand above and the wear header supplies the others; `fields` must keep the
    // same order, with its three wear values last.
    out += kWearCsvHeader;
    out += "\r\n";
    for (const BodyRow& row : rows) {
        std::string backwards;
        // All the paths share one field, one to a line, so that a body stays one record. This
        // relies on AppendCsvField quoting line breaks.
        for (const std::string& path : row.backwards) {
            if (!backwards.empty()) backwards += '\n';
            backwards += path;
        }
        auto [cycles, source, wear] = WearCsvFields(RatedShutterLifeOf(row), row.highestCount);
        const std::string fields[] = {
            row.make.value_or(""),
            row.model.value_or(""),
            row.serialNumber.value_or(""),
            std::to_string(row.photos),
            std::to_string(row.photosWithoutCount),
            TimeText(row.firstTaken).value_or(""),
            TimeText(row.lastTaken).value_or(""),
            NumberText(row.lowestCount),
            NumberText(row.highestCount),
            row.perDay ? PerDayText(*row.perDay, '.') : "",
            backwards,
            std::move(cycles),
            std::move(source),
            std::move(wear),
        };
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            if (i != 0) out += ',';
            AppendCsvField(out, fields[i]);
        }
        out += "\r\n";
    }
}

void AppendChartBodies(std::string& out, const std::vector<BodyRow>& rows) {
    JsonLine line(out);
    for (const BodyRow& row : rows) {
        // A body without points gets no line at all, rather than an empty series.
        if (row.points.empty()) continue;
        line.Raw("{\"name\":");
        line.Text(BodySeriesName(row));
        line.Raw(",\"points\":[");
        for (std::size_t i = 0; i < row.points.size(); ++i) {
            // The comma goes before every point but the first: (1, 2) and (3, 4) give
            // [[1,2],[3,4]].
            line.Raw(i == 0 ? "[" : ",[");
            line.Number(row.points[i].first);
            line.Raw(",");
            line.Number(row.points[i].second);
            line.Raw("]");
        }
        line.Raw("]}\n");
    }
}
