#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ExifFields.h"

// How many shutter cycles a maker says it tested a body's shutter to, from
// the maker's own publications only (analysis/exif/makers/RatedShutterLifeTable.cpp).
// A rating is an average found in testing, not a limit: a shutter may stop
// well before it or run far beyond it.

// How the maker words its figure.
enum class RatedWording : std::uint8_t {
    TestedTo,      // "tested to 150,000 cycles"
    TestedToOver,  // "tested to over 100,000 cycles"
};

struct RatedShutterLife {
    std::string_view maker;       // as texts name it: "Nikon"
    std::string_view makePrefix;  // the EXIF Make starts so (any case): "NIKON"
    std::string_view exifModels;  // the EXIF Models it covers, exactly, separated by ';'
    std::uint32_t cycles;         // 150000
    RatedWording wording;
    std::string_view makerWords;   // the maker's own words, as published
    std::string_view sourceTitle;  // the maker's page or press release
    std::string_view sourceUrl;
    std::string_view readOn;  // when that page was read: "YYYY-MM-DD"
};

std::span<const RatedShutterLife> RatedShutterLives();

// The row covering a photo with this EXIF Make and Model (any case, trailing
// spaces ignored), or nullptr when its maker publishes no figure for it.
const RatedShutterLife* RatedShutterLifeOf(std::string_view make, std::string_view model);

// Same, for the Make and Model a photo's EXIF gives.
const RatedShutterLife* RatedShutterLifeOf(const ExifFields& exif);

// The count a body's wear is told from: the mechanical shutter's own count
// where the camera gives one (a maker's tested cycles are those of the
// mechanical shutter, which an electronic shutter's frames do not move),
// else the shutter count. Nothing without either.
struct WornCount {
    std::uint32_t count;
    bool mechanical;  // the mechanical shutter's own count
};
std::optional<WornCount> WornCountOf(const std::optional<std::uint32_t>& shutterCount,
                                     const std::optional<std::uint32_t>& mechanicalCount);
std::optional<WornCount> WornCountOf(const ExifFields& exif);

// The count as a share of the rated cycles, in percent, rounded to one decimal.
double WearPercent(std::uint64_t count, const RatedShutterLife& rated);

// The percentage as machine-readable outputs write it: "16.5".
std::string WearPercentNumber(double percent);

// French texts. The no-break space (U+00A0, in UTF-8) keeps a number whole.
inline constexpr std::string_view kFrenchNoBreakSpace = "\xC2\xA0";

// "150 000": the thousands apart.
std::string FrenchThousands(std::uint64_t number);

// "16,5 %": one decimal after a comma.
std::string FrenchPercent(double percent);

// The rating as every output words it: "150 000 cycles testés par Nikon",
// "plus de 100 000 cycles testés par Nikon".
std::string RatedCyclesText(const RatedShutterLife& rated);

// What a count is against its rating, as every output words it:
// "16,5 % des 150 000 cycles testés par Nikon", "au-delà des 150 000 cycles
// testés par Nikon", "16,5 % des plus de 100 000 cycles testés par Nikon".
std::string RatedLifeText(std::uint64_t count, const RatedShutterLife& rated);
