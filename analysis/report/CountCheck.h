#pragma once

#include <cstdint>
#include <optional>

#include "ShotReport.h"

// Whether the count read by a camera's fixed-position rule and the count the
// photo's own maker note holds are the same number.
enum class CountCheck {
    Agrees,
    Differs,
    Unverified,  // the rule gave no count, or the maker note holds none
};

// Compares the 32-bit value behind the reading's hexadecimal count (the
// decimal text writes it signed) with the maker note's count. Only a reading
// that holds a count is compared.
CountCheck CheckCount(const std::optional<ShotReading>& reading,
                      const std::optional<std::uint32_t>& makerNoteCount);
