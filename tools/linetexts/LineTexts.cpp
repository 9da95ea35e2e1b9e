/*
 * Fills a document template with sample sentences from a fixed table of made-up readings, each
 * sentence written by VerificationLine itself. Every table entry pairs a key with a function that
 * builds EXIF fields, and in some cases a rule's reading, and passes them on through
 * ReportReadings. Filled finds the placeholders, gets each sentence from Example, has Formatted
 * escape it for the wanted output, and splices it between the untouched stretches of the template.
 * An unknown key or format travels up as an empty optional and ends the whole fill, so no partly
 * filled text is returned.
 */
#include "LineTexts.h"

#include <QRegularExpression>
#include <functional>

#include "CameraModels.h"
#include "ShotReport.h"
#include "VerificationLine.h"

namespace {

ExifFields Exif(std::optional<std::uint32_t> count, const char* make, const char* model,
                std::optional<std::string> serial = {}) {
    ExifFields fields;
    fields.shutterCount = count;
    fields.make = make;
    fields.model = model;
    fields.serialNumber = std::move(serial);
    return fields;
}

// The reading of a rule that found `count`.
ShotReading Rule(const char* label, std::uint32_t count) {
    // MakeCountReading is given the count as four bytes, most significant first: 65536 is
    // 0x00010000 and goes in as 0, 1, 0, 0.
    return MakeCountReading(label, kSerialNotSpecified,
                            {std::uint8_t(count >> 24), std::uint8_t(count >> 16),
                             std::uint8_t(count >> 8), std::uint8_t(count)});
}

// With only the EXIF given, the line is built as for a photo that no rule has read: no reading and
// no camera model.
QString Line(ExifFields exif, std::optional<ShotReading> reading = {},
             std::int32_t model = kNoCameraModel) {
    return VerificationLine(PhotoFileKind::Photo,
                            ReportReadings(std::move(reading), std::move(exif), model));
}

const char kNikon[] = "NIKON CORPORATION";

struct Example {
    const char* key;
    // Called on lookup, so a sentence is built only when its key is asked for, and built anew each
    // time.
    std::function<QString()> line;
};

// A key may hold only lowercase letters and hyphens, because the placeholder pattern in Filled
// matches nothing else. Keys must also differ, since the lookup stops at the first match.
const Example kExamples[] = {
    // A D70 photo rewritten by a program: the rule reads another number.
    {"differs",
     [] { return Line(Exif(526, kNikon, "NIKON D70"), Rule("Nikon D70 : ", 65536), kCameraD70); }},
    {"agrees",
     [] { return Line(Exif(2, kNikon, "NIKON D2Hs"), Rule("Nikon D2H : ", 2), kCameraD2H); }},
    {"serial",
     [] {
         return Line(Exif(2, kNikon, "NIKON D2Hs", "3001006"), Rule("Nikon D2H : ", 2), kCameraD2H);
     }},
    {"before-model", [] { return Line(Exif(526, kNikon, "NIKON D70")); }},
    {"no-count",
     [] {
         return Line(Exif(std::nullopt, kNikon, "NIKON D70"), Rule("Nikon D70 : ", 65536),
                     kCameraD70);
     }},
    {"no-exif", [] { return Line({}, Rule("Nikon D2X : ", 0x5a85ad02), kCameraD2X); }},
    {"other-camera",
     [] { return Line(Exif(526, kNikon, "NIKON D70"), Rule("Nikon D200 : ", 526), kCameraD200); }},
    {"rated", [] { return Line(Exif(24715, kNikon, "NIKON D300S")); }},
    // A Nikon Z whose photo also gives its mechanical shutter's own count.
    {"mechanical",
     [] {
         ExifFields z30 = Exif(1951, kNikon, "NIKON Z 30");
         z30.mechanicalShutterCount = 1936;
         return Line(z30);
     }},
    {"internal-serial",
     [] {
         ExifFields sony = Exif(70123, "SONY", "ILCE-7M3");
         sony.internalSerialNumber = "123456789abc";
         return Line(sony);
     }},
    {"past-rating", [] { return Line(Exif(150001, kNikon, "NIKON D300S")); }},
    {"fujifilm",
     [] {
         ExifFields fuji = Exif(std::nullopt, "FUJIFILM", "X-T1");
         fuji.imageCount = 4321;
         return Line(fuji);
     }},
};

// The no-break space and the narrow no-break space; the formats treat both alike, so the
// difference in width is not kept.
bool IsSpace(QChar c) {
    return c == QChar(0x00A0) || c == QChar(0x202F);
}

QString Html(const QString& line) {
    QString out;
    for (const QChar c : line) {
        if (IsSpace(c)) {
            out += QStringLiteral("&nbsp;");
        } else if (c == QLatin1Char('&')) {
            out += QStringLiteral("&amp;");
        } else if (c == QLatin1Char('<')) {
            out += QStringLiteral("&lt;");
        } else if (c == QLatin1Char('>')) {
            out += QStringLiteral("&gt;");
        } else {
            out += c;
        }
    }
    return out;
}

// Roff: no-break spaces as "\ ", a backslash as "\e"; with `ascii`, the
// accented letters as groff's named characters.
QString Man(const QString& line, bool ascii) {
    // A letter missing from this table goes out unchanged even with `ascii`, so a new accented
    // letter in the sentences needs a row here.
    static const struct {
        QChar letter;
        const char* escape;
    } kAccents[] = {{QChar(0xE9), "\\('e"}, {QChar(0xE8), "\\(`e"}, {QChar(0xEA), "\\(^e"},
                    {QChar(0xE0), "\\(`a"}, {QChar(0xE2), "\\(^a"}, {QChar(0xE7), "\\(,c"},
                    {QChar(0xF4), "\\(^o"}, {QChar(0xEE), "\\(^i"}, {QChar(0xF9), "\\(`u"},
                    {QChar(0xFB), "\\(^u"}, {QChar(0xC9), "\\('E"}, {QChar(0xB0), "\\(de"}};
    QString out;
    for (const QChar c : line) {
        if (IsSpace(c)) {
            out += QStringLiteral("\\ ");
            continue;
        }
        // Tested on the input character only: the backslashes of the escapes go straight to `out`
        // and are never escaped again.
        if (c == QLatin1Char('\\')) {
            out += QStringLiteral("\\e");
            continue;
        }
        bool escaped = false;
        for (const auto& accent : kAccents) {
            if (ascii && c == accent.letter) {
                out += QLatin1String(accent.escape);
                escaped = true;
                break;
            }
        }
        if (!escaped) out += c;
    }
    return out;
}

std::optional<QString> Formatted(const QString& line, const QString& format) {
    if (format == QLatin1String("html")) return Html(line);
    if (format == QLatin1String("man")) return Man(line, false);
    if (format == QLatin1String("man-ascii")) return Man(line, true);
    if (format == QLatin1String("text")) {
        QString text = line;
        for (QChar& c : text) {
            if (IsSpace(c)) c = QLatin1Char(' ');
        }
        return text;
    }
    return std::nullopt;
}

}  // namespace

