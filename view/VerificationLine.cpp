#include "VerificationLine.h"

#include <QStringList>

#include "BodyTable.h"
#include "CameraBodies.h"
#include "CameraModels.h"
#include "PhotoStart.h"
#include "RatedShutterLife.h"

namespace {

const QChar kNoBreakSpace(0x00A0);

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A file with no photo in it: said alone, since nothing else can be read.
QString NoPhotoSentence(PhotoFileKind kind) {
    switch (kind) {
        case PhotoFileKind::Empty:
            return QStringLiteral("Ce fichier est vide : ce n'est pas une photo.");
        case PhotoFileKind::NotPhoto:
            return QStringLiteral("Ce fichier n'est pas une photo : aucune lecture n'a de sens.");
        case PhotoFileKind::Cut:
        case PhotoFileKind::MetadataTooFar:
        case PhotoFileKind::Photo:
            break;
    }
    return {};
}

QString CutSentence(PhotoFileKind kind) {
    if (kind == PhotoFileKind::MetadataTooFar) {
        return QStringLiteral(
                   "Métadonnées trop dispersées dans le fichier : lecture EXIF incomplète "
                   "(plus de %1 Mio à lire hors de son premier Mio).")
            .arg(kFarReadBudget >> 20);
    }
    if (kind != PhotoFileKind::Cut) return {};
    return QStringLiteral("Photo tronquée : ses métadonnées sont incomplètes.");
}

// "NIKON D90", "Canon EOS 40D": the maker and model the photo names.
QString BodyName(const ExifFields& exif) {
    if (!exif.make && !exif.model) return {};
    BodyRow body;
    body.make = exif.make;
    body.model = exif.model;
    return QString::fromStdString(::BodyName(body));
}

// The photo names a camera other than the chosen model.
bool OtherCamera(const PhotoFileReport& photo) {
    const CameraModel* chosen = CameraModelByCode(photo.modelCode);
    return chosen != nullptr && photo.exif.model &&
           CameraModelByExifModel(*photo.exif.model) != chosen;
}

// Which camera took the photo, and what to do about it: choose its model, or
// else not trust the reading, unless its count happens to agree.
QString OtherCameraSentence(const PhotoFileReport& photo) {
    if (!OtherCamera(photo)) return {};
    const CameraModel* chosen = CameraModelByCode(photo.modelCode);
    const CameraModel* photoModel = CameraModelByExifModel(*photo.exif.model);
    const QString sentence = QStringLiteral("Photo d'un %1, pas d'un %2")
                                 .arg(BodyName(photo.exif), Text(chosen->shortName));
    if (photoModel != nullptr) {
        return sentence + QStringLiteral(" : choisissez %1.").arg(Text(photoModel->shortName));
    }
    if (photo.check == CountCheck::Agrees) return sentence + QLatin1Char('.');
    return sentence + QStringLiteral(" : ignorez la lecture.");
}

// " (16,5 % des 150 000 cycles testés par Nikon)" for a body its maker rates;
// nothing for one without a published rating. Of the mechanical shutter's
// own count where the photo gives one, named first: " dont 1 936 mécaniques
// (mécaniques : 1,9 % des 100 000 cycles testés par Nikon)".
QString WearNote(const ExifFields& exif) {
    const std::optional<WornCount> worn = WornCountOf(exif);
    QString note;
    if (worn && worn->mechanical) {
        note = QStringLiteral(" dont %1 mécaniques").arg(FrenchCount(worn->count));
    }
    const RatedShutterLife* rated = RatedShutterLifeOf(exif);
    if (rated == nullptr || !worn) return note;
    return note + QStringLiteral(" (%1%2)").arg(
                      worn->mechanical ? QStringLiteral("mécaniques : ") : QString(),
                      QString::fromStdString(RatedLifeText(worn->count, *rated)));
}

// The count the camera itself recorded in the photo, and whether the rule's
// reading agrees; when they differ, the camera's record is the one to trust.
// Of another camera's photo, the sentence before has said what the reading
// is worth.
QString RecordedCountSentence(const PhotoFileReport& photo) {
    const QString counted = ActuationsText(*photo.exif.shutterCount) + WearNote(photo.exif);
    const CountCheck check = photo.check;
    const bool otherRule = photo.exif.model && CameraModelByExifModel(*photo.exif.model);
    if (OtherCamera(photo) && (otherRule || check != CountCheck::Agrees)) {
        return QStringLiteral("Il a compté %1.").arg(counted);  // the camera named
    }
    const QString recorded = QStringLiteral("L'appareil a compté %1").arg(counted);
    switch (check) {
        case CountCheck::Agrees:
            return recorded + QStringLiteral(" : la lecture concorde.");
        case CountCheck::Differs:
            return recorded + QStringLiteral(" : fiez-vous à ce nombre, pas à la lecture.");
        case CountCheck::Unverified:
            break;
    }
    return recorded + QLatin1Char('.');
}

QString NoCountSentence(const ExifFields& exif) {
    const std::optional<CountPlace> place =
        CountPlaceOf(exif.make.value_or(""), exif.model.value_or(""));
    if (place == CountPlace::InCamera) {
        return QStringLiteral("Cet appareil ne note pas son compteur dans ses photos.");
    }
    return QStringLiteral("Aucun compteur dans les métadonnées de cette photo.");
}

// Fujifilm's image counter, in words of its own, in place of the sentence
// on the missing count: it counts images, and some firmware updates set it
// back to zero, so it is no shutter count.
QString ImageCountSentence(std::uint32_t imageCount) {
    return QStringLiteral(
               "Cet appareil ne note que son compteur d'images : %1 (remis à zéro par certaines "
               "mises à jour).")
        .arg(FrenchCount(imageCount));
}

// The photo names no camera: its file holds no EXIF (or none of a camera's),
// hence no maker note, and a rule's fixed places read nothing meaningful.
bool NamesNoCamera(const ExifFields& exif) {
    return !exif.make && !exif.model && !exif.shutterCount && !exif.imageCount;
}

// Said instead of the missing count; a count the rule shows is not to be
// trusted, as of another camera's photo.
QString NoCameraSentence(const PhotoFileReport& photo) {
    const QString sentence = QStringLiteral("Aucune métadonnée d'appareil dans cette photo");
    if (photo.modelCode != kNoCameraModel && photo.outcome == PhotoFileReport::Outcome::Report) {
        return sentence + QStringLiteral(" : ignorez la lecture.");
    }
    return sentence + QLatin1Char('.');
}

QString CountSentence(const PhotoFileReport& photo) {
    if (photo.exif.shutterCount) return RecordedCountSentence(photo);
    if (photo.exif.imageCount) return ImageCountSentence(*photo.exif.imageCount);
    if (NamesNoCamera(photo.exif)) return NoCameraSentence(photo);
    return NoCountSentence(photo.exif);
}

// The serial the rule draws: only a reading with texts has one.
std::optional<std::string> RuleSerial(const PhotoFileReport& photo) {
    if (photo.modelCode == kNoCameraModel || photo.outcome == PhotoFileReport::Outcome::NoMatch) {
        return std::nullopt;
    }
    return photo.report.serialText;
}

// The body's serial, and a number kept inside it, each named for what it is;
// none the reading already shows.
QString SerialSentence(const PhotoFileReport& photo) {
    const std::optional<std::string> rule = RuleSerial(photo);
    const std::optional<std::string>& serial = photo.exif.serialNumber;
    const std::optional<std::string>& internal = photo.exif.internalSerialNumber;
    QStringList sentences;
    if (serial && rule != serial) {
        sentences << QStringLiteral("N° de série %1.").arg(QString::fromStdString(*serial));
    }
    if (internal && rule != internal) {
        sentences
            << QStringLiteral("N° de série interne %1.").arg(QString::fromStdString(*internal));
    }
    return sentences.join(QLatin1Char(' '));
}

}  // namespace

