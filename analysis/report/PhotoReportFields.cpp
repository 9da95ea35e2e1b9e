/*
 * Turns one photo's report into a JSON line or a CSV line, both driven by a single constexpr table
 * of names and accessors. Each append function wraps the path, the report and the rated life
 * looked up from its EXIF into a short-lived record, which the accessors then read. JSON output
 * takes the table as a template argument, while CSV output walks it as a span, so a field added to
 * the table reaches both.
 */
#include "PhotoReportFields.h"

#include "CameraModels.h"
#include "WearFields.h"

std::string_view OutcomeName(PhotoFileReport::Outcome outcome) {
    switch (outcome) {
        case PhotoFileReport::Outcome::Report:
            return "report";
        case PhotoFileReport::Outcome::NoMatch:
            return "no-match";
        case PhotoFileReport::Outcome::CountNotFound:
        case PhotoFileReport::Outcome::NotAPhoto:  // the plain report says why
            return "not-found";
        case PhotoFileReport::Outcome::ExifOnly:
            return "exif-only";
        case PhotoFileReport::Outcome::Unreadable:
            // Leaves the switch for the final return, which also names a value outside the
            // enumerators.
            break;
    }
    return "unreadable";
}

std::string_view CheckName(PhotoFileReport::Check check) {
    switch (check) {
        case PhotoFileReport::Check::Agrees:
            return "agrees";
        case PhotoFileReport::Check::Differs:
            return "differs";
        case PhotoFileReport::Check::Unverified:
            break;
    }
    return "unverified";
}

namespace {

using Record = NamedPhotoReport;

FieldValue ModelName(const Record& record) {
    const CameraModel* model = CameraModelByCode(record.photo.modelCode);
    return model != nullptr ? FieldValue::OwnText(model->shortName) : FieldValue::Null();
}

// Omitted drops the key from the JSON object but still yields an empty CSV cell, so the columns
// stay aligned with the header.
FieldValue ErrorMessage(const Record& record) {
    if (record.photo.outcome != PhotoFileReport::Outcome::Unreadable) {
        return FieldValue::Omitted();
    }
    // The message is a temporary string, so the value must own it; a plain Text would only view
    // it.
    return FieldValue::MadeText(UnreadableMessage(record.path, record.photo.error));
}

// Table order is output order, and the "exif." fields must stay consecutive. The JSON writer
// numbers a group by its first field: the outer object is 0 ("file"), "exif" is 7, and "check"
// returns to 0, closing the nested object. An outer field placed among them would make "exif" open
// twice.
constexpr Field<Record> kFields[] = {
    {"file", [](const Record& r) { return FieldValue::FileName(r.path); }},
    {"model", ModelName},
    {"outcome", [](const Record& r) { return FieldValue::OwnText(OutcomeName(r.photo.outcome)); }},
    {"modelLabel", [](const Record& r) { return FieldValue::OwnText(r.photo.report.modelLabel); }},
    {"serialText", [](const Record& r) { return FieldValue::Text(r.photo.report.serialText); }},
    {"countHexText",
     [](const Record& r) { return FieldValue::OwnText(r.photo.report.countHexText); }},
    {"countDecimalText",
     [](const Record& r) { return FieldValue::OwnText(r.photo.report.countDecimalText); }},
    {"exif.make", [](const Record& r) { return FieldValue::OptionalText(r.photo.exif.make); }},
    {"exif.model", [](const Record& r) { return FieldValue::OptionalText(r.photo.exif.model); }},
    {"exif.serialNumber",
     [](const Record& r) { return FieldValue::OptionalText(r.photo.exif.serialNumber); }},
    {"exif.internalSerialNumber",
     [](const Record& r) { return FieldValue::OptionalText(r.photo.exif.internalSerialNumber); }},
    {"exif.software",
     [](const Record& r) { return FieldValue::OptionalText(r.photo.exif.software); }},
    {"exif.dateTimeOriginal",
     [](const Record& r) { return FieldValue::OptionalText(r.photo.exif.dateTimeOriginal); }},
    {"exif.shutterCount",
     [](const Record& r) { return FieldValue::Number(r.photo.exif.shutterCount); }},
    {"exif.mechanicalShutterCount",
     [](const Record& r) { return FieldValue::Number(r.photo.exif.mechanicalShutterCount); }},
    {"exif.shutterCount2",
     [](const Record& r) { return FieldValue::Number(r.photo.exif.shutterCount2); }},
    {"exif.shutterCount3",
     [](const Record& r) { return FieldValue::Number(r.photo.exif.shutterCount3); }},
    {"exif.imageCount",
     [](const Record& r) { return FieldValue::Number(r.photo.exif.imageCount); }},
    {"check", [](const Record& r) { return FieldValue::OwnText(CheckName(r.photo.check)); }},
    {"ratedShutterCycles", [](const Record& r) { return RatedCyclesValue(r.rated); }},
    {"ratedShutterSource", [](const Record& r) { return RatedSourceValue(r.rated); }},
    {"wearPercent",
     [](const Record& r) { return WearPercentValue(r.rated, WornCountOf(r.photo.exif)); }},
    {"error", ErrorMessage},
};

}  // namespace

std::span<const Field<NamedPhotoReport>> PhotoReportFields() {
    // The table has static storage, so the span stays valid after the call.
    return kFields;
}

void AppendJsonReport(std::string& out, std::string_view path, const PhotoFileReport& photo) {
    // The record only views the path and refers to the photo; it lives until this statement ends,
    // which is long enough for the accessors.
    AppendJsonRecordOf<kFields>(out, NamedPhotoReport{path, photo, RatedShutterLifeOf(photo.exif)});
}

void AppendCsvHeader(std::string& out) {
    // The second argument selects the template overload, so this doesn't call itself.
    AppendCsvHeader(out, PhotoReportFields());
}

void AppendCsvReport(std::string& out, std::string_view path, const PhotoFileReport& photo) {
    AppendCsvRecord(out, PhotoReportFields(),
                    NamedPhotoReport{path, photo, RatedShutterLifeOf(photo.exif)});
}
