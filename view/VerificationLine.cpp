#include "VerificationLine.h"

#include <QStringList>

#include "CameraModels.h"
#include "CountCheck.h"
#include "RatedShutterLife.h"

namespace {

const QString kSerialLine = QStringLiteral("\nN° de série enregistré par l'appareil : ");

// "NIKON D90" for a body that has no rule of its own; empty for one that has,
// and for a photo that does not name its body.
QString OtherBodyName(const ExifFields& exif) {
    if (!exif.model || CameraModelByExifModel(*exif.model) != nullptr) return {};
    return QString::fromStdString(*exif.model);
}

// "16,5 % des 150 000 cycles testés par Nikon", for a body its maker rates.
QString WearNote(const ExifFields& exif) {
    const RatedShutterLife* rated = RatedShutterLifeOf(exif);
    if (rated == nullptr) return {};
    return QString::fromStdString(RatedLifeText(*exif.shutterCount, *rated));
}

// " (a ; b)" from the notes there are, or nothing.
QString InParentheses(QStringList notes) {
    notes.removeAll(QString());
    return notes.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(notes.join(" ; "));
}

QString CountLine(const ExifFields& exif, const std::optional<ShotReading>& reading) {
    const QString count = FrenchCount(*exif.shutterCount);
    const CountCheck check = CheckCount(reading, exif.shutterCount);
    const QString wear = WearNote(exif);
    if (const QString body = OtherBodyName(exif); !body.isEmpty()) {
        const QString verdict = check == CountCheck::Agrees    ? QStringLiteral("concorde")
                                : check == CountCheck::Differs ? QStringLiteral("diffère")
                                                               : QString();
        return QStringLiteral("%1 : %2 déclenchements").arg(body, count) +
               InParentheses({QStringLiteral("métadonnées"), verdict, wear});
    }
    const QString verdict = check == CountCheck::Agrees ? QStringLiteral("concorde")
                            : check == CountCheck::Differs
                                ? QStringLiteral("diffère de la lecture ci-dessus")
                                : QString();
    return QStringLiteral("Compteur enregistré par l'appareil : ") + count +
           InParentheses({verdict, wear});
}

// The shortest form, for a band with room for one short line: the body and
// its count against its rating, without the serial or the verdict.
QString CompactLine(const ExifFields& exif) {
    const QString wear = WearNote(exif);
    if (wear.isEmpty() || !exif.model) return {};
    return QStringLiteral("%1 : %2 (%3)")
        .arg(QString::fromStdString(*exif.model), FrenchCount(*exif.shutterCount), wear);
}

// The serial the rule draws: only a reading with texts has one.
std::optional<std::string> RuleSerial(const std::optional<ShotReading>& reading) {
    if (!reading || reading->outcome == ReadingOutcome::NoMatch) return std::nullopt;
    return reading->report.serialText;
}

}  // namespace

QString FrenchCount(std::uint32_t count) {
    return QString::fromStdString(FrenchThousands(count));
}

QString VerificationLine(const ExifFields& exif, const std::optional<ShotReading>& reading) {
    QString text = exif.shutterCount
                       ? CountLine(exif, reading)
                       : QStringLiteral("Aucun compteur dans les métadonnées de cette photo");
    if (exif.serialNumber && RuleSerial(reading) != exif.serialNumber) {
        text += kSerialLine + QString::fromStdString(*exif.serialNumber);
    }
    return text;
}

QStringList VerificationLineForms(const ExifFields& exif,
                                  const std::optional<ShotReading>& reading) {
    const QString line = VerificationLine(exif, reading);
    QStringList forms = {line, OneLine(line)};
    if (exif.shutterCount) {
        if (const QString compact = CompactLine(exif); !compact.isEmpty()) forms << compact;
    }
    return forms;
}

QString OneLine(const QString& verificationLine) {
    QString line = verificationLine;
    return line.replace(kSerialLine, QStringLiteral(" ; n° de série "));
}
