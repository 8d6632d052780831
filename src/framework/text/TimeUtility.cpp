/*
 * Converts date-times to and from Unix seconds and fixed-width texts. The writers first pass their
 * input through ToUniversalTime, so they print UTC fields whatever its kind. The two parsers go
 * the other way: they check length, digits and ranges before building a UTC value, and return
 * nothing on the first mismatch. FromUnixTime and the day arithmetic instead add the fixed China
 * offset. No state is kept between calls, but results for non-UTC input depend on the device's
 * zone.
 */
#include "framework/text/TimeUtility.h"

#include <array>
#include <cstdio>

#include "framework/text/CDateTime.h"

namespace Tovrik::Common {

namespace {
// Both RFC 1123 directions use these tables, so their order is part of the format: Sunday first,
// and January at index 0.
constexpr std::array<const char*, 7> DayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> MonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The bounds check comes first, so no read passes the end of the text. Signs and blanks fail like
// any other non-digit, and out may hold a partial number when the result is false.
bool ReadDigits(std::string_view s, size_t at, size_t count, int64_t& out) {
    if (at + count > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// No lower bounds are needed, since ReadDigits yields no negative number. A second of 60 is
// refused.
bool ValidTime(int64_t h, int64_t mi, int64_t sec) {
    return h < 24 && mi < 60 && sec < 60;
}
}  // namespace

DateTime TimeUtility::ToUniversalTime(DateTime time) {
    if (time.Kind() == DateTimeKind::Utc) return time;
    // The offset is the one in force at that moment. A first guess takes it at the local value read
    // as UTC, which lies the offset's width away and may be across a daylight-saving change; the
    // offset at the guessed instant is the one of the moment itself.
    const DateTime guess = time - CDateTime::TimeZoneOffset(time.WithKind(DateTimeKind::Utc));
    // Subtracts from the original time again, not from the guess, so the offset is applied once:
    // with a steady +2 h, 10:00 gives 08:00 in both passes.
    return (time - CDateTime::TimeZoneOffset(guess.WithKind(DateTimeKind::Utc))).WithKind(DateTimeKind::Utc);
}

int64_t TimeUtility::ToUnixTime(DateTime time) {
    return (ToUniversalTime(time).Ticks() - Epoch.Ticks()) / TimeSpan::TicksPerSecond;
}

DateTime TimeUtility::FromUnixTime(int64_t unixtime) {
    // Seconds beyond the calendar would overflow the tick count; the calendar's ends stand for them.
    constexpr int64_t limit = DateTime::MaxTicks / TimeSpan::TicksPerSecond;
    const int64_t seconds = unixtime > limit ? limit : unixtime < -limit ? -limit : unixtime;
    // Labelled UTC although it is the China wall clock: converting it back keeps the 8 hours on every
    // device, whatever its own zone.
    return {Epoch.Ticks() + (ChinaOffsetSeconds + seconds) * TimeSpan::TicksPerSecond, DateTimeKind::Utc};
}

std::string TimeUtility::ToJSON(DateTime value) {
    const DateTime u = ToUniversalTime(value);
    char buf[40];
    // The zero padding carries meaning: 5 ticks print as 0000005, while a bare 5 would read as
    // half a second.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", u.Year(), u.Month(), u.Day(),
                  u.Hour(), u.Minute(), u.Second(), static_cast<long long>(u.FractionTicks()));
    return buf;
}

std::string TimeUtility::ToSortableNumber(DateTime value) {
    const DateTime u = ToUniversalTime(value);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d%07lld", u.Year(), u.Month(), u.Day(), u.Hour(),
                  u.Minute(), u.Second(), static_cast<long long>(u.FractionTicks()));
    return buf;
}

std::optional<DateTime> TimeUtility::TryParseSortableNumber(std::string_view str) {
    // 4 + 5 x 2 + 7 digits make 21, which keeps the fixed positions below inside the text.
    if (str.size() != 21) return std::nullopt;
    int64_t y, mo, d, h, mi, s, f;
    if (!ReadDigits(str, 0, 4, y) || !ReadDigits(str, 4, 2, mo) || !ReadDigits(str, 6, 2, d) ||
        !ReadDigits(str, 8, 2, h) || !ReadDigits(str, 10, 2, mi) || !ReadDigits(str, 12, 2, s) ||
        !ReadDigits(str, 14, 7, f)) {
        return std::nullopt;
    }
    if (!DateTime::IsValidDate(static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d)) ||
        !ValidTime(h, mi, s)) {
        return std::nullopt;
    }
    return DateTime::FromParts(static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d),
                               static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s), f,
                               DateTimeKind::Utc);
}

std::string TimeUtility::ToRFC1123(DateTime value) {
    const DateTime u = ToUniversalTime(value);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT",
                  DayNames[static_cast<size_t>(u.DayOfWeek())], u.Day(),
                  MonthNames[static_cast<size_t>(u.Month() - 1)], u.Year(), u.Hour(), u.Minute(), u.Second());
    return buf;
}

// The length test runs first, so the later indexing and substr calls stay in range.
std::optional<DateTime> TimeUtility::TryParseRFC1123(std::string_view str) {
    // ddd, dd MMM yyyy HH:mm:ss GMT: 29 characters exactly.
    if (str.size() != 29 || str.substr(3, 2) != ", " || str[7] != ' ' || str[11] != ' ' || str[16] != ' ' ||
        str[19] != ':' || str[22] != ':' || str.substr(25) != " GMT") {
        return std::nullopt;
    }
    int64_t d, y, h, mi, s;
    if (!ReadDigits(str, 5, 2, d) || !ReadDigits(str, 12, 4, y) || !ReadDigits(str, 17, 2, h) ||
        !ReadDigits(str, 20, 2, mi) || !ReadDigits(str, 23, 2, s)) {
        return std::nullopt;
    }
    int month = 0;
    // Case-sensitive. Nov matches at i = 10 and gives 11; no match leaves 0, which is refused
    // below.
    for (size_t i = 0; i < MonthNames.size(); ++i) {
        if (str.substr(8, 3) == MonthNames[i]) month = static_cast<int>(i) + 1;
    }
    if (month == 0 || !DateTime::IsValidDate(static_cast<int>(y), month, static_cast<int>(d)) ||
        !ValidTime(h, mi, s)) {
        return std::nullopt;
    }
    const DateTime result =
        DateTime::FromParts(static_cast<int>(y), month, static_cast<int>(d), static_cast<int>(h),
                            static_cast<int>(mi), static_cast<int>(s), 0, DateTimeKind::Utc);
    // A day name that contradicts the date is refused: 6 November 1994 was a Sunday, so Mon fails.
    if (str.substr(0, 3) != DayNames[static_cast<size_t>(result.DayOfWeek())]) return std::nullopt;
    return result;
}

int64_t TimeUtility::RFC1123StringToUnixTime(std::string_view str) {
    if (str.empty()) return 0;
    const auto parsed = TryParseRFC1123(str);
    return parsed ? ToUnixTime(*parsed) : 0;
}

TimeSpan TimeUtility::GetCurrentTimeZoneUTCOffset(DateTime time) {
    return CDateTime::TimeZoneOffset(ToUniversalTime(time));
}

// A day turns at 16:00 UTC: 57599 gives 86399 / 86400 = 0, and 57600 gives 1.
int64_t TimeUtility::DayNumber(int64_t unixtime) {
    return (unixtime + ChinaOffsetSeconds) / 86400;
}

bool TimeUtility::CrossDay(int64_t time1, int64_t time2) {
    return DayNumber(time1) != DayNumber(time2);
}

}  // namespace Tovrik::Common
