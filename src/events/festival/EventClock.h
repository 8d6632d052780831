#pragma once
// The clock of the server-scheduled events and their dates. The server schedules on a fixed UTC+8 wall
// clock: "now" is the UTC time plus eight hours in seconds since 1970-01-01, whatever zone the phone is
// set to, and a date of the settings ("yyyyMMdd") begins at 00:00 of that clock. Every conversion of a
// date to those seconds goes through EventDateSeconds, so the start, the end and the tried record of an
// event can never round differently.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/text/DateTime.h"

namespace eventclock {

inline constexpr std::int64_t kOffsetSeconds = 8 * 3600;

// The event clock now, with its fraction.
double NowSeconds();
// The same, truncated to whole seconds (what is stored or subtracted).
std::int64_t NowWholeSeconds();

// Seconds from 1970-01-01 00:00 to 00:00 of the date written as the digits yyyyMMdd; nothing when the
// number is no date of the calendar (wrong digit count, month 13, a 30th of February).
std::optional<std::int64_t> EventDateSeconds(std::int64_t yyyymmdd);
// The same for the settings text: a decimal number first (nothing when it is not one).
std::optional<std::int64_t> EventDateSeconds(std::string_view text);
// Seconds from 1970-01-01 00:00 to a calendar time read as a plain value without a zone, whole seconds
// (the fraction dropped).
std::int64_t CalendarSeconds(Tovrik::DateTime t);

}  // namespace eventclock

namespace eventclock {
// The five keys that schedule an event of a type (by name) from `fromDays` to `toDays` whole days
// around today on the event clock (the end day excluded), with an id and a value: what the server
// sends, for the previews of `velmor --open` and the tests.
std::map<std::string, std::string> ScheduleSettings(std::string_view typeName, const std::string& value,
                                                    std::int64_t id, int fromDays = -1, int toDays = 3);
// The eight digits of the event-clock day that is `days` from today.
std::string EventDayDigits(int days);
}  // namespace eventclock
