/*
 * Compares and trims texts, reads and writes bracketed properties, splits set lists and converts
 * hexadecimal. The methods are static and keep nothing between calls, so progress through a
 * property text lives in the index that ParseProperties passes to GetNextKeyValuePair and gets
 * back. Malformed brackets end the parse with what was read so far, while malformed hexadecimal
 * throws. Trimming and caseless matching go beyond ASCII through the helpers at the top.
 */
#include "framework/text/StringUtility.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/text/CaseMapping.h"

namespace Tovrik::Common {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The UTF-8 length of the white-space character that starts (front) or ends the text, 0 when there is
// none: the ASCII blanks, U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F and
// U+3000 (the ideographic space of Chinese texts).
size_t UnicodeSpaceAt(std::string_view text, bool front) {
    if (text.empty()) return 0;
    if (IsSpace(front ? text.front() : text.back())) return 1;
    const auto byte = [](char c) { return static_cast<unsigned char>(c); };
    // Two-byte forms are tried before three-byte ones, and a text shorter than the form ends the
    // search.
    for (const size_t n : {size_t{2}, size_t{3}}) {
        if (text.size() < n) break;
        // At the back the last n bytes are tested. They cannot be the tail of a longer character,
        // because the first byte compared below is one that only starts a character.
        const std::string_view c = front ? text.substr(0, n) : text.substr(text.size() - n);
        const unsigned char b0 = byte(c[0]), b1 = byte(c[1]);
        if (n == 2 && b0 == 0xC2 && (b1 == 0x85 || b1 == 0xA0)) return 2;
        if (n != 3) continue;
        const unsigned char b2 = byte(c[2]);
        // The lower bound on b2 belongs to the range 0x80 to 0x8A; without it, a byte below 0x80
        // would pass as part of a space.
        if ((b0 == 0xE1 && b1 == 0x9A && b2 == 0x80) || (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) ||
            (b0 == 0xE2 && b1 == 0x80 && (b2 <= 0x8A || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF) &&
             b2 >= 0x80) ||
            (b0 == 0xE2 && b1 == 0x81 && b2 == 0x9F))
            return 3;
    }
    return 0;
}

// Bytes of 0x80 and up pass through, so UTF-8 sequences stay whole.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Ordinal comparison ignoring case: both texts in capitals (the other letters' forms as well as
// ASCII's); texts of ASCII alone are compared without a copy.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Lengths are in bytes and must agree first, which also keeps b[i] in range below.
    if (a.size() != b.size()) return false;
    bool ascii = true;
    for (size_t i = 0; i < a.size(); ++i) {
        // One byte beyond ASCII ends the cheap walk, and the last line then compares both texts
        // from their start.
        if (static_cast<unsigned char>(a[i]) >= 0x80 || static_cast<unsigned char>(b[i]) >= 0x80) {
            ascii = false;
            break;
        }
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return ascii || ToUpperText(a) == ToUpperText(b);
}

// The piece after the last separator is added too, so "a;;b" by ";" gives "a", "" and "b", and
// with dropEmpty just "a" and "b". An empty text gives one empty part unless empties are dropped.
// The separator must not be empty: start would never advance and the loop would not end.
std::vector<std::string> Split(std::string_view text, std::string_view separator, bool dropEmpty) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        const std::string_view part =
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!(dropEmpty && part.empty())) parts.emplace_back(part);
        if (at == std::string_view::npos) break;
        start = at + separator.size();
    }
    return parts;
}
}  // namespace

std::string StringUtility::Trim(std::string_view text) {
    return std::string(TrimView(text));
}

// The result points into the caller's text and is valid only as long as that text. Whole
// characters are taken off, first from the front and then from the back.
std::string_view StringUtility::TrimView(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e) {
        const size_t n = UnicodeSpaceAt(text.substr(b, e - b), true);
        if (n == 0) break;
        b += n;
    }
    // A text of blanks alone has b equal to e by now, so this loop is skipped and the view is
    // empty.
    while (e > b) {
        const size_t n = UnicodeSpaceAt(text.substr(b, e - b), false);
        if (n == 0) break;
        e -= n;
    }
    return text.substr(b, e - b);
}

std::string StringUtility::ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

bool StringUtility::Match(std::string_view str, std::string_view pattern, MatchType matchType,
                          bool ignoreCase) {
    switch (matchType) {
        case MatchType::Is:
            return ignoreCase ? EqualsIgnoreCase(str, pattern) : str == pattern;
        case MatchType::EndsWith:
            // The length test must come first: the subtraction below is unsigned and would wrap
            // for a pattern longer than the text.
            if (pattern.size() > str.size()) return false;
            return ignoreCase ? EqualsIgnoreCase(str.substr(str.size() - pattern.size()), pattern)
                              : str.ends_with(pattern);
        case MatchType::BeginsWith:
            if (pattern.size() > str.size()) return false;
            return ignoreCase ? EqualsIgnoreCase(str.substr(0, pattern.size()), pattern)
                              : str.starts_with(pattern);
        case MatchType::Contains:
            // Part of a text can match here, so both are lowered and searched instead of going
            // through EqualsIgnoreCase, which needs equal lengths.
            if (ignoreCase) return ToLowerText(str).find(ToLowerText(pattern)) != std::string::npos;
            return str.find(pattern) != std::string_view::npos;
    }
    // Reached only by a value outside the enum.
    return false;
}

