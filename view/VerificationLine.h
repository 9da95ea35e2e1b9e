#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ExifFields.h"
#include "ShotReport.h"

// The text under the rule's reading: the count that the photo's own maker
// note holds and whether the rule's count agrees with it, then the serial
// number the maker note holds when the rule shows none or another one.
// Lines are separated by '\n'.
QString VerificationLine(const ExifFields& exif, const std::optional<ShotReading>& reading);

// The same on one line, for a band with room for one: the serial after the
// count, "... : 526 ; n° de série 20025585".
QString OneLine(const QString& verificationLine);

// The forms a band may show, longest first: the lines, the same on one
// line, and for a body its maker rates the count against its rating alone
// ("NIKON D300S : 24 715 (16,5 % des 150 000 cycles testés par Nikon)").
QStringList VerificationLineForms(const ExifFields& exif,
                                  const std::optional<ShotReading>& reading);

// A count with its thousands apart, French style: "65 536" (no-break space).
QString FrenchCount(std::uint32_t count);
