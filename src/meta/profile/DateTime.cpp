/*
 * Converts between calendar fields and a single count of ticks. Building a moment validates the
 * fields, turns the date into a day number and adds the time of day; the date getters split off
 * the day number and run the inverse conversion. The time getters need only remainders of the tick
 * count. Ticks are expected to lie between 0 and kMaxTicks, which construction from fields and the
 * saturating addition both keep.
 */
#include "meta/profile/DateTime.h"

#include <limits>

namespace {

constexpr std::int64_t kUnixEpochDays = 719'162;  // days from 0001-01-01 to 1970-01-01

// Days from 0001-01-01 of a proleptic Gregorian date (Howard Hinnant's civil algorithm, shifted).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day comes last. For 1970-01-01 this gives y = 1969, era 4, yoe 369, doy 306 and doe
    // 135080, and the result is 719162, the value of kUnixEpochDays.
    y -= m <= 2;
    // An era is 400 years or 146097 days. Division truncates toward zero, so the shift by 399
    // makes negative years round down instead.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + kUnixEpochDays;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil. Day 719162 gives z = 719468, era 4, doe 135080, yoe 369 and doy
// 306; mp is then 10 and d is 1, which stands for 1 January, and the year moves on from 1969 to
// 1970.
Civil CivilFromDays(std::int64_t days) {
    const std::int64_t z = days - kUnixEpochDays + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365; the last term keeps the final day of an era
    // from spilling into a 401st year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp + (mp < 10 ? 3 : -9);
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// 2000 is a leap year and 1900 is not.
bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    // The order matters: the month is known to be 1..12 before DaysInMonth uses it as an index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime{days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond};
}

DateTime DateTime::UnixEpoch() {
    return DateTime{kUnixEpochDays * kTicksPerDay};
}

int DateTime::Year() const {
    return CivilFromDays(ticks / kTicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks / kTicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks / kTicksPerDay).day;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks % kTicksPerDay / (3600 * kTicksPerSecond));
}
int DateTime::Minute() const {
    // Works on the whole tick count because a day is a whole number of hours, so the remainder by
    // an hour is the same with or without the date.
    return static_cast<int>(ticks % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond));
}
int DateTime::Second() const {
    return static_cast<int>(ticks % (60 * kTicksPerSecond) / kTicksPerSecond);
}

int DateTime::DayOfYear() const {
    const auto days = ticks / kTicksPerDay;
    const int y = CivilFromDays(days).year;
    // The distance from 1 January plus one: for 2024-03-01 that is 60 + 1 = 61.
    return static_cast<int>(days - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    // saturate at the ends of the calendar instead of wrapping into nonsense dates
    constexpr auto kMaxSeconds = std::numeric_limits<std::int64_t>::max() / kTicksPerSecond;
    // Beyond this count the multiplication below would overflow. The limit is about 922 billion
    // seconds, while the whole calendar spans about 316 billion, so the result would lie outside
    // it from any starting point.
    if (seconds > kMaxSeconds) return DateTime{kMaxTicks};
    if (seconds < -kMaxSeconds) return MinValue();
    const std::int64_t delta = seconds * kTicksPerSecond;
    // Compared by subtraction, since ticks + delta is only known to be in range once both checks
    // have passed.
    if (delta > 0 && ticks > kMaxTicks - delta) return DateTime{kMaxTicks};
    if (delta < 0 && ticks < -delta) return MinValue();
    return DateTime{ticks + delta};
}
