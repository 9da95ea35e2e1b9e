/*
 * Turns one photo's result into either a plain French text block or a one-line JSON object,
 * appended to the caller's string. Both forms branch on the photo's outcome and share the same
 * unreadable message. Values pass through the escaping helpers, while fixed labels and field names
 * are appended raw.
 */
#include "ReportFormats.h"

#include "TextEscaping.h"

namespace {

constexpr std::string_view kNoMatchText =
    "No match DX2 : la photo n'est pas reconnue comme venant d'un Nikon D70.";

std::string_view OutcomeName(PhotoFileReport::Outcome outcome) {
    switch (outcome) {
        case PhotoFileReport::Outcome::Report:
            return "report";
        case PhotoFileReport::Outcome::NoMatch:
            return "no-match";
        case PhotoFileReport::Outcome::CountNotFound:
            return "not-found";
        case PhotoFileReport::Outcome::Unreadable:
            // Leaves the switch for the final return, so a value outside the enumerators also
            // gives "unreadable".
            break;
    }
    return "unreadable";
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

// Starts with a comma, so another field must already be in the object. The name is not escaped and
// must need no escaping.
void AppendJsonField(std::string& out, std::string_view name, std::string_view value) {
    out += ",\"";
    out += name;
    out += "\":\"";
    AppendJsonText(out, value);
    out += '"';
}

}  // namespace

void AppendPlainReport(std::string& out, std::string_view path, const PhotoFileReport& photo,
                       bool nameTheFile, bool firstBlock) {
    // RunReport passes false for each photo and erases one character from the first block written,
    // so this separator must stay a single leading character.
    if (!firstBlock) {
        out += '\n';
    }
    if (nameTheFile) {
        out += "Fichier : ";
        AppendTerminalText(out, path);
        out += '\n';
    }
    switch (photo.outcome) {
        case PhotoFileReport::Outcome::Report:
        // A missing count still prints the full block, with whatever texts the report holds.
        case PhotoFileReport::Outcome::CountNotFound:
            AppendShotReport(out, photo.report);
            break;
        case PhotoFileReport::Outcome::NoMatch:
            out += kNoMatchText;
            out += '\n';
            break;
        case PhotoFileReport::Outcome::Unreadable:
            AppendTerminalText(out, UnreadableMessage(path, photo.error));
            out += '\n';
            break;
    }
}

void AppendJsonReport(std::string& out, std::string_view path, std::string_view modelName,
                      const PhotoFileReport& photo) {
    // Written by hand because the first field takes no comma.
    out += "{\"file\":\"";
    AppendJsonText(out, path);
    out += '"';
    AppendJsonField(out, "model", modelName);
    AppendJsonField(out, "outcome", OutcomeName(photo.outcome));
    AppendJsonField(out, "modelLabel", photo.report.modelLabel);
    AppendJsonField(out, "serialText", photo.report.serialText);
    AppendJsonField(out, "countHexText", photo.report.countHexText);
    AppendJsonField(out, "countDecimalText", photo.report.countDecimalText);
    if (photo.outcome == PhotoFileReport::Outcome::Unreadable) {
        AppendJsonField(out, "error", UnreadableMessage(path, photo.error));
    }
    out += "}\n";
}
