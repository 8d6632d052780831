/*
 * Converts between calendar fields and a single tick count. FromParts turns a date into days and
 * adds the time of day; Year, Month, Day and DayOfYear go back through Civil, which works out the
 * whole date on each call. Both directions count years from 1 March, so the leap day falls at the
 * end of a year and one formula covers the month lengths. TryFromParts checks its fields first,
 * and the constructor clamps what the arithmetic yields.
 */
#include "framework/text/DateTime.h"

#include <limits>

namespace Tovrik {

namespace {
constexpr int64_t DaysTo1970 = 719162;  // days from 0001-01-01 to 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Months are renumbered from March = 0, so 1 March is day 0 and 1 January, month 10, is day
    // (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years hold 146097 days; 719468 is the day count from 0000-03-01 to 1970-01-01,
    // which therefore returns 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool DateTime::IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int64_t fractionTicks, DateTimeKind kind) {
    // A day past the month's end runs on into the next month: 30 February 2023 becomes 2 March.
    const int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DaysTo1970;
    return {days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                second * TimeSpan::TicksPerSecond + fractionTicks,
            kind};
}

std::optional<DateTime> DateTime::TryFromParts(int year, int month, int day, int hour, int minute, int second,
                                               DateTimeKind kind) {
    if (!IsValidDate(year, month, day)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    return FromParts(year, month, day, hour, minute, second, 0, kind);
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    constexpr int64_t maxSeconds = std::numeric_limits<int64_t>::max() / TimeSpan::TicksPerSecond;
    // Larger counts would overflow the multiplication below. The later tests compare before
    // adding, because the sum itself could overflow int64_t.
    if (seconds > maxSeconds) return {MaxTicks, _kind};
    if (seconds < -maxSeconds) return {0, _kind};
    const int64_t delta = seconds * TimeSpan::TicksPerSecond;
    if (delta > 0 && _ticks > MaxTicks - delta) return {MaxTicks, _kind};
    if (delta < 0 && _ticks < -delta) return {0, _kind};
    return {_ticks + delta, _kind};
}

void DateTime::Civil(int& year, int& month, int& day) const {
    // Shifts the origin to 0000-03-01. Tick 0 gives z = 306, which decodes to 1 January of year 1.
    const int64_t z = _ticks / TimeSpan::TicksPerDay - DaysTo1970 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing: the era's last day, 146096, gives year 399, where a
    // plain division by 365 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so one is added back; month must
    // already be set.
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

int DateTime::DayOfYear() const {
    int y, m, d;
    Civil(y, m, d);
    int doy = d;
    for (int i = 1; i < m; ++i) doy += DaysInMonth(y, i);
    return doy;
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

}  // namespace Tovrik
