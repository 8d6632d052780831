#pragma once
// The process culture: how dates and times become text, and the local time-zone offset.
// Static state, main thread. The default is the en-US style ("M/d/yyyy", "h:mm:ss tt").
//
// Patterns use the usual custom date tokens: d dd ddd dddd, M MM MMM MMMM, y yy yyyy, h hh (12-hour),
// H HH, m mm, s ss, f..fff (fractions), t tt (AM/PM), '/' (date separator), ':' (time separator),
// 'quoted' or "quoted" literals and \x for one literal character. Anything else is copied.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A local calendar time broken into fields. dayOfWeek: 0 = Sunday; dayOfYear: 1-based.
struct CivilTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 4;
    int dayOfYear = 1;
};

class Culture {
  public:
    // "en-US" unless set. The name is only reported (locale queries); formatting follows the patterns.
    static std::string name();
    static void setName(const std::string& name);

    static std::string shortDatePattern();
    static void setShortDatePattern(const std::string& pattern);
    static std::string longTimePattern();
    static void setLongTimePattern(const std::string& pattern);

    // The local offset from UTC in minutes (UTC+8 is 480) at the given instant: the pinned offset when
    // one is set, else the system zone's (which may change with daylight saving).
    static int timeZoneOffsetMinutes(int64_t utcMs);
    // The offset now, by the wall clock.
    static int timeZoneOffsetMinutes();
    static void setTimeZoneOffsetMinutes(int minutes);
    static void clearTimeZoneOverride();

    // Back to en-US patterns and the system zone.
    static void reset();

    static CivilTime toCivil(int64_t utcMs, int offsetMinutes);
    // The UTC instant of a local time; fields out of range are not normalised (callers validate).
    static int64_t fromCivil(const CivilTime& local, int offsetMinutes);

    static std::string format(std::string_view pattern, int64_t utcMs, int offsetMinutes);
    // The short date of an instant at an offset, or at the culture's own offset.
    static std::string shortDate(int64_t utcMs, int offsetMinutes);
    static std::string shortDate(int64_t utcMs);
    // Short date, a space, long time (the general date-time form, "3/9/2024 5:07:03 PM").
    static std::string generalDateTime(int64_t utcMs, int offsetMinutes);
    static std::string generalDateTime(int64_t utcMs);
    // Today's short date on the local calendar, by the wall clock.
    static std::string todayShortDate();

    // Reads a text written with a pattern's numeric tokens (d dd M MM yy yyyy h hh H HH m mm s ss f.. tt
    // and literals) back to a UTC instant at the offset. Name tokens (ddd, MMM) are skipped as words.
    // nullopt when the text does not match or names an impossible date.
    static std::optional<int64_t> parse(std::string_view text, std::string_view pattern, int offsetMinutes);
    // parse with the short date pattern, then with the general date-time pattern, at the culture's offset.
    static std::optional<int64_t> parseDateTime(std::string_view text);
};

}  // namespace eng
