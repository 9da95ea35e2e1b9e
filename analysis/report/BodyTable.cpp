/*
 * Turns the rows of BodyHistory into the French table and the names shown for each body.
 * BodyColumns gives out a fixed table that pairs each title with a function for the cell's text
 * and, for numeric columns, one for the number behind it. BodyName feeds the first column, the
 * legend names and the sort key, so a change to it reaches all three.
 */
#include "BodyTable.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "RatedShutterLife.h"

namespace {

char Lower(char c) {
    // Folds A to Z only. Other bytes, such as those of accented letters in UTF-8, stay as they are
    // whatever the locale.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
    // An empty start matches nothing. A maker's text that begins with a space has an empty first
    // word, which would otherwise match every model and drop the maker.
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
    // Index 10 is the "T" of IsoTimeText as long as the year has four digits, which holds for
    // times that come from ExifTimeSeconds.
    text[10] = ' ';
    return text;
}

// "16,5 %": the highest count against the body's rated shutter life; "1,9 %
// méca." when that is the mechanical shutter's own count.
std::string WearText(const BodyRow& row) {
    const RatedShutterLife* rated = RatedShutterLifeOf(row);
    const std::optional<WornCount> worn = WornCountOf(row);
    if (rated == nullptr || !worn) return "-";
    return FrenchPercent(WearPercent(worn->count, *rated)) + (worn->mechanical ? " méca." : "");
}

std::optional<double> WearValue(const BodyRow& row) {
    const RatedShutterLife* rated = RatedShutterLifeOf(row);
    if (rated == nullptr || !row.highestCount) return std::nullopt;
    return WearPercent(*row.highestCount, *rated);
}

template <typename T>
std::optional<double> AsNumber(const std::optional<T>& value) {
    // A double holds each 32-bit count exactly, and the seconds of any four-digit year too, so
    // sorting by it loses nothing.
    return value ? std::optional<double>(double(*value)) : std::nullopt;
}

using Kind = BodyValueKind;

// Fields follow BodyColumn's order: title, alignment, cell, kind, value, description. Those left
// out take their defaults, so a text column with a description must still spell out its kind and a
// null value, as the internal number does. The lambdas capture nothing, which is what lets them
// become plain function pointers.
const BodyColumn kColumns[] = {
    {"Appareil", false, [](const BodyRow& row) { return BodyName(row); }},
    {"N° de série", false, [](const BodyRow& row) { return row.serialNumber.value_or("-"); }},
    {"N° interne", false, [](const BodyRow& row) { return row.internalSerialNumber.value_or("-"); },
     Kind::Text, nullptr,
     "Numéro de série interne que le fabricant écrit dans ses notes, autre que celui inscrit sur "
     "le boîtier ; il distingue les appareils dont les photos ne portent pas de numéro de série."},
    {"Photos", true, [](const BodyRow& row) { return std::to_string(row.photos); }, Kind::Count,
     [](const BodyRow& row) { return std::optional<double>(double(row.photos)); }},
    {"Sans nombre", true, [](const BodyRow& row) { return std::to_string(row.photosWithoutCount); },
     Kind::Count,
     [](const BodyRow& row) { return std::optional<double>(double(row.photosWithoutCount)); },
     "Photos de l'appareil qui ne portent aucun nombre de déclenchements."},
    {"Première prise de vue", false,
     [](const BodyRow& row) { return PlainTimeText(row.firstTaken); }, Kind::Time,
     [](const BodyRow& row) { return AsNumber(row.firstTaken); },
     "Date de la première photo, à l'horloge de l'appareil."},
    {"Dernière prise de vue", false,
     [](const BodyRow& row) { return PlainTimeText(row.lastTaken); }, Kind::Time,
     [](const BodyRow& row) { return AsNumber(row.lastTaken); },
     "Date de la dernière photo, à l'horloge de l'appareil."},
    {"Plus bas", true, [](const BodyRow& row) { return CountText(row.lowestCount); }, Kind::Count,
     [](const BodyRow& row) { return AsNumber(row.lowestCount); },
     "Le plus petit nombre de déclenchements lu dans ses photos."},
    {"Plus haut", true, [](const BodyRow& row) { return CountText(row.highestCount); }, Kind::Count,
     [](const BodyRow& row) { return AsNumber(row.highestCount); },
     "Le plus grand nombre de déclenchements lu dans ses photos."},
    {"Part des cycles testés", true, WearText, Kind::Decimal, WearValue,
     "Le plus haut nombre en pourcentage des cycles auxquels le fabricant a testé "
     "l'obturateur de ce modèle : une moyenne d'essais, pas une limite. « - » quand le "
     "fabricant ne publie aucun chiffre."},
    {"Par jour", true,
     [](const BodyRow& row) { return row.perDay ? PerDayText(*row.perDay, ',') : "-"; },
     Kind::Decimal, [](const BodyRow& row) { return row.perDay; },
     "Déclenchements par jour entre la première et la dernière photo qui ont une date et un "
     "nombre ; « - » sous un jour."},
    {"En recul", true, [](const BodyRow& row) { return std::to_string(row.backwards.size()); },
     Kind::Count,
     [](const BodyRow& row) { return std::optional<double>(double(row.backwards.size())); },
     "Photos dont le nombre est plus bas que celui d'un jour précédent : photo retouchée, "
     "compteur remis à zéro ou deux appareils du même nom."},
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

const RatedShutterLife* RatedShutterLifeOf(const BodyRow& row) {
    // The lookup needs both names, so a body that lacks either has no rated life.
    if (!row.make || !row.model) return nullptr;
    return RatedShutterLifeOf(*row.make, *row.model);
}

std::optional<WornCount> WornCountOf(const BodyRow& row) {
    return WornCountOf(row.highestCount, row.highestMechanicalCount);
}

std::string BodyName(const BodyRow& row) {
    const std::string make = row.make.value_or("");
    // An absent name and an empty one are treated alike from here on.
    const std::string model = row.model.value_or("");
    if (make.empty() && model.empty()) return "appareil non indiqué";
    // Only the maker's first word is compared: "NIKON CORPORATION" with "NIKON D70" gives "NIKON
    // D70", while "Canon" with "EOS 5D" gives "Canon EOS 5D". Without a space, find returns npos
    // and the whole name is taken.
    const std::string_view makeWord = std::string_view(make).substr(0, make.find(' '));
    if (model.empty()) return make;
    if (make.empty() || StartsWithNoCase(model, makeWord)) return model;
    return make + " " + model;
}

std::string BodySeriesName(const BodyRow& row) {
    std::string name = BodyName(row);
    // The body serial wins. A row can hold both, since RowOf also fills in an internal serial seen
    // beside a body serial.
    if (row.serialNumber) {
        name += " n° " + *row.serialNumber;
    } else if (row.internalSerialNumber) {
        name += " n° interne " + *row.internalSerialNumber;
    }
    return name;
}

std::vector<BodyRow> SortedByName(std::vector<BodyRow> rows) {
    // Each row's key made once, not at every comparison (a folder of many
    // bodies compares each row many times), and compared by reference.
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (const BodyRow& row : rows) keys.push_back(SortKey(row));
    // Indices are sorted instead of the rows, so that keys and rows stay paired by position.
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // An absent serial sorts before a present one, and serials compare as text, so "10" comes
    // before "9". Rows equal in all three keep their incoming order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(keys[a], rows[a].serialNumber, rows[a].internalSerialNumber) <
               std::tie(keys[b], rows[b].serialNumber, rows[b].internalSerialNumber);
    });
    std::vector<BodyRow> sorted;
    sorted.reserve(rows.size());
    // Rows are moved only once sorting is over, because the comparison reads their serials. Each
    // index occurs once, so no row is moved from twice.
    for (const std::size_t i : order) sorted.push_back(std::move(rows[i]));
    return sorted;
}

std::string PerDayText(double perDay, char decimalPoint) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", perDay);
    std::string result = text;
    // 12.46 with a comma as decimalPoint becomes "12,5": snprintf rounds, then the point is
    // replaced.
    if (const std::size_t dot = result.find('.'); dot != std::string::npos) {
        result[dot] = decimalPoint;
    }
    return result;
}
