#pragma once
// Date-time values as the game's server, reward and event code exchange them: 100-nanosecond ticks
// since 0001-01-01 00:00 and a kind (UTC, local or unspecified). Time spans are signed tick counts.
#include <compare>
#include <cstdint>
#include <optional>

namespace Tovrik {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = 10000000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t ticks = 0;

    static constexpr TimeSpan FromSeconds(int64_t s) { return {s * TicksPerSecond}; }
    static constexpr TimeSpan FromMinutes(int64_t m) { return {m * TicksPerMinute}; }
    static constexpr TimeSpan FromHours(int64_t h) { return {h * TicksPerHour}; }
    static constexpr TimeSpan FromDays(int64_t d) { return {d * TicksPerDay}; }
    static constexpr TimeSpan FromParts(int64_t d, int64_t h, int64_t m, int64_t s) {
        return {d * TicksPerDay + h * TicksPerHour + m * TicksPerMinute + s * TicksPerSecond};
    }

    // Components truncate toward zero, so a negative span has negative components.
    constexpr int64_t Days() const { return ticks / TicksPerDay; }
    constexpr int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }

    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
};

class DateTime {
  public:
    static constexpr int64_t MaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621355968000000000;

    constexpr DateTime() = default;
    // Ticks outside the calendar's range are clamped to it.
    constexpr DateTime(int64_t ticks, DateTimeKind kind)
        : _ticks(ticks < 0          ? 0
                 : ticks > MaxTicks ? MaxTicks
                                    : ticks),
          _kind(kind) {}

    static constexpr DateTime MinValue() { return {}; }
    static constexpr DateTime MaxValue() { return {MaxTicks, DateTimeKind::Unspecified}; }
    static constexpr DateTime UnixEpoch() { return {UnixEpochTicks, DateTimeKind::Utc}; }

    // No validation beyond clamping; callers that parse text check the fields with IsValidDate.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int64_t fractionTicks = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    // Nothing for a date outside 0001..9999 or an impossible day or time of day.
    static std::optional<DateTime> TryFromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                                int second = 0,
                                                DateTimeKind kind = DateTimeKind::Unspecified);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static bool IsValidDate(int year, int month, int day);

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    int DayOfWeek() const;  // 0 = Sunday
    int Hour() const { return static_cast<int>((_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((_ticks / TimeSpan::TicksPerSecond) % 60); }
    int64_t FractionTicks() const { return _ticks % TimeSpan::TicksPerSecond; }
    DateTime Date() const { return {_ticks - _ticks % TimeSpan::TicksPerDay, _kind}; }
    TimeSpan TimeOfDay() const { return {_ticks % TimeSpan::TicksPerDay}; }
    DateTime WithKind(DateTimeKind kind) const { return {_ticks, kind}; }

    // Stops at the ends of the calendar instead of wrapping into nonsense dates, however large the count.
    DateTime AddSeconds(int64_t seconds) const;

    DateTime operator+(TimeSpan span) const { return {_ticks + span.ticks, _kind}; }
    DateTime operator-(TimeSpan span) const { return {_ticks - span.ticks, _kind}; }
    TimeSpan operator-(DateTime other) const { return {_ticks - other._ticks}; }
    // Comparisons look at the ticks only, whatever the kinds.
    friend bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }
    friend auto operator<=>(DateTime a, DateTime b) { return a._ticks <=> b._ticks; }

  private:
    void Civil(int& year, int& month, int& day) const;

    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace Tovrik
