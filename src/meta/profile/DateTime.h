#pragma once
// A calendar moment as a count of 100 ns ticks from 0001-01-01 00:00, with no time zone of its own:
// the profile keeps local times and UTC times side by side, and which one a value holds is said where
// the value is declared.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DateTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999LL;

    std::int64_t ticks = 0;

    static constexpr DateTime MinValue() { return DateTime{0}; }
    // Nothing for a date outside 0001..9999 or an impossible day or time.
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
    // 1970-01-01 00:00.
    static DateTime UnixEpoch();

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfYear() const;
    DateTime Date() const { return DateTime{ticks - ticks % kTicksPerDay}; }
    DateTime AddSeconds(std::int64_t seconds) const;

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }
};
