/*
 * Turns settings text into a list of entries and back. Parse checks the bytes, then hands each
 * line to ParseLine, which resolves escapes with Unescape and then the '@' forms with DecodeValue;
 * one line it does not accept rejects the whole text. Text goes the opposite way through Escape,
 * so what one side writes the other must read back unchanged. The accessors work on the same
 * entries, at most one for each section and key.
 */
#include "CProfileText.h"

#include <QStringDecoder>

#include "NativeFileName.h"

const QString CProfileText::kRecentFileSection = QStringLiteral("Recent File List");
const QString CProfileText::kSettingsSection = QStringLiteral("Settings");
const QString CProfileText::kPreviewPagesKey = QStringLiteral("PreviewPages");

namespace {

// The largest recent-file list a program may keep, hence the last key of ours.
constexpr int kMaxRecentFiles = 16;

const QString kByteArrayPrefix = QStringLiteral("@ByteArray(");

bool IsHexDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsOctalDigit(char32_t c) {
    return c >= '0' && c <= '7';
}

bool IsOwnSection(const QString& name) {
    return name == CProfileText::kRecentFileSection || name == CProfileText::kSettingsSection;
}

// "File1" to "File16" in the recent-file section, "PreviewPages" in the other.
bool IsOwnKey(const QString& section, const QString& key) {
    if (section == CProfileText::kSettingsSection) return key == CProfileText::kPreviewPagesKey;
    // A leading zero is refused so that "File01" cannot be a second spelling of "File1".
    if (!key.startsWith(QLatin1String("File")) || key.size() < 5 || key.at(4) == u'0') {
        return false;
    }
    bool number = false;
    const int index = QStringView(key).mid(4).toInt(&number);
    // toInt also accepts a sign: "File-1" fails the range, "File+5" needs the check for '+'.
    return number && index >= 1 && index <= kMaxRecentFiles && !key.contains(u'+');
}

// Only the spelling QString::number gives passes: "007" reads as 7, prints as "7" and is refused.
bool IsNumber(const QString& text) {
    bool number = false;
    text.toInt(&number);
    return number && text == QString::number(text.toInt());
}

QChar NamedEscape(char16_t c) {
    switch (c) {
        case 'a':
            return u'\a';
        case 'b':
            return u'\b';
        case 'f':
            return u'\f';
        case 'n':
            return u'\n';
        case 'r':
            return u'\r';
        case 't':
            return u'\t';
        case 'v':
            return u'\v';
        case '"':
            return u'"';
        case '\\':
            return u'\\';
        case '\'':
            return u'\'';
        case '?':
            return u'?';
        default:
            // A null character can mean "unknown" because no escape here stands for NUL; Unescape
            // reads "\0" as an octal number before asking.
            return QChar();
    }
}

// The value a line holds after "=": escapes resolved, quotes removed. False
// for a quote anywhere but around the whole value, or an unknown escape.
bool Unescape(const QString& raw, QString& value) {
    value.clear();
    const bool quoted = raw.startsWith(u'"');
    // A single quote character both starts and ends the value, hence the length check.
    if (quoted && (raw.size() < 2 || !raw.endsWith(u'"'))) return false;
    const qsizetype end = quoted ? raw.size() - 1 : raw.size();
    for (qsizetype at = quoted ? 1 : 0; at < end;) {
        const char16_t c = raw.at(at++).unicode();
        if (c == u'"') return false;
        if (c != u'\\') {
            value.append(QChar(c));
            continue;
        }
        // A backslash with nothing after it, or only the closing quote, escapes nothing.
        if (at >= end) return false;
        const char16_t kind = raw.at(at++).unicode();
        const bool hex = kind == u'x';
        if (!hex && !IsOctalDigit(kind)) {
            const QChar named = NamedEscape(kind);
            if (named.isNull()) return false;
            value.append(named);
            continue;
        }
        // The first octal digit belongs to the number, so step back onto it; the 'x' does not.
        if (!hex) --at;
        const qsizetype first = at;
        char32_t code = 0;
        while (at < end &&
               (hex ? IsHexDigit(raw.at(at).unicode()) : IsOctalDigit(raw.at(at).unicode()))) {
            // Takes as many digits as follow: "\x41" gives 4 * 16 + 1 = 65, and "\101" gives 65
            // too. Base 16 reads a single octal digit just as well.
            code = code * (hex ? 16 : 8) + QStringView(raw).mid(at, 1).toUInt(nullptr, 16);
            // Tested after each digit, so the code never grows far enough to overflow.
            if (code > 0xFFFF) return false;
            ++at;
        }
        if (at == first) return false;
        value.append(QChar(char16_t(code)));
    }
    return true;
}

// The escape of a control character or quote, "" for any other.
QByteArray NamedEscapeOf(char16_t c) {
    switch (c) {
        // Read back as an octal number, which is why Escape treats what follows it like the end of
        // a numeric escape.
        case 0:
            return "\\0";
        case '\a':
            return "\\a";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        case '\v':
            return "\\v";
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        default:
            return {};
    }
}

// Escapes `value` as the program writes it; `bytes`: each character is a
// byte, written as itself when printable ASCII, else as "\x" and its digits.
// A hex digit right after a numeric escape is escaped too, so that it is
// never read as part of it.
QByteArray Escape(const QString& value, bool bytes) {
    QByteArray out;
    bool needsQuotes = false;
    bool afterNumber = false;
    for (qsizetype at = 0; at < value.size(); ++at) {
        const char16_t c = value.at(at).unicode();
        needsQuotes = needsQuotes || c == u';' || c == u',' || c == u'=';
        // A surrogate pair must be converted whole. A lone surrogate has no UTF-8 form and is
        // written as a number, such as "\xd800".
        const bool pair = QChar::isHighSurrogate(c) && at + 1 < value.size() &&
                          QChar::isLowSurrogate(value.at(at + 1).unicode());
        const QByteArray named = NamedEscapeOf(c);
        const bool numeric = (afterNumber && IsHexDigit(c)) ||
                             (named.isEmpty() && (c < 0x20 || c == 0x7F || (bytes && c > 0x7F) ||
                                                  (QChar::isSurrogate(c) && !pair)));
        if (numeric) {
            out += "\\x" + QByteArray::number(c, 16);
        } else if (!named.isEmpty()) {
            out += named;
        } else if (pair) {
            // Steps over the low surrogate; the loop's own increment then passes the pair.
            out += value.mid(at++, 2).toUtf8();
        } else {
            out += QString(QChar(c)).toUtf8();
        }
        // With bytes E9 and 'b' the output is "\xe9\x62"; a plain 'b' would be read back as part
        // of the number, giving 0xE9B. The escaped 'b' ends in a number itself, so the rule
        // carries on to the next character.
        afterNumber = numeric || c == 0;
    }
    // Quoted too when it begins or ends with any white space a line's reading
    // trims (U+00A0, U+2028, U+3000...), so that the name keeps it.
    const bool spaceAtAnEnd =
        !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    if (needsQuotes || spaceAtAnEnd) out = '"' + out + '"';
    return out;
}

// A value in the program's form: "@ByteArray(...)" holds bytes, "@@" starts
// a text beginning with '@'; any other '@' form is not the program's.
bool DecodeValue(const QString& value, QString& text, QByteArray& bytes, bool& isBytes) {
    // Only the last ')' closes the form, so the bytes may contain others. "@ByteArray(ab)" has 14
    // characters, 11 of them prefix, which leaves 14 - 11 - 1 = 2.
    isBytes = value.startsWith(kByteArrayPrefix) && value.endsWith(u')');
    if (isBytes) {
        const QString inside =
            value.mid(kByteArrayPrefix.size(), value.size() - kByteArrayPrefix.size() - 1);
        for (const QChar c : inside) {
            // Each character stands for one byte, so nothing above 0xFF can be meant.
            if (c.unicode() > 0xFF) return false;
        }
        bytes = inside.toLatin1();
        return true;
    }
    if (value.startsWith(u'@') && !value.startsWith(QLatin1String("@@"))) return false;
    // Drops the '@' that Text added: "@@home" is the text "@home".
    text = value.startsWith(u'@') ? value.mid(1) : value;
    return true;
}

// Text with no NUL or other control character but tabs and line ends, and
// valid UTF-8 throughout.
bool IsPlainText(const QByteArray& bytes, QString& text) {
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    }
    // Stateless makes a sequence cut off at the end an error instead of holding it back for more
    // input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder(bytes);
    return !decoder.hasError();
}

}  // namespace

