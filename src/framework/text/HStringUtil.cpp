/*
 * Tests text against regular expressions and swaps JSON punctuation. CheckIsUrlFormat leaves blank
 * input and pattern errors to CheckIsFormat. JsonHStringSwitch writes to a separate string, so a
 * character it has swapped is not read again.
 */
#include "framework/text/HStringUtil.h"

#include <regex>

#include "framework/text/StringUtility.h"

bool HStringUtil::CheckIsFormat(const std::string& regex, std::string_view value) {
    // Blank values stop here, even for a pattern such as a* that matches empty text.
    if (Tovrik::Common::StringUtility::Trim(value).empty()) return false;
    // The search is inside the try as well, since std::regex can throw while matching, not just
    // while compiling.
    try {
        const std::regex re(regex);
        return std::regex_search(value.begin(), value.end(), re);
    } catch (const std::regex_error&) {
        return false;
    }
}

bool HStringUtil::CheckIsUrlFormat(std::string_view value) {
    // The hyphen after \w is a literal one; ECMAScript classes need it escaped to say so.
    return CheckIsFormat(R"((http://)?([\w\-]+\.)+[\w\-]+(/[\w\- ./?%&=]*)?)", value) ||
           CheckIsFormat(R"((https://)?([\w\-]+\.)+[\w\-]+(/[\w\- ./?%&=]*)?)", value);
}

// As an example, {"a":[1]} becomes (^a^~→1←).
std::string HStringUtil::JsonHStringSwitch(std::string_view str) {
    static constexpr std::string_view RightArrow = "\xE2\x86\x92";  // →
    static constexpr std::string_view LeftArrow = "\xE2\x86\x90";   // ←
    std::string out;
    out.reserve(str.size());
    for (size_t i = 0; i < str.size(); ++i) {
        const std::string_view rest = str.substr(i);
        if (rest.starts_with(RightArrow)) {
            out += '[';
            // An arrow is three bytes long: two are skipped here and the third by the loop's own
            // increment.
            i += 2;
            continue;
        }
        if (rest.starts_with(LeftArrow)) {
            out += ']';
            i += 2;
            continue;
        }
        switch (str[i]) {
            case '"':
                out += '^';
                break;
            case '^':
                out += '"';
                break;
            case '[':
                out += RightArrow;
                break;
            case ']':
                out += LeftArrow;
                break;
            case '{':
                out += '(';
                break;
            case '(':
                out += '{';
                break;
            case '}':
                out += ')';
                break;
            case ')':
                out += '}';
                break;
            case ':':
                out += '~';
                break;
            case '~':
                out += ':';
                break;
            default:
                // Other multi-byte UTF-8 characters pass through byte by byte; their bytes are all
                // 0x80 or above, so none equals a case label.
                out += str[i];
        }
    }
    return out;
}
