/*
 * Cuts texts out of one in-memory resource by entry name, caches some of them and fills in
 * placeholders. The shared data sits in the single State that S() returns, and a lookup that needs
 * the resource calls EnsureLoaded first. Parse decides the route of a name: a member's text is
 * kept in its slot, while other names go straight to Extract and are kept only by Text, in byName.
 * What Extract cannot find is answered by Missing. The overloads with arguments pass the result
 * through Format. SetLanguage to another language and Unload empty both caches, which ends the
 * references Text gave out.
 */
#include "ui/framework/Strings.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "framework/analytics/SDebug.h"

namespace {
constexpr std::size_t kCount = static_cast<std::size_t>(StringID::Count_);

// The order must follow StringID, because the enum value is the index: StringID::OK is 1 and
// kNames[1] is "OK". A name left out still compiles, but shifts the later names onto the wrong ids
// and leaves an empty one at the end.
constexpr std::array<std::string_view, kCount> kNames = {
    "NULL",
    "OK",
    "TIME_SHORTFORM_DAY",
    "TIME_SHORTFORM_HOURS",
    "TIME_SHORTFORM_MINUTES",
    "TIME_SHORTFORM_SECONDS",
    "LOCAL_NOTIFICATION_TITLE",
    "LOCAL_NOTIFICATION_MESSAGE_COINS",
    "LOCAL_NOTIFICATION_MESSAGE_SMB",
    "LOCAL_NOTIFICATION_MESSAGE_RETURN",
    "EVENTS_POPUP_DESCRIPTION_TITLE_POWER_BOARD_EVENT",
    "EVENTS_POPUP_DESCRIPTION_TITLE_LIMITED_CHAR_EVENT",
    "EVENTS_POPUP_DESCRIPTION_TITLE_CHARACTER_NAME_EVENT",
    "EVENTS_POPUP_DESCRIPTION_TITLE_JACKPOT_EVENT",
    "EVENTS_POPUP_DESCRIPTION_TITLE_EVENT",
    "MYSTERY_POWERUP_POPUP_DESCRIPTION_TITLE_EVENT",
    "CONFIRM_REMOVE_FRIEND",
    "MY_ACCOUNT_REPLACE_WARNING"};

struct State {
    std::optional<std::string> language;
    // An unset slot means the member was not looked up yet or its entry was not found; a set slot
    // may well hold an empty text.
    std::array<std::optional<std::string>, kCount> values;
    std::string text;
    Strings::Loader loader;
    std::set<std::string, std::less<>> reportedMissing;
    // Texts looked up by entry name rather than by member, as Text answers them.
    std::map<std::string, std::string, std::less<>> byName;
};

// Built on the first call, so a lookup made during the start-up of another static object still
// finds a constructed State.
State& S() {
    static State state;
    return state;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// The name serves only the warning. SetLanguage records the language even when its file cannot be
// loaded, so a failure is not retried on each lookup.
void EnsureLoaded(std::string_view name) {
    if (S().language) return;
    eng::Log::warning("Strings not loaded. Loading default language. Tried to get string: " +
                      std::string(name));
    Strings::SetLanguage("english");
}

// The entry of that member name; none when the resource has no such entry.
std::optional<std::string> Extract(std::string_view name) {
    const std::string& text = S().text;
    // The brackets make the match cover the whole name: "[OK]" does not match an entry whose name
    // merely starts with OK. The search is case-sensitive, which is why callers pass a member's
    // name as NameOf spells it.
    const std::string tag = "[" + std::string(name) + "]";
    const std::size_t at = text.find(tag);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + tag.size();
    if (text.empty()) return std::string();
    const std::size_t from = start < text.size() ? start : text.size() - 1;
    std::size_t end = text.find('[', from);
    if (end == std::string::npos || (end > 0 && text[end - 1] == '\\')) end = text.size();
    // The entry stops one character before the one in front of the next bracket.
    if (end < start + 1) return std::string();
    // For "[OK] Yes\n\n[NULL]" start is 4 and the next bracket is at 10, so five characters, "
    // Yes\n", are taken and trimmed to "Yes". The check above keeps the length from wrapping below
    // zero when a bracket follows at once.
    return trim(std::string_view(text).substr(start, end - start - 1));
}

std::string Missing(std::string_view name) {
    // without the language's file every text is missing: that was said once, when it failed to load
    if (S().text.empty()) return "[" + std::string(name) + "]";
    // The insert succeeds only for a name not seen before, which limits the error to one per name
    // until the language changes or is unloaded.
    if (S().reportedMissing.insert(std::string(name)).second)
        eng::Log::error("Strings: no text for " + std::string(name) + " in " + S().language.value_or("") +
                        Strings::LOCALE_FILES_MANDATORY_ENDING);
    return "[" + std::string(name) + "]";
}
}  // namespace

std::string_view Strings::NameOf(StringID id) {
    const auto i = static_cast<std::size_t>(id);
    return i < kCount ? kNames[i] : std::string_view("?");
}

std::optional<StringID> Strings::Parse(std::string_view name) {
    int value = 0;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    // A name that is a number throughout is settled here: "3" gives TIME_SHORTFORM_HOURS and "99"
    // gives none, without a search by name. Something like "12ab" is not used up by the number and
    // goes on to the loop.
    if (ec == std::errc() && p == name.data() + name.size())
        return value >= 0 && static_cast<std::size_t>(value) < kCount
                   ? std::optional(static_cast<StringID>(value))
                   : std::nullopt;
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::string_view n = kNames[i];
        if (n.size() != name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < n.size() && same; ++k)
            same = std::toupper(static_cast<unsigned char>(n[k])) ==
                   std::toupper(static_cast<unsigned char>(name[k]));
        if (same) return static_cast<StringID>(i);
    }
    return std::nullopt;
}

