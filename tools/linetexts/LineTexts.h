#pragma once

#include <QString>
#include <optional>

// The verification line's examples that the documents quote, each written by
// the line's own code (VerificationLine) from the photo it stands for, so that
// a document never quotes a line the program no longer writes. A template
// names one as {{line:KEY:FORMAT}}: KEY one of the examples (LineExampleKeys),
// FORMAT "html" (escaped, no-break spaces as &nbsp;), "man" (roff, UTF-8),
// "man-ascii" (roff, accented letters as groff's escapes) or "text" (plain,
// no-break spaces as spaces).
namespace LineTexts {

// The example KEY, or nothing for an unknown key.
std::optional<QString> Example(const QString& key);

// `text` with every {{line:KEY:FORMAT}} filled in; nothing, and `unknown` set
// to the placeholder, when one names an unknown key or format.
std::optional<QString> Filled(const QString& text, QString& unknown);

}  // namespace LineTexts
