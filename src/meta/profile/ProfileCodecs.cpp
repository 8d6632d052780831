/*
 * Converts profile values between their typed form and the text kept in a ProfileKeyTable. The
 * Load methods look up a key, pass its text to a parser and fall back to the caller's default; the
 * array loaders instead report an unreadable element as no value, so the caller can tell damage
 * from absence. Arrays are joined by commas, while lists, sets and dictionaries use one line per
 * item. Split and SplitLines return views into their input, so that text must outlive the result.
 */
#include "meta/profile/ProfileCodecs.h"

#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"

using Tovrik::DateTime;

namespace {

std::string_view TrimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The number must fill the whole text. "12x", a leading blank or plus sign, and a value too large
// for T give no value.
template <typename T>
std::optional<T> ParseWhole(std::string_view s) {
    if (s.empty()) return std::nullopt;
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

template <typename T>
std::optional<T> ParseLenient(std::string_view s) {
    s = TrimBlanks(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // One plus sign is accepted and removed, since from_chars refuses it. Without this test
        // "+-5" would then pass as -5.
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    return ParseWhole<T>(s);
}

}  // namespace

std::optional<bool> ProfileCodecs::ParseBool(std::string_view text) {
    // as saved, before the general form: a season's tables hold hundreds of them
    if (text == "True") return true;
    if (text == "False") return false;
    // Blanks and letter case are forgiven here, so " true" passes, but "1" and empty text give no
    // value.
    const auto s = TrimBlanks(text);
    if (EqualsIgnoreCase(s, "True")) return true;
    if (EqualsIgnoreCase(s, "False")) return false;
    return std::nullopt;
}

// Refuses blanks and a plus sign, unlike ParseIntLenient: " 7" fails here and reads as 7 there.
std::optional<std::int32_t> ProfileCodecs::ParseIntStrict(std::string_view text) {
    return ParseWhole<std::int32_t>(text);
}
std::optional<std::int32_t> ProfileCodecs::ParseIntLenient(std::string_view text) {
    return ParseLenient<std::int32_t>(text);
}
std::optional<std::int64_t> ProfileCodecs::ParseLongStrict(std::string_view text) {
    return ParseWhole<std::int64_t>(text);
}
std::optional<std::int64_t> ProfileCodecs::ParseLongLenient(std::string_view text) {
    return ParseLenient<std::int64_t>(text);
}
std::optional<std::uint8_t> ProfileCodecs::ParseByte(std::string_view text) {
    // Read as an int first, so the range can be tested before narrowing: 255 passes, while 256 and
    // -1 give no value instead of wrapping.
    const auto v = ParseLenient<int>(text);
    if (!v || *v < 0 || *v > 255) return std::nullopt;
    return static_cast<std::uint8_t>(*v);
}

void ProfileCodecs::SaveDateTime(ProfileKeyTable& t, ProfileKey k, DateTime v) {
    t.Set(k, ProfileClock::GeneralDateTime(v));
}

std::string ProfileCodecs::LoadString(const ProfileKeyTable& t, ProfileKey k, const std::string& def) {
    const auto* text = t.Find(k);
    // A key present with empty text returns that empty text; the default is only for a missing
    // key.
    return text ? *text : def;
}
bool ProfileCodecs::LoadBool(const ProfileKeyTable& t, ProfileKey k, bool def) {
    const auto* text = t.Find(k);
    return text ? ParseBool(*text).value_or(def) : def;
}
std::int32_t ProfileCodecs::LoadInt(const ProfileKeyTable& t, ProfileKey k, std::int32_t def) {
    const auto* text = t.Find(k);
    // A missing key and unreadable text both end in the default, so the caller cannot tell them
    // apart.
    return text ? ParseIntLenient(*text).value_or(def) : def;
}
std::uint8_t ProfileCodecs::LoadByte(const ProfileKeyTable& t, ProfileKey k, std::uint8_t def) {
    const auto* text = t.Find(k);
    return text ? ParseByte(*text).value_or(def) : def;
}
std::int64_t ProfileCodecs::LoadLong(const ProfileKeyTable& t, ProfileKey k, std::int64_t def) {
    const auto* text = t.Find(k);
    return text ? ParseLongLenient(*text).value_or(def) : def;
}
DateTime ProfileCodecs::LoadDateTime(const ProfileKeyTable& t, ProfileKey k, DateTime def) {
    const auto* text = t.Find(k);
    // Empty text counts as a missing date and is not handed to the parser.
    if (!text || text->empty()) return def;
    return ProfileClock::ParseDateTime(*text).value_or(def);
}

// A missing key or empty text gives the default. One bad element rejects the whole array, so
// positions never shift: "1,,3" and "1, 2" both give no value.
std::optional<std::vector<int>> ProfileCodecs::LoadIntArray(const ProfileKeyTable& t, ProfileKey k,
                                                            const std::vector<int>& def) {
    const auto* text = t.Find(k);
    if (!text || text->empty()) return def;
    std::vector<int> out;
    for (auto part : Split(*text, ',')) {
        const auto v = ParseIntStrict(part);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

std::optional<std::vector<bool>> ProfileCodecs::LoadBoolArray(const ProfileKeyTable& t, ProfileKey k,
                                                              const std::vector<bool>& def) {
    const auto* text = t.Find(k);
    if (!text || text->empty()) return def;
    std::vector<bool> out;
    for (auto part : Split(*text, ',')) {
        // ParseBool trims blanks, so "True, false" is accepted although the same spacing fails in
        // an int array.
        const auto v = ParseBool(part);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

// Accepts CR, LF and CR LF as line ends. Empty lines in the middle are kept, but a final line end
// adds none: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> ProfileCodecs::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // CR LF is skipped as a pair; taken singly it would produce an empty line between every
        // two lines, and StringToDict stops at an empty line.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

// A line end follows the last number too, and SplitLines adds no extra line for it when the text
// is read back.
void ProfileCodecs::AppendList(std::string& out, const std::vector<int>& list) {
    for (int v : list) {
        AppendNumber(out, v);
        out += '\n';
    }
}

std::string ProfileCodecs::ListToString(const std::vector<int>& list) {
    std::string out;
    AppendList(out, list);
    return out;
}

std::vector<int> ProfileCodecs::StringToList(std::string_view text) {
    std::vector<int> out;
    for (auto line : SplitLines(text)) {
        if (line.empty()) continue;
        // An unreadable line is skipped and the rest kept, so "4\nx\n7" gives 4 and 7. The comma
        // arrays are stricter because their positions matter.
        if (auto v = ParseIntLenient(line)) out.push_back(*v);
    }
    return out;
}

// The set iterates in ascending order, so equal sets give the same text.
void ProfileCodecs::AppendSet(std::string& out, const std::set<int>& set) {
    for (int v : set) {
        AppendNumber(out, v);
        out += '\n';
    }
}

std::string ProfileCodecs::SetToString(const std::set<int>& set) {
    std::string out;
    AppendSet(out, set);
    return out;
}

std::set<int> ProfileCodecs::StringToSet(std::string_view text) {
    const auto list = StringToList(text);
    // Repeated numbers in the text collapse into one.
    return {list.begin(), list.end()};
}

// A pair takes two lines, key then value: 3 with true becomes "3\nTrue\n".
void ProfileCodecs::AppendDict(std::string& out, const std::map<int, bool>& table) {
    for (const auto& [k, v] : table) {
        AppendNumber(out, k);
        out += v ? "\nTrue\n" : "\nFalse\n";
    }
}

std::string ProfileCodecs::DictToString(const std::map<int, bool>& table) {
    std::string out;
    AppendDict(out, table);
    return out;
}

std::map<int, bool> ProfileCodecs::StringToDict(std::string_view text) {
    std::map<int, bool> table;
    // Trimmed first, because a blank line at the start would otherwise end the table before its
    // first pair.
    const auto lines = SplitLines(TrimBlanks(text));
    // Steps by pairs; a last key without a value line is left out.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        // An empty line ends the table and keeps the pairs read so far, whereas an unreadable key
        // or value below discards them all.
        if (lines[i].empty() || lines[i + 1].empty()) break;
        const auto key = ParseIntLenient(lines[i]);
        const auto value = ParseBool(lines[i + 1]);
        if (!key || !value) return {};
        // A key that appears twice keeps its later value.
        table[*key] = *value;
    }
    return table;
}

// An empty vector adds no text, and LoadIntArray answers empty text with its default, not with an
// empty array.
void ProfileCodecs::AppendInts(std::string& out, const std::vector<int>& v) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        AppendNumber(out, v[i]);
    }
}

void ProfileCodecs::AppendBools(std::string& out, const std::vector<bool>& v) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        // This is the exact spelling ParseBool compares first, so saved arrays take its short
        // path.
        out += v[i] ? "True" : "False";
    }
}

std::string ProfileCodecs::JoinInts(const std::vector<int>& v) {
    std::string out;
    AppendInts(out, v);
    return out;
}

std::string ProfileCodecs::JoinBools(const std::vector<bool>& v) {
    std::string out;
    AppendBools(out, v);
    return out;
}

// The result has one part more than there are separators, empty parts included. Empty text gives
// one empty part, so the array loaders test for it beforehand.
std::vector<std::string_view> ProfileCodecs::Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto cut = text.find(sep, start);
        if (cut == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, cut - start));
        start = cut + 1;
    }
}

std::vector<std::string> ProfileCodecs::SplitPvp(std::string_view s) {
    std::vector<std::string> out;
    // Each part is copied into its own string, so unlike the result of Split this one does not
    // depend on the input staying alive.
    for (auto part : Split(s, '@')) out.emplace_back(part);
    return out;
}
