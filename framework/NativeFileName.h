#pragma once

#include <QByteArray>
#include <QString>

// File names as the system holds them: bytes, mostly but not always UTF-8.
// Qt decodes names and arguments as UTF-8 and turns any byte that is not
// valid UTF-8 into U+FFFD, so such a file could be named but never opened.
// Here each of those bytes becomes instead a lone surrogate U+DC80..U+DCFF
// (no valid UTF-8 text ever yields one), which Encode turns back into the
// byte: every name survives the round trip, and Display shows it readably.
class NativeFileName {
public:
    // Bytes to text: valid UTF-8 sequences as their characters, every other
    // byte as the lone surrogate U+DC00 + byte.
    static QString Decode(const QByteArray& bytes);
    // Text to bytes: the inverse of Decode; any other lone surrogate becomes
    // the UTF-8 of U+FFFD.
    static QByteArray Encode(const QString& name);
    // For titles and messages: each byte that was not UTF-8 shows as U+FFFD.
    static QString Display(const QString& name);
};
