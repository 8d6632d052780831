/*
 * Shapes draws from one shared 64-bit Mersenne Twister into uniform and triangular numbers. The
 * float and triangular forms draw through NextDouble, the integer range straight from random().
 */
#include "framework/random/KRandom.h"

#include <cmath>
#include <cstdint>

namespace Tovrik::Common::Utility {

std::mt19937_64& KRandom::random() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

double KRandom::NextDouble() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random());
}

float KRandom::Range(float min, float max) {
    return (max - min) * static_cast<float>(NextDouble()) + min;
}

int KRandom::Range(int min, int max) {
    const int low = min < max ? min : max;
    const int high = min < max ? max : min;
    // Equal bounds use no draw; the distribution below needs low <= high - 1.
    if (low == high) return low;
    // The distribution includes both its ends, hence the - 1, done in 64 bits.
    return static_cast<int>(std::uniform_int_distribution<int64_t>(low, int64_t{high} - 1)(random()));
}

double KRandom::NextTriangularDouble(double min, double max, double mean) {
    const double u = NextDouble();
    // Share of the triangle left of its peak, mean: for 0, 10 and 2 it is 0.2, and u = 0.05 gives
    // sqrt(0.05 * 10 * 2) = 1.
    const double c = (mean - min) / (max - min);
    if (c > u) return min + std::sqrt(u * (max - min) * (mean - min));
    return max - std::sqrt((1 - u) * (max - min) * (max - mean));
}

int KRandom::RangeTriangle(int min, int max, int mean) {
    const double v = std::floor(NextTriangularDouble(min, max, mean));
    // A mean outside the bounds gives NaN, which has no integer; the lower bound stands for it.
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) return min < max ? min : max;
    return static_cast<int>(v);
}

float KRandom::RangeTriangle(float min, float max, float mean) {
    return static_cast<float>(NextTriangularDouble(min, max, mean));
}

}  // namespace Tovrik::Common::Utility
