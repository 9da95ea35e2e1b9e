#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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
    std::string_view text() const { return m_text; }
    std::int64_t number() const { return m_number; }
    const std::vector<std::string>& names() const { return *m_names; }

private:
    explicit FieldValue(Kind kind, std::string_view text = {}) : m_kind(kind), m_text(text) {}

    // Small and cheap to make and end: a value is made for every field of
    // every photo's line, and a made text (rare) is held apart.
    Kind m_kind;
    std::string_view m_text;  // a made text's, when it is one
    union {
        std::int64_t m_number = 0;
        const std::vector<std::string>* m_names;
    };
    std::unique_ptr<std::string> m_madeText;
};

template <class Record>
struct Field {
    constexpr Field(std::string_view fieldName, FieldValue (*fieldValue)(const Record& record))
        : name(fieldName),
          value(fieldValue),
          group(fieldName.substr(0, GroupLength(fieldName))),
          key(fieldName.substr(group.empty() ? 0 : group.size() + 1)),
          json(JsonKey(key)),
          groupCode(GroupCode(group)) {}

    std::string_view name;  // "key" or "group.key"
    FieldValue (*value)(const Record& record);
    // The name's parts, split once where the table is made, not per record.
    std::string_view group;  // "" for a key of the outer object
    std::string_view key;
    // The key as JSON writes it after a comma, `,"key":`, in a block of
    // fixed size (copied whole, without a call), when it fits one.
    JsonKeyBlock json;
    // The group's letters packed into one number, when it has at most seven:
    // two fields' groups are then told apart by one comparison.
    std::uint64_t groupCode;

    static constexpr std::uint64_t GroupCode(std::string_view group) {
        if (group.size() > 7) return kUnpackedGroup;
        std::uint64_t code = group.size();
        for (const char c : group) code = code << 8 | std::uint8_t(c);
        return code;
    }
    static constexpr std::uint64_t kUnpackedGroup = ~std::uint64_t(0);

private:
    static constexpr JsonKeyBlock JsonKey(std::string_view key) {
        JsonKeyBlock block;
        if (key.size() + 4 > JsonKeyBlock::kBytes) return block;  // written the long way
        std::size_t at = 0;
        block.bytes[at++] = ',';
        block.bytes[at++] = '"';
        for (const char c : key) block.bytes[at++] = c;
        block.bytes[at++] = '"';
        block.bytes[at++] = ':';
        block.length = std::uint8_t(at);
        return block;
    }

    static constexpr std::size_t GroupLength(std::string_view name) {
        const std::size_t dot = name.find('.');
        return dot == std::string_view::npos ? 0 : dot;
    }
};

