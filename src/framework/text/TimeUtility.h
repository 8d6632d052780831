#pragma once
// Conversions between date-times and Unix seconds and the date-time text forms the servers use.
// Days and displayed clock times follow China Standard Time (UTC+8).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/text/DateTime.h"

namespace Tovrik::Common {

class TimeUtility {
  public:
    static constexpr int64_t ChinaOffsetSeconds = 28800;
    static inline const DateTime Epoch{DateTime::UnixEpochTicks, DateTimeKind::Utc};

    // Local and unspecified times are shifted by the device's offset; whole seconds toward zero.
    static int64_t ToUnixTime(DateTime time);
    // The China Standard Time wall clock of a Unix time (epoch + 8 h + seconds), of the UTC kind; so
    // FromUnixTime(ToUnixTime(t)) lies 8 hours after a UTC t. Seconds beyond the calendar are clamped.
    static DateTime FromUnixTime(int64_t unixtime);
    // yyyy-MM-ddTHH:mm:ss.fffffffZ of the value in UTC.
    static std::string ToJSON(DateTime value);
    // yyyyMMddHHmmssfffffff of the value in UTC (21 digits).
    static std::string ToSortableNumber(DateTime value);
    // Exactly 21 digits of a valid date; the result is UTC.
    static std::optional<DateTime> TryParseSortableNumber(std::string_view str);
    // "Sun, 06 Nov 1994 08:49:37 GMT" of the value in UTC.
    static std::string ToRFC1123(DateTime value);
    // Exact parse of that form, day name included; the result is UTC.
    static std::optional<DateTime> TryParseRFC1123(std::string_view str);
    // 0 for an empty or unparsable text.
    static int64_t RFC1123StringToUnixTime(std::string_view str);
    static TimeSpan GetCurrentTimeZoneUTCOffset(DateTime time);
    // The China Standard Time day number (t + 28800) / 86400.
    static int64_t DayNumber(int64_t unixtime);
    static bool CrossDay(int64_t time1, int64_t time2);

    static DateTime ToUniversalTime(DateTime time);
};

}  // namespace Tovrik::Common