std::string Strings::Get(StringID key) {
    const std::string_view name = NameOf(key);
    EnsureLoaded(name);
    const auto i = static_cast<std::size_t>(key);
    // Guards the array access below: a value outside the enum's members gives an empty text.
    if (i >= kCount) return {};
    std::optional<std::string>& slot = S().values[i];
    if (slot) return *slot;
    std::optional<std::string> found = Extract(name);
    // The missing answer is not stored in the slot, so a later call searches the resource again.
    if (!found) return Missing(name);
    slot = std::move(found);
    return *slot;
}

namespace {

// The error text goes out with the unformatted text as the answer, so a caller always gets
// something to show and never a half-filled result.
std::string Formatted(const std::string& text, const std::vector<std::string>& args) {
    if (text.empty()) return text;
    std::string out;
    if (!Strings::Format(text, args, out)) {
        eng::Log::error("--字符串加载失败---");
        return text;
    }
    return out;
}

}  // namespace

std::string Strings::Get(StringID key, const std::vector<std::string>& args) {
    return Formatted(Get(key), args);
}

std::string Strings::Get(std::string_view keyString, const std::vector<std::string>& args) {
    return Formatted(Get(keyString), args);
}

std::string Strings::Joined(std::string text, std::string_view next) {
    // Only a letter at the start of the second text brings in the space: "5/10" and "sets" give
    // "5/10 sets", while "5" and "%" give "5%". Nothing is added when either text is empty or the
    // first already ends in a space.
    if (!text.empty() && !next.empty() && text.back() != ' ' &&
        std::isalpha(static_cast<unsigned char>(next.front())))
        text += ' ';
    return text.append(next);
}

std::string Strings::Nickname(const std::string& nick, const std::string& userId) {
    if (!nick.empty()) return nick;
    // The cut is in bytes, and a shorter id is used whole.
    return Get(std::string_view("DEFAULT_NICKNAME"), {userId.substr(0, 6)});
}

std::string Strings::Get(std::string_view keyString) {
    // Not kept: the names looked up this way are many and mostly read once.
    if (keyString.empty()) return {};
    // Members take the cached route, so only names outside the enum are searched for afresh on
    // each call.
    if (const auto id = Parse(keyString)) return Get(*id);
    EnsureLoaded(keyString);
    if (auto found = Extract(keyString)) return *found;
    return Missing(keyString);
}

