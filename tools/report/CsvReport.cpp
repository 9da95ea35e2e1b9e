/*
 * Builds CSV text by appending to a string the caller owns. AppendCsvField decides on quoting; the
 * small helpers put a comma before each later field, so a line starts with a bare AppendCsvField
 * for the path. AppendCsvHeader and AppendCsvReport hold the same column order separately, so a
 * column added or moved in one has to change in the other.
 */
#include "CsvReport.h"

#include <optional>

#include "CameraModels.h"
#include "ReportFormats.h"
#include "WearFields.h"

void AppendCsvField(std::string& out, std::string_view text) {
    // Text with none of these characters is copied as it is; otherwise it is wrapped, and a"b
    // becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

namespace {

void AppendNext(std::string& out, std::string_view text) {
    out += ',';
    AppendCsvField(out, text);
}

void AppendNextText(std::string& out, const std::optional<std::string>& text) {
    AppendNext(out, text ? std::string_view(*text) : std::string_view());
}

// Digits never need quoting. A count of 0 writes 0, which keeps it apart from an absent one.
void AppendNextNumber(std::string& out, const std::optional<std::uint32_t>& number) {
    out += ',';
    if (number) out += std::to_string(*number);
}

}  // namespace

void AppendCsvHeader(std::string& out) {
    out +=
        "file,model,outcome,modelLabel,serialText,countHexText,countDecimalText,exif.make,"
        "exif.model,exif.serialNumber,exif.software,exif.dateTimeOriginal,exif.shutterCount,"
        "exif.mechanicalShutterCount,check,ratedShutterCycles,ratedShutterSource,wearPercent,"
        "error\r\n";
}

void AppendCsvReport(std::string& out, std::string_view path, const PhotoFileReport& photo) {
    AppendCsvField(out, path);
    const CameraModel* model = CameraModelByCode(photo.modelCode);
    AppendNext(out, model != nullptr ? model->shortName : std::string_view());
    AppendNext(out, OutcomeName(photo.outcome));
    AppendNext(out, photo.report.modelLabel);
    AppendNext(out, photo.report.serialText);
    AppendNext(out, photo.report.countHexText);
    AppendNext(out, photo.report.countDecimalText);
    AppendNextText(out, photo.exif.make);
    AppendNextText(out, photo.exif.model);
    AppendNextText(out, photo.exif.serialNumber);
    AppendNextText(out, photo.exif.software);
    AppendNextText(out, photo.exif.dateTimeOriginal);
    AppendNextNumber(out, photo.exif.shutterCount);
    AppendNextNumber(out, photo.exif.mechanicalShutterCount);
    AppendNext(out, CheckName(photo.check));
    // These fields must match the columns ratedShutterCycles, ratedShutterSource and wearPercent
    // in number and order.
    for (const std::string& field :
         WearCsvFields(RatedShutterLifeOf(photo.exif), photo.exif.shutterCount)) {
        AppendNext(out, field);
    }
    const bool unreadable = photo.outcome == PhotoFileReport::Outcome::Unreadable;
    // The message is a temporary string that lives until the end of this statement, long enough
    // for the view passed on.
    AppendNext(out, unreadable ? UnreadableMessage(path, photo.error) : std::string_view());
    out += "\r\n";
}
