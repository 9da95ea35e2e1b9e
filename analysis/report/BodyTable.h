#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BodyHistory.h"
#include "RatedShutterLife.h"

// What a column's value is: a window shows each in its own way and sorts by
// the value, not by the text.
enum class BodyValueKind {
    Text,     // sorted as text
    Count,    // a whole number: "142 757" in a window
    Time,     // seconds since 1970, the camera's clock: "04/05/2006" in a window
    Decimal,  // a number with one decimal, as the cell gives it
};

// The table of bodies as a person reads it, in French: the plain report's
// table and the history window show these columns, in this order.
struct BodyColumn {
    std::string_view title;
    bool alignRight;
    std::string (*cell)(const BodyRow&);  // the cell's text; "-" for no value
    BodyValueKind kind = BodyValueKind::Text;
    // The number behind the cell (none for a text column, or no value).
    std::optional<double> (*value)(const BodyRow&) = nullptr;
    // What the column holds, in a sentence or two, for a title that does not
    // say it all (a window's tooltip and its screen readers); empty otherwise.
    std::string_view description = {};
};
std::span<const BodyColumn> BodyColumns();

// The name a person knows a body by: its model, after the maker's name when
// the model does not already start with it ("NIKON D70", "Canon EOS 5D").
std::string BodyName(const BodyRow& row);

// A body's line in a chart's legend: its name, then its serial when known
// ("NIKON D70 n° 2010517").
std::string BodySeriesName(const BodyRow& row);

// The rated shutter life its maker gives for the body, or nullptr. The
// "Part des cycles testés" column sets the body's highest count against it:
// that of its mechanical shutter where its photos give one ("1,9 % méca.").
const RatedShutterLife* RatedShutterLifeOf(const BodyRow& row);
std::optional<WornCount> WornCountOf(const BodyRow& row);

// The rows by name, whatever its case, then serial.
std::vector<BodyRow> SortedByName(std::vector<BodyRow> rows);

// The actuations per day with one decimal, after `decimalPoint`: "12,5".
std::string PerDayText(double perDay, char decimalPoint);
