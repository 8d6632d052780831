#include "framework/text/StringExtensions.h"

#include <algorithm>

#include "framework/text/StringUtility.h"
#include "framework/text/TitleCase.h"

namespace Tovrik::Common::Extensions {

std::string StringExtensions::FilterWhiteSpaces(std::string_view input) {
    std::string out;
    for (char c : input) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return StringUtility::Trim(out);
}

std::string StringExtensions::Populate(std::string_view str, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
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
                const std::string_view digits = inner.substr(0, inner.find_first_of(",:"));
                size_t index = 0;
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
                    const auto length = static_cast<int>(std::count_if(arg.begin(), arg.end(), [](char b) {
                        return (static_cast<unsigned char>(b) & 0xC0) != 0x80;
                    }));
                    const int pad = std::max(0, (width < 0 ? -width : width) - length);
                    if (width > 0) out.append(static_cast<size_t>(pad), ' ');
                    out += arg;
                    if (width < 0) out.append(static_cast<size_t>(pad), ' ');
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

// The lower-cased text in title case: "hELLO.wORLD" gives "Hello.World".
std::string StringExtensions::ToTitleCase(std::string_view str) {
    std::string lower(str);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ToTitleCaseInvariant(lower);
}

std::string ToTitleCaseInvariant(std::string_view str) {
    std::string out(str);
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    // Bytes of characters beyond ASCII belong to the word they stand in, with their case as it is.
    const auto inWord = [&](char c) {
        return upper(c) || lower(c) || (c >= '0' && c <= '9') || c == '\'' ||
               static_cast<unsigned char>(c) >= 0x80;
    };
    for (std::size_t begin = 0; begin < out.size();) {
        if (!upper(out[begin]) && !lower(out[begin]) && static_cast<unsigned char>(out[begin]) < 0x80) {
            ++begin;
            continue;
        }
        std::size_t end = begin;
        bool hasLower = false;
        for (; end < out.size() && inWord(out[end]); ++end) hasLower = hasLower || lower(out[end]);
        if (lower(out[begin])) out[begin] = static_cast<char>(out[begin] - 'a' + 'A');
        if (hasLower)
            for (std::size_t i = begin + 1; i < end; ++i)
                if (upper(out[i])) out[i] = static_cast<char>(out[i] - 'A' + 'a');
        begin = end;
    }
    return out;
}

bool StringExtensions::IsAny(std::string_view s, const std::vector<std::string>& list) {
    return std::any_of(list.begin(), list.end(), [s](const std::string& e) { return e == s; });
}

bool StringExtensions::Contains(std::string_view haystack, std::string_view needle,
                                StringComparison comparison) {
    if (comparison == StringComparison::OrdinalIgnoreCase) {
        return StringUtility::ToLowerAscii(haystack).find(StringUtility::ToLowerAscii(needle)) !=
               std::string::npos;
    }
    return haystack.find(needle) != std::string_view::npos;
}

}  // namespace Tovrik::Common::Extensions
