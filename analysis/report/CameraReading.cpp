/*
 * Turns one camera reading into its report, as a JSON line or as French text. Both writers draw on
 * the same small functions: CountFromOf picks the source of the count, CameraShutterCount returns
 * the number from that source, and CameraRatedLife finds the rating the wear is worked out from.
 * CheckCameraCounts compares the two counts and feeds the French text alone. Nothing is kept
 * between calls; the result is appended to the caller's string.
 */
#include "CameraReading.h"

#include "JsonLine.h"
#include "PhotoReportFields.h"
#include "PlainReport.h"
#include "TextEscaping.h"

CameraCountFrom CountFromOf(const CameraReading& reading) {
    // Presence decides, not value: a property count of 0 still wins over a photo's count.
    if (reading.propertyCount) return CameraCountFrom::Property;
    // newestPhoto is a plain member that exists even without a photo, so the path is what tells
    // whether its fields mean anything.
    if (reading.newestPhotoPath && reading.newestPhoto.exif.shutterCount) {
        return CameraCountFrom::Photo;
    }
    return CameraCountFrom::None;
}

// Switches on CountFromOf instead of testing the fields again, so the number and the source named
// beside it cannot disagree. The result is empty exactly for None.
std::optional<std::uint32_t> CameraShutterCount(const CameraReading& reading) {
    switch (CountFromOf(reading)) {
        case CameraCountFrom::Property:
            return reading.propertyCount;
        case CameraCountFrom::Photo:
            return reading.newestPhoto.exif.shutterCount;
        case CameraCountFrom::None:
            break;
    }
    return std::nullopt;
}

// Returns null when neither set of names finds a rating, so callers test it before use.
const RatedShutterLife* CameraRatedLife(const CameraReading& reading) {
    if (const RatedShutterLife* rated = RatedShutterLifeOf(reading.make, reading.model)) {
        return rated;
    }
    if (reading.newestPhotoPath) return RatedShutterLifeOf(reading.newestPhoto.exif);
    return nullptr;
}

CameraCountsCheck CheckCameraCounts(const CameraReading& reading) {
    if (!reading.propertyCount || !reading.newestPhotoPath ||
        !reading.newestPhoto.exif.shutterCount) {
        return CameraCountsCheck::NotBoth;
    }
    // Equal counts are consistent: with 1200 from the property, a photo at 1195 or 1200 passes and
    // one at 1201 is ahead.
    return *reading.newestPhoto.exif.shutterCount <= *reading.propertyCount
               ? CameraCountsCheck::Consistent
               : CameraCountsCheck::PhotoAhead;
}

void AppendCameraJson(std::string& out, const CameraReading& reading) {
    // The photo's record is built in its own string and loses its trailing newlines, since it is
    // nested inside an object that must stay on one line. The string stays empty without a photo,
    // which is written as null below.
    std::string photo;
    if (reading.newestPhotoPath) {
        AppendJsonReport(photo, *reading.newestPhotoPath, reading.newestPhoto);
        while (!photo.empty() && photo.back() == '\n') photo.pop_back();
    }
    const std::optional<std::uint32_t> count = CameraShutterCount(reading);
    const RatedShutterLife* rated = CameraRatedLife(reading);
    // From here to the return, out holds spare bytes past the text, so everything goes through
    // line; its destructor trims out to the text.
    JsonLine line(out);
    line.Raw("{\"camera\":{\"make\":");
    line.Text(reading.make);
    line.Raw(",\"model\":");
    line.Text(reading.model);
    line.Raw(",\"serialNumber\":");
    line.Text(reading.serialNumber);
    line.Raw(",\"port\":");
    line.Text(reading.port);
    line.Raw("},\"shutterCount\":");
    line.Number(count);
    line.Raw(",\"shutterCountFrom\":");
    switch (CountFromOf(reading)) {
        case CameraCountFrom::Property:
            line.OwnText("property");
            break;
        case CameraCountFrom::Photo:
            line.OwnText("photo");
            break;
        case CameraCountFrom::None:
            line.Raw("null");
            break;
    }
    line.Raw(",\"property\":");
    if (reading.propertyCount && reading.property != nullptr) {
        line.OwnText(PropertyCodeText(reading.property->code));
    } else {
        line.Raw("null");
    }
    line.Raw(",\"newestPhoto\":");
    line.Raw(photo.empty() ? std::string_view("null") : std::string_view(photo));
    line.Raw(",\"ratedShutterCycles\":");
    if (rated != nullptr) {
        line.Number(std::int64_t(rated->cycles));
    } else {
        line.Raw("null");
    }
    line.Raw(",\"ratedShutterSource\":");
    if (rated != nullptr) {
        line.OwnText(rated->sourceUrl);
    } else {
        line.Raw("null");
    }
    line.Raw(",\"wearPercent\":");
    // A percentage needs both a rating and a count; either may be missing alone.
    if (rated != nullptr && count) {
        line.Raw(WearPercentNumber(WearPercent(*count, *rated)));
    } else {
        line.Raw("null");
    }
    line.Raw("}\n");
}

