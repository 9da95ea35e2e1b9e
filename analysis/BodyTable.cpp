/*
 * Turns the rows of camera bodies into French table text: a fixed list of columns, each with a
 * title, a flag and a function from row to cell text. A caller gets the list from BodyColumns()
 * and applies each function to a row; outside the name column, a missing optional value becomes
 * "-". BodyName feeds the first column, the series name and the sort order, so a change there
 * shows in all three.
 */
#include "BodyTable.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>

#include "RatedShutterLife.h"

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// An empty start matches nothing, so a make without a first word never counts as already present
// in the model.
bool StartsWithNoCase(std::string_view text, std::string_view start) {
    if (start.empty() || text.size() < start.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (Lower(text[i]) != Lower(start[i])) return false;
    }
    return true;
}

std::string CountText(const std::optional<std::uint32_t>& number) {
    return number ? std::to_string(*number) : "-";
}

// "2006-05-04 10:11:12".
std::string PlainTimeText(const std::optional<std::int64_t>& seconds) {
    if (!seconds) return "-";
    std::string text = IsoTimeText(*seconds);
    // Index 10 is the separator right after the ten characters of the date, as in "2006-05-04".
    text[10] = ' ';
    return text;
}

// "16,5 %": the highest count against the body's rated shutter life.
std::string WearText(const BodyRow& row) {
    const RatedShutterLife* rated = RatedShutterLifeOf(row);
    if (rated == nullptr || !row.highestCount) return "-";
    return FrenchPercent(WearPercent(*row.highestCount, *rated));
}

const BodyColumn kColumns[] = {
    {"Appareil", false, [](const BodyRow& row) { return BodyName(row); }},
    {"N° de série", false, [](const BodyRow& row) { return row.serialNumber.value_or("-"); }},
    {"N° interne", false,
     [](const BodyRow& row) { return row.internalSerialNumber.value_or("-"); }},
    {"Photos", true, [](const BodyRow& row) { return std::to_string(row.photos); }},
    {"Sans nombre", true,
     [](const BodyRow& row) { return std::to_string(row.photosWithoutCount); }},
    {"Première prise de vue", false,
     [](const BodyRow& row) { return PlainTimeText(row.firstTaken); }},
    {"Dernière prise de vue", false,
     [](const BodyRow& row) { return PlainTimeText(row.lastTaken); }},
    {"Plus bas", true, [](const BodyRow& row) { return CountText(row.lowestCount); }},
    {"Plus haut", true, [](const BodyRow& row) { return CountText(row.highestCount); }},
    {"Usure", true, WearText},
    {"Par jour", true,
     [](const BodyRow& row) { return row.perDay ? PerDayText(*row.perDay, ',') : "-"; }},
    {"En recul", true, [](const BodyRow& row) { return std::to_string(row.backwards.size()); }},
};

std::string SortKey(const BodyRow& row) {
    std::string key = BodyName(row);
    for (char& c : key) c = Lower(c);
    return key;
}

}  // namespace

std::span<const BodyColumn> BodyColumns() {
    return kColumns;
}

// A row lacking its make or model has no rated life, so its wear cell shows "-".
const RatedShutterLife* RatedShutterLifeOf(const BodyRow& row) {
    if (!row.make || !row.model) return nullptr;
    return RatedShutterLifeOf(*row.make, *row.model);
}

std::string BodyName(const BodyRow& row) {
    const std::string make = row.make.value_or("");
    const std::string model = row.model.value_or("");
    if (make.empty() && model.empty()) return "appareil non indiqué";
    // Only the make's first word is compared: "NIKON CORPORATION" with "NIKON D70" gives "NIKON
    // D70", while "SONY" with "ILCE-7" gives "SONY ILCE-7". Without a space, find returns npos and
    // substr keeps the whole make.
    const std::string_view makeWord = std::string_view(make).substr(0, make.find(' '));
    if (model.empty()) return make;
    if (make.empty() || StartsWithNoCase(model, makeWord)) return model;
    return make + " " + model;
}

std::string BodySeriesName(const BodyRow& row) {
    std::string name = BodyName(row);
    if (row.serialNumber) {
        name += " n° " + *row.serialNumber;
    } else if (row.internalSerialNumber) {
        name += " n° interne " + *row.internalSerialNumber;
    }
    return name;
}

std::vector<BodyRow> SortedByName(std::vector<BodyRow> rows) {
    // A missing number sorts before any present one, since an empty optional compares less; rows
    // equal in all three keys keep their incoming order.
    std::stable_sort(rows.begin(), rows.end(), [](const BodyRow& a, const BodyRow& b) {
        return std::make_tuple(SortKey(a), a.serialNumber, a.internalSerialNumber) <
               std::make_tuple(SortKey(b), b.serialNumber, b.internalSerialNumber);
    });
    return rows;
}

// Rounds to one decimal, then swaps the point: 12.34 with ',' gives "12,3".
std::string PerDayText(double perDay, char decimalPoint) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", perDay);
    std::string result = text;
    if (const std::size_t dot = result.find('.'); dot != std::string::npos) {
        result[dot] = decimalPoint;
    }
    return result;
}
