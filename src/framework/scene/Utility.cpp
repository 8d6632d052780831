/*
 * Compares dotted version strings numerically and counts decimal digits. A comparison first splits
 * both strings into views, then parses and compares them pairwise from the left, stopping at the
 * first difference.
 */
#include "framework/scene/Utility.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/scene/HTransformUtil.h"

namespace {

// The parts are views into s, so they are valid only as long as its characters. Empty parts are
// kept: "1..2" gives three, and an empty string gives one, which partValue then rejects.
std::vector<std::string_view> splitDots(std::string_view s) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        std::size_t dot = s.find('.', from);
        parts.push_back(s.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
        if (dot == std::string_view::npos) return parts;
        from = dot + 1;
    }
}

// Surrounding blanks and a sign are accepted, anything else is a format error.
long long partValue(std::string_view part) {
    std::string t(part);
    std::size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t");
    if (a == std::string::npos) throw std::invalid_argument("version part is not an integer: \"" + t + "\"");
    t = t.substr(a, b - a + 1);
    // Skips one leading sign, so a lone "-" has no digits left and is refused below, as is "1-2".
    std::size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
    if (i == t.size() || t.find_first_not_of("0123456789", i) != std::string::npos)
        throw std::invalid_argument("version part is not an integer: \"" + t + "\"");
    long long v = std::stoll(t);  // throws std::out_of_range on absurd lengths
    if (v > 2147483647LL || v < -2147483648LL)
        throw std::out_of_range("version part beyond 32 bits: \"" + t + "\"");
    return v;
}

}  // namespace

int Utility::CompareVersions(std::string_view leftVersion, std::string_view rightVersion) {
    auto l = splitDots(leftVersion), r = splitDots(rightVersion);
    // Parts are parsed only when reached: "2.x" against "1.0" returns 1 without an error, while
    // "1.x" against "1.0" throws. "1.2" and "1.2.0" compare equal, since the missing part reads 0.
    for (std::size_t i = 0; i < l.size() || i < r.size(); ++i) {
        long long a = i < l.size() ? partValue(l[i]) : 0;
        long long b = i < r.size() ? partValue(r[i]) : 0;
        // saturated: a difference of two 32-bit parts may not fit in 32 bits
        if (a != b)
            return a - b > 2147483647LL    ? 2147483647
                   : a - b < -2147483647LL ? -2147483647
                                           : static_cast<int>(a - b);
    }
    return 0;
}

int Utility::NumberOfDigits(int number) {
    // Widened before taking the absolute value, because the smallest int has no positive
    // counterpart in 32 bits.
    long long v = std::llabs(static_cast<long long>(number));
    // Starting at 1 covers 0 and other single digits; 345 is divided twice, giving 3.
    int digits = 1;
    while (v >= 10) v /= 10, ++digits;
    return digits;
}

void Utility::SetLayerRecursively(eng::Node& transform, int layer) {
    HTransformUtil::SetLayerRecursively(transform, layer);
}
