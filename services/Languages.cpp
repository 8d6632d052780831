/*
 * Turns an Accept-Language header into a ranked list of languages and uses it to choose among
 * texts given in several languages. FromHeader parses and sorts the list, and Of feeds it from a
 * request's headers. A JSON object whose keys are language tags counts as one text: pick chooses a
 * string from it, and resolve does so for every such object in a document, in place. Damaged
 * header entries are skipped rather than reported, and English is the first choice when nothing
 * asked for is available.
 */
#include "services/Languages.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace services {

namespace {

// Folds ASCII only, whatever the process locale, and leaves the bytes of UTF-8 characters alone.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool alphanumeric(char c) {
    return letter(c) || (c >= '0' && c <= '9');
}
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The primary subtag of a language tag in lower case ("zh-Hant-TW" gives "zh"); nothing for a text
// that is no tag: 2 to 8 letters, then subtags of 1 to 8 letters or digits after '-' (or '_', as
// locales write them).
std::optional<std::string> primaryOf(std::string_view tag) {
    std::string primary;
    std::size_t i = 0;
    while (i < tag.size() && letter(tag[i])) primary += lower(tag[i++]);
    // This also rejects the wildcard "*", which has no leading letters.
    if (primary.size() < 2 || primary.size() > 8) return std::nullopt;
    while (i < tag.size()) {
        if (tag[i] != '-' && tag[i] != '_') return std::nullopt;
        const std::size_t start = ++i;
        while (i < tag.size() && alphanumeric(tag[i])) ++i;
        // Catches an empty subtag, as in "en-" or "en--US", as well as one that is too long.
        if (i == start || i - start > 8) return std::nullopt;
    }
    return primary;
}

// A weight "q=0.5" as thousandths; nothing when it does not parse (RFC 9110: 0 to 1, three decimals).
std::optional<int> weightOf(std::string_view parameter) {
    parameter = trim(parameter);
    // The shortest valid weight has three characters, as in "q=1".
    if (parameter.size() < 3 || lower(parameter[0]) != 'q') return std::nullopt;
    parameter = trim(parameter.substr(1));
    if (parameter.empty() || parameter[0] != '=') return std::nullopt;
    const std::string_view value = trim(parameter.substr(1));
    if (value.empty() || (value[0] != '0' && value[0] != '1')) return std::nullopt;
    int thousandths = value[0] == '1' ? 1000 : 0;
    if (value.size() == 1) return thousandths;
    // Five characters are a digit, the point and three decimals. "1." passes too and counts as
    // 1000.
    if (value[1] != '.' || value.size() > 5) return std::nullopt;
    int scale = 100;
    // Each decimal is worth a tenth of the one before: "0.85" gives 8 * 100 + 5 * 10 = 850.
    for (std::size_t i = 2; i < value.size(); ++i, scale /= 10) {
        if (value[i] < '0' || value[i] > '9') return std::nullopt;
        thousandths += (value[i] - '0') * scale;
    }
    // Rejects values such as "1.5", which adds up to 1500.
    return thousandths > 1000 ? std::nullopt : std::optional<int>(thousandths);
}

bool known(std::string_view primary) {
    return primary == Languages::kChinese || primary == Languages::kEnglish;
}

}  // namespace

