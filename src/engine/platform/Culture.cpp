/*
 * Turns UTC milliseconds into text and back by date and time patterns, with process-wide patterns
 * and a time-zone offset kept behind one mutex. Formatting shifts the instant by the offset,
 * splits it into calendar fields and replaces each run of equal pattern letters; parsing walks the
 * pattern the same way, fills the fields from the text, checks them and converts back. The
 * calendar arithmetic takes its inputs as arguments and touches no shared state. The mutex is not
 * recursive, so code holding it must not call a getter or setter here; the composing methods take
 * copies through the getters and format without the lock.
 */
#include "engine/platform/Culture.h"

#include <array>
#include <cctype>
#include <ctime>
#include <mutex>

#include "engine/platform/WallClock.h"

namespace eng {

namespace {

constexpr const char* kShortDate = "M/d/yyyy";
constexpr const char* kLongTime = "h:mm:ss tt";
constexpr int64_t kMsPerDay = 86'400'000;

struct State {
    std::mutex mutex;
    std::string name = "en-US";
    std::string shortDate = kShortDate;
    std::string longTime = kLongTime;
    // While this is false, offsetMinutes is ignored and the system zone is asked for each instant.
    bool offsetPinned = false;
    int offsetMinutes = 0;
};

State& state() {
    static State s;
    return s;
}

constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};

// Rounds toward minus infinity where plain division rounds toward zero, which keeps instants
// before 1970 on the right day: -1 / 86400000 is 0, but floorDiv gives -1, the day before the
// epoch.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (era arithmetic, valid for all years).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March here, so January and February belong to the year before and the
    // leap day falls at the very end of a year, where it shifts no other month.
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0. For 1970-01-01 the year is 1969 and the month index 10,
    // so this is (153 * 10 + 2) / 5 + 0 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days, and 719468 moves day 0 to 1970-01-01. That date has era
    // 4 and doe 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    z += 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // The corrections take out the leap days before dividing by 365. The last one matters only on
    // the final day of an era, which would otherwise come out as year 400 instead of 399.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Month indexes 10 and 11 are January and February, which go back to the following civil year,
    // undoing the shift made in daysFromCivil.
    y = yoe + era * 400 + (m <= 2);
}

bool isLeap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, since it indexes the table unchecked; parse tests the month before it calls
// this.
int daysInMonth(int64_t y, int m) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[static_cast<size_t>(m - 1)];
}

int systemOffsetMinutes(int64_t utcMs) {
    // Floored, so that an instant a few milliseconds before a full second in negative time still
    // falls in the second that contains it.
    std::time_t seconds = static_cast<std::time_t>(floorDiv(utcMs, 1000));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    // tm_gmtoff is in seconds east of UTC, so UTC+8 gives 28800 / 60 = 480. Seconds in an offset
    // are cut off.
    return static_cast<int>(local.tm_gmtoff / 60);
}

// The width counts digits only and never shortens: 7 at width 2 is "07", 12 at width 1 is "12",
// and a minus sign comes on top of the width.
std::string padded(int64_t value, size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

size_t runLength(std::string_view p, size_t i) {
    size_t n = 1;
    while (i + n < p.size() && p[i + n] == p[i]) ++n;
    return n;
}

// Copies a quoted literal starting at p[i] (the quote) into out; answers the index after it.
size_t quoted(std::string_view p, size_t i, std::string& out) {
    const char quote = p[i++];
    while (i < p.size() && p[i] != quote) {
        // Inside quotes a backslash lets the next character through as it is, so a literal may
        // hold its own quote mark.
        if (p[i] == '\\' && i + 1 < p.size()) ++i;
        out += p[i++];
    }
    // Without a closing quote the literal runs to the end of the pattern, and the answer is the
    // pattern's size, which ends the caller's loop.
    return i < p.size() ? i + 1 : i;
}

}  // namespace