// Empty input succeeds with no entries and no section, so a caller that must tell it from written
// settings asks HasSection.
bool CProfileText::Parse(const QByteArray& bytes) {
    m_entries.clear();
    m_hasSection = false;
    QString text;
    bool ours = IsPlainText(bytes, text);
    QString section;  // none before the first header
    const QStringList lines = ours ? text.split(u'\n') : QStringList();
    for (qsizetype at = 0; ours && at < lines.size(); ++at) {
        // Trimming also removes the '\r' of a CRLF line end.
        ours = ParseLine(lines.at(at).trimmed(), section);
    }
    // Entries read before the bad line go too, so a failed parse leaves the object empty.
    if (!ours) m_entries.clear(), m_hasSection = false;
    return ours;
}

bool CProfileText::ParseLine(const QString& line, QString& section) {
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) return true;
    if (line.startsWith(u'[')) {
        if (!line.endsWith(u']')) return false;
        // Undoes the percent encoding of Text: "[Recent%20File%20List]" names the section "Recent
        // File List".
        section = QString::fromUtf8(
            QByteArray::fromPercentEncoding(line.mid(1, line.size() - 2).toUtf8()));
        m_hasSection = true;
        return IsOwnSection(section);
    }
    const qsizetype equals = line.indexOf(u'=');
    const QString key = line.left(equals).trimmed();
    // Refuses a line with no '=', one before the first header, a foreign key and a key already
    // read. Without '=' the index is -1 and left() returns the whole line, which is harmless as
    // the key is not used then.
    if (equals < 0 || section.isEmpty() || !IsOwnKey(section, key) || Find(section, key)) {
        return false;
    }
    Entry entry{section, key, {}, {}, false};
    QString value;
    // Escapes are resolved before the '@' forms because Text adds those first and escapes the
    // result.
    if (!Unescape(line.mid(equals + 1).trimmed(), value) ||
        !DecodeValue(value, entry.text, entry.bytes, entry.isBytes)) {
        return false;
    }
    if (key == kPreviewPagesKey && (entry.isBytes || !IsNumber(entry.text))) return false;
    m_entries.append(entry);
    return true;
}

