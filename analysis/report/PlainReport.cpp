#include "PlainReport.h"

#include <string_view>

#include "CameraBodies.h"
#include "CameraModelNames.h"
#include "CameraModels.h"
#include "RatedShutterLife.h"
#include "TextEscaping.h"

namespace {

// "1 déclenchement", "526 déclenchements": the count and its noun.
std::string ShotsText(std::uint32_t count) {
    return std::to_string(count) + (count == 1 ? " déclenchement" : " déclenchements");
}

// "... l'un des cinq que lit Obturon3 (D70, D50, D2H, D2X, D200).", from the model table.
const std::string& NoReaderText() {
    static const std::string text = [] {
        std::string words = "Pas de lecture à position fixe : l'appareil n'est pas l'un des ";
        words += CameraModelNames::FrenchCount();
        words += " que lit Obturon3 (";
        words += CameraModelNames::Joined(CameraModelNames::ShortNames());
        words += ").\n";
        return words;
    }();
    return text;
}

constexpr std::string_view kNotAPhotoText =
    "Ce fichier n'est pas une photo que lit Obturon3 (JPEG, NEF, NRW, PEF, CR2, CR3, DNG, ARW, "
    "SR2, ORF, RW2, RAF ou HEIF).\n";

constexpr std::string_view kNoMatchText =
    "No match DX2 : la photo n'est pas reconnue comme venant d'un Nikon D70.";

}  // namespace

