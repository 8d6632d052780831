/*
 * Stores flags and dates as text in the preferences and reads them back, accepting several
 * spellings. ParseDate walks along a string_view with small helpers that each consume what they
 * recognise, and any part that does not fit makes the whole date fail. Two further functions turn
 * a server's seconds into local time and compare calendar months.
 */
#include "shop/vip/VipPrefs.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/platform/Prefs.h"
#include "framework/text/CDateTime.h"

using Tovrik::DateTime;
using Tovrik::DateTimeKind;

namespace VipPrefs {

namespace {

// Ignores case, so "True" as SetBool writes it and "true" both count, while "1" or " true" do not.
// The cast matters because tolower is undefined for negative char values.
bool equalsTrue(std::string_view s) {
    constexpr std::string_view t = "true";
    if (s.size() != t.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != t[i]) return false;
    return true;
}

// Reads the unsigned number at the front of `s` and moves past it; nothing when none is there.
std::optional<int> number(std::string_view& s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars accepts a minus sign, hence the test for negatives. A number too large for int
    // fails as well, and s stays untouched on failure.
    if (ec != std::errc() || end == s.data() || v < 0) return std::nullopt;
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    return v;
}

bool skip(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

void skipSpaces(std::string_view& s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
}

// "HH:mm:ss", "h:mm:ss AM" and "h:mm" after a date; an empty rest is midnight.
bool timeOfDay(std::string_view s, int& h, int& m, int& sec) {
    skipSpaces(s);
    h = m = sec = 0;
    if (s.empty()) return true;
    const auto hh = number(s);
    if (!hh || !skip(s, ':')) return false;
    const auto mm = number(s);
    if (!mm) return false;
    // Seconds may be left out, but not after a second colon: "9:30" is 9:30:00, while "9:30:"
    // fails.
    std::optional<int> ss = 0;
    if (skip(s, ':')) ss = number(s);
    if (!ss) return false;
    h = *hh, m = *mm, sec = *ss;
    skipSpaces(s);
    if (s == "PM" || s == "pm") {
        // With a marker the hour must be 1 to 12: "1:05 PM" is 13:05, "12:05 PM" stays 12:05,
        // "12:05 AM" is 0:05 and "13:05 PM" fails.
        if (h < 1 || h > 12) return false;
        if (h != 12) h += 12;
    } else if (s == "AM" || s == "am") {
        if (h < 1 || h > 12) return false;
        if (h == 12) h = 0;
    } else if (!s.empty()) {
        return false;
    }
    return true;
}

}  // namespace

bool GetBool(const std::string& key) {
    return equalsTrue(eng::Prefs::getString(key, "false"));
}

void SetBool(const std::string& key, bool value) {
    eng::Prefs::setString(key, value ? "True" : "False");
}

std::string DayText(const DateTime& t) {
    std::array<char, 16> buf{};
    std::snprintf(buf.data(), buf.size(), "%04d-%02d-%02d", t.Year(), t.Month(), t.Day());
    return buf.data();
}

std::string DateText(const DateTime& t) {
    std::array<char, 32> buf{};
    std::snprintf(buf.data(), buf.size(), "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(),
                  t.Hour(), t.Minute(), t.Second());
    return buf.data();
}

std::optional<DateTime> ParseDate(std::string_view text) {
    std::string_view s = text;
    skipSpaces(s);
    const auto first = number(s);
    if (!first) return std::nullopt;
    int year = 0, month = 0, day = 0;
    if (skip(s, '-')) {  // the form this build writes
        const auto mo = number(s);
        if (!mo || !skip(s, '-')) return std::nullopt;
        const auto d = number(s);
        if (!d) return std::nullopt;
        year = *first, month = *mo, day = *d;
        if (!s.empty() && s.front() == 'T') s.remove_prefix(1);
    } else if (skip(s, '/')) {
        const auto second = number(s);
        if (!second || !skip(s, '/')) return std::nullopt;
        const auto third = number(s);
        if (!third) return std::nullopt;
        // No month or day exceeds 31, so a larger first number is a year: "2024/5/7" and
        // "5/7/2024" both give 7 May 2024.
        if (*first > 31)  // year/month/day, as servers write it
            year = *first, month = *second, day = *third;
        else  // the device's short form of older builds: month/day/year
            year = *third, month = *first, day = *second;
    } else {
        return std::nullopt;
    }
    int h = 0, m = 0, sec = 0;
    if (!timeOfDay(s, h, m, sec)) return std::nullopt;
    // The ranges of month, day and time are not checked above; they are left to TryFromParts.
    return DateTime::TryFromParts(year, month, day, h, m, sec, DateTimeKind::Local);
}

DateTime GetDate(const std::string& key) {
    // A missing or unreadable date becomes MinValue, which is earlier than any real date.
    return ParseDate(eng::Prefs::getString(key, "")).value_or(DateTime::MinValue());
}

void SetDate(const std::string& key, const DateTime& t) {
    eng::Prefs::setString(key, DateText(t));
}

DateTime LocalFromUnixSeconds(double seconds) {
    // A server's number outside the calendar is held at its ends rather than overflowing.
    if (!std::isfinite(seconds)) seconds = 0;
    // Clamped before the cast, as converting a double beyond int64_t is undefined. The limits fall
    // near the years 5 and 9892, leaving room for the zone offset. NaN and infinity have already
    // become 0, the epoch.
    seconds = std::fmin(std::fmax(seconds, -6.2e10), 2.5e11);
    const DateTime utc = DateTime::UnixEpoch() + Tovrik::TimeSpan::FromSeconds(static_cast<int64_t>(seconds));
    return (utc + Tovrik::CDateTime::TimeZoneOffset(utc)).WithKind(DateTimeKind::Local);
}

// Compares calendar months, not elapsed days: 1 February is later than 31 January, January 2024
// later than December 2023, and two days of one month are not.
bool IsLaterMonth(const DateTime& now, const DateTime& then) {
    return now.Year() > then.Year() || (now.Year() == then.Year() && now.Month() > then.Month());
}

}  // namespace VipPrefs
