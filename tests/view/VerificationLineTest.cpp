/*
 * Compares whole French sentences built by VerificationLine from a file kind and a photo report.
 * Small builders make EXIF fields and a rule reading in memory, Facts joins them through
 * ReportReadings with the code of a chosen model, and one table pairs such facts with the expected
 * text. The cases turn on a few choices: whether the photo has a count, whether the rule's count
 * equals it, whether the chosen model fits the photo's camera, and which serial is still unshown.
 * A second test covers the grouping of thousands and the singular.
 */
#include <gtest/gtest.h>

#include "CameraModels.h"
#include "ShotReader.h"
#include "VerificationLine.h"

namespace {

// An argument left out or given as {} stays nullopt, which stands for a photo that lacks that
// field. So Exif(std::nullopt, "NIKON D70") is a photo that names its camera but has no count,
// while a plain {} passed to Facts is a photo without any EXIF; the two get different sentences.
ExifFields Exif(std::optional<std::uint32_t> count, std::optional<std::string> model = {},
                std::optional<std::string> serial = {}, std::optional<std::string> make = {}) {
    ExifFields fields;
    fields.shutterCount = count;
    fields.model = std::move(model);
    fields.serialNumber = std::move(serial);
    fields.make = std::move(make);
    return fields;
}

// The same, from a photo that names its maker.
ExifFields Nikon(std::uint32_t count, std::string model, std::optional<std::string> serial = {}) {
    // The count is a plain number here, so a photo built this way has one; cases without a count
    // go through Exif.
    ExifFields fields = Exif(count, std::move(model), std::move(serial));
    fields.make = "NIKON CORPORATION";
    return fields;
}

// The same with the mechanical shutter's own count (a Nikon Z's 0x0037).
ExifFields Mechanical(ExifFields fields, std::uint32_t mechanical) {
    // The fields come by value, so the calls nest and the total stays beside the new number:
    // Mechanical(Nikon(1951, "NIKON Z 8"), 1936) holds 1951 in all, 1936 of them mechanical.
    fields.mechanicalShutterCount = mechanical;
    return fields;
}

// A rule reading of `count` with `serial` as the serial text.
ShotReading Rule(std::uint32_t count, std::string serial = kSerialNotSpecified) {
    // The count goes in as four bytes, highest first: 526 is 0x20E and gives 00 00 02 0E. The
    // casts keep the low eight bits of each shift and avoid a narrowing conversion inside the
    // braces. The "Nikon D70 : " label is the same whatever model the case chooses; the model
    // named in the expected sentences follows the code given to Facts.
    return MakeCountReading("Nikon D70 : ", std::move(serial),
                            {std::uint8_t(count >> 24), std::uint8_t(count >> 16),
                             std::uint8_t(count >> 8), std::uint8_t(count)});
}

// What the line speaks of: the file, and the photo's record.
struct LineFacts {
    // Kept beside the report because ReportReadings is not given it; VerificationLine takes the
    // two as separate arguments. A cut file can thus still carry fields.
    PhotoFileKind kind;
    PhotoFileReport photo;
};

// The photo read with the rule of `model`, or before any model is chosen.
LineFacts Facts(ExifFields exif, std::optional<ShotReading> reading = {},
                std::int32_t model = kNoCameraModel, PhotoFileKind kind = PhotoFileKind::Photo) {
    // No reading at all (nullopt) goes with kNoCameraModel for the time before a choice. A rule
    // that ran and failed is something else: a ShotReading whose outcome says so, passed with a
    // real model code.
    return {kind, ReportReadings(std::move(reading), std::move(exif), model)};
}

// For cases that build their fields with Exif, where the maker is the last argument, after the
// serial.
const char kNikon[] = "NIKON CORPORATION";

// Percentages are rounded to one decimal and written with a comma: 24715 of 150000 is 16.48 and
// reads 16,5. For the Z 30 the mechanical count is what is rated: 1936 of 100000 gives 1,9, where
// the total of 1951 would give 2,0. At 150001 of 150000 the percentage gives way to the "au-delà"
// wording, since one decimal would show a bare 100,0.
TEST(VerificationLine, SaysWhichCountToTrustAndWhatTheCameraIs) {
    // A reading refused by the rule holds no count, so its cases expect neither "la lecture
    // concorde" nor "ignorez la lecture".
    const ShotReading refused{ReadingOutcome::NoMatch, {}};
    const struct {
        // Printed when the case fails, since the loop has no other label for it.
        const char* name;
        LineFacts facts;
        const char* expected;
    } cases[] = {
        {"rule differs: the camera's record is trusted",
         Facts(Exif(526, "NIKON D70", {}, kNikon), Rule(65536), kCameraD70),
         "L'appareil a compté 526\u00a0déclenchements : fiez-vous à ce nombre, pas à la lecture."},
        {"rule agrees", Facts(Exif(2, "NIKON D2Hs", {}, kNikon), Rule(2), kCameraD2H),
         "L'appareil a compté 2\u00a0déclenchements : la lecture concorde."},
        {"one actuation, singular", Facts(Exif(1, "NIKON D70"), Rule(1), kCameraD70),
         "L'appareil a compté 1\u00a0déclenchement : la lecture concorde."},
        {"no model chosen yet", Facts(Exif(5062, "NIKON D70")),
         "L'appareil a compté 5\u00a0062\u00a0déclenchements."},
        {"rule found no count",
         Facts(Exif(5062, "NIKON D70"), MakeCountNotFoundReading("Nikon D70 : ", ""), kCameraD70),
         "L'appareil a compté 5\u00a0062\u00a0déclenchements."},
        {"largest count", Facts(Exif(4294967295u), Rule(4294967295u), kCameraD70),
         "L'appareil a compté 4\u00a0294\u00a0967\u00a0295\u00a0déclenchements : la lecture "
         "concorde."},
        {"no count in a Nikon photo",
         Facts(Exif(std::nullopt, "NIKON D70"), Rule(65536), kCameraD70),
         "Aucun compteur dans les métadonnées de cette photo."},
        // A photo without EXIF: the rule's fixed places read nothing meaningful.
        {"no EXIF, before a model is chosen", Facts({}),
         "Aucune métadonnée d'appareil dans cette photo."},
        {"no EXIF, read by a rule", Facts({}, Rule(0x5a85ad02), kCameraD2X),
         "Aucune métadonnée d'appareil dans cette photo : ignorez la lecture."},
        {"no EXIF, the rule found no count",
         Facts({}, MakeCountNotFoundReading("Nikon D50 : ", kSerialNotSpecified), kCameraD50),
         "Aucune métadonnée d'appareil dans cette photo."},
        {"no EXIF, refused by the rule", Facts({}, refused, kCameraD70),
         "Aucune métadonnée d'appareil dans cette photo."},
        {"EXIF naming no camera, read by a rule",
         [] {
             // Only a date is set: the photo has EXIF, yet nothing that names a camera, and gets
             // the same sentence as a photo with none. The builders set no date, hence the lambda
             // called in place.
             ExifFields dated;
             dated.dateTimeOriginal = "2024:05:12 10:00:00";
             return Facts(dated, Rule(17), kCameraD200);
         }(),
         "Aucune métadonnée d'appareil dans cette photo : ignorez la lecture."},
        {"a body that keeps its count", Facts(Exif(std::nullopt, "E775", {}, "NIKON")),
         "Cet appareil ne note pas son compteur dans ses photos."},
        {"Fujifilm's image counter, in its own words",
         [] {
             // The shutter count stays empty and only the image counter is set, so the line must
             // not present 4321 as actuations. The internal serial is likewise shown under its own
             // label.
             ExifFields fuji = Exif(std::nullopt, "X-T1", {}, "FUJIFILM");
             fuji.internalSerialNumber = "FF02B1234567";
             fuji.imageCount = 4321;
             return Facts(fuji);
         }(),
         "Cet appareil ne note que son compteur d'images : 4\u00a0321 (remis à zéro par "
         "certaines mises à jour). N° de série interne FF02B1234567."},
        // The photo's camera is not the chosen model.
        {"Canon read as D2H",
         Facts(Exif(std::nullopt, "Canon EOS 40D", {}, "Canon"), Rule(0xFFD8FFE1), kCameraD2H),
         "Photo d'un Canon EOS 40D, pas d'un D2H : ignorez la lecture. Cet appareil "
         "ne note pas son compteur dans ses photos."},
        {"D70 read as D200, counts agreeing",
         Facts(Exif(526, "NIKON D70", {}, kNikon), Rule(526), kCameraD200),
         "Photo d'un NIKON D70, pas d'un D200 : choisissez D70. Il a compté "
         "526\u00a0déclenchements."},
        {"body without rule, before a model is chosen", Facts(Exif(4044, "NIKON D90", {}, kNikon)),
         "L'appareil a compté 4\u00a0044\u00a0déclenchements (4,0\u00a0% des plus de 100\u00a0000 "
         "cycles testés par Nikon)."},
        {"body without rule, the rule agreeing",
         Facts(Exif(4044, "NIKON D40", {}, kNikon), Rule(4044), kCameraD200),
         "Photo d'un NIKON D40, pas d'un D200. L'appareil a compté 4\u00a0044\u00a0"
         "déclenchements : la lecture concorde."},
        {"body without rule, the rule differing",
         Facts(Exif(4044, "NIKON D40", {}, kNikon), Rule(17), kCameraD200),
         "Photo d'un NIKON D40, pas d'un D200 : ignorez la lecture. Il a compté 4\u00a0044\u00a0"
         "déclenchements."},
        {"a D70s is a D70", Facts(Exif(7, "NIKON D70s"), Rule(7), kCameraD70),
         "L'appareil a compté 7\u00a0déclenchements : la lecture concorde."},
        // Against the rated shutter life its maker publishes for the body.
        {"rated body", Facts(Nikon(24715, "NIKON D300S")),
         "L'appareil a compté 24\u00a0715\u00a0déclenchements (16,5\u00a0% des 150\u00a0000 "
         "cycles testés par Nikon)."},
        {"rated body read by a rule", Facts(Nikon(24715, "NIKON D300S"), Rule(24715), kCameraD200),
         "Photo d'un NIKON D300S, pas d'un D200. L'appareil a compté 24\u00a0715\u00a0"
         "déclenchements (16,5\u00a0% des 150\u00a0000 cycles testés par Nikon) : la lecture "
         "concorde."},
        {"past its rating", Facts(Nikon(150001, "NIKON D300S")),
         "L'appareil a compté 150\u00a0001\u00a0déclenchements (au-delà des 150\u00a0000 cycles "
         "testés par Nikon)."},
        // Of the mechanical shutter's own count where the photo gives one.
        {"mechanical count of a rated body", Facts(Mechanical(Nikon(1951, "NIKON Z 30"), 1936)),
         "L'appareil a compté 1\u00a0951\u00a0déclenchements dont 1\u00a0936 mécaniques "
         "(mécaniques : 1,9\u00a0% des 100\u00a0000 cycles testés par Nikon)."},
        {"mechanical count of a body without rating",
         Facts(Mechanical(Nikon(1951, "NIKON Z 8"), 1936)),
         "L'appareil a compté 1\u00a0951\u00a0déclenchements dont 1\u00a0936 mécaniques."},
        {"body its maker gives no rating for", Facts(Nikon(24715, "NIKON D40")),
         "L'appareil a compté 24\u00a0715\u00a0déclenchements."},
        // Serial numbers.
        {"refused by the rule, serial shown",
         Facts(Exif(5062, "NIKON D70", "2002-1234"), refused, kCameraD70),
         "L'appareil a compté 5\u00a0062\u00a0déclenchements. N° de série 2002-1234."},
        {"rule shows no serial", Facts(Exif(2, "NIKON D2Hs", "3001006"), Rule(2), kCameraD2H),
         "L'appareil a compté 2\u00a0déclenchements : la lecture concorde. N° de série 3001006."},
        {"body serial and internal serial, each named",
         [] {
             // With both serials present, the body's comes first and each keeps its label. They
             // are text, so the leading zeros of 0012345678 must survive.
             ExifFields canon = Exif(std::nullopt, "Canon EOS 40D", "0012345678", "Canon");
             canon.internalSerialNumber = "CG0156580";
             return Facts(canon);
         }(),
         "Cet appareil ne note pas son compteur dans ses photos. N° de série 0012345678. N° de "
         "série interne CG0156580."},
        {"rule shows the same serial",
         Facts(Exif(526, "NIKON D70", "20025585"), Rule(526, "20025585"), kCameraD70),
         "L'appareil a compté 526\u00a0déclenchements : la lecture concorde."},
        {"rule shows another serial",
         Facts(Exif(526, "NIKON D70", "20025585"), Rule(526, "2002"), kCameraD70),
         "L'appareil a compté 526\u00a0déclenchements : la lecture concorde. N° de série "
         "20025585."},
        // Files that are no photo, or only part of one.
        {"empty file", Facts({}, Rule(0), kCameraD2H, PhotoFileKind::Empty),
         "Ce fichier est vide : ce n'est pas une photo."},
        {"not a photo", Facts({}, Rule(0x89504E47), kCameraD2H, PhotoFileKind::NotPhoto),
         "Ce fichier n'est pas une photo : aucune lecture n'a de sens."},
        {"cut photo",
         Facts(Exif(std::nullopt, "NIKON D70"), {}, kNoCameraModel, PhotoFileKind::Cut),
         "Photo tronquée : ses métadonnées sont incomplètes. Aucun compteur dans les "
         "métadonnées de cette photo."},
    };
    // EXPECT, not ASSERT, lets the remaining cases run after a failure.
    for (const auto& c : cases) {
        // toStdString gives UTF-8, the encoding expected of the literals, so accents and
        // non-breaking spaces are compared byte for byte.
        EXPECT_EQ(VerificationLine(c.facts.kind, c.facts.photo).toStdString(), c.expected)
            << c.name;
    }
}

// Groups are counted from the right, so 999 has no separator and 1000 is the first to get one.
// French keeps the singular for 0 as well as 1; the plural starts at 2.
TEST(VerificationLine, CountsGroupTheirThousandsAndAgreeInNumber) {
    const struct {
        std::uint32_t count;
        const char* text;
        // The noun follows the number after a non-breaking space, so that a line break cannot part
        // them.
        const char* actuations;
    } cases[] = {{0, "0", "0\u00a0déclenchement"},
                 {1, "1", "1\u00a0déclenchement"},
                 {2, "2", "2\u00a0déclenchements"},
                 {999, "999", "999\u00a0déclenchements"},
                 {1000, "1\u00a0000", "1\u00a0000\u00a0déclenchements"},
                 {65536, "65\u00a0536", "65\u00a0536\u00a0déclenchements"},
                 {1442840064u, "1\u00a0442\u00a0840\u00a0064",
                  "1\u00a0442\u00a0840\u00a0064\u00a0déclenchements"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FrenchCount(c.count), QString::fromUtf8(c.text));
        EXPECT_EQ(ActuationsText(c.count), QString::fromUtf8(c.actuations));
    }
}

}  // namespace
