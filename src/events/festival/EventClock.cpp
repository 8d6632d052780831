/*
 * Puts the UTC wall clock and the dates of the event settings on one scale of seconds, so that
 * they can be compared directly. The current time gets the fixed offset added, while a date gets
 * none because its digits already name a day of that clock. The text form of EventDateSeconds
 * parses and hands over to the numeric one, which ends in CalendarSeconds.
 */
#include "events/festival/EventClock.h"

#include <charconv>

#include "engine/platform/WallClock.h"

namespace eventclock {

double NowSeconds() {
    return static_cast<double>(eng::WallClock::nowUtcMs()) / 1000.0 + static_cast<double>(kOffsetSeconds);
}

std::int64_t NowWholeSeconds() {
    // Floor, not truncation toward zero: a clock before 1970 must not round up.
    const std::int64_t ms = eng::WallClock::nowUtcMs();
    // Adding 999 first makes the negative case round down: -1500 ms gives 2499 / 1000 = 2, so -2
    // seconds.
    const std::int64_t s = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    return s + kOffsetSeconds;
}

std::optional<std::int64_t> EventDateSeconds(std::int64_t yyyymmdd) {
    // Exactly eight digits, as the pattern demands.
    if (yyyymmdd < 10000000 || yyyymmdd > 99999999) return std::nullopt;
    const int year = static_cast<int>(yyyymmdd / 10000);
    // For 20240612 this is 202406 % 100 = 6.
    const int month = static_cast<int>(yyyymmdd / 100 % 100);
    const int day = static_cast<int>(yyyymmdd % 100);
    const auto date = Tovrik::DateTime::TryFromParts(year, month, day);
    if (!date) return std::nullopt;
    return CalendarSeconds(*date);
}

std::optional<std::int64_t> EventDateSeconds(std::string_view text) {
    std::int64_t number = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, number);
    // The whole text has to be the number: "20240612x" stops short of the end and is refused.
    if (ec != std::errc{} || end != last || first == last) return std::nullopt;
    return EventDateSeconds(number);
}

std::int64_t CalendarSeconds(Tovrik::DateTime t) {
    const std::int64_t ticks = t.Ticks() - Tovrik::DateTime::UnixEpochTicks;
    const std::int64_t perSecond = Tovrik::TimeSpan::TicksPerSecond;
    return ticks >= 0 ? ticks / perSecond : -((-ticks + perSecond - 1) / perSecond);
}

}  // namespace eventclock

namespace eventclock {

std::string EventDayDigits(int days) {
    const std::int64_t day = NowWholeSeconds() / 86400 + days;
    const Tovrik::DateTime date(Tovrik::DateTime::UnixEpochTicks + day * Tovrik::TimeSpan::TicksPerDay,
                                Tovrik::DateTimeKind::Unspecified);
    return std::to_string(date.Year() * 10000 + date.Month() * 100 + date.Day());
}

std::map<std::string, std::string> ScheduleSettings(std::string_view typeName, const std::string& value,
                                                    std::int64_t id, int fromDays, int toDays) {
    // With the default span and 20240612 as today, the start is 20240611 and the end 20240615.
    return {{"event_type", std::string(typeName)},
            {"event_start", EventDayDigits(fromDays)},
            {"event_end", EventDayDigits(toDays)},
            {"event_id", std::to_string(id)},
            {"event_value", value}};
}

}  // namespace eventclock
