/*
 * Fetches the text of configuration tables through a replaceable loader, cuts it into lines and
 * cells, reports errors, and parses date and time-span cells. The split functions return views, so
 * the text they were given must outlive their results. The parsers use small helpers that take
 * what they recognise off the front of a view, and a cell is accepted only when nothing is left
 * over. A failed parse gives nullopt, which the field setters turn into a conversion error.
 */
#include "data/store/DataConfigReader.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "framework/text/StringUtility.h"

namespace {

// The resource loader refuses paths that would leave the content folder ("Config/../../x").
std::optional<std::string> readContentFile(const std::string& resourcePath) {
    return eng::Resources::loadText(resourcePath);
}

// One loader shared by all callers. As a function-local static it is built at first use, so it is
// ready even for a call made during static initialisation.
DataConfigReader::TextLoader& loader() {
    static DataConfigReader::TextLoader l = readContentFile;
    return l;
}

}  // namespace

DataConfigReader::TextLoader DataConfigReader::SetTextLoader(TextLoader l) {
    TextLoader previous = std::move(loader());
    // An empty function tests false and brings the default back, so LoadText always has a target
    // to call.
    loader() = l ? std::move(l) : TextLoader(readContentFile);
    return previous;
}

std::optional<std::string> DataConfigReader::LoadText(const std::string& resourcePath) {
    return loader()(resourcePath);
}

// Drops every '\r', wherever it stands, so CRLF and LF texts give the same lines and no row's last
// cell ends in '\r'.
std::string DataConfigReader::StripCarriageReturns(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r') clean.push_back(c);
    return clean;
}