std::string StringUtility::ArrayToString(const std::vector<std::string>& array) {
    std::string out;
    for (size_t i = 0; i < array.size(); ++i) {
        if (i > 0) out += ", ";
        out += array[i];
    }
    return out;
}

int StringUtility::NonEscapedIndexOf(std::string_view text, int startIndex, char ch) {
    // A start equal to the length is allowed and finds nothing, so callers may pass the index just
    // after a bracket that ends the text.
    if (startIndex < 0 || static_cast<size_t>(startIndex) > text.size()) return -1;
    const size_t at = text.find(ch, static_cast<size_t>(startIndex));
    if (at == std::string_view::npos) return -1;
    if (at > 0 && text[at - 1] == '\\') return -1;
    return static_cast<int>(at);
}

// In "[a] 1 [b] 2" the brackets lie at 0 and 2 and the next '[' at 6, so key is "a", value is " 1
// " trimmed to "1", and 6 is returned.
int StringUtility::GetNextKeyValuePair(std::string_view text, int startIndex, std::string& key,
                                       std::string& value) {
    key.clear();
    value.clear();
    const int open = NonEscapedIndexOf(text, startIndex, '[');
    if (open < 0) return -1;
    const int close = NonEscapedIndexOf(text, open + 1, ']');
    if (close < 0) return -1;
    const int next = NonEscapedIndexOf(text, close + 1, '[');
    // The last pair has no '[' after it, so its value runs to the end of the text.
    const int end = next < 0 ? static_cast<int>(text.size()) : next;
    key = Trim(text.substr(static_cast<size_t>(open + 1), static_cast<size_t>(close - open - 1)));
    value = Trim(text.substr(static_cast<size_t>(close + 1), static_cast<size_t>(end - close - 1)));
    return end;
}

StringUtility::Properties StringUtility::ParseProperties(std::string_view text) {
    Properties props;
    std::string key, value;
    int index = 0;
    while (true) {
        // The returned index stands on the next '[' itself, which is where the following call
        // starts, so no pair is passed over.
        index = GetNextKeyValuePair(text, index, key, value);
        if (index < 0) break;
        props[key] = value;
        if (index >= static_cast<int>(text.size())) break;
    }
    return props;
}

std::string StringUtility::FormatProperties(const Properties& props) {
    std::string out;
    for (const auto& [key, value] : props) {
        // Entries left out here are missing when the text is read back.
        if (key.empty() || value.empty()) continue;
        if (key.find_first_of("[]") != std::string::npos) {
            eng::Log::error("Property data should not contain '[' and ']' characters");
        }
        // The line breaks around the value are trimmed off again by GetNextKeyValuePair.
        out += "[" + key + "]\n" + value + "\n\n";
    }
    return out;
}

std::vector<std::vector<std::string>> StringUtility::ParseSets(std::string_view text) {
    // "(a;b);(c)" splits into "(a;b" and "c)", so the only parentheses left are the outer ones,
    // which are taken off below.
    std::vector<std::string> parts = Split(text, ");(", true);
    std::vector<std::vector<std::string>> sets;
    // front and back need at least one part.
    if (parts.empty()) return sets;
    if (parts.front().starts_with("(")) parts.front().erase(0, 1);
    if (parts.back().ends_with(")")) parts.back().pop_back();
    // Empty members are kept, so positions within a set hold: "(a;;b)" gives three.
    for (const auto& part : parts) sets.push_back(Split(part, ";", false));
    return sets;
}

std::string StringUtility::ToHexString(const std::vector<uint8_t>& bytes, bool lowerCase) {
    const char* digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // The high half comes first: 47 is 2 * 16 + 15 and is written "2F".
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

int StringUtility::ParseHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw std::invalid_argument(std::string("Invalid hex digit: ") + c);
}

std::vector<uint8_t> StringUtility::FromHexString(std::string_view hex) {
    // An even length also keeps hex[i + 1] in range in the loop.
    if (hex.size() % 2 != 0) throw std::invalid_argument("Hex string must have an even length");
    std::vector<uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        // Two digits make at most 15 * 16 + 15 = 255, which fits a byte. A bad digit throws out of
        // ParseHexDigit and no partial result is returned.
        bytes.push_back(static_cast<uint8_t>(ParseHexDigit(hex[i]) * 16 + ParseHexDigit(hex[i + 1])));
    }
    return bytes;
}

}  // namespace Tovrik::Common
