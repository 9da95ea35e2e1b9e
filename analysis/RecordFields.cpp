/*
 * Builds typed field values and writes them either as members of a one-line JSON object or as CSV
 * fields. JsonRecordWriter opens the object on construction, Add appends members and Finish closes
 * it, so Finish must come last and once. A dot in a field name puts the member into a nested
 * object.
 */
#include "RecordFields.h"

#include <utility>

FieldValue FieldValue::MadeText(std::string text) {
    FieldValue value(Kind::Text);
    value.m_made = true;
    value.m_madeText = std::move(text);
    return value;
}

FieldValue FieldValue::Number(std::int64_t number) {
    FieldValue value(Kind::Number);
    value.m_number = number;
    return value;
}

FieldValue FieldValue::Decimal(std::string digits) {
    FieldValue value = MadeText(std::move(digits));
    // Stored like made text, but the kind makes the JSON side write it without quotes, so the
    // digits must already form a valid JSON number.
    value.m_kind = Kind::Decimal;
    return value;
}

FieldValue FieldValue::TextList(const std::vector<std::string>& texts) {
    FieldValue value(Kind::TextList);
    // Only the address is kept: the vector must outlive the value, so a temporary will not do.
    value.m_texts = &texts;
    return value;
}

JsonRecordWriter::JsonRecordWriter(JsonLine& line) : m_line(line) {
    m_line.Raw("{");
}

namespace {

void AppendJsonValue(JsonLine& line, const FieldValue& value) {
    switch (value.kind()) {
        case FieldValue::Kind::Null:
        case FieldValue::Kind::Omitted:
            line.Raw("null");
            break;
        case FieldValue::Kind::OwnText:
            line.OwnText(value.text());
            break;
        case FieldValue::Kind::Text:
            line.Text(value.text());
            break;
        case FieldValue::Kind::FileName:
            line.FileName(value.text());
            break;
        case FieldValue::Kind::Number:
            line.Number(value.number());
            break;
        case FieldValue::Kind::Decimal:
            line.Raw(value.text());
            break;
        case FieldValue::Kind::TextList:
            line.Raw("[");
            for (const std::string& text : value.texts()) {
                // Comparing addresses finds the first element without a counter; every other one
                // gets a comma in front.
                if (&text != value.texts().data()) line.Raw(",");
                line.Text(text);
            }
            line.Raw("]");
            break;
    }
}

}  // namespace

void JsonRecordWriter::Add(std::string_view name, const FieldValue& value) {
    if (value.kind() == FieldValue::Kind::Omitted) return;
    // Split at the first dot only: "a.b.c" is key "b.c" in group "a".
    const std::size_t dot = name.find('.');
    const std::string_view group = dot == std::string_view::npos ? "" : name.substr(0, dot);
    const std::string_view key = dot == std::string_view::npos ? name : name.substr(dot + 1);
    // Adding "a", "g.x", "g.y" and "b" gives {"a":…,"g":{"x":…,"y":…},"b":…}. Fields of one group
    // must be added in a row: coming back to a group later would write its key a second time.
    if (group != m_group) {
        if (!m_group.empty()) m_line.Raw("}");
        if (!group.empty()) {
            m_line.Raw(m_outerStarted ? ",\"" : "\"");
            m_line.Raw(group);
            m_line.Raw("\":{");
            m_outerStarted = true;
            m_groupStarted = false;
        }
        m_group = group;
    }
    // Each level tracks its own first comma. Opening a group marks the outer level as started, so
    // a plain field after the group gets its comma.
    bool& started = m_group.empty() ? m_outerStarted : m_groupStarted;
    m_line.Raw(started ? ",\"" : "\"");
    m_line.Raw(key);
    m_line.Raw("\":");
    started = true;
    AppendJsonValue(m_line, value);
}

void JsonRecordWriter::Finish() {
    // A group is otherwise closed only by the next field outside it, so one still open at the end
    // is closed here.
    if (!m_group.empty()) m_line.Raw("}");
    m_line.Raw("}\n");
}

void AppendCsvField(std::string& out, std::string_view text) {
    // Quotes are added only when the text holds a separator, a quote or a line break. Inner quotes
    // are doubled: a"b becomes "a""b".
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

void AppendCsvValue(std::string& out, const FieldValue& value) {
    switch (value.kind()) {
        case FieldValue::Kind::Null:
        // Both leave the field empty. No separator is written here, so the caller can still place
        // one and keep the columns in line.
        case FieldValue::Kind::Omitted:
            break;
        case FieldValue::Kind::Number:
            out += std::to_string(value.number());
            break;
        case FieldValue::Kind::OwnText:
        case FieldValue::Kind::Text:
        case FieldValue::Kind::FileName:
        case FieldValue::Kind::Decimal:
            AppendCsvField(out, value.text());
            break;
        case FieldValue::Kind::TextList: {
            // The list becomes one field with a text per line; from two texts on, the line break
            // makes AppendCsvField quote it.
            std::string lines;
            for (const std::string& text : value.texts()) {
                if (&text != value.texts().data()) lines += '\n';
                lines += text;
            }
            AppendCsvField(out, lines);
            break;
        }
    }
}
