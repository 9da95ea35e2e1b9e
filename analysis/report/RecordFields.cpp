#include "RecordFields.h"

#include <algorithm>
#include <utility>

#include "TextEscaping.h"

FieldValue FieldValue::MadeText(std::string text) {
    FieldValue value(Kind::Text);
    value.m_madeText = std::make_unique<std::string>(std::move(text));
    value.m_text = *value.m_madeText;  // where it lies stays when the value moves
    return value;
}

FieldValue FieldValue::Number(std::int64_t number) {
    FieldValue value(Kind::Number);
    value.m_number = number;
    return value;
}

FieldValue FieldValue::Decimal(std::string digits) {
    FieldValue value = MadeText(std::move(digits));
    value.m_kind = Kind::Decimal;
    return value;
}

FieldValue FieldValue::FileNameList(const std::vector<std::string>& names) {
    FieldValue value(Kind::FileNameList);
    value.m_names = &names;
    return value;
}

JsonRecordWriter::JsonRecordWriter(JsonLine& line) : m_line(line) {
    m_line.Raw("{");
}

void JsonRecordWriter::Add(std::string_view name, const FieldValue& value) {
    const std::size_t dot = name.find('.');
    const std::string_view group = dot == std::string_view::npos ? "" : name.substr(0, dot);
    const std::string_view key = dot == std::string_view::npos ? name : name.substr(dot + 1);
    Add(group, key, value);
}

void JsonRecordWriter::OpenGroup(std::string_view group) {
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

void JsonRecordWriter::Finish() {
    if (!m_group.empty()) m_line.Raw("}");
    m_line.Raw("}\n");
}

void AppendCsvField(std::string& out, std::string_view text) {
    // One pass over the text, each byte compared with the four: the
    // library's find_first_of searches the set anew for every byte (a call
    // a byte), on every cell of every photo's line.
    const bool quoted = std::any_of(text.begin(), text.end(), [](char c) {
        return c == ',' || c == '"' || c == '\r' || c == '\n';
    });
    if (!quoted) {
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

// A cell of texts from outside the program, already escaped: one that a
// spreadsheet would take for a formula is made a text by a leading "'".
void AppendOutsideCsvField(std::string& out, std::string_view escaped) {
    if (!escaped.empty() &&
        std::string_view("=+-@\t\r").find(escaped.front()) != std::string_view::npos) {
        std::string text;
        text.reserve(escaped.size() + 1);
        text += '\'';
        text += escaped;
        AppendCsvField(out, text);
    } else {
        AppendCsvField(out, escaped);
    }
}

}  // namespace

void AppendCsvValue(std::string& out, const FieldValue& value) {
    // A text or a name of the usual length is escaped in room on the stack,
    // rather than in a text made (and freed) for every cell of every line.
    constexpr std::size_t kRoom = 384;
    char room[kRoom];
    const auto inRoom = [&room](std::string_view text, char* (*write)(char*, std::string_view)) {
        return std::string_view(room, std::size_t(write(room, text) - room));
    };
    std::string cell;
    switch (value.kind()) {
        case FieldValue::Kind::Null:
        case FieldValue::Kind::Omitted:
            return;
        case FieldValue::Kind::Number:
            out += std::to_string(value.number());
            return;
        case FieldValue::Kind::OwnText:
        case FieldValue::Kind::Decimal:
            AppendCsvField(out, value.text());
            return;
        case FieldValue::Kind::Text:
            if (value.text().size() * kMostBytesPerEscapedByte <= kRoom) {
                AppendOutsideCsvField(out, inRoom(value.text(), WriteTerminalText));
                return;
            }
            AppendTerminalText(cell, value.text());
            break;
        case FieldValue::Kind::FileName:
            if (value.text().size() * kMostBytesPerEscapedByte <= kRoom) {
                AppendOutsideCsvField(out, inRoom(value.text(), WriteTerminalFileName));
                return;
            }
            AppendTerminalFileName(cell, value.text());
            break;
        case FieldValue::Kind::FileNameList:
            for (const std::string& name : value.names()) {
                if (&name != value.names().data()) cell += '\n';
                AppendTerminalFileName(cell, name);
            }
            break;
    }
    AppendOutsideCsvField(out, cell);
}