// One final line end is ignored; other empty lines stay as rows.
std::vector<std::string_view> DataConfigReader::SplitLines(std::string_view text) {
    std::string_view t = text;
    // "a\nb\n" gives "a" and "b", while "a\n\n" gives "a" and an empty line. An empty text still
    // gives one empty line.
    if (!t.empty() && t.back() == '\n') t.remove_suffix(1);
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t at = t.find('\n', start);
        out.push_back(t.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// Empty cells are kept: "a,,b," gives "a", "", "b" and "". Even an empty line gives one cell, so
// ParseCSV can take cells[0] as the key without a check.
std::vector<std::string_view> DataConfigReader::SplitCells(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t at = line.find(',', start);
        out.push_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

void DataConfigReader::FailShortRow(std::string_view table, size_t line, size_t cells, size_t columns) {
    throw CsvConversionError(std::string(table) + " line " + std::to_string(line) + ": " +
                             std::to_string(cells) + " cells for " + std::to_string(columns) + " columns");
}

void DataConfigReader::FailNoHeader(std::string_view table) {
    throw CsvConversionError(std::string(table) + " has no header line");
}

void DataConfigReader::ReportMissing(const std::string& table) {
    eng::Log::error("[DataConfigReader] missing table Config/" + table);
}

void DataConfigReader::ReportFailure(const std::string& table, const std::string& what) {
    eng::Log::error("[DataConfigReader] Config/" + table + ": " + what);
}

namespace {

// Reads 1 to maxDigits decimal digits at the front of s.
std::optional<int64_t> takeNumber(std::string_view& s, size_t maxDigits) {
    // Digits beyond maxDigits stay in s: "123" with a limit of 2 gives 12 and leaves "3" for the
    // caller's next test to refuse. The callers ask for at most 8 digits, so v cannot overflow.
    // Without a digit, s is left untouched.
    size_t n = 0;
    int64_t v = 0;
    while (n < s.size() && n < maxDigits && s[n] >= '0' && s[n] <= '9') v = v * 10 + (s[n++] - '0');
    if (n == 0) return std::nullopt;
    s.remove_prefix(n);
    return v;
}

bool take(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

// Up to seven fraction digits as ticks ("5" is half a second).
std::optional<int64_t> takeFraction(std::string_view& s) {
    size_t n = 0;
    int64_t v = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') {
        // Digits past the seventh are consumed but cut off, not rounded: "12345678" gives 1234567.
        if (n < 7) v = v * 10 + (s[n] - '0');
        ++n;
    }
    if (n == 0) return std::nullopt;
    // Pads to seven places, so "25" becomes 2500000 ticks, a quarter of a second.
    for (size_t k = n; k < 7; ++k) v *= 10;
    s.remove_prefix(n);
    return v;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// "hh:mm[:ss[.f]]" at the front of s, into its parts; false when malformed or out of range.
bool takeClock(std::string_view& s, int64_t& h, int64_t& m, int64_t& sec, int64_t& frac) {
    auto hh = takeNumber(s, 2);
    if (!hh || !take(s, ':')) return false;
    auto mm = takeNumber(s, 2);
    if (!mm) return false;
    h = *hh;
    m = *mm;
    // Seconds may be left out, and a fraction is accepted only after seconds: "8:30" gives 8, 30,
    // 0, 0.
    sec = 0;
    frac = 0;
    if (take(s, ':')) {
        auto ss = takeNumber(s, 2);
        if (!ss) return false;
        sec = *ss;
        if (take(s, '.')) {
            auto f = takeFraction(s);
            if (!f) return false;
            frac = *f;
        }
    }
    // takeNumber reads no sign, so the upper bounds are enough. "24:00" and "23:59:60" are both
    // refused.
    return h < 24 && m < 60 && sec < 60;
}

}  // namespace

std::string_view CsvTrim(std::string_view cell) {
    return Tovrik::Common::StringUtility::TrimView(cell);
}

std::optional<Tovrik::DateTime> CsvParseDateTime(std::string_view cell) {
    using Tovrik::DateTime;
    using Tovrik::DateTimeKind;
    std::string_view s = trimmed(cell);
    int64_t year = 0, month = 0, day = 0;
    auto first = takeNumber(s, 4);
    if (!first) return std::nullopt;
    // A '/' fits both orders, so the first number decides: above 31 it can be neither month nor
    // day and must be the year. "2024/3/1" goes this way, "3/1/2024" the other. A '-' always means
    // year first.
    if (!s.empty() && (s.front() == '-' || (s.front() == '/' && *first > 31))) {
        // Year first: yyyy-MM-dd or yyyy/MM/dd.
        const char sep = s.front();
        s.remove_prefix(1);
        auto mo = takeNumber(s, 2);
        // The second separator must match the first, so "2024-03/01" is refused.
        if (!mo || !take(s, sep)) return std::nullopt;
        auto d = takeNumber(s, 2);
        if (!d) return std::nullopt;
        year = *first;
        month = *mo;
        day = *d;
    } else if (take(s, '/')) {
        // Month first, as the invariant culture writes it: M/d/yyyy.
        auto d = takeNumber(s, 2);
        if (!d || !take(s, '/')) return std::nullopt;
        auto y = takeNumber(s, 4);
        if (!y) return std::nullopt;
        month = *first;
        day = *d;
        year = *y;
    } else {
        return std::nullopt;
    }
    int64_t h = 0, m = 0, sec = 0, frac = 0;
    // Once a 'T' or blank is taken, a clock must follow. Trailing blanks were trimmed before and
    // do not get here.
    if (take(s, 'T') || take(s, ' ')) {
        while (take(s, ' ')) {
        }
        if (!takeClock(s, h, m, sec, frac)) return std::nullopt;
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (take(s, 'Z')) kind = DateTimeKind::Utc;
    // Any rest, such as an offset "+02:00" or " PM", rejects the whole cell.
    if (!s.empty()) return std::nullopt;
    if (year < 1 || year > 9999 ||
        !DateTime::IsValidDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)))
        return std::nullopt;
    return DateTime::FromParts(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                               static_cast<int>(h), static_cast<int>(m), static_cast<int>(sec), frac, kind);
}

std::optional<Tovrik::TimeSpan> CsvParseTimeSpan(std::string_view cell) {
    using Tovrik::TimeSpan;
    std::string_view s = trimmed(cell);
    const bool negative = take(s, '-');
    // Days alone, or days before a clock, are at most 10675199 (the span's range).
    std::string_view probe = s;
    // The lead number is read from a copy because its meaning depends on what follows. "5" is five
    // days, and in "1.02:00" the 1 is days before a clock. In "08:30" it is the hour, so the clock
    // is read again from s, which has not moved.
    auto lead = takeNumber(probe, 8);
    if (!lead) return std::nullopt;
    int64_t days = 0, h = 0, m = 0, sec = 0, frac = 0;
    if (probe.empty()) {
        days = *lead;
    } else if (probe.front() == '.') {
        days = *lead;
        probe.remove_prefix(1);
        if (!takeClock(probe, h, m, sec, frac) || !probe.empty()) return std::nullopt;
    } else {
        if (!takeClock(s, h, m, sec, frac) || !s.empty()) return std::nullopt;
    }
    if (days > 10675199) return std::nullopt;
    int64_t ticks = TimeSpan::FromParts(days, h, m, sec).ticks + frac;
    // The sign applies to the whole sum, not to the days alone: "-1.12:00" is minus 36 hours.
    return TimeSpan{negative ? -ticks : ticks};
}
