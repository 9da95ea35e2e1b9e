#include "VerificationLine.h"

#include "CameraModels.h"
#include "CountCheck.h"

namespace {

const QChar kNoBreakSpace(0x00A0);
const QString kSerialLine = QStringLiteral("\nN° de série enregistré par l'appareil : ");

// "NIKON D90" for a body that has no rule of its own; empty for one that has,
// and for a photo that does not name its body.
QString OtherBodyName(const ExifFields& exif) {
    if (!exif.model || CameraModelByExifModel(*exif.model) != nullptr) return {};
    return QString::fromStdString(*exif.model);
}

QString CountLine(const ExifFields& exif, const std::optional<ShotReading>& reading) {
    const QString count = FrenchCount(*exif.shutterCount);
    const CountCheck check = CheckCount(reading, exif.shutterCount);
    if (const QString body = OtherBodyName(exif); !body.isEmpty()) {
        const QString verdict = check == CountCheck::Agrees    ? QStringLiteral(" ; concorde")
                                : check == CountCheck::Differs ? QStringLiteral(" ; diffère")
                                                               : QString();
        return QStringLiteral("%1 : %2 déclenchements (métadonnées%3)").arg(body, count, verdict);
    }
    const QString line = QStringLiteral("Compteur enregistré par l'appareil : ") + count;
    switch (check) {
        case CountCheck::Agrees:
            return line + QStringLiteral(" (concorde)");
        case CountCheck::Differs:
            return line + QStringLiteral(" (diffère de la lecture ci-dessus)");
        case CountCheck::Unverified:
            break;
    }
    return line;
}

// The serial the rule draws: only a reading with texts has one.
std::optional<std::string> RuleSerial(const std::optional<ShotReading>& reading) {
    if (!reading || reading->outcome == ReadingOutcome::NoMatch) return std::nullopt;
    return reading->report.serialText;
}

}  // namespace

QString FrenchCount(std::uint32_t count) {
    QString digits = QString::number(count);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, kNoBreakSpace);
    return digits;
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

QString OneLine(const QString& verificationLine) {
    QString line = verificationLine;
    return line.replace(kSerialLine, QStringLiteral(" ; n° de série "));
}