QString FrenchCount(std::uint32_t count) {
    return QString::fromStdString(FrenchThousands(count));
}

QString ActuationsText(std::uint32_t count) {
    return FrenchCount(count) + kNoBreakSpace +
           (count <= 1 ? QStringLiteral("déclenchement") : QStringLiteral("déclenchements"));
}

QString VerificationLine(PhotoFileKind kind, const PhotoFileReport& photo) {
    if (const QString noPhoto = NoPhotoSentence(kind); !noPhoto.isEmpty()) return noPhoto;
    QStringList sentences = {CutSentence(kind), OtherCameraSentence(photo), CountSentence(photo),
                             SerialSentence(photo)};
    sentences.removeAll(QString());
    return sentences.join(QLatin1Char(' '));
}

QString CameraReadingLine(const CameraLineFacts& facts) {
    if (!facts.count) {
        return facts.hasPhoto ? QStringLiteral(
                                    "Cet appareil n'expose pas son compteur, et sa dernière photo "
                                    "n'en contient pas.")
                              : QStringLiteral(
                                    "Cet appareil n'expose pas son compteur, et sa carte ne "
                                    "contient aucune photo.");
    }
    QString counted = ActuationsText(*facts.count);
    if (const RatedShutterLife* rated = RatedShutterLifeOf(facts.make, facts.model)) {
        counted += QStringLiteral(" (%1)").arg(
            QString::fromStdString(RatedLifeText(*facts.count, *rated)));
    }
    QString line =
        QStringLiteral("L'appareil a compté %1 %2.")
            .arg(counted, facts.fromProperty ? QStringLiteral("selon son propre compteur")
                                             : QStringLiteral("à sa dernière photo"));
    if (facts.fromProperty && facts.photoCount && *facts.photoCount > *facts.count) {
        line += QStringLiteral(
                    " Sa dernière photo en compte %1, plus que lui : fiez-vous à son compteur.")
                    .arg(FrenchCount(*facts.photoCount));
    }
    return line;
}
