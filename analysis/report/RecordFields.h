#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "JsonLine.h"

// A record's machine-readable outputs (a JSON object on one line, a CSV line
// under its header) are written from one table of fields: each field is a name
// and the accessor that gives its value in a record. A name "group.key" puts
// the key in the nested object "group" of the JSON line (consecutive fields of
// one group share it) and stays "group.key" as a CSV column.

// One field's value in one record.
class FieldValue {
public:
    enum class Kind : std::uint8_t {
        Null,          // absent: null in JSON, an empty CSV cell
        Omitted,       // left out of the JSON object; an empty CSV cell
        OwnText,       // a text of the program's own (a name from its tables, digits)
        Text,          // a text read from a photo, escaped in JSON
        FileName,      // a path, escaped reversibly in JSON
        Number,        // an integer
        Decimal,       // a number already written out ("12.5"): bare in JSON
        FileNameList,  // paths: an array in JSON, one cell of lines in CSV
    };

    static FieldValue Null() { return FieldValue(Kind::Null); }
    static FieldValue Omitted() { return FieldValue(Kind::Omitted); }
    static FieldValue OwnText(std::string_view text) { return FieldValue(Kind::OwnText, text); }
    static FieldValue Text(std::string_view text) { return FieldValue(Kind::Text, text); }
    static FieldValue OptionalText(const std::optional<std::string>& text) {
        return text ? Text(*text) : Null();
    }
    // A text made for this value only (a message, a date written out).
    static FieldValue MadeText(std::string text);
    static FieldValue FileName(std::string_view name) { return FieldValue(Kind::FileName, name); }
    static FieldValue Number(std::int64_t number);
    static FieldValue Number(const std::optional<std::uint32_t>& number) {
        return number ? Number(std::int64_t(*number)) : Null();
    }
    static FieldValue Decimal(std::string digits);
    static FieldValue FileNameList(const std::vector<std::string>& names);

    Kind kind() const { return m_kind; }
    std::string_view text() const { return m_made ? std::string_view(m_madeText) : m_text; }
    std::int64_t number() const { return m_number; }
    const std::vector<std::string>& names() const { return *m_names; }

private:
    explicit FieldValue(Kind kind, std::string_view text = {}) : m_kind(kind), m_text(text) {}

    Kind m_kind;
    bool m_made = false;  // the text is m_madeText
    std::string_view m_text;
    std::string m_madeText;
    std::int64_t m_number = 0;
    const std::vector<std::string>* m_names = nullptr;
};

template <class Record>
struct Field {
    std::string_view name;  // "key" or "group.key"
    FieldValue (*value)(const Record& record);
};

// Writes the fields of one JSON object, in order, nesting grouped fields.
class JsonRecordWriter {
public:
    explicit JsonRecordWriter(JsonLine& line);
    void Add(std::string_view name, const FieldValue& value);
    // Closes the object and ends the line.
    void Finish();

private:
    JsonLine& m_line;
    std::string_view m_group;  // of the nested object open, if any
    bool m_outerStarted = false;
    bool m_groupStarted = false;
};

// One CSV field (RFC 4180): quoted when it holds a comma, a quote or a line
// end, its quotes then doubled.
void AppendCsvField(std::string& out, std::string_view text);
// One value as a CSV cell. A text from a photo or a path is escaped as the
// plain output escapes it (control characters \u00XX; in a text an
// undecodable byte U+FFFD, in a path \xHH with its backslashes doubled), and
// a cell a spreadsheet would run as a formula (one that begins with "=", "+",
// "-", "@", a tab or a carriage return) begins with a "'" instead, as OWASP's
// advice on CSV injection has it.
void AppendCsvValue(std::string& out, const FieldValue& value);

// The record as one JSON object on one line.
template <class Record>
void AppendJsonRecord(std::string& out, std::span<const Field<Record>> fields,
                      const Record& record) {
    JsonLine line(out);
    JsonRecordWriter writer(line);
    for (const Field<Record>& field : fields) writer.Add(field.name, field.value(record));
    writer.Finish();
}

// The CSV header line: the fields' names (RFC 4180, CRLF line ends).
template <class Record>
void AppendCsvHeader(std::string& out, std::span<const Field<Record>> fields) {
    for (const Field<Record>& field : fields) {
        if (&field != fields.data()) out += ',';
        out += field.name;
    }
    out += "\r\n";
}

// The record as one CSV line.
template <class Record>
void AppendCsvRecord(std::string& out, std::span<const Field<Record>> fields,
                     const Record& record) {
    for (const Field<Record>& field : fields) {
        if (&field != fields.data()) out += ',';
        AppendCsvValue(out, field.value(record));
    }
    out += "\r\n";
}
