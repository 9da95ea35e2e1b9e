/*
 * Checks the table of rated shutter lives, the lookup by make and model, and the French text that
 * sets a shutter count against a rating. The first test walks every row and asks the lookup for
 * each model in it, so table and lookup are held to each other. The later ones pin single lookups,
 * number formats and rounding with fixed values, and a row found by the lookup feeds WearPercent
 * and RatedLifeText.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "RatedShutterLife.h"

namespace {

// Held as a std::string so that it can be joined to literals with +.
const std::string nbsp(kFrenchNoBreakSpace);

std::string Upper(std::string_view text) {
    std::string upper(text);
    // The cast matters because toupper is undefined for negative values, which a signed char gives
    // for bytes above 127.
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

TEST(RatedShutterLife, EveryRowNamesItsMakersPageAndNoModelIsInTwoRows) {
    // Keys are upper case because the lookup ignores case; two rows differing only in case would
    // clash.
    std::map<std::string, std::string_view> rowOfModel;
    for (const RatedShutterLife& row : RatedShutterLives()) {
        SCOPED_TRACE(std::string(row.exifModels));
        EXPECT_FALSE(row.maker.empty());
        EXPECT_FALSE(row.makePrefix.empty());
        EXPECT_GT(row.cycles, 0u);
        EXPECT_FALSE(row.makerWords.empty());
        EXPECT_FALSE(row.sourceTitle.empty());
        EXPECT_TRUE(row.sourceUrl.starts_with("https://")) << row.sourceUrl;
        EXPECT_EQ(row.sourceUrl.find(' '), std::string_view::npos);
        // Stops the test on a wrong length, so the two index checks below stay within the text.
        ASSERT_EQ(row.readOn.size(), 10u);
        EXPECT_EQ(row.readOn[4], '-');
        EXPECT_EQ(row.readOn[7], '-');
        std::string_view models = row.exifModels;
        while (true) {
            // Splits the list at semicolons: "A;B" gives "A", then "B", where find returns npos
            // and the loop ends. A trailing semicolon would leave an empty name and fail.
            const std::size_t end = models.find(';');
            const std::string_view model = models.substr(0, end);
            EXPECT_FALSE(model.empty()) << "an empty model name";
            // emplace reports false when the model is already present, and the map still holds the
            // earlier row for the message.
            EXPECT_TRUE(rowOfModel.emplace(Upper(model), row.exifModels).second)
                << model << " is also in " << rowOfModel[Upper(model)];
            // Every model a row names is found by the lookup, to that row.
            EXPECT_EQ(RatedShutterLifeOf(Upper(row.makePrefix) + " CORPORATION", model), &row)
                << model;
            if (end == std::string_view::npos) break;
            models.remove_prefix(end + 1);
        }
    }
    // An empty table would skip every check above and pass unnoticed.
    EXPECT_FALSE(rowOfModel.empty());
}

// The model must match as a whole, apart from case and trailing spaces: neither the shorter "NIKON
// D30" nor the longer "NIKON D300S X" finds the D300S.
TEST(RatedShutterLife, LookupByMakeAndModel) {
    const struct {
        const char* make;
        const char* model;
        std::uint32_t cycles;  // 0: no rating
    } cases[] = {
        {"NIKON CORPORATION", "NIKON D300S", 150000},
        {"NIKON", "NIKON D300S ", 150000},  // trailing space of a fixed-size field
        {"Nikon Corporation", "nikon d300s", 150000},
        {"NIKON CORPORATION", "NIKON D3", 300000},  // not taken for the D3S or D3000
        {"NIKON CORPORATION", "NIKON D3000", 100000},
        {"NIKON CORPORATION", "NIKON Z f", 200000},
        {"NIKON CORPORATION", "NIKON Z fc", 100000},
        {"NIKON CORPORATION", "NIKON D40", 0},  // on no list of its maker
        {"NIKON CORPORATION", "NIKON D300S X", 0},
        {"NIKON CORPORATION", "NIKON D30", 0},
        {"NIKON CORPORATION", "", 0},
        {"Canon", "NIKON D300S", 0},  // another maker's photo naming a Nikon model
        {"", "NIKON D300S", 0},
    };
    for (const auto& c : cases) {
        const RatedShutterLife* rated = RatedShutterLifeOf(c.make, c.model);
        // A null result is read as 0, which cannot hide a real row because every row has more than
        // 0 cycles.
        EXPECT_EQ(rated ? rated->cycles : 0u, c.cycles) << c.make << " / " << c.model;
    }
    // Make and model are optional here, and leaving out either one must give no rating.
    ExifFields exif;
    exif.model = "NIKON D300S";
    EXPECT_EQ(RatedShutterLifeOf(exif), nullptr) << "no Make";
    exif.make = "NIKON CORPORATION";
    EXPECT_NE(RatedShutterLifeOf(exif), nullptr);
    exif.model.reset();
    EXPECT_EQ(RatedShutterLifeOf(exif), nullptr) << "no Model";
}

TEST(RatedShutterLife, TheD300SIsRatedByNikonsOwnPage) {
    const RatedShutterLife* rated = RatedShutterLifeOf("NIKON CORPORATION", "NIKON D300S");
    ASSERT_NE(rated, nullptr);
    EXPECT_EQ(rated->maker, "Nikon");
    EXPECT_TRUE(rated->sourceUrl.starts_with("https://www.nikonimgsupport.com/"));
    // 24715 of 150000 is 16.477 %, rounded to one decimal.
    EXPECT_DOUBLE_EQ(WearPercent(24715, *rated), 16.5);
    EXPECT_EQ(RatedLifeText(24715, *rated),
              "16,5" + nbsp + "% des 150" + nbsp + "000 cycles testés par Nikon");
}

// Digits are grouped in threes from the right, starting at 1000, while percentages take a decimal
// comma and no grouping, as in 2863,3.
TEST(RatedShutterLife, FrenchNumbers) {
    const struct {
        std::uint64_t number;
        std::string text;
    } thousands[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1" + nbsp + "000"},
        {24715, "24" + nbsp + "715"},
        {150000, "150" + nbsp + "000"},
        {1234567, "1" + nbsp + "234" + nbsp + "567"},
        {4294967295u, "4" + nbsp + "294" + nbsp + "967" + nbsp + "295"},
    };
    for (const auto& c : thousands) EXPECT_EQ(FrenchThousands(c.number), c.text) << c.number;

    const struct {
        double percent;
        std::string text;
    } percents[] = {
        {0.0, "0,0" + nbsp + "%"},
        {16.5, "16,5" + nbsp + "%"},
        {100.0, "100,0" + nbsp + "%"},
        {2863.3, "2863,3" + nbsp + "%"},
    };
    for (const auto& c : percents) EXPECT_EQ(FrenchPercent(c.percent), c.text) << c.percent;
}

// Percentages round to one decimal, so 149999, 150000 and 150001 of 150000 all give 100.0. The
// text therefore has to choose its wording from the count itself: only 150001 is past the rating.
TEST(RatedShutterLife, ACountAgainstItsRating) {
    constexpr RatedShutterLife tested{"Nikon", "NIKON", "X", 150000, RatedWording::TestedTo,
                                      "",      "",      "",  ""};
    constexpr RatedShutterLife over{"Nikon", "NIKON", "X", 100000, RatedWording::TestedToOver,
                                    "",      "",      "",  ""};
    const std::string of150 = "150" + nbsp + "000 cycles testés par Nikon";
    // The TestedToOver wording puts "plus de" before the number, but the share is still worked out
    // from 100000, so 16500 gives 16.5.
    const std::string ofOver100 = "plus de 100" + nbsp + "000 cycles testés par Nikon";
    const struct {
        std::uint64_t count;
        const RatedShutterLife& rated;
        double percent;
        std::string text;
    } cases[] = {
        {0, tested, 0.0, "0,0" + nbsp + "% des " + of150},
        {74, tested, 0.0, "0,0" + nbsp + "% des " + of150},  // 0.049 % rounds down
        {75, tested, 0.1, "0,1" + nbsp + "% des " + of150},  // 0.05 % rounds up
        {149999, tested, 100.0, "100,0" + nbsp + "% des " + of150},
        {150000, tested, 100.0, "100,0" + nbsp + "% des " + of150},
        // Past the rating the text says so plainly, with no share of it.
        {150001, tested, 100.0, "au-delà des " + of150},
        {300000, tested, 200.0, "au-delà des " + of150},
        {4294967295u, tested, 2863311.5, "au-delà des " + of150},
        {16500, over, 16.5, "16,5" + nbsp + "% des " + ofOver100},
        {100001, over, 100.0, "au-delà des " + ofOver100},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(WearPercent(c.count, c.rated), c.percent) << c.count;
        EXPECT_EQ(RatedLifeText(c.count, c.rated), c.text) << c.count;
    }
}

}  // namespace