namespace {

std::string Shots(std::uint32_t count) {
    return FrenchThousands(count) + (count == 1 ? " déclenchement" : " déclenchements");
}

}  // namespace

void AppendCameraPlain(std::string& out, const CameraReading& reading) {
    out += "Appareil : ";
    AppendTerminalText(out, reading.model.empty() ? reading.make : reading.model);
    if (!reading.serialNumber.empty()) {
        out += ", n° de série ";
        AppendTerminalText(out, reading.serialNumber);
    }
    out += " (";
    AppendTerminalText(out, reading.port);
    out += ")\n";

    const std::optional<std::uint32_t> count = CameraShutterCount(reading);
    switch (CountFromOf(reading)) {
        case CameraCountFrom::Property:
            out += "L'appareil a compté " + Shots(*count) + " (son compteur, propriété " +
                   PropertyCodeText(reading.property->code) + ").\n";
            break;
        case CameraCountFrom::Photo:
            // count holds a value in this case, as CameraShutterCount makes the same choice of
            // source.
            out += "L'appareil a compté " + Shots(*count) +
                   " à sa dernière photo (il n'expose pas de compteur lisible).\n";
            break;
        case CameraCountFrom::None:
            out += reading.newestPhotoPath
                       ? "Nombre de déclenchements absent : l'appareil n'expose pas de "
                         "compteur lisible et sa dernière photo n'en contient pas.\n"
                       : "Nombre de déclenchements absent : l'appareil n'expose pas de "
                         "compteur lisible et sa carte ne contient aucune photo.\n";
            break;
    }
    if (const RatedShutterLife* rated = CameraRatedLife(reading); rated != nullptr && count) {
        out += "Usure de l'obturateur : ";
        out += RatedLifeText(*count, *rated);
        out += " (une moyenne d'essai, pas une limite) ; source : ";
        out += rated->sourceUrl;
        out += '\n';
    }
    switch (CheckCameraCounts(reading)) {
        case CameraCountsCheck::NotBoth:
            break;
        case CameraCountsCheck::Consistent: {
            // Consistent guarantees that both counts are there and that the photo's is not the
            // larger, so the unsigned subtraction cannot wrap: 1200 - 1195 gives 5 shots since.
            const std::uint32_t since =
                *reading.propertyCount - *reading.newestPhoto.exif.shutterCount;
            out += since == 0 ? "Sa dernière photo donne le même nombre.\n"
                              : "Sa dernière photo donne " +
                                    FrenchThousands(*reading.newestPhoto.exif.shutterCount) +
                                    " : " + Shots(since) + " depuis.\n";
            break;
        }
        case CameraCountsCheck::PhotoAhead:
            // The count and the wear printed above stay those of the property; this only adds the
            // warning.
            out += "ATTENTION : sa dernière photo donne " +
                   FrenchThousands(*reading.newestPhoto.exif.shutterCount) +
                   ", plus que le compteur de l'appareil : aucun déclenchement ne l'explique "
                   "(photo d'un autre boîtier, ou compteur remplacé ou remis à zéro) ; le "
                   "compteur de l'appareil est celui auquel se fier.\n";
            break;
    }
    if (reading.newestPhotoPath) {
        out += "\nDernière photo de la carte : ";
        AppendTerminalFileName(out, *reading.newestPhotoPath);
        out += '\n';
        AppendPlainReport(out, *reading.newestPhotoPath, reading.newestPhoto, false, true);
    }
}