const std::string& Strings::Text(std::string_view keyString) {
    static const std::string empty;
    if (keyString.empty()) return empty;
    State& s = S();
    if (const auto id = Parse(keyString)) {
        // A member's text lives in its slot, as Get(id) keeps it; a member whose entry is missing is
        // kept by its name below, with the missing-text answer.
        keyString = NameOf(*id);
        // Must come before the slot is read, since loading a language resets the slots.
        EnsureLoaded(keyString);
        std::optional<std::string>& slot = s.values[static_cast<std::size_t>(*id)];
        if (slot) return *slot;
        if (const auto it = s.byName.find(keyString); it != s.byName.end()) return it->second;
        if (std::optional<std::string> found = Extract(keyString)) {
            slot = std::move(found);
            return *slot;
        }
        return s.byName.emplace(std::string(keyString), Missing(keyString)).first->second;
    }
    EnsureLoaded(keyString);
    if (const auto it = s.byName.find(keyString); it != s.byName.end()) return it->second;
    std::optional<std::string> found = Extract(keyString);
    std::string text = found ? std::move(*found) : Missing(keyString);
    // The map keeps its elements in place when others are added, so references given out earlier
    // stay valid. The missing answer is stored too, and a repeated lookup neither searches nor
    // logs again.
    return s.byName.emplace(std::string(keyString), std::move(text)).first->second;
}

bool Strings::Exists(std::string_view keyString) {
    // A member counts as known without a look at the resource, even if its entry is absent and Get
    // would answer the bracketed name.
    if (keyString.empty() || Parse(keyString)) return true;
    EnsureLoaded(keyString);
    return Extract(keyString).has_value();
}

const std::string& Strings::Language() {
    static const std::string none;
    return S().language ? *S().language : none;
}

bool Strings::SetLanguage(const std::string& language) {
    State& s = S();
    if (s.language && *s.language == language) return true;
    // Set before the text is loaded, so that lookups after a failed load see a language and do not
    // start another load.
    s.language = language;
    for (auto& v : s.values) v.reset();
    // NULL is answered from its slot, so it never reaches Extract or gets reported as missing.
    s.values[0] = std::string();
    s.reportedMissing.clear();
    s.byName.clear();
    const std::string file =
        std::string(LOCALE_FILES_FOLDER) + "/" + language + LOCALE_FILES_MANDATORY_ENDING;
    std::optional<std::string> text;
    // A loader that is set replaces the content lookup entirely; when it returns nothing, the
    // default file is not tried.
    if (s.loader)
        text = s.loader(language);
    else if (eng::Resources::exists(file, ".txt"))
        text = eng::Resources::loadText(file);
    if (!text)
        eng::Log::error("Strings: no texts for the language " + language + " ('" + file +
                        ".txt' is missing or unreadable); texts show as their names");
    s.text = text.value_or("");
    return text.has_value();
}

void Strings::SetLoader(Loader loader) {
    // Loads nothing by itself: the new loader is first used when SetLanguage next switches to a
    // different language, or after Unload.
    S().loader = std::move(loader);
}

bool Strings::IsLoaded() {
    return S().language.has_value();
}

void Strings::Unload() {
    // The loader is kept, so the next lookup that needs the resource loads "english" through it if
    // one is set.
    State& s = S();
    s.language.reset();
    s.text.clear();
    for (auto& v : s.values) v.reset();
    s.reportedMissing.clear();
    s.byName.clear();
}