Languages Languages::FromHeader(std::string_view header) {
    Languages out;
    if (header.size() > kMaxHeaderBytes) header = header.substr(0, kMaxHeaderBytes);
    struct Entry {
        std::string primary;
        int weight;
    };
    std::vector<Entry> entries;
    std::size_t entriesRead = 0;
    // Entries that turn out to be invalid count towards this limit too, which bounds the parsing
    // work; empty ones between commas do not.
    while (!header.empty() && entriesRead < 4 * kMaxAsked) {
        const std::size_t comma = header.find(',');
        std::string_view entry = trim(header.substr(0, comma));
        header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
        if (entry.empty()) continue;
        ++entriesRead;
        int weight = 1000;
        const std::size_t semicolon = entry.find(';');
        if (semicolon != std::string_view::npos) {
            // Everything after the first semicolon must be the weight, so an entry with a further
            // parameter is skipped.
            const std::optional<int> w = weightOf(entry.substr(semicolon + 1));
            if (!w) continue;
            weight = *w;
            entry = trim(entry.substr(0, semicolon));
        }
        // A weight of 0 marks a language the client does not want.
        if (weight == 0) continue;
        const std::optional<std::string> primary = primaryOf(entry);
        if (!primary) continue;
        // The first mention decides the weight: "en-US,en;q=0.5" gives a single "en" at 1000.
        const bool again = std::any_of(entries.begin(), entries.end(),
                                       [&](const Entry& e) { return e.primary == *primary; });
        if (!again) entries.push_back({*primary, weight});
    }
    // The sort is stable, so languages of equal weight keep the header's order: "en;q=0.5,zh,fr"
    // becomes zh, fr, en.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.weight > b.weight; });
    for (Entry& e : entries) {
        // Applied after sorting, so the languages dropped are those ranked lowest.
        if (out.asked_.size() == kMaxAsked) break;
        out.asked_.push_back(std::move(e.primary));
    }
    return out;
}

Languages Languages::Of(const HttpServer::Request& request) {
    std::string joined;
    for (const auto& [name, value] : request.headers) {
        // The length of "accept-language", checked first so that other names are not copied and
        // folded.
        if (name.size() != 15) continue;
        std::string folded;
        for (char c : name) folded += lower(c);
        if (folded != "accept-language") continue;
        // Repeated headers mean the same as one header with their values joined by commas.
        if (!joined.empty()) joined += ',';
        joined += value;
    }
    return FromHeader(joined);
}

const char* Languages::own() const {
    for (const std::string& language : asked_) {
        if (language == kChinese) return kChinese;
        if (language == kEnglish) return kEnglish;
    }
    return kEnglish;
}

// Every key must be a tag with a string value, and at least one must be Chinese or English. That
// last rule keeps ordinary objects apart: in {"name": "x"} the key has the form of a tag but is
// neither language.
bool Languages::IsText(const nlohmann::ordered_json& value) {
    if (!value.is_object() || value.empty()) return false;
    bool ours = false;
    for (const auto& [key, text] : value.items()) {
        const std::optional<std::string> primary = primaryOf(key);
        if (!primary || !text.is_string()) return false;
        ours = ours || known(*primary);
    }
    return ours;
}

// Tries the languages asked for in order, then English, then Chinese, then the first string of any
// kind; without one the result is empty.
std::string Languages::pick(const nlohmann::ordered_json& text) const {
    if (text.is_string()) return text.get<std::string>();
    if (!text.is_object()) return std::string();
    // Compares primary subtags, so a key such as "en-GB" answers a request for "en". The result
    // points into the given text.
    auto find = [&](std::string_view language) -> const nlohmann::ordered_json* {
        for (const auto& [key, value] : text.items())
            if (value.is_string() && primaryOf(key) == language) return &value;
        return nullptr;
    };
    for (const std::string& language : asked_)
        if (const auto* found = find(language)) return found->get<std::string>();
    for (const char* language : {kEnglish, kChinese})
        if (const auto* found = find(language)) return found->get<std::string>();
    for (const auto& [key, value] : text.items())
        if (value.is_string()) return value.get<std::string>();
    return std::string();
}

void Languages::resolve(nlohmann::ordered_json& document) const {
    if (IsText(document)) {
        // pick returns its own string, so the object it was read from can be overwritten here.
        document = pick(document);
        return;
    }
    // Children are taken by reference, so the changes land in the document itself; other plain
    // values stay as they are.
    if (document.is_object() || document.is_array())
        for (auto& child : document) resolve(child);
}

// Builds an object that IsText accepts, so resolve later reduces it to one of the two strings.
nlohmann::ordered_json Bilingual(const char* chinese, const char* english) {
    return nlohmann::ordered_json{{Languages::kChinese, chinese}, {Languages::kEnglish, english}};
}

}  // namespace services