std::string Culture::name() {
    std::lock_guard lock(state().mutex);
    return state().name;
}
void Culture::setName(const std::string& name) {
    std::lock_guard lock(state().mutex);
    state().name = name;
}
std::string Culture::shortDatePattern() {
    std::lock_guard lock(state().mutex);
    return state().shortDate;
}
void Culture::setShortDatePattern(const std::string& pattern) {
    std::lock_guard lock(state().mutex);
    state().shortDate = pattern;
}
std::string Culture::longTimePattern() {
    std::lock_guard lock(state().mutex);
    return state().longTime;
}
void Culture::setLongTimePattern(const std::string& pattern) {
    std::lock_guard lock(state().mutex);
    state().longTime = pattern;
}

int Culture::timeZoneOffsetMinutes(int64_t utcMs) {
    {
        // The lock covers only the pinned values and is released before the system zone is asked.
        std::lock_guard lock(state().mutex);
        if (state().offsetPinned) return state().offsetMinutes;
    }
    return systemOffsetMinutes(utcMs);
}
int Culture::timeZoneOffsetMinutes() {
    return timeZoneOffsetMinutes(WallClock::nowUtcMs());
}
void Culture::setTimeZoneOffsetMinutes(int minutes) {
    std::lock_guard lock(state().mutex);
    state().offsetPinned = true;
    state().offsetMinutes = minutes;
}
void Culture::clearTimeZoneOverride() {
    std::lock_guard lock(state().mutex);
    state().offsetPinned = false;
}

void Culture::reset() {
    std::lock_guard lock(state().mutex);
    // Fields are set one by one because the mutex lives in the same struct and cannot be assigned.
    State& s = state();
    s.name = "en-US";
    s.shortDate = kShortDate;
    s.longTime = kLongTime;
    s.offsetPinned = false;
    s.offsetMinutes = 0;
}

