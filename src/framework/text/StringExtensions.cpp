/*
 * Tidies spaces, fills numbered placeholders, counts characters, sets title case and searches
 * texts. Each call works on its arguments alone and shares no state. Case work goes through the
 * case mapping functions, and title case also decodes UTF-8 to whole characters and encodes it
 * again, while placeholder filling walks bytes and asks CharCount only when it pads.
 */
#include "framework/text/StringExtensions.h"

#include <algorithm>

#include "engine/ui/Font.h"
#include "framework/text/CaseMapping.h"
#include "framework/text/StringUtility.h"
#include "framework/text/TitleCase.h"

namespace Tovrik::Common::Extensions {

std::string StringExtensions::FilterWhiteSpaces(std::string_view input) {
    std::string out;
    for (char c : input) {
        // The test looks at the last character written, so only plain spaces collapse; tabs and
        // line breaks inside the text stay.
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return StringUtility::Trim(out);
}

std::string StringExtensions::Populate(std::string_view str, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        // Doubled braces are taken before placeholders, so "{{0}}" comes out as "{0}" and no
        // argument is put in.
        if (c == '{' && i + 1 < str.size() && str[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < str.size() && str[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            const size_t close = str.find('}', i);
            if (close != std::string_view::npos) {
                const std::string_view inner = str.substr(i + 1, close - i - 1);
                // The index ends at the first ',' or ':'; with neither, the whole inner text is
                // the index.
                const std::string_view digits = inner.substr(0, inner.find_first_of(",:"));
                size_t index = 0;
                // At most five digits keeps the index far from overflow, and "{}" is refused here.
                bool ok = !digits.empty() && digits.size() < 6;
                for (char d : digits) {
                    if (d < '0' || d > '9')
                        ok = false;
                    else
                        index = index * 10 + static_cast<size_t>(d - '0');
                }
                // ",N" pads the argument with blanks to N characters, on the left (N above 0) or on the
                // right (N below 0); a format after ":" does not apply to texts.
                int width = 0;
                if (ok && digits.size() < inner.size() && inner[digits.size()] == ',') {
                    std::string_view align = inner.substr(digits.size() + 1);
                    align = align.substr(0, align.find(':'));
                    const bool left = !align.empty() && align.front() == '-';
                    if (left) align.remove_prefix(1);
                    // The same limit of five digits keeps width within an int; a lone "-" or an
                    // empty width makes the placeholder malformed.
                    ok = !align.empty() && align.size() < 6;
                    for (char d : align) {
                        if (d < '0' || d > '9')
                            ok = false;
                        else
                            width = width * 10 + (d - '0');
                    }
                    if (left) width = -width;
                }
                if (ok && index < args.size()) {
                    const std::string& arg = args[index];
                    // Width counts characters and not bytes: "{0,-5}" with "ab" gives "ab" and
                    // three blanks, and a two-character Chinese text gets three as well. An
                    // argument longer than the width is never cut.
                    const int length = CharCount(arg);
                    const int pad = std::max(0, (width < 0 ? -width : width) - length);
                    if (width > 0) out.append(static_cast<size_t>(pad), ' ');
                    out += arg;
                    if (width < 0) out.append(static_cast<size_t>(pad), ' ');
                    // The loop's own step then moves past the closing brace.
                    i = close;
                    continue;
                }
            }
        }
        // A refused placeholder loses nothing: only its '{' is copied here and the scan goes on
        // behind it, so a valid placeholder further in is still filled.
        out += c;
    }
    return out;
}

// The number of UTF-8 characters of the text (bytes that do not continue a character).
int StringExtensions::CharCount(std::string_view str) {
    // Continuation bytes have the form 10xxxxxx, which the mask 0xC0 picks out; "é" is two bytes
    // and counts once.
    return static_cast<int>(std::count_if(
        str.begin(), str.end(), [](char b) { return (static_cast<unsigned char>(b) & 0xC0) != 0x80; }));
}

// The lower-cased text in title case: "hELLO.wORLD" gives "Hello.World", "éCOLE" gives "École".
std::string StringExtensions::ToTitleCase(std::string_view str) {
    return ToTitleCaseInvariant(ToLowerText(str));
}

// Capitalises the first letter of each word and lowers the rest, except in words without a
// lower-case letter: "NASA report" gives "NASA Report". ToTitleCase lowers its text beforehand, so
// there this exception does not show.
std::string ToTitleCaseInvariant(std::string_view str) {
    std::u32string text = ::ui::decodeUtf8(str);
    // A character is upper case when lowering changes it, so characters without case are neither
    // upper nor lower.
    const auto upper = [](char32_t c) { return ToLowerCase(c) != c; };
    const auto lower = [](char32_t c) { return ToUpperCase(c) != c; };
    // Characters beyond the mapped alphabets (Chinese among them) belong to the word they stand in.
    const auto inWord = [&](char32_t c) {
        return upper(c) || lower(c) || (c >= '0' && c <= '9') || c == '\'' || c >= 0x80;
    };
    for (std::size_t begin = 0; begin < text.size();) {
        // ASCII digits and signs cannot start a word, though digits and apostrophes may continue
        // one: "don't" stays whole, while "3rd" starts its word at the 'r'.
        if (!upper(text[begin]) && !lower(text[begin]) && text[begin] < 0x80) {
            ++begin;
            continue;
        }
        std::size_t end = begin;
        bool hasLower = false;
        for (; end < text.size() && inWord(text[end]); ++end) hasLower = hasLower || lower(text[end]);
        text[begin] = ToUpperCase(text[begin]);
        if (hasLower)
            for (std::size_t i = begin + 1; i < end; ++i) text[i] = ToLowerCase(text[i]);
        // The character at begin always counts as part of its word, so end lies past begin and the
        // loop moves on.
        begin = end;
    }
    // Unchanged text is handed back as it came, bytes that start no valid sequence included.
    std::string out = ::ui::encodeUtf8(text);
    return out == ::ui::encodeUtf8(::ui::decodeUtf8(str)) ? std::string(str) : out;
}

bool StringExtensions::IsAny(std::string_view s, const std::vector<std::string>& list) {
    return std::any_of(list.begin(), list.end(), [s](const std::string& e) { return e == s; });
}

bool StringExtensions::Contains(std::string_view haystack, std::string_view needle,
                                StringComparison comparison) {
    if (comparison == StringComparison::OrdinalIgnoreCase ||
        comparison == StringComparison::InvariantCultureIgnoreCase) {
        // Both sides are lowered in full before the search. An empty needle is found in every
        // text, here and below.
        return ToLowerText(haystack).find(ToLowerText(needle)) != std::string::npos;
    }
    return haystack.find(needle) != std::string_view::npos;
}

}  // namespace Tovrik::Common::Extensions