namespace {

// The body row of the photo's camera, or nullptr.
const CameraBody* BodyOf(const ExifFields& exif) {
    const CameraMaker* maker = exif.make ? CameraMakerOf(*exif.make) : nullptr;
    return maker != nullptr && exif.model ? CameraBodyOf(*maker, *exif.model) : nullptr;
}

void AppendShotReport(std::string& out, const ShotReport& report) {
    AppendTerminalText(out, report.modelLabel);
    out += "\nN° de série : ";
    AppendTerminalText(out, report.serialText);
    out += "\nNombre de déclenchements : hex ";
    AppendTerminalText(out, report.countHexText);
    out += " = ";
    AppendTerminalText(out, report.countDecimalText);
    out += '\n';
}

// Why a count is absent, when the maker (or this body) never writes it in
// its photos, " : Canon le garde dans l'appareil, pas dans ses photos", or
// writes it where no published layout says.
void AppendKeptInCamera(std::string& out, const ExifFields& exif) {
    if (!exif.make) return;
    if (const CameraBody* body = BodyOf(exif); body != nullptr && body->sony.zeroPrefix != 0) {
        out += " : ce boîtier ne l'écrit que sur les photos de son obturateur mécanique";
        return;
    }
    const std::optional<CountPlace> place = CountPlaceOf(*exif.make, exif.model.value_or(""));
    if (place == CountPlace::NotPublished) {
        out += " : l'emplacement du nombre n'est pas publié pour ce boîtier";
        return;
    }
    if (place != CountPlace::InCamera) return;
    out += " : ";
    out += CameraMakerOf(*exif.make)->name;
    out += " le garde dans l'appareil, pas dans ses photos";
}

// Sony's counts beside its main one, named so that none is taken for it:
// ", 70100 selon son deuxième compteur, 70123 selon son troisième".
void AppendFurtherCounts(std::string& out, const ExifFields& exif) {
    if (exif.shutterCount2) {
        out += ", " + std::to_string(*exif.shutterCount2) + " selon son deuxième compteur";
    }
    if (exif.shutterCount3) {
        out += ", " + std::to_string(*exif.shutterCount3) + " selon son troisième compteur";
    }
}

// "Lecture EXIF : NIKON D70, n° de série 2004123, 526 déclenchements".
void AppendExifLine(std::string& out, const ExifFields& exif) {
    out += "Lecture EXIF : ";
    if (exif.model) {
        AppendTerminalText(out, *exif.model);
    } else {
        out += "appareil non indiqué";
    }
    if (exif.serialNumber) {
        out += ", n° de série ";
        AppendTerminalText(out, *exif.serialNumber);
    }
    if (exif.internalSerialNumber) {
        out += ", n° de série interne ";
        AppendTerminalText(out, *exif.internalSerialNumber);
    }
    if (exif.shutterCount) {
        out += ", " + ShotsText(*exif.shutterCount);
        const CameraBody* body = BodyOf(exif);
        if (body != nullptr && body->sony.mechanicalCount) {
            out += " de l'obturateur mécanique";  // the body's only count
        } else if (exif.mechanicalShutterCount) {
            out += " dont " + std::to_string(*exif.mechanicalShutterCount) +
                   " de l'obturateur mécanique";
        }
        if (exif.shutterCount2 || exif.shutterCount3) out += " selon son compteur principal";
        AppendFurtherCounts(out, exif);
        out += '\n';
    } else {
        if (exif.imageCount) {
            out += ", " + std::to_string(*exif.imageCount) +
                   " images prises selon le compteur d'images (remis à zéro par certaines mises "
                   "à jour ; pas un nombre de déclenchements)";
        }
        out += ", nombre de déclenchements absent";
        AppendKeptInCamera(out, exif);
        AppendFurtherCounts(out, exif);
        out += '\n';
    }
}

void AppendCheckLine(std::string& out, const PhotoFileReport& photo) {
    switch (photo.check) {
        case PhotoFileReport::Check::Agrees:
            out += "Les deux lectures concordent.\n";
            break;
        case PhotoFileReport::Check::Differs:
            out +=
                "ATTENTION : les deux lectures diffèrent. La photo a probablement été réécrite "
                "par un logiciel ; le nombre lu dans l'EXIF (" +
                std::to_string(*photo.exif.shutterCount) + ") est celui auquel se fier.\n";
            break;
        case PhotoFileReport::Check::Unverified:
            if (photo.outcome == PhotoFileReport::Outcome::Report) {
                out += "Lecture non vérifiée : l'EXIF ne donne pas le nombre de déclenchements.\n";
            }
            break;
    }
}

// "Usure de l'obturateur : 16,5 % des 150 000 cycles testés par Nikon ...",
// for a count from a body its maker gives a rated life for.
// Of the mechanical shutter's own count where the photo gives one:
// "Usure de l'obturateur mécanique (1936 déclenchements) : 1,9 % des ...".
void AppendWearLine(std::string& out, const ExifFields& exif) {
    const RatedShutterLife* rated = RatedShutterLifeOf(exif);
    const std::optional<WornCount> worn = WornCountOf(exif);
    if (rated == nullptr || !worn) return;
    out += "Usure de l'obturateur";
    if (worn->mechanical) {
        out += " mécanique (" + ShotsText(worn->count) + ")";
    }
    out += " : ";
    out += RatedLifeText(worn->count, *rated);
    out += " (une moyenne d'essai, pas une limite) ; source : ";
    out += rated->sourceUrl;
    out += '\n';
}

}  // namespace

void AppendPlainReport(std::string& out, std::string_view path, const PhotoFileReport& photo,
                       bool nameTheFile, bool firstBlock) {
    if (photo.outcome == PhotoFileReport::Outcome::Unreadable) {
        return;  // its message goes to standard error
    }
    if (!firstBlock) {
        out += '\n';
    }
    if (nameTheFile) {
        out += "Fichier : ";
        AppendTerminalFileName(out, path);
        out += '\n';
    }
    switch (photo.outcome) {
        case PhotoFileReport::Outcome::Report:
        case PhotoFileReport::Outcome::CountNotFound:
            if (photo.modelCode != 0) {
                AppendShotReport(out, photo.report);
            } else {
                out += NoReaderText();
            }
            break;
        case PhotoFileReport::Outcome::NoMatch:
            out += kNoMatchText;
            out += '\n';
            break;
        case PhotoFileReport::Outcome::ExifOnly:
            out += NoReaderText();
            break;
        case PhotoFileReport::Outcome::NotAPhoto:
            out += kNotAPhotoText;
            return;
        case PhotoFileReport::Outcome::Unreadable:
            return;
    }
    AppendExifLine(out, photo.exif);
    AppendWearLine(out, photo.exif);
    AppendCheckLine(out, photo);
}
