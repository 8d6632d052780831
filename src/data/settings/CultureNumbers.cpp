/*
 * Checks the form of a number text with its own scan, then lets std::from_chars compute the value.
 * One template serves both public functions. The scan also tracks the size of the number, because
 * from_chars reports too large and too small with the same error code.
 */
#include "data/settings/CultureNumbers.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace {

bool isWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

template <class T>
std::optional<T> parse(std::string_view s) {
    while (!s.empty() && isWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && isWhite(s.back())) s.remove_suffix(1);
    // The words match in this exact spelling only; "nan" or "+Infinity" goes on to the scan and
    // fails for want of a digit.
    if (s == "NaN") return std::numeric_limits<T>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<T>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<T>::infinity();

    size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) ++i;
    // The sign stays out of the body, as from_chars takes no leading plus; a minus is applied at
    // the return.
    const size_t start = i;
    bool groups = false;
    // Where the first significant digit stands, as a power of ten (for telling an underflow from an
    // overflow): integer digits count up from it, fraction digits down.
    int64_t intDigits = 0, leadingPower = 0;
    bool significant = false, anyDigit = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            anyDigit = true;
            if (significant || s[i] != '0') significant = true;
            if (significant) ++intDigits;
        } else if (s[i] == ',' && anyDigit) {
            groups = true;
        } else {
            break;
        }
    }
    // "1234" gives 3. "0.05" starts from 0 here and the fraction loop takes it to -2.
    leadingPower = significant ? intDigits - 1 : 0;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i) {
            anyDigit = true;
            if (!significant) {
                --leadingPower;
                if (s[i] != '0') significant = true;
            }
        }
    }
    // "5." and ".5" pass, a lone "." or "-" does not.
    if (!anyDigit) return std::nullopt;
    int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        const bool negativeExponent = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const size_t exponentStart = i;
        // Digits past the cap are consumed but not added, so a very long exponent cannot overflow
        // the integer.
        for (; i < s.size() && isDigit(s[i]); ++i)
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[i] - '0');
        if (i == exponentStart) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != s.size()) return std::nullopt;

    std::string_view body = s.substr(start);
    std::string plain;
    // from_chars would stop at the first comma. plain owns the stripped text and must outlive
    // body, which points into it.
    if (groups) {
        plain.reserve(body.size());
        for (char c : body)
            if (c != ',') plain += c;
        body = plain;
    }
    T value{};
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // For double, "1e400" gives 0 + 400 and fails; "1000e-400" gives 3 - 400 and becomes zero.
        if (significant && leadingPower + exponent >= 0) return std::nullopt;  // beyond the range
        value = 0;                                                             // below the smallest
    } else if (ec != std::errc() || end != body.data() + body.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

namespace CultureNumbers {

std::optional<double> ParseDouble(std::string_view text) {
    return parse<double>(text);
}

// Parsed directly as float, so the float range decides: "1e39" fails here but is a valid double.
std::optional<float> ParseFloat(std::string_view text) {
    return parse<float>(text);
}

}  // namespace CultureNumbers
