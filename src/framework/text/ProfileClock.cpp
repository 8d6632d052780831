/*
 * Reads the current moment from the platform clock and turns dates and doubles into text and back.
 * NowUtcMs is the one clock reading that the UTC moment, the zone offset and the local moment
 * build on. GeneralDateTime and FormatDouble wrap their Append forms, so both ways give the same
 * text. Parsing eats a view from the front and answers bad input with an empty optional.
 */
#include "framework/text/ProfileClock.h"

#include "engine/platform/Culture.h"
#include "engine/platform/WallClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using Tovrik::DateTime;
using Tovrik::DateTimeKind;

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Reads 1..maxDigits digits.
bool ReadNumber(std::string_view& s, int maxDigits, int& out) {
    // Digits past maxDigits stay in the view, so an overlong number fails at the separator
    // expected next.
    int digits = 0;
    out = 0;
    while (!s.empty() && digits < maxDigits && s.front() >= '0' && s.front() <= '9') {
        out = out * 10 + (s.front() - '0');
        s.remove_prefix(1);
        ++digits;
    }
    return digits > 0;
}

// The view moves on only when the character matches.
bool Expect(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

}  // namespace

std::int64_t ProfileClock::NowUtcMs() {
    return eng::WallClock::nowUtcMs();
}

int ProfileClock::UtcOffsetMinutes() {
    return eng::Culture::timeZoneOffsetMinutes(NowUtcMs());
}

DateTime ProfileClock::NowUtc() {
    const auto ms = NowUtcMs();
    // Whole seconds and the rest are added apart: 1500 ms is 1 second plus the ticks of 500 ms.
    return DateTime::UnixEpoch().AddSeconds(ms / 1000) +
           Tovrik::TimeSpan{ms % 1000 * Tovrik::TimeSpan::TicksPerMillisecond};
}

DateTime ProfileClock::NowLocal() {
    return NowUtc().AddSeconds(UtcOffsetMinutes() * 60LL).WithKind(DateTimeKind::Local);
}

std::string ProfileClock::ShortDate(DateTime t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", t.Month(), t.Day(), t.Year());
    return buf;
}

std::string ProfileClock::GeneralDateTime(DateTime t) {
    std::string out;
    AppendGeneralDateTime(out, t);
    return out;
}

void ProfileClock::AppendGeneralDateTime(std::string& out, DateTime t) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.Month(), t.Day(),
                                t.Year(), t.Hour(), t.Minute(), t.Second());
    // snprintf reports the length it wanted, or a negative number on failure; the clamp keeps the
    // append inside buf.
    out.append(buf, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
}

std::optional<DateTime> ProfileClock::ParseDateTime(std::string_view text) {
    std::string_view s = Trim(text);
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(s, 2, month) || !Expect(s, '/') || !ReadNumber(s, 2, day) || !Expect(s, '/') ||
        !ReadNumber(s, 4, year))
        return std::nullopt;
    // A date alone leaves the time parts at 0, which is midnight.
    if (!s.empty()) {
        if (!Expect(s, ' ')) return std::nullopt;
        if (!ReadNumber(s, 2, hour) || !Expect(s, ':') || !ReadNumber(s, 2, minute)) return std::nullopt;
        // Seconds may be left out: "3/7/2024 14:05" reads with second 0.
        if (!s.empty() && (!Expect(s, ':') || !ReadNumber(s, 2, second))) return std::nullopt;
        if (!s.empty()) return std::nullopt;
    }
    // Only digits were checked so far; a month of 13 gets this far and is left to TryFromParts.
    return DateTime::TryFromParts(year, month, day, hour, minute, second);
}

std::string ProfileClock::FormatDouble(double v) {
    std::string out;
    AppendDouble(out, v);
    return out;
}

void ProfileClock::AppendDouble(std::string& out, double v) {
    // shortest text that reads back as the same double
    char buf[32];
    // 0.1 is done at 15 digits, while 0.1 + 0.2 needs all 17. A NaN equals nothing, so it runs
    // through every precision.
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    out += buf;
}

std::optional<double> ProfileClock::ParseDouble(std::string_view text) {
    const std::string s(Trim(text));
    // Without this test an empty text would pass as 0, since strtod would stop at its end.
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The number must fill the whole text, so "1.5x" is refused, as is "1e999", which overflows to
    // infinity.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}
