/*
 * Keeps 624 state words, hands them out one by one with tempering, and renews the whole table by
 * Twist when it runs out.
 */
#include "framework/random/MTRandomGen.h"

#include <algorithm>
#include <utility>

namespace NORVAK::Common::Utilities {

MTRandomGen::MTRandomGen(uint32_t seed, int32_t increment) {
    const uint32_t s = seed == 0 ? 1337u : seed;
    // The replaced seed is stored, so Seed() reports the value really used.
    _initialSeed = s;
    _mt[0] = s;
    for (int i = 1; i < N; ++i) _mt[i] = 69069u * _mt[i - 1];
    Twist();
    const int32_t skip = std::max<int32_t>(increment, 0);
    int32_t remaining = skip;
    // For an increment of 1500, two more twists leave _mti at 252.
    while (remaining >= N) {
        Twist();
        remaining -= N;
    }
    _mti = remaining;
    _randomIncrement = skip;
}

void MTRandomGen::Twist() {
    for (int k = 0; k < N; ++k) {
        const uint32_t next = _mt[k + 1 < N ? k + 1 : 0];
        const uint32_t y = (_mt[k] & UPPER_MASK) | (next & LOWER_MASK);
        // Updated in place and in ascending order: from k = 227 on, the index wraps to words
        // already renewed in this pass, so the order affects the output.
        _mt[k] = _mt[(k + M) % N] ^ (y >> 1) ^ MAG01[y & 1u];
    }
}

uint32_t MTRandomGen::NextUint() {
    if (_mti >= N) {
        Twist();
        _mti = 0;
    }
    uint32_t y = _mt[_mti++];
    // The count wraps instead of overflowing (signed overflow would be undefined).
    _randomIncrement = static_cast<int32_t>(static_cast<uint32_t>(_randomIncrement) + 1u);
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    if (!_onRandomIncrementChanged.empty()) _onRandomIncrementChanged.invoke(_randomIncrement);
    return y;
}

}  // namespace NORVAK::Common::Utilities
