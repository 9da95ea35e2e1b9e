#include <gtest/gtest.h>

#include "ShotReader.h"
#include "VerificationLine.h"

namespace {

ExifFields Exif(std::optional<std::uint32_t> count, std::optional<std::string> model = {},
                std::optional<std::string> serial = {}) {
    ExifFields fields;
    fields.shutterCount = count;
    fields.model = std::move(model);
    fields.serialNumber = std::move(serial);
    return fields;
}

// The same, from a photo that names its maker.
ExifFields Nikon(std::uint32_t count, std::string model, std::optional<std::string> serial = {}) {
    ExifFields fields = Exif(count, std::move(model), std::move(serial));
    fields.make = "NIKON CORPORATION";
    return fields;
}

// A rule reading of `count` with `serial` as the serial text.
ShotReading Rule(std::uint32_t count, std::string serial = kSerialNotSpecified) {
    return MakeCountReading("Nikon D70 : ", std::move(serial),
                            {std::uint8_t(count >> 24), std::uint8_t(count >> 16),
                             std::uint8_t(count >> 8), std::uint8_t(count)});
}

TEST(VerificationLine, SaysWhatTheMakerNoteHoldsAndWhetherTheRuleAgrees) {
    const ShotReading refused{ReadingOutcome::NoMatch, {}};
    const struct {
        const char* name;
        ExifFields exif;
        std::optional<ShotReading> reading;
        const char* expected;
    } cases[] = {
        {"rule differs", Exif(526, "NIKON D70"), Rule(65536),
         "Compteur enregistré par l'appareil : 526 (diffère de la lecture ci-dessus)"},
        {"rule agrees", Exif(2, "NIKON D2Hs"), Rule(2),
         "Compteur enregistré par l'appareil : 2 (concorde)"},
        {"no model chosen yet", Exif(5062, "NIKON D70"), std::nullopt,
         "Compteur enregistré par l'appareil : 5\u00a0062"},
        {"rule found no count", Exif(5062, "NIKON D70"),
         MakeCountNotFoundReading("Nikon D70 : ", ""),
         "Compteur enregistré par l'appareil : 5\u00a0062"},
        {"largest count", Exif(4294967295u), Rule(4294967295u),
         "Compteur enregistré par l'appareil : 4\u00a0294\u00a0967\u00a0295 (concorde)"},
        {"no count", Exif(std::nullopt, "NIKON D70"), Rule(65536),
         "Aucun compteur dans les métadonnées de cette photo"},
        {"body without rule", Exif(4044, "NIKON D90"), std::nullopt,
         "NIKON D90 : 4\u00a0044 déclenchements (métadonnées)"},
        {"body without rule read by a rule", Exif(4044, "NIKON D90"), Rule(4044),
         "NIKON D90 : 4\u00a0044 déclenchements (métadonnées ; concorde)"},
        // Against the rated shutter life its maker publishes for the body.
        {"rated body", Nikon(24715, "NIKON D300S"), std::nullopt,
         "NIKON D300S : 24\u00a0715 déclenchements (métadonnées ; 16,5\u00a0% des "
         "150\u00a0000 cycles testés par Nikon)"},
        {"rated body read by a rule", Nikon(24715, "NIKON D300S"), Rule(24715),
         "NIKON D300S : 24\u00a0715 déclenchements (métadonnées ; concorde ; 16,5\u00a0% des "
         "150\u00a0000 cycles testés par Nikon)"},
        {"past its rating", Nikon(150001, "NIKON D300S", "3012345"), std::nullopt,
         "NIKON D300S : 150\u00a0001 déclenchements (métadonnées ; au-delà des 150\u00a0000 "
         "cycles testés par Nikon)\nN° de série enregistré par l'appareil : 3012345"},
        {"body its maker gives no rating for", Nikon(24715, "NIKON D40"), std::nullopt,
         "NIKON D40 : 24\u00a0715 déclenchements (métadonnées)"},
        {"refused by the rule, serial shown", Exif(5062, "NIKON D70", "2002-1234"), refused,
         "Compteur enregistré par l'appareil : 5\u00a0062\n"
         "N° de série enregistré par l'appareil : 2002-1234"},
        {"rule shows no serial", Exif(2, "NIKON D2Hs", "3001006"), Rule(2),
         "Compteur enregistré par l'appareil : 2 (concorde)\n"
         "N° de série enregistré par l'appareil : 3001006"},
        {"rule shows the same serial", Exif(526, "NIKON D70", "20025585"), Rule(526, "20025585"),
         "Compteur enregistré par l'appareil : 526 (concorde)"},
        {"rule shows another serial", Exif(526, "NIKON D70", "20025585"), Rule(526, "2002"),
         "Compteur enregistré par l'appareil : 526 (concorde)\n"
         "N° de série enregistré par l'appareil : 20025585"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VerificationLine(c.exif, c.reading), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(VerificationLine, CountsGroupTheirThousandsWithNoBreakSpaces) {
    const struct {
        std::uint32_t count;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1\u00a0000"},
                 {65536, "65\u00a0536"},
                 {1442840064u, "1\u00a0442\u00a0840\u00a0064"}};
    for (const auto& c : cases) EXPECT_EQ(FrenchCount(c.count), QString::fromUtf8(c.text));
}

}  // namespace

TEST(VerificationLine, OneLineForAShortBandPutsTheSerialAfterTheCount) {
    const struct {
        const char* lines;
        const char* oneLine;
    } cases[] = {
        {"Compteur enregistré par l'appareil : 526\nN° de série enregistré par l'appareil : "
         "20025585",
         "Compteur enregistré par l'appareil : 526 ; n° de série 20025585"},
        {"Compteur enregistré par l'appareil : 2 (concorde)",
         "Compteur enregistré par l'appareil : 2 (concorde)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OneLine(QString::fromUtf8(c.lines)), QString::fromUtf8(c.oneLine));
    }
}
