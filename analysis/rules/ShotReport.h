#pragma once

#include <array>
#include <cstdint>
#include <string>

// The four texts of one reading, in UTF-8, exactly as the view draws them.
struct ShotReport {
    std::string modelLabel;        // "Nikon D70 : "
    std::string serialText;        // serial from the photo (D70) or "non spécifié"
    std::string countHexText;      // eight lowercase hex digits, or the not-found text
    std::string countDecimalText;  // signed decimal, or the not-found text

    bool operator==(const ShotReport&) const = default;
};

enum class ReadingOutcome {
    Report,         // the report holds a count read from the photo
    NoMatch,        // the D70 model check refused the photo; no report
    CountNotFound,  // the marker was missing; the report says so in its count texts
};

struct ShotReading {
    ReadingOutcome outcome = ReadingOutcome::Report;
    ShotReport report;  // empty for NoMatch

    bool operator==(const ShotReading&) const = default;
};

// Texts put in place of the two count texts when no count could be found;
// short enough for the view's layout (hex before "=" at x 220, decimal after 270).
inline constexpr const char* kCountNotFoundHexText = "absent";
inline constexpr const char* kCountNotFoundDecimalText = "non trouvé";
inline constexpr const char* kSerialNotSpecified = "non spécifié";

// A reading whose count comes from four counter bytes, most significant first.
ShotReading MakeCountReading(std::string modelLabel, std::string serialText,
                             const std::array<std::uint8_t, 4>& counterBytes);

// A reading whose marker was missing: same label and serial, the not-found
// texts in place of the count.
ShotReading MakeCountNotFoundReading(std::string modelLabel, std::string serialText);
