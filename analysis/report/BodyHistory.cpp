/*
 * Turns photos, given one at a time in any order, into one summary row per camera body. Add picks
 * the body by its model, maker and serials, then folds the photo's time and counts into running
 * extremes; a photo with both a date and a count also goes to AddToDay, which keeps one entry per
 * day. Rows reads the ordered maps without changing them, and RowOf walks a body's days in time
 * order to derive backward runs, the daily rate and the chart points. Ties are settled by value,
 * so the order of the calls to Add does not change the rows.
 */
#include "BodyHistory.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// The caller must make sure that text holds at + count characters. A sign or a space is refused,
// unlike in the usual number parsers.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // The year is counted from March, so that a leap day comes last and shifts no later month.
    // January and February thus belong to the year before.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // From March, month lengths repeat in runs of five that total 153 days. May is index 2: (306 +
    // 2) / 5 = 61, the days of March and April.
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::int64_t DayOf(std::int64_t seconds) {
    // Rounds down before 1970 too: -1 gives day -1. Plain division would give 0 and merge the days
    // on both sides of the epoch.
    return seconds >= 0 ? seconds / kSecondsPerDay
                        : (seconds - kSecondsPerDay + 1) / kSecondsPerDay;
}

}  // namespace

BodyPhoto BodyPhotoOf(std::string path, ExifFields exif) {
    return BodyPhoto{std::move(path),
                     std::move(exif.make),
                     std::move(exif.model),
                     std::move(exif.serialNumber),
                     std::move(exif.internalSerialNumber),
                     std::move(exif.dateTimeOriginal),
                     exif.shutterCount,
                     exif.mechanicalShutterCount};
}

std::optional<std::int64_t> ExifTimeSeconds(std::string_view text) {
    // "YYYY:MM:DD HH:MM:SS"; some cameras write "-" between the date's parts.
    if (text.size() < 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':' ||
        (text[4] != ':' && text[4] != '-') || text[7] != text[4]) {
        return std::nullopt;
    }
    const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2),
               second = Digits(text, 17, 2);
    // The month is checked before DaysInMonth uses it as an index. Year 0 is refused, and with it
    // an all-zero date. Whatever follows the nineteenth character is ignored.
    if (!year || !month || !day || !hour || !minute || !second || *year == 0 || *month < 1 ||
        *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 ||
        *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    const std::int64_t days =
        DaysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day));
    // "1970:01:02 00:00:10" is day 1, so 86400 + 10 = 86410.
    return days * kSecondsPerDay + *hour * 3600 + *minute * 60 + *second;
}

std::string IsoTimeText(std::int64_t seconds) {
    const std::int64_t days = DayOf(seconds);
    // Lies in 0 to 86399 even for times before 1970, because DayOf rounds down.
    const std::int64_t inDay = seconds - days * kSecondsPerDay;
    // The civil date of a day number (the inverse of DaysFromCivil).
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. On the era's last day, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would spill into year 400.
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const unsigned month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    // January and February close a year counted from March, so they get the next calendar year.
    const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2);
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld",
                  static_cast<long long>(year), month, day, static_cast<long long>(inDay / 3600),
                  static_cast<long long>(inDay / 60 % 60), static_cast<long long>(inDay % 60));
    return text;
}

void BodyHistory::Add(const BodyPhoto& photo) {
    const bool bySerial = photo.serialNumber.has_value();
    // The internal serial enters the key only when there is no body serial. Otherwise photos of
    // one body that differ only in giving an internal serial would be split into two rows.
    Body& body = m_bodies[Key(photo.model, photo.make, photo.serialNumber,
                              bySerial ? std::nullopt : photo.internalSerialNumber)];
    ++body.photos;
    if (bySerial && photo.internalSerialNumber &&
        (!body.internalSerial || *photo.internalSerialNumber < *body.internalSerial)) {
        body.internalSerial = photo.internalSerialNumber;
    }
    const std::optional<std::int64_t> taken =
        photo.dateTimeOriginal ? ExifTimeSeconds(*photo.dateTimeOriginal) : std::nullopt;
    if (taken) {
        body.firstTaken = std::min(body.firstTaken.value_or(*taken), *taken);
        body.lastTaken = std::max(body.lastTaken.value_or(*taken), *taken);
    }
    // Recorded before the return below, so a photo without a shutter count still contributes its
    // mechanical count, as it does its date.
    if (const std::optional<std::uint32_t>& mechanical = photo.mechanicalShutterCount) {
        body.highestMechanicalCount =
            std::max(body.highestMechanicalCount.value_or(*mechanical), *mechanical);
    }
    if (!photo.shutterCount) {
        ++body.photosWithoutCount;
        return;
    }
    const std::uint32_t count = *photo.shutterCount;
    body.lowestCount = std::min(body.lowestCount.value_or(count), count);
    body.highestCount = std::max(body.highestCount.value_or(count), count);
    // A count without a valid date widens the body's range but cannot be placed on a day, so it
    // has no part in the rate, the backward runs or the chart.
    if (taken) AddToDay(body, *taken, count, photo.path);
}