namespace LineTexts {

std::optional<QString> Example(const QString& key) {
    // `auto` is needed here, as inside this namespace the name Example means this function and
    // hides the struct.
    for (const auto& example : kExamples) {
        if (key == QLatin1String(example.key)) return example.line();
    }
    return std::nullopt;
}

std::optional<QString> Filled(const QString& text, QString& unknown) {
    static const QRegularExpression placeholder(
        QStringLiteral("\\{\\{line:([a-z-]+):([a-z-]+)\\}\\}"));
    QString out;
    qsizetype from = 0;
    // The matches run over the original text, so an inserted sentence is never searched for
    // placeholders itself.
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const std::optional<QString> line = Example(match.captured(1));
        const std::optional<QString> formatted =
            line ? Formatted(*line, match.captured(2)) : std::nullopt;
        if (!formatted) {
            unknown = match.captured(0);
            return std::nullopt;
        }
        // `from` is the end of the previous placeholder. In "a {{line:rated:text}} b" the match
        // covers positions 2 to 20: "a " is copied, then the sentence, and `from` becomes 21.
        out += text.mid(from, match.capturedStart() - from) + *formatted;
        from = match.capturedEnd();
    }
    // Adds what follows the last placeholder; a text with none comes back whole, and `unknown` is
    // left untouched.
    return out + text.mid(from);
}

}  // namespace LineTexts
