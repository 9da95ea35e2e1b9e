/*
 * Builds the two kinds of reading that carry a report, one with a count converted from counter
 * bytes, the other with fixed not-found texts.
 */
#include "ShotReport.h"

#include <utility>

#include "HexText.h"

ShotReading MakeCountReading(std::string modelLabel, std::string serialText,
                             const std::array<std::uint8_t, 4>& counterBytes) {
    // Bytes 00 00 01 2C give "0000012c" and "300"; a first byte of 0x80 or more makes the decimal
    // text negative.
    CountTexts count =
        BuildCountText(counterBytes[0], counterBytes[1], counterBytes[2], counterBytes[3]);
    return ShotReading{
        ReadingOutcome::Report,
        ShotReport{std::move(modelLabel), std::move(serialText), std::move(count.countHexText),
                   std::move(count.countDecimalText)}};
}

ShotReading MakeCountNotFoundReading(std::string modelLabel, std::string serialText) {
    return ShotReading{ReadingOutcome::CountNotFound,
                       ShotReport{std::move(modelLabel), std::move(serialText),
                                  kCountNotFoundHexText, kCountNotFoundDecimalText}};
}
