/*
 * Tests that CheckCount compares only when both counts exist, and answers Unverified otherwise.
 */
#include <gtest/gtest.h>

#include "CountCheck.h"

namespace {

// The counter's bytes go most significant first: {0, 0, 0x02, 0x0e} is 2 * 256 + 14 = 526.
ShotReading Reading(std::array<std::uint8_t, 4> counter) {
    return MakeCountReading("Nikon D2H : ", kSerialNotSpecified, counter);
}

// The last case pairs a reading without a count with a maker note count of 0: an absent count must
// not pass for zero and agree.
TEST(CountCheck, OnlyARuleCountAndAMakerNoteCountAreCompared) {
    const struct {
        const char* name;
        std::optional<ShotReading> reading;
        std::optional<std::uint32_t> makerNote;
        CountCheck expected;
    } cases[] = {
        {"same count", Reading({0, 0, 0x02, 0x0e}), 526u, CountCheck::Agrees},
        {"other count", Reading({0, 1, 0, 0}), 526u, CountCheck::Differs},
        // The rule writes the decimal signed: the 32-bit value is compared.
        {"top bit set", Reading({0xAA, 0, 0, 0x01}), 0xAA000001u, CountCheck::Agrees},
        {"no maker note count", Reading({0, 0, 0, 2}), std::nullopt, CountCheck::Unverified},
        {"no model chosen", std::nullopt, 2u, CountCheck::Unverified},
        {"rule refused the photo", ShotReading{ReadingOutcome::NoMatch, {}}, 2u,
         CountCheck::Unverified},
        {"rule found no count", MakeCountNotFoundReading("Nikon D70 : ", ""), 0u,
         CountCheck::Unverified},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckCount(c.reading, c.makerNote), c.expected) << c.name;
    }
}

}  // namespace