void BodyHistory::AddToDay(Body& body, std::int64_t taken, std::uint32_t count,
                           const std::string& path) {
    const auto [entry, isNew] = body.days.try_emplace(DayOf(taken));
    Day& day = entry->second;
    if (isNew) {
        day = Day{taken, taken, taken, count, taken, count, path};
        return;
    }
    day.firstTime = std::min(day.firstTime, taken);
    day.lastTime = std::max(day.lastTime, taken);
    // Ties go to the photo taken first, then to the lower path, so that the
    // result does not depend on the order photos are read in.
    if (std::tie(count, taken, path) < std::tie(day.lowestCount, day.lowestTime, day.lowestPath)) {
        day.lowestCount = count;
        day.lowestTime = taken;
        day.lowestPath = path;
    }
    // On equal counts the later photo wins, the opposite of the lowest. A day with 500 at 10:00
    // and again at 18:00 keeps both ends of that flat stretch.
    if (std::tie(count, taken) > std::tie(day.highestCount, day.highestTime)) {
        day.highestCount = count;
        day.highestTime = taken;
    }
}

std::vector<BodyRow> BodyHistory::Rows() const {
    std::vector<BodyRow> rows;
    rows.reserve(m_bodies.size());
    for (const auto& [key, body] : m_bodies) rows.push_back(RowOf(key, body));
    return rows;
}

BodyRow BodyHistory::RowOf(const Key& key, const Body& body) {
    BodyRow row;
    // The order here must be that of Key; model and make have the same type, so the compiler would
    // not notice a swap.
    std::tie(row.model, row.make, row.serialNumber, row.internalSerialNumber) = key;
    if (!row.internalSerialNumber) row.internalSerialNumber = body.internalSerial;
    row.photos = body.photos;
    row.photosWithoutCount = body.photosWithoutCount;
    row.firstTaken = body.firstTaken;
    row.lastTaken = body.lastTaken;
    row.lowestCount = body.lowestCount;
    row.highestCount = body.highestCount;
    row.highestMechanicalCount = body.highestMechanicalCount;
    if (body.days.empty()) return row;

    std::optional<std::uint32_t> highestBefore;
    std::uint32_t datedLowest = UINT32_MAX;
    std::uint32_t datedHighest = 0;
    for (const auto& [dayNumber, day] : body.days) {
        // Compared before this day's own highest is merged in, else a day with two different
        // counts would flag itself. With days of 100 to 200, then 150 to 160, then 300, only the
        // second is listed; an equal count is not backwards.
        if (highestBefore && day.lowestCount < *highestBefore) {
            row.backwards.push_back(day.lowestPath);
        }
        highestBefore = std::max(highestBefore.value_or(day.highestCount), day.highestCount);
        datedLowest = std::min(datedLowest, day.lowestCount);
        datedHighest = std::max(datedHighest, day.highestCount);
    }
    const std::int64_t span =
        body.days.rbegin()->second.lastTime - body.days.begin()->second.firstTime;
    // Under one day there is no rate, which also keeps a zero span out of the division. Counts
    // from 1000 to 1600 over three days give 200 a day.
    if (span >= kSecondsPerDay) {
        row.perDay = double(datedHighest - datedLowest) * kSecondsPerDay / double(span);
    }

    // Two points a day (its lowest and highest count); consecutive days are
    // taken together when there are more than the chart can show.
    const std::size_t perGroup = (body.days.size() * 2 + kMostChartPoints - 1) / kMostChartPoints;
    // The group size is rounded up to keep within the limit: 1000 days give 1 a group, while 1500
    // give (3000 + 1999) / 2000 = 2, so 750 groups and at most 1500 points.
    std::size_t inGroup = 0;
    Day group;
    // Emits the two extremes in time order, since the lowest count may come after the highest, or
    // one point when they coincide.
    const auto flush = [&] {
        std::pair<std::int64_t, std::uint32_t> low{group.lowestTime, group.lowestCount};
        std::pair<std::int64_t, std::uint32_t> high{group.highestTime, group.highestCount};
        if (high.first < low.first) std::swap(low, high);
        row.points.push_back(low);
        if (high != low) row.points.push_back(high);
    };
    for (const auto& [dayNumber, day] : body.days) {
        if (inGroup == 0) {
            group = day;
        } else {
            if (day.lowestCount < group.lowestCount) {
                group.lowestCount = day.lowestCount;
                group.lowestTime = day.lowestTime;
            }
            // Days come in ascending order, so >= moves a tie to the later day while the strict
            // test above keeps the earlier, as within a single day.
            if (day.highestCount >= group.highestCount) {
                group.highestCount = day.highestCount;
                group.highestTime = day.highestTime;
            }
        }
        if (++inGroup == perGroup) {
            flush();
            inGroup = 0;
        }
    }
    // The last group may be short: 1501 days taken by two leave one over.
    if (inGroup != 0) flush();
    return row;
}