// The offset is added first and the day split off by floored division, so the time of day stays
// within 0 to 86399999. For utcMs -1 at offset 0, days is -1 and msOfDay 86399999: 1969-12-31
// 23:59:59.999.
CivilTime Culture::toCivil(int64_t utcMs, int offsetMinutes) {
    const int64_t localMs = utcMs + int64_t{offsetMinutes} * 60'000;
    const int64_t days = floorDiv(localMs, kMsPerDay);
    const int64_t msOfDay = localMs - days * kMsPerDay;
    CivilTime c;
    int64_t year = 0;
    civilFromDays(days, year, c.month, c.day);
    c.year = static_cast<int>(year);
    c.hour = static_cast<int>(msOfDay / 3'600'000);
    c.minute = static_cast<int>(msOfDay / 60'000 % 60);
    c.second = static_cast<int>(msOfDay / 1000 % 60);
    c.millisecond = static_cast<int>(msOfDay % 1000);
    // days % 7 lies between -6 and 6, and adding 11 makes it positive while placing day 0 on 4,
    // Thursday. Day -1 gives 10 % 7 = 3, Wednesday.
    c.dayOfWeek = static_cast<int>((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday
    c.dayOfYear = static_cast<int>(days - daysFromCivil(year, 1, 1) + 1);
    return c;
}

// The reverse of toCivil: the offset is subtracted, so 08:00 at 480 becomes 00:00 UTC. dayOfWeek
// and dayOfYear are not read.
int64_t Culture::fromCivil(const CivilTime& t, int offsetMinutes) {
    const int64_t days = daysFromCivil(t.year, t.month, t.day);
    const int64_t localMs = days * kMsPerDay + int64_t{t.hour} * 3'600'000 + int64_t{t.minute} * 60'000 +
                            int64_t{t.second} * 1000 + t.millisecond;
    return localMs - int64_t{offsetMinutes} * 60'000;
}

std::string Culture::format(std::string_view p, int64_t utcMs, int offsetMinutes) {
    const CivilTime c = toCivil(utcMs, offsetMinutes);
    std::string out;
    size_t i = 0;
    while (i < p.size()) {
        const char ch = p[i];
        if (ch == '\'' || ch == '"') {
            i = quoted(p, i, out);
            continue;
        }
        if (ch == '\\') {
            if (i + 1 < p.size()) out += p[i + 1];
            // A backslash at the very end writes nothing; the index then passes the end and the
            // loop stops.
            i += 2;
            continue;
        }
        // The length of the run selects the form: "M/d/yyyy" is read as M, /, d, /, yyyy, and
        // March 9 2024 becomes "3/9/2024".
        const size_t n = runLength(p, i);
        // A 12-hour clock has no 0, so hours 0 and 12 both show 12, and 13 shows 1.
        const int hour12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
        switch (ch) {
            case 'd':
                if (n <= 2)
                    out += padded(c.day, n);
                else if (n == 3)
                    out += std::string(kDayNames[static_cast<size_t>(c.dayOfWeek)]).substr(0, 3);
                else
                    out += kDayNames[static_cast<size_t>(c.dayOfWeek)];
                break;
            case 'M':
                if (n <= 2)
                    out += padded(c.month, n);
                else if (n == 3)
                    out += std::string(kMonthNames[static_cast<size_t>(c.month - 1)]).substr(0, 3);
                else
                    out += kMonthNames[static_cast<size_t>(c.month - 1)];
                break;
            case 'y':
                if (n == 1)
                    out += std::to_string(c.year % 100);
                else if (n == 2)
                    out += padded(c.year % 100, 2);
                else
                    out += padded(c.year, n);
                break;
            case 'h':
                out += padded(hour12, n >= 2 ? 2 : 1);
                break;
            case 'H':
                out += padded(c.hour, n >= 2 ? 2 : 1);
                break;
            case 'm':
                out += padded(c.minute, n >= 2 ? 2 : 1);
                break;
            case 's':
                out += padded(c.second, n >= 2 ? 2 : 1);
                break;
            case 'f': {
                // Three digits of milliseconds and four zeros fill the longest fraction of seven.
                // The cut truncates and does not round: 678 ms gives "6" for f and "67" for ff.
                std::string ms = padded(c.millisecond, 3) + "0000";
                out += ms.substr(0, n > 7 ? 7 : n);
                break;
            }
            case 't':
                out += n == 1 ? (c.hour < 12 ? "A" : "P") : (c.hour < 12 ? "AM" : "PM");
                break;
            default:
                out.append(n, ch);  // '/', ':' and every other character stand for themselves
                break;
        }
        i += n;
    }
    return out;
}

std::string Culture::shortDate(int64_t utcMs, int offsetMinutes) {
    return format(shortDatePattern(), utcMs, offsetMinutes);
}
// The offset is taken at the instant being shown, not at the present, so a summer date keeps its
// summer offset when shown in winter.
std::string Culture::shortDate(int64_t utcMs) {
    return shortDate(utcMs, timeZoneOffsetMinutes(utcMs));
}

std::string Culture::generalDateTime(int64_t utcMs, int offsetMinutes) {
    return format(shortDatePattern() + " " + longTimePattern(), utcMs, offsetMinutes);
}
std::string Culture::generalDateTime(int64_t utcMs) {
    return generalDateTime(utcMs, timeZoneOffsetMinutes(utcMs));
}

std::string Culture::todayShortDate() {
    return shortDate(WallClock::nowUtcMs());
}

std::optional<int64_t> Culture::parse(std::string_view text, std::string_view p, int offsetMinutes) {
    CivilTime t;
    // A pattern without a year token yields year 1; month and day likewise stay 1 and the time
    // midnight when their tokens are absent.
    t.year = 1;
    // -1 in hour12 and pm means that the token has not been read; both are combined only after the
    // loop, because tt may stand before or after h.
    int hour12 = -1;
    int pm = -1;
    size_t at = 0;
    // Takes as many digits as it can up to maxDigits, which lets tokens touch: MMdd reads "0309"
    // as 3 and 9. A failed read may leave the position moved, which is harmless as parse then
    // gives up.
    auto readNumber = [&](size_t minDigits, size_t maxDigits, int& out) {
        size_t start = at;
        while (at < text.size() && at - start < maxDigits &&
               std::isdigit(static_cast<unsigned char>(text[at])))
            ++at;
        if (at - start < minDigits) return false;
        out = std::stoi(std::string(text.substr(start, at - start)));
        return true;
    };
    size_t i = 0;
    while (i < p.size()) {
        const char ch = p[i];
        if (ch == '\'' || ch == '"' || ch == '\\') {
            std::string literal;
            if (ch == '\\') {
                if (i + 1 < p.size()) literal += p[i + 1];
                i += 2;
            } else {
                i = quoted(p, i, literal);
            }
            if (text.substr(at, literal.size()) != literal) return std::nullopt;
            at += literal.size();
            continue;
        }
        const size_t n = runLength(p, i);
        const size_t minDigits = n >= 2 ? 2 : 1;
        bool ok = true;
        switch (ch) {
            case 'd':
            case 'M':
                // A day name is skipped as a run of letters and is not compared with the date.
                if (n >= 3) {
                    while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]))) ++at;
                    if (ch == 'M') ok = false;  // month names are not read back
                } else {
                    ok = readNumber(minDigits, 2, ch == 'd' ? t.day : t.month);
                }
                break;
            case 'y':
                if (n <= 2) {
                    ok = readNumber(minDigits, 2, t.year);
                    // Two-digit years belong to 2000 through 2099: "24" is 2024 and "99" is 2099.
                    t.year += 2000;
                } else {
                    ok = readNumber(n, 4 > n ? 4 : n, t.year);
                }
                break;
            case 'h':
                ok = readNumber(minDigits, 2, hour12);
                break;
            case 'H':
                ok = readNumber(minDigits, 2, t.hour);
                break;
            case 'm':
                ok = readNumber(minDigits, 2, t.minute);
                break;
            case 's':
                ok = readNumber(minDigits, 2, t.second);
                break;
            case 'f': {
                int fraction = 0;
                const size_t start = at;
                ok = readNumber(n, n, fraction);
                if (ok) {
                    // Scales the digits read to milliseconds: "5" becomes 500 in two steps, while
                    // "12345" loses two digits and becomes 123.
                    for (size_t k = at - start; k < 3; ++k) fraction *= 10;
                    for (size_t k = at - start; k > 3; --k) fraction /= 10;
                    t.millisecond = fraction;
                }
                break;
            }
            case 't': {
                std::string_view rest = text.substr(at);
                const std::string_view am = n == 1 ? "A" : "AM";
                const std::string_view pmText = n == 1 ? "P" : "PM";
                if (rest.substr(0, am.size()) == am)
                    pm = 0, at += am.size();
                else if (rest.substr(0, pmText.size()) == pmText)
                    pm = 1, at += pmText.size();
                else
                    ok = false;
                break;
            }
            default:
                // Near the end of the text substr answers fewer than n characters, so a text that
                // is too short fails the comparison here.
                if (text.substr(at, n) != std::string_view(&p[i], n))
                    ok = false;
                else
                    at += n;
                break;
        }
        if (!ok) return std::nullopt;
        i += n;
    }
    // The whole text must be used up, which is why a date followed by a time does not pass as a
    // bare date.
    if (at != text.size()) return std::nullopt;
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) return std::nullopt;
        // 12 wraps to 0 before the half day is added: 12 AM is 0, 12 PM is 12, 5 PM is 17. Without
        // a t token the hour counts as morning.
        t.hour = hour12 % 12 + (pm == 1 ? 12 : 0);
    } else if (pm == 1 && t.hour < 12) {
        t.hour += 12;
    }
    // The month is tested first because daysInMonth indexes its table by it. Hour, minute and
    // second need no lower bound, as only digits are read and no sign is accepted.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59) {
        return std::nullopt;
    }
    return fromCivil(t, offsetMinutes);
}

// Both attempts share one offset, the one in force now, and the bare date is tried only after the
// date with time fails.
std::optional<int64_t> Culture::parseDateTime(std::string_view text) {
    const int offset = timeZoneOffsetMinutes();
    if (auto general = parse(text, shortDatePattern() + " " + longTimePattern(), offset)) return general;
    return parse(text, shortDatePattern(), offset);
}

}  // namespace eng
