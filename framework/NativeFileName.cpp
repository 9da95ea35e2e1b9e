/*
 * Converts file names between bytes and QString without losing bytes that are not UTF-8. Decode
 * asks ValidSequence for the length of the sequence at each position and escapes a single byte
 * when the answer is 0. Encode copies whole runs of ordinary text and turns the escapes between
 * them back into bytes. For example, the bytes "caf", E9, ".jpg" decode with U+DCE9 in the middle,
 * and Encode writes "caf", then E9, then ".jpg".
 */
#include "NativeFileName.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at `at` (0 when invalid) and its code point.
int ValidSequence(const QByteArray& bytes, qsizetype at, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    int length;
    char32_t minimum;
    // Leads C0 and C1 could only start overlong forms and F5 upwards would pass U+10FFFF, so they
    // fall through to 0.
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is invalid, and its bytes must not be read.
    if (at + length > bytes.size()) return 0;
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[at + i]);
        if (!IsContinuation(byte)) return 0;
        // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, "é".
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // Overlong forms and encoded surrogates must fail here: ED A0 80 would give U+D800, which
    // Encode could not turn back into those three bytes.
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) return 0;
    return length;
}

// Escapes start at 0x80, since a byte below that is always valid by itself.
bool IsEscapedByte(char16_t unit) {
    return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF;
}

}  // namespace

QString NativeFileName::Decode(const QByteArray& bytes) {
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const int length = ValidSequence(bytes, at, codePoint);
        if (length == 0) {
            name.append(QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[at]))));
            // Only one byte is skipped, so a valid sequence right after it is still found.
            ++at;
            continue;
        }
        if (QChar::requiresSurrogates(codePoint)) {
            name.append(QChar(QChar::highSurrogate(codePoint)));
            name.append(QChar(QChar::lowSurrogate(codePoint)));
        } else {
            name.append(QChar(char16_t(codePoint)));
        }
        at += length;
    }
    return name;
}

QByteArray NativeFileName::Encode(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;  // start of the text not yet encoded
    const auto flush = [&](qsizetype end) {
        bytes.append(name.mid(runStart, end - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() &&
            QChar::isLowSurrogate(name.at(i + 1).unicode())) {
            ++i;  // a valid pair: encoded with its run
        } else if (QChar::isSurrogate(unit)) {
            flush(i);
            if (IsEscapedByte(unit)) {
                bytes.append(char(unit - kEscapeBase));
            } else {
                bytes.append(QString(QChar(kReplacement)).toUtf8());
            }
            // The next run starts after the surrogate, which has already been written.
            runStart = i + 1;
        }
    }
    flush(name.size());
    return bytes;
}

QString NativeFileName::Display(const QString& name) {
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t unit = shown.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < shown.size() &&
            QChar::isLowSurrogate(shown.at(i + 1).unicode())) {
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            // One unit replaces one unit, so the length and the loop index stay right.
            shown[i] = QChar(kReplacement);
        }
    }
    return shown;
}
