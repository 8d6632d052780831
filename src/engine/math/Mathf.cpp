#include "engine/math/Mathf.h"

#include <bit>

// Everything here uses only + - * / and sqrt on doubles (exact IEEE operations), so results do not depend
// on the C library. Do not "simplify" calls into std::sin and friends: libm implementations differ between
// platforms and versions, and compilers fold constant calls with a different (correctly rounded) result.

namespace eng::mathf {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = 1.57079632679489661923;
// pi/2 split so that k * kHalfPiHi is exact for |k| < 2^20 (Cody-Waite reduction).
constexpr double kHalfPiHi = 1.57079632673412561417e+00;
constexpr double kHalfPiLo = 6.07710050650619224932e-11;
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kLn2 = 0.693147180559945309417;
constexpr double kSqrt3 = 1.73205080756887729353;

bool isNan(double x) {
    return x != x;
}
bool isInf(double x) {
    return x - x != 0.0 && !isNan(x);
}

// Rounds to the nearest integer (ties away from zero) without libm; |x| must be < 2^52.
double roundHalfAway(double x) {
    double r = static_cast<double>(static_cast<int64_t>(x < 0 ? x - 0.5 : x + 0.5));
    return r;
}

// sin and cos of r with |r| <= pi/4, by Taylor series (truncation error below 1e-17).
double sinPoly(double r) {
    double r2 = r * r;
    double term = r;
    double sum = r;
    for (int n = 1; n <= 10; ++n) {
        term *= -r2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}
double cosPoly(double r) {
    double r2 = r * r;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 10; ++n) {
        term *= -r2 / static_cast<double>((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

// Reduces x to r in [-pi/4, pi/4] with x = r + q * pi/2, returning q mod 4.
int reduce(double x, double& r) {
    double k = roundHalfAway(x / kHalfPi);
    r = (x - k * kHalfPiHi) - k * kHalfPiLo;
    int64_t q = static_cast<int64_t>(k);
    return static_cast<int>(q & 3);
}

double sinD(double x) {
    double r;
    switch (reduce(x, r)) {
        case 0:
            return sinPoly(r);
        case 1:
            return cosPoly(r);
        case 2:
            return -sinPoly(r);
        default:
            return -cosPoly(r);
    }
}
double cosD(double x) {
    double r;
    switch (reduce(x, r)) {
        case 0:
            return cosPoly(r);
        case 1:
            return -sinPoly(r);
        case 2:
            return -cosPoly(r);
        default:
            return sinPoly(r);
    }
}

// Beyond this the reduction above is no longer exact enough; a float there has no fractional part left
// worth speaking of, but we still answer something deterministic and in range.
constexpr double kTrigLimit = 1e9;

bool trigDomainOk(float x) {
    return !isNan(x) && !isInf(x);
}

// atan for |x| <= 1: shift by pi/6 to |x| <= tan(pi/12) ~ 0.268, then the alternating series.
double atanSmall(double x) {
    bool neg = x < 0;
    if (neg) x = -x;
    double offset = 0.0;
    if (x > 0.267949192431122706) {  // tan(pi/12)
        x = (x * kSqrt3 - 1.0) / (kSqrt3 + x);
        offset = kPi / 6.0;
    }
    double x2 = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n <= 14; ++n) {
        term *= -x2;
        sum += term / static_cast<double>(2 * n + 1);
    }
    double result = offset + sum;
    return neg ? -result : result;
}

double atanD(double x) {
    if (isNan(x)) return x;
    if (x > 1.0) return kHalfPi - atanSmall(1.0 / x);
    if (x < -1.0) return -kHalfPi - atanSmall(1.0 / x);
    return atanSmall(x);
}

double atan2D(double y, double x) {
    if (isNan(x) || isNan(y)) return x + y;
    if (isInf(x) || isInf(y)) {
        // Map infinities to their limiting directions.
        double sx = isInf(x) ? (x > 0 ? 1.0 : -1.0) : 0.0;
        double sy = isInf(y) ? (y > 0 ? 1.0 : -1.0) : 0.0;
        if (sx == 0.0) return sy * kHalfPi;
        if (sy == 0.0)
            return sx > 0 ? (y < 0 || (y == 0 && 1.0 / y < 0) ? -0.0 : 0.0)
                          : (y < 0 || (y == 0 && 1.0 / y < 0) ? -kPi : kPi);
        return sy * (sx > 0 ? kPi / 4.0 : 3.0 * kPi / 4.0);
    }
    if (x == 0.0) {
        if (y > 0) return kHalfPi;
        if (y < 0) return -kHalfPi;
        bool xNeg = 1.0 / x < 0;
        bool yNeg = 1.0 / y < 0;
        if (!xNeg) return y;  // +-0
        return yNeg ? -kPi : kPi;
    }
    double a = atanD(y / x);
    if (x > 0) return a;
    bool yNeg = y < 0 || (y == 0 && 1.0 / y < 0);
    return yNeg ? a - kPi : a + kPi;
}

// Multiplies by 2^e exactly (no libm ldexp), stepping to stay inside the double range.
double scaleByPow2(double v, int e) {
    while (e > 1000) {
        v *= 0x1p1000;
        e -= 1000;
    }
    while (e < -1000) {
        v *= 0x1p-1000;
        e += 1000;
    }
    // Build 2^e from its bits: exponent field e + 1023, for -1022 <= e <= 1023.
    if (e < -1022) {
        v *= 0x1p-1022;
        e += 1022;
    }
    uint64_t bits = static_cast<uint64_t>(e + 1023) << 52;
    return v * std::bit_cast<double>(bits);
}

double expD(double x) {
    if (isNan(x)) return x;
    if (x > 710.0) return std::numeric_limits<double>::infinity();
    if (x < -746.0) return 0.0;
    double k = roundHalfAway(x / kLn2);
    double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= ln2/2
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 18; ++n) {
        term *= r / static_cast<double>(n);
        sum += term;
    }
    return scaleByPow2(sum, static_cast<int>(k));
}

// Natural log of a positive finite double.
double logD(double x) {
    uint64_t bits = std::bit_cast<uint64_t>(x);
    int e = static_cast<int>((bits >> 52) & 0x7ff);
    if (e == 0) {  // denormal: normalise first
        x *= 0x1p54;
        bits = std::bit_cast<uint64_t>(x);
        e = static_cast<int>((bits >> 52) & 0x7ff) - 54;
    }
    int exponent = e - 1023;
    bits = (bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL;  // mantissa m in [1, 2)
    double m = std::bit_cast<double>(bits);
    if (m > 1.41421356237309504880) {
        m *= 0.5;
        ++exponent;
    }
    // log(m) = 2 atanh(s), s = (m-1)/(m+1), |s| <= 0.1716.
    double s = (m - 1.0) / (m + 1.0);
    double s2 = s * s;
    double term = s;
    double sum = s;
    for (int n = 1; n <= 12; ++n) {
        term *= s2;
        sum += term / static_cast<double>(2 * n + 1);
    }
    return 2.0 * sum + static_cast<double>(exponent) * kLn2;
}

bool isOddInteger(double y) {
    if (!(y - y == 0.0)) return false;                                    // inf/nan
    if (y > 9007199254740992.0 || y < -9007199254740992.0) return false;  // huge values are even
    int64_t i = static_cast<int64_t>(y);
    return static_cast<double>(i) == y && (i & 1) != 0;
}
bool isInteger(double y) {
    if (!(y - y == 0.0)) return false;
    if (y > 9007199254740992.0 || y < -9007199254740992.0) return true;
    return static_cast<double>(static_cast<int64_t>(y)) == y;
}

}  // namespace

float sin(float x) {
    if (!trigDomainOk(x)) return std::numeric_limits<float>::quiet_NaN();
    double d = x;
    if (d > kTrigLimit || d < -kTrigLimit) return 0.0f;
    return static_cast<float>(sinD(d));
}

float cos(float x) {
    if (!trigDomainOk(x)) return std::numeric_limits<float>::quiet_NaN();
    double d = x;
    if (d > kTrigLimit || d < -kTrigLimit) return 1.0f;
    return static_cast<float>(cosD(d));
}

void sincos(float x, float& s, float& c) {
    if (!trigDomainOk(x)) {
        s = c = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    double d = x;
    if (d > kTrigLimit || d < -kTrigLimit) {
        s = 0.0f;
        c = 1.0f;
        return;
    }
    // The quadrant cases of sinD and cosD, sharing their reduction.
    double r;
    const int q = reduce(d, r);
    const double sp = sinPoly(r), cp = cosPoly(r);
    switch (q) {
        case 0:
            s = static_cast<float>(sp), c = static_cast<float>(cp);
            break;
        case 1:
            s = static_cast<float>(cp), c = static_cast<float>(-sp);
            break;
        case 2:
            s = static_cast<float>(-sp), c = static_cast<float>(-cp);
            break;
        default:
            s = static_cast<float>(-cp), c = static_cast<float>(sp);
            break;
    }
}

float tan(float x) {
    if (!trigDomainOk(x)) return std::numeric_limits<float>::quiet_NaN();
    double d = x;
    if (d > kTrigLimit || d < -kTrigLimit) return 0.0f;
    return static_cast<float>(sinD(d) / cosD(d));
}

float atan(float x) {
    return static_cast<float>(atanD(x));
}

float atan2(float y, float x) {
    return static_cast<float>(atan2D(y, x));
}

float asin(float x) {
    if (isNan(x)) return x;
    double d = clamp(x, -1.0f, 1.0f);
    return static_cast<float>(atan2D(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

float acos(float x) {
    if (isNan(x)) return x;
    double d = clamp(x, -1.0f, 1.0f);
    return static_cast<float>(atan2D(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

float exp(float x) {
    return static_cast<float>(expD(x));
}

float log(float x) {
    if (isNan(x) || x < 0.0f) return std::numeric_limits<float>::quiet_NaN();
    if (x == 0.0f) return NegativeInfinity;
    if (isInf(x)) return Infinity;
    return static_cast<float>(logD(x));
}

// Follows the IEEE/C special cases for pow (pow(x, 0) = 1, pow(1, y) = 1, negative bases only with
// integer exponents, signed zeros and infinities), otherwise exp(y log x) in double precision.
float pow(float xf, float yf) {
    double x = xf;
    double y = yf;
    if (y == 0.0 || x == 1.0) return 1.0f;
    if (isNan(x) || isNan(y)) return std::numeric_limits<float>::quiet_NaN();
    bool yOdd = isOddInteger(y);
    if (x == 0.0) {
        bool xNeg = 1.0 / x < 0;
        if (y > 0) return (xNeg && yOdd) ? -0.0f : 0.0f;
        return (xNeg && yOdd) ? NegativeInfinity : Infinity;
    }
    if (isInf(y)) {
        double ax = x < 0 ? -x : x;
        if (ax == 1.0) return 1.0f;
        return ((ax > 1.0) == (y > 0)) ? Infinity : 0.0f;
    }
    if (isInf(x)) {
        if (x > 0) return y > 0 ? Infinity : 0.0f;
        if (y > 0) return yOdd ? NegativeInfinity : Infinity;
        return yOdd ? -0.0f : 0.0f;
    }
    double sign = 1.0;
    if (x < 0) {
        if (!isInteger(y)) return std::numeric_limits<float>::quiet_NaN();
        if (yOdd) sign = -1.0;
        x = -x;
    }
    double l = y * logD(x);
    if (l > 200.0) return static_cast<float>(sign) * Infinity;
    if (l < -200.0) return static_cast<float>(sign * 0.0);
    return static_cast<float>(sign * expD(l));
}

}  // namespace eng::mathf
