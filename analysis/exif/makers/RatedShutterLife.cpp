/*
 * Finds the rated shutter life of a body from its EXIF Make and Model, and words a shutter count
 * against it. The Model picks the row through a hash index built once from the table, and the Make
 * then has to confirm it. The wear functions work on a row already found: the percentage is
 * computed as a number first, then formatted either for machines or as French text, and the longer
 * sentences are put together from those pieces.
 */
#include "RatedShutterLife.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

char Upper(char c) {
    // Plain ASCII only, so the result does not depend on the locale.
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) return false;
    }
    return true;
}

// Zero bytes go as well as spaces, since either may pad a fixed-length EXIF text.
std::string_view WithoutTrailingSpaces(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    return text;
}

// The table's EXIF Models in capitals, each with its row: a photo's Model is
// found by one hash lookup rather than by comparing it with every Model of
// every row (the lookup runs for every photo read). Made once, on first use.
struct ModelIndex {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>()(text);
        }
    };
    struct Entry {
        std::string model;  // capitals
        // Points into the table itself, which must outlive the index.
        const RatedShutterLife* row;
    };
    std::vector<Entry> entries;
    // The first row of each Model (the table holds none in two rows).
    std::unordered_map<std::string, const RatedShutterLife*, Hash, std::equal_to<>> rows;
    std::size_t longest = 0;

    ModelIndex() {
        for (const RatedShutterLife& row : RatedShutterLives()) {
            std::string_view models = row.exifModels;
            while (!models.empty()) {
                // "NIKON D6;NIKON D5" is cut at 8, then 9 characters are dropped, leaving "NIKON
                // D5". The last Model has no ';' after it: `substr` takes all that is left and the
                // loop stops.
                const std::size_t end = models.find(';');
                std::string model(models.substr(0, end));
                for (char& c : model) c = Upper(c);
                longest = std::max(longest, model.size());
                entries.push_back(Entry{std::move(model), &row});
                if (end == std::string_view::npos) break;
                models.remove_prefix(end + 1);
            }
        }
        // `emplace` leaves an existing key alone, which is what keeps the first row.
        for (const Entry& entry : entries) rows.emplace(entry.model, entry.row);
    }
};

const ModelIndex& Index() {
    // A local static is initialized once even when several threads arrive together, and is only
    // read after that.
    static const ModelIndex index;
    return index;
}

// The row of a Make and Model, through the index.
const RatedShutterLife* LookUp(std::string_view make, std::string_view model) {
    model = WithoutTrailingSpaces(model);
    const ModelIndex& index = Index();
    char capitals[64];
    // A Model longer than the longest indexed one cannot match. The check against the buffer keeps
    // the copy below in bounds; a table Model over 64 characters would therefore not be found.
    if (model.empty() || model.size() > index.longest || model.size() > sizeof capitals) {
        return nullptr;
    }
    for (std::size_t i = 0; i < model.size(); ++i) capitals[i] = Upper(model[i]);
    const auto found = index.rows.find(std::string_view(capitals, model.size()));
    if (found == index.rows.end()) return nullptr;
    const RatedShutterLife& row = *found->second;
    // Only the start of the Make is compared, so "NIKON CORPORATION" matches the prefix "NIKON".
    const bool makerMatches = make.size() >= row.makePrefix.size() &&
                              SameLetters(make.substr(0, row.makePrefix.size()), row.makePrefix);
    return makerMatches ? &row : nullptr;
}

}  // namespace

const RatedShutterLife* RatedShutterLifeOf(std::string_view make, std::string_view model) {
    return LookUp(make, model);
}

const RatedShutterLife* RatedShutterLifeOf(const ExifFields& exif) {
    if (!exif.make || !exif.model) return nullptr;
    return RatedShutterLifeOf(*exif.make, *exif.model);
}

std::optional<WornCount> WornCountOf(const std::optional<std::uint32_t>& shutterCount,
                                     const std::optional<std::uint32_t>& mechanicalCount) {
    if (mechanicalCount) return WornCount{*mechanicalCount, true};
    if (shutterCount) return WornCount{*shutterCount, false};
    return std::nullopt;
}

std::optional<WornCount> WornCountOf(const ExifFields& exif) {
    return WornCountOf(exif.shutterCount, exif.mechanicalShutterCount);
}

double WearPercent(std::uint64_t count, const RatedShutterLife& rated) {
    // Scaling by 1000 before rounding keeps one decimal: 24750 of 150000 gives 165, then 16.5. The
    // rated cycles must not be 0.
    return std::round(double(count) * 1000.0 / double(rated.cycles)) / 10.0;
}

std::string FrenchThousands(std::uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space goes in wherever a multiple of three digits remains: in "150000" that is at i =
        // 3, with 3 left.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += kFrenchNoBreakSpace;
        text += digits[i];
    }
    return text;
}

std::string WearPercentNumber(double percent) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.1f", percent);
    return digits;
}

std::string FrenchPercent(double percent) {
    std::string text = WearPercentNumber(percent);
    // The point becomes a comma; if the C locale already wrote a comma, nothing is found and the
    // text stays.
    if (const std::size_t dot = text.find('.'); dot != std::string::npos) text[dot] = ',';
    return text + std::string(kFrenchNoBreakSpace) + "%";
}

std::string RatedCyclesText(const RatedShutterLife& rated) {
    std::string text = rated.wording == RatedWording::TestedToOver ? "plus de " : "";
    return text + FrenchThousands(rated.cycles) + " cycles testés par " + std::string(rated.maker);
}

std::string RatedLifeText(std::uint64_t count, const RatedShutterLife& rated) {
    const std::string cycles = RatedCyclesText(rated);
    // Only a count above the rating is worded as beyond it; one equal to it still reads "100,0 %".
    if (count > rated.cycles) return "au-delà des " + cycles;
    return FrenchPercent(WearPercent(count, rated)) + " des " + cycles;
}
