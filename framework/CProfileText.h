#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The settings file's text, read and written as plain text: sections of
// "key=value" lines holding this program's own keys only, each value a text
// (a file name, a number) or the raw bytes of a file name that is not UTF-8.
// Nothing in it is ever handed to a deserialiser.
//
// The form is the one the program writes:
//   [Recent%20File%20List]
//   File1=/photos/a.jpg
//   File2=@ByteArray(/photos/\xe9.jpg)
//
//   [Settings]
//   PreviewPages=2
// Values are escaped with backslashes ("\\", "\"", "\n", "\x" and hex
// digits, "\0" and octal digits) and put in double quotes when they hold ';',
// ',' or '=' or start or end with a space; a text starting with '@' has it
// doubled. Read back, blank lines, comment lines (';' or '#'), Windows line
// ends and section names spelled with spaces are taken too.
class CProfileText {
public:
    static const QString kRecentFileSection;  // "Recent File List", keys File1, File2, ...
    static const QString kSettingsSection;    // "Settings"
    static const QString kPreviewPagesKey;    // in "Settings": a number

    // Reads `bytes`. False, holding nothing, when they are anything but this
    // program's own sections and keys in its form: another section or key, a
    // key outside a section or given twice, a line that is no setting, a
    // value of another form (say "@Variant(...)"), bytes that are not UTF-8.
    bool Parse(const QByteArray& bytes);
    // The text in the program's form: the sections in the order above, each
    // key as set, a blank line between sections. The recent-file section is
    // there even when empty, so that the program never writes an empty file.
    QByteArray Text() const;
    // Whether the text read had a section header (of this program's own):
    // an empty or blank file, or one of comments only, has none.
    bool HasSection() const { return m_hasSection; }

    bool Contains(const QString& section, const QString& key) const;
    // The value as text; a value kept as bytes reads as their file name.
    QString Value(const QString& section, const QString& key) const;
    void SetValue(const QString& section, const QString& key, const QString& text);
    // A file name that is not UTF-8, kept as its bytes.
    void SetBytes(const QString& section, const QString& key, const QByteArray& bytes);
    void RemoveSection(const QString& section);

private:
    struct Entry {
        QString section;
        QString key;
        QString text;
        QByteArray bytes;
        bool isBytes = false;
    };
    bool ParseLine(const QString& line, QString& section);
    Entry* Find(const QString& section, const QString& key);
    const Entry* Find(const QString& section, const QString& key) const;
    Entry& Place(const QString& section, const QString& key);

    QList<Entry> m_entries;
    bool m_hasSection = false;
};