namespace {
// Groups the integer digits of a fixed-point number in threes with commas ("1234567.5" -> "1,234,567.5").
void GroupThousands(std::string& value) {
    const std::size_t first = value[0] == '-' ? 1 : 0;
    std::size_t end = value.find('.');
    if (end == std::string::npos) end = value.size();
    // Works from the right, so positions still to be visited do not move: in "1234567.5" commas go
    // in at 4 and then at 1. Counting from first keeps a comma from following the minus sign:
    // "-123456" becomes "-123,456".
    for (std::size_t i = end; i > first + 3; i -= 3) value.insert(i - 3, 1, ',');
}

// A number's format after the colon, as composite formatting reads it: "P" a percentage ("0.5" ->
// "50%"), "F" fixed decimals, "N" fixed decimals with thousands grouped, "D" an integer padded with
// zeros to the given digits, and a custom pattern of zeros ("00") padding the integer part likewise.
// A value that is not a number (or, for "D", not an integer), or another format, stays as given.
void FormatNumber(std::string_view format, std::string& value) {
    double x = 0;
    auto [q, ec] = std::from_chars(value.data(), value.data() + value.size(), x);
    if (format.empty() || ec != std::errc() || q != value.data() + value.size() || !std::isfinite(x)) return;
    const bool zeros = format.find_first_not_of('0') == std::string_view::npos;
    const char kind = zeros ? '0' : static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    if (kind != 'P' && kind != 'F' && kind != 'N' && kind != 'D' && kind != '0') return;
    // Decimals when the format gives no number: none for "P", two for "F" and "N". For "D" it is
    // the least number of digits, one.
    int digits = kind == 'P' ? 0 : kind == 'D' ? 1 : 2;
    if (kind == '0') {
        digits = static_cast<int>(format.size());
    } else if (format.size() > 1) {
        auto [p, e] = std::from_chars(format.data() + 1, format.data() + format.size(), digits);
        // Precision is limited to 0 to 9; "F12" leaves the value as given.
        if (e != std::errc() || p != format.data() + format.size() || digits < 0 || digits > 9) return;
    }
    if (kind == 'D' && x != std::trunc(x)) return;
    if (kind == 'P') x *= 100.0;
    char buf[64];
    const int decimals = kind == 'D' || kind == '0' ? 0 : digits;
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    // A number too long for the buffer, such as a huge one written in full, also stays as given.
    if (r.ec != std::errc()) return;
    value.assign(buf, r.ptr);
    // A small negative rounded to nothing reads as 0, not -0.
    if (value[0] == '-' && value.find_first_not_of("-0.") == std::string::npos) value.erase(0, 1);
    if (kind == 'D' || kind == '0') {
        // Zeros go in after the sign and do not count it: "-7" with "00" becomes "-07". The
        // pattern rounds first, so "2.6" with "00" gives "03".
        const std::size_t sign = value[0] == '-' ? 1 : 0;
        const std::size_t width = static_cast<std::size_t>(digits);
        if (value.size() - sign < width) value.insert(sign, width - (value.size() - sign), '0');
    }
    if (kind == 'N') GroupThousands(value);
    if (kind == 'P') value += '%';
}
}  // namespace

bool Strings::Format(std::string_view text, const std::vector<std::string>& args, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            // A single closing brace outside a placeholder fails the whole text. On failure out
            // may already hold the part before it, so it is not to be used.
            return false;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::size_t close = text.find('}', i);
        if (close == std::string_view::npos) return false;
        const std::string_view spec = text.substr(i + 1, close - i - 1);
        const std::size_t comma = spec.find(','), colon = spec.find(':');
        // A search that finds nothing yields the largest value, so the minimum picks whichever
        // mark is present, or the whole placeholder when there is none.
        const std::string_view index = spec.substr(0, std::min(comma, colon));
        std::size_t n = 0;
        auto [p, ec] = std::from_chars(index.data(), index.data() + index.size(), n);
        if (ec != std::errc() || p != index.data() + index.size() || index.empty() || n >= args.size())
            return false;
        std::string value = args[n];
        if (colon != std::string_view::npos) FormatNumber(spec.substr(colon + 1), value);
        // A comma after the colon belongs to the number format. The width is applied after the
        // format: "{0,5:D2}" with "7" makes "07" first and then "   07".
        if (comma != std::string_view::npos && (colon == std::string_view::npos || comma < colon)) {
            const std::string_view a =
                spec.substr(comma + 1, (colon == std::string_view::npos ? spec.size() : colon) - comma - 1);
            int width = 0;
            // One space after the comma is allowed, as in "{0, 5}"; a second one makes the
            // placeholder malformed.
            const char* b = a.data() + (a.size() && a[0] == ' ' ? 1 : 0);
            auto [q, ec2] = std::from_chars(b, a.data() + a.size(), width);
            if (ec2 != std::errc() || q != a.data() + a.size()) return false;
            // A negative width pads on the right, a positive one on the left. A value already
            // longer is not cut, and the length is counted in bytes.
            const std::size_t w = static_cast<std::size_t>(width < 0 ? -width : width);
            if (value.size() < w)
                value = width < 0 ? value + std::string(w - value.size(), ' ')
                                  : std::string(w - value.size(), ' ') + value;
        }
        out += value;
        // Resumes after the placeholder in the source text, so braces inside an argument are
        // copied and not read as placeholders.
        i = close;
    }
    return true;
}

void Strings::LogError(std::string_view msg, const eng::Node* context) {
    SDebug::LogError(msg, context);
}

void Strings::LogWarning(std::string_view msg, const eng::Node* context) {
    SDebug::LogWarning(msg, context);
}

void Strings::Log(std::string_view msg, const eng::Node* context) {
    SDebug::Log(msg, context);
}
