#include "engine/math/Rng.h"

namespace eng {

int Rng::range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Reject the top partial block of 2^32 so every value in the span is equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = next();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Rng::value() {
    // Dividing by 2^32 - 1 (not 2^32) makes both 0 and 1 reachable.
    return static_cast<float>(static_cast<double>(next()) / 4294967295.0);
}

float Rng::range(float min, float max) {
    float t = value();
    // The ends exactly, whatever the rounding of min + (max - min) * t.
    if (t == 0.0f) return min;
    if (t == 1.0f) return max;
    double r = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
    float lo = min < max ? min : max;
    float hi = min < max ? max : min;
    float f = static_cast<float>(r);
    return f < lo ? lo : (f > hi ? hi : f);
}

Rng& Rng::global() {
    static Rng instance{std::random_device{}()};
    return instance;
}

}  // namespace eng
