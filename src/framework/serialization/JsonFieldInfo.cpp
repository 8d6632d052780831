/*
 * Turns field marks into the settings the mapper works with and supplies its text conversions:
 * limited texts, a value's own text, comma lists and dates. The conversions keep no state; the
 * date pair asks the platform culture for the zone offset, so a local result depends on the zone
 * in force. FormatJsonDate writes universal time with up to seven fraction digits, and
 * ParseJsonDate accepts that form and returns local time. A bad date comes back as nullopt, while
 * an exceeded size limit can throw.
 */
#include "framework/serialization/JsonFieldInfo.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/platform/Culture.h"
#include "framework/serialization/JsonErrors.h"
#include "framework/text/Utf16Units.h"

namespace NORVAK::Components::Json {

using Tovrik::DateTime;
using Tovrik::DateTimeKind;
using Tovrik::TimeSpan;

JsonFieldInfo JsonFieldInfo::From(std::string_view fieldName, const FieldMarks& marks) {
    JsonFieldInfo info;
    info.FieldName = std::string(fieldName);
    info.SerializedName = marks.serializedAs.empty() ? info.FieldName : std::string(marks.serializedAs);
    info.SerializeByKey = marks.keyOnly;
    info.EnumAsString = marks.enumAsString;
    info.SizeLimit = marks.sizeLimit;
    info.FailOnSizeLimit = marks.failOnLimit;
    return info;
}

namespace {

// Lengths count UTF-16 units, as the serializer's texts are measured.
using Tovrik::Common::Utf16UnitCount;
using Tovrik::Common::Utf16UnitsOf;

}  // namespace

std::string JsonFieldInfo::ToLimitedString(const JsonFieldInfo* field, std::string text) {
    if (field == nullptr || field->SizeLimit < 0) return text;
    const std::size_t limit = static_cast<std::size_t>(field->SizeLimit);
    const std::size_t length = Utf16UnitCount(text);
    if (length <= limit) return text;
    if (!field->FailOnSizeLimit) {
        // the first `limit` units, cut before a character rather than inside it (a pair of units, or
        // the bytes of one UTF-8 sequence, is never split)
        std::size_t kept = 0, at = 0;
        for (; at < text.size(); ++at) {
            // Bytes that continue a UTF-8 sequence count 0 units and are passed over, so the loop
            // stops on the first byte of the character that no longer fits. With limit 3, "ab"
            // followed by a character of two units stops at kept = 2 and leaves "ab".
            const std::size_t units = Utf16UnitsOf(text[at]);
            if (units == 0) continue;
            if (kept + units > limit) break;
            kept += units;
        }
        text.resize(at);
        return text;
    }
    throw SizeLimitException("JsonField " + field->SerializedName +
                             " Failed on Size Limit\nSize: " + std::to_string(length) +
                             "\nLimit: " + std::to_string(field->SizeLimit) + "\nFull string: " + text);
}

namespace Internal {

namespace {

std::string NumberText(double d) {
    char buf[64];
    // Gives the shortest digits that read back to the same double; the exponent letter is then
    // raised, so 1e+20 becomes 1E+20.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    std::string s(buf, ec == std::errc() ? end : buf);
    for (char& c : s)
        if (c == 'e') c = 'E';
    if (s == "inf") return "Infinity";
    if (s == "-inf") return "-Infinity";
    if (s == "nan" || s == "-nan") return "NaN";
    return s;
}

// Asks for the zone offset at the given instant, not the current one, because it can change over
// the year; 120 minutes become 120 * TicksPerMinute.
int64_t OffsetTicks(int64_t utcTicks) {
    const int64_t utcMs = (utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    return int64_t{eng::Culture::timeZoneOffsetMinutes(utcMs)} * TimeSpan::TicksPerMinute;
}

}  // namespace

std::string ValueText(const JsonValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(uint64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return NumberText(f); }
        std::string operator()(double d) const { return NumberText(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const std::unique_ptr<JsonDict>&) const {
            return "NORVAK.Components.Json.JsonDict";
        }
        std::string operator()(const std::unique_ptr<JsonList>&) const {
            return "NORVAK.Components.Json.JsonList";
        }
        std::string operator()(const JsonOpaque& o) const { return o.typeName; }
    };
    return std::visit(Visitor{}, value.Raw());
}

// Empty pieces are kept: "a, b," gives "a", "b" and "", and an empty text gives one empty piece,
// so the result is never empty.
std::vector<std::string> SplitCommaList(std::string_view text) {
    auto trim = [](std::string_view s) {
        auto space = [](char c) {
            return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
        };
        while (!s.empty() && space(s.front())) s.remove_prefix(1);
        while (!s.empty() && space(s.back())) s.remove_suffix(1);
        return s;
    };
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        pieces.emplace_back(
            trim(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return pieces;
}

std::string FormatJsonDate(DateTime time) {
    int64_t ticks = time.Ticks();
    if (time.Kind() != DateTimeKind::Utc) ticks -= OffsetTicks(ticks);
    const DateTime utc(ticks, DateTimeKind::Utc);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", utc.Year(), utc.Month(), utc.Day(),
                  utc.Hour(), utc.Minute(), utc.Second());
    std::string text = buf;
    int64_t fraction = utc.FractionTicks();
    if (fraction != 0) {
        // Padding to seven digits keeps the place value: 2500000 ticks print as .2500000 and are
        // trimmed to .25. The trimming ends before the point because the fraction is not 0 here.
        std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(fraction));
        std::string digits = buf;
        while (digits.back() == '0') digits.pop_back();
        text += digits;
    }
    return text + "Z";
}

std::optional<DateTime> ParseJsonDate(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss then an optional point and 1..7 digits, then Z
    if (text.size() < 20) return std::nullopt;
    // Accepts digits only, without sign or space. It does not test the end of the text; the length
    // check above covers the positions it is called with.
    auto number = [&](size_t at, size_t len) -> std::optional<int> {
        int v = 0;
        for (size_t i = at; i < at + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const auto hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    int64_t fraction = 0;
    size_t pos = 19;
    if (text[pos] == '.') {
        ++pos;
        size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 7) {
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        // Scales to ticks by the digits read: .25 gives 25 after two digits, then five more
        // factors of ten make 2500000. An eighth digit is left unread and fails the Z test below.
        for (size_t i = digits; i < 7; ++i) fraction *= 10;
    }
    // The length is compared first, so text[pos] is not read when the digits run to the end of the
    // text.
    if (pos + 1 != text.size() || text[pos] != 'Z') return std::nullopt;
    // Month and day have had no range check so far; a date that cannot exist is left to
    // TryFromParts to refuse.
    const auto utc = DateTime::TryFromParts(*year, *month, *day, *hour, *minute, *second, DateTimeKind::Utc);
    if (!utc) return std::nullopt;
    const int64_t ticks = utc->Ticks() + fraction;
    return DateTime(ticks + OffsetTicks(ticks), DateTimeKind::Local);
}

}  // namespace Internal
}  // namespace NORVAK::Components::Json
