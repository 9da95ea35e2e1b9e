/*
 * Works out, by plain byte loops, the shot reading that the real readers must give for the same
 * buffer, so that a fuzz run can compare the two. A model code is looked up in the camera table,
 * and the model's reader function then selects the matching reference rule. Each rule finds a
 * marker and takes four count bytes at a fixed distance from it, or gives the "not found" texts.
 * The hex and decimal texts are built here separately, so an error in the real text code is not
 * repeated.
 */
#include "ReferenceReadings.h"

#include <cstddef>
#include <cstdio>

#include "CameraModels.h"
#include "D2Reader.h"
#include "D50Reader.h"
#include "D70Reader.h"
#include "FuzzCheck.h"
#include "Windows1252.h"

namespace {

// The largest size_t, which no position in the buffer can reach.
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Returns the lowest match. lastStart is itself allowed as a start, and the second bound keeps the
// whole marker inside the buffer.
std::size_t NaiveFind(const PhotoBuffer& buffer, std::string_view marker, std::size_t lastStart) {
    for (std::size_t p = 0; p <= lastStart && p + marker.size() <= buffer.size(); ++p) {
        bool all = true;
        for (std::size_t i = 0; i < marker.size(); ++i) {
            // The marker's char is made unsigned first, since a negative char would never equal a
            // byte of 0x80 or more.
            all = all && buffer[p + i] == static_cast<std::uint8_t>(marker[i]);
        }
        if (all) return p;
    }
    return kNotFound;
}

// The caller must ensure that first + 3 lies in the buffer. The farthest use is ReadD50's: 10000 +
// 484 + 3 = 10487.
ShotReading CountReading(const std::string& label, std::string serial, const PhotoBuffer& buffer,
                         std::size_t first) {
    const std::uint8_t b1 = buffer[first], b2 = buffer[first + 1], b3 = buffer[first + 2],
                       b4 = buffer[first + 3];
    return ShotReading{ReadingOutcome::Report,
                       ShotReport{label, std::move(serial), ReferenceCountHex(b1, b2, b3, b4),
                                  ReferenceCountDecimal(b1, b2, b3, b4)}};
}

ShotReading NotFoundReading(const std::string& label, std::string serial) {
    return ShotReading{ReadingOutcome::CountNotFound,
                       ShotReport{label, std::move(serial), "absent", "non trouvé"}};
}

// Every 'D' that starts in positions 0 to 1000 must begin "D70"; a single other one ends in
// NoMatch, while a buffer with no 'D' there goes on.
ShotReading ReadD70(const PhotoBuffer& buffer, const std::string& label) {
    for (std::size_t p = 0; p <= 1000; ++p) {
        if (buffer[p] == 'D' && (buffer[p + 1] != '7' || buffer[p + 2] != '0')) {
            return ShotReading{ReadingOutcome::NoMatch, ShotReport{}};
        }
    }
    const std::size_t marker = NaiveFind(buffer, "NO=", 10000);
    if (marker == kNotFound) return NotFoundReading(label, "");
    std::string serial;
    // Skips one byte after "NO=" and reads eight. Zero bytes are left out without ending the
    // serial. With the marker at 900 the serial is at 904 to 911 and the count at 24 to 27.
    for (std::size_t i = marker + 4; i <= marker + 11; ++i) {
        if (buffer.at(i) != 0) AppendWindows1252AsUtf8(buffer[i], serial);
    }
    // The count lies before the marker, so a smaller position would wrap the unsigned subtraction;
    // the serial already read is still reported.
    if (marker < 876) return NotFoundReading(label, serial);
    return CountReading(label, serial, buffer, marker - 876);
}

ShotReading ReadD50(const PhotoBuffer& buffer, const std::string& label) {
    const std::size_t marker = NaiveFind(buffer, "Nikon", 10000);
    if (marker == kNotFound) return NotFoundReading(label, "non spécifié");
    // Counted from the 'N' of the marker: a marker at 100 puts the count at 584 to 587.
    return CountReading(label, "non spécifié", buffer, marker + 484);
}

ShotReading ReadD2(const PhotoBuffer& buffer, const std::string& label) {
    for (std::size_t p = 0; p <= 2000; ++p) {
        // The first 0xA7 decides, even if others follow: at position 10 it puts the count at 17 to
        // 20.
        if (buffer[p] == 0xA7) return CountReading(label, "non spécifié", buffer, p + 7);
    }
    return NotFoundReading(label, "non spécifié");
}

// One row a reading rule, whatever models share it: a model's row in the
// table of camera models names its rule and its label.
struct ReferenceRule {
    ShotReaderFunction reader;
    ShotReading (*reference)(const PhotoBuffer& buffer, const std::string& label);
};

// A reader function new to the camera table needs a row here, or ReferenceReading aborts the run.
constexpr ReferenceRule kRules[] = {
    {ReadD70Shot, ReadD70},
    {ReadD50Shot, ReadD50},
    {ReadD2Report, ReadD2},
};

}  // namespace

std::optional<ShotReading> ReferenceReading(const PhotoBuffer& buffer, std::int32_t modelCode) {
    const CameraModel* model = CameraModelByCode(modelCode);
    if (model == nullptr) return std::nullopt;
    for (const ReferenceRule& rule : kRules) {
        if (rule.reader == model->reader)
            return rule.reference(buffer, std::string(model->readerLabel));
    }
    FUZZ_CHECK(false);  // a camera model whose rule has no reference reading
    return std::nullopt;
}

// Characters other than 0-9 and a-f are skipped, upper-case digits too: "1g2" gives 0x12, which is
// 18. Unsigned arithmetic lets long texts wrap without undefined behaviour.
std::int32_t ReferenceHexTextToInt(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= '0' && u <= '9') value = value * 16u + (u - '0');
        if (u >= 'a' && u <= 'f') value = value * 16u + (u - 'a' + 10u);
    }
    return static_cast<std::int32_t>(value);
}

std::string ReferenceCountHex(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4) {
    // Eight digits and the closing zero.
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", b1, b2, b3, b4);
    return text;
}

std::string ReferenceCountDecimal(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3,
                                  std::uint8_t b4) {
    // Each byte is widened before its shift, so that a high b1 does not overflow a signed int;
    // four 0xff bytes then print as "-1".
    const std::uint32_t value = (std::uint32_t{b1} << 24) | (std::uint32_t{b2} << 16) |
                                (std::uint32_t{b3} << 8) | std::uint32_t{b4};
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<std::int32_t>(value));
    return text;
}