// Writes the fields of one JSON object, in order, nesting grouped fields.
class JsonRecordWriter {
public:
    explicit JsonRecordWriter(JsonLine& line);
    void Add(std::string_view name, const FieldValue& value);
    // The same with the name already split ("group.key", or "" and "key"),
    // and its key's JSON when made already (else an empty block). Inline:
    // every field of every photo's line comes through here.
    // `groupCode` is the group's packed letters (Field::GroupCode).
    [[gnu::always_inline]] void Add(std::string_view group, std::string_view key,
                                    const FieldValue& value, const JsonKeyBlock& json = {},
                                    std::uint64_t groupCode = ~std::uint64_t(0)) {
        if (value.kind() == FieldValue::Kind::Omitted) return;
        const bool packed = groupCode != ~std::uint64_t(0) && m_groupCode != ~std::uint64_t(0);
        if (packed ? groupCode != m_groupCode : !SameGroup(group, m_group)) {
            OpenGroup(group);
            m_groupCode = groupCode;
        }
        bool& started = m_group.empty() ? m_outerStarted : m_groupStarted;
        if (json.length != 0) {
            m_line.Key(json, !started);
        } else {
            m_line.Key(key, !started);
        }
        started = true;
        if (value.kind() == FieldValue::Kind::Null) {
            m_line.Raw("null");
        } else {
            AppendValue(value);
        }
    }
    // The same for a field of a table known where it is written
    // (AppendJsonRecordOf): its group is named by a number known there
    // (`kGroupId`, the same for every field of the group), and whether it is
    // the outer object's, so that neither is compared letter by letter nor
    // looked up for each record. Start with SetGroupId(the outer group's id).
    template <std::size_t kGroupId, bool kOuter>
    [[gnu::always_inline]] void AddKnown(std::string_view group, std::string_view key,
                                         const FieldValue& value, const JsonKeyBlock& json) {
        if (value.kind() == FieldValue::Kind::Omitted) return;
        if (m_groupId != kGroupId) {
            OpenGroup(group);
            m_groupId = kGroupId;
        }
        bool& started = kOuter ? m_outerStarted : m_groupStarted;
        if (json.length != 0) {
            m_line.Key(json, !started);
        } else {
            m_line.Key(key, !started);
        }
        started = true;
        if (value.kind() == FieldValue::Kind::Null) {
            m_line.Raw("null");
        } else {
            AppendValue(value);
        }
    }
    void SetGroupId(std::size_t groupId) { m_groupId = groupId; }
    // Closes the object and ends the line.
    void Finish();

private:
    // Group names are a few letters: compared in place, without a call.
    static bool SameGroup(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }
    // Closes the nested object open, if any, and opens `group`'s, if any.
    void OpenGroup(std::string_view group);
    [[gnu::always_inline]] void AppendValue(const FieldValue& value) {
        switch (value.kind()) {
            case FieldValue::Kind::Null:
            case FieldValue::Kind::Omitted:
                m_line.Raw("null");
                break;
            case FieldValue::Kind::OwnText:
                m_line.OwnText(value.text());
                break;
            case FieldValue::Kind::Text:
                m_line.Text(value.text());
                break;
            case FieldValue::Kind::FileName:
                m_line.FileName(value.text());
                break;
            case FieldValue::Kind::Number:
                m_line.Number(value.number());
                break;
            case FieldValue::Kind::Decimal:
                m_line.Raw(value.text());
                break;
            case FieldValue::Kind::FileNameList:
                m_line.Raw("[");
                for (const std::string& name : value.names()) {
                    if (&name != value.names().data()) m_line.Raw(",");
                    m_line.FileName(name);
                }
                m_line.Raw("]");
                break;
        }
    }

    JsonLine& m_line;
    std::string_view m_group;       // of the nested object open, if any
    std::uint64_t m_groupCode = 0;  // its letters packed, as Field::GroupCode: "" to begin with
    std::size_t m_groupId = 0;      // its number, for AddKnown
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
    for (const Field<Record>& field : fields) {
        writer.Add(field.group, field.key, field.value(record), field.json, field.groupCode);
    }
    writer.Finish();
}

// The same for a table known where it is called (a constexpr array): each
// field is written in its own statement, its accessor called directly and
// inlined rather than through its pointer, and its key and group known
// there. For the tables whose lines are written once per photo.
// A field's group is numbered by the first field of the table in that
// group; a table without a field of the outer object numbers it past its end.
template <const auto& kTable>
constexpr std::size_t GroupIdOf(std::string_view group) {
    for (std::size_t i = 0; i < std::size(kTable); ++i) {
        if (kTable[i].group == group) return i;
    }
    return std::size(kTable);
}

template <const auto& kTable, class Record>
void AppendJsonRecordOf(std::string& out, const Record& record) {
    JsonLine line(out);
    JsonRecordWriter writer(line);
    writer.SetGroupId(GroupIdOf<kTable>(""));
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (writer.AddKnown<GroupIdOf<kTable>(kTable[I].group), kTable[I].group.empty()>(
             kTable[I].group, kTable[I].key, kTable[I].value(record), kTable[I].json),
         ...);
    }
    (std::make_index_sequence<std::size(kTable)>{});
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
