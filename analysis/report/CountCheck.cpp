/*
 * Tells whether two separately read counts of one photo are the same number.
 */
#include "CountCheck.h"

#include "HexText.h"

CountCheck CheckCount(const std::optional<ShotReading>& reading,
                      const std::optional<std::uint32_t>& makerNoteCount) {
    if (!reading || reading->outcome != ReadingOutcome::Report || !makerNoteCount) {
        return CountCheck::Unverified;
    }
    // Compared as unsigned 32-bit values: a conversion result of -1 matches a count of 4294967295.
    const auto ruleCount = static_cast<std::uint32_t>(HexTextToInt(reading->report.countHexText));
    return ruleCount == *makerNoteCount ? CountCheck::Agrees : CountCheck::Differs;
}