// Writes the two sections in a fixed order and the entries of each in list order. Comments and
// blank lines are not kept by Parse, so they do not come back.
QByteArray CProfileText::Text() const {
    QByteArray text;
    for (const QString& section : {kRecentFileSection, kSettingsSection}) {
        QByteArray lines;
        for (const Entry& entry : m_entries) {
            if (entry.section != section) continue;
            // A text that begins with '@' gets a second one, or DecodeValue would refuse it or
            // take it for bytes.
            const QByteArray value =
                entry.isBytes
                    ? Escape(kByteArrayPrefix + QString::fromLatin1(entry.bytes) + u')', true)
                    : Escape(entry.text.startsWith(u'@') ? u'@' + entry.text : entry.text, false);
            lines += entry.key.toUtf8() + '=' + value + '\n';
        }
        // The recent-file section is always there, even empty: a file the
        // program wrote is never empty (see HasSection).
        if (lines.isEmpty() && section != kRecentFileSection) continue;
        if (!text.isEmpty()) text += '\n';
        text += '[' + section.toUtf8().toPercentEncoding() + "]\n" + lines;
    }
    return text;
}

bool CProfileText::Contains(const QString& section, const QString& key) const {
    return Find(section, key) != nullptr;
}

// A missing key and an empty value both give an empty string; Contains tells them apart.
QString CProfileText::Value(const QString& section, const QString& key) const {
    const Entry* entry = Find(section, key);
    if (entry == nullptr) return {};
    return entry->isBytes ? NativeFileName::Decode(entry->bytes) : entry->text;
}

// Section and key are not checked here: Text leaves out any other section, and Parse would refuse
// a file with any other key.
void CProfileText::SetValue(const QString& section, const QString& key, const QString& text) {
    Entry& entry = Place(section, key);
    entry.text = text;
    entry.bytes.clear();
    entry.isBytes = false;
}

void CProfileText::SetBytes(const QString& section, const QString& key, const QByteArray& bytes) {
    Entry& entry = Place(section, key);
    // An entry holds either text or bytes, so the other field is emptied whenever one is set.
    entry.text.clear();
    entry.bytes = bytes;
    entry.isBytes = true;
}

void CProfileText::RemoveSection(const QString& section) {
    m_entries.removeIf([&section](const Entry& entry) { return entry.section == section; });
}

CProfileText::Entry* CProfileText::Find(const QString& section, const QString& key) {
    for (Entry& entry : m_entries) {
        if (entry.section == section && entry.key == key) return &entry;
    }
    return nullptr;
}

const CProfileText::Entry* CProfileText::Find(const QString& section, const QString& key) const {
    // The shared search changes nothing, so casting const away only saves a second copy of the
    // loop.
    return const_cast<CProfileText*>(this)->Find(section, key);
}

// An existing entry keeps its place in the list and a new one goes last. Use the reference before
// the next append, which may move the entries.
CProfileText::Entry& CProfileText::Place(const QString& section, const QString& key) {
    if (Entry* entry = Find(section, key)) return *entry;
    m_entries.append(Entry{section, key, {}, {}, false});
    return m_entries.last();
}
