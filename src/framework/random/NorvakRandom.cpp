#include "framework/random/NorvakRandom.h"

#include "framework/random/MTRandomGen.h"
#include "framework/text/CDateTime.h"

namespace NORVAK::Common::Utilities {

NorvakRandom::NorvakRandom() : _ownedGen(MakeRandomGen()), _randomGen(_ownedGen.get()) {}

NorvakRandom::NorvakRandom(IRandomGen& randomGen) : _randomGen(&randomGen) {}

std::unique_ptr<IRandomGen> NorvakRandom::MakeRandomGen() {
    return std::make_unique<MTRandomGen>(ClockSeed(Tovrik::CDateTime::Now().Ticks()), 0);
}

uint32_t NorvakRandom::ClockSeed(int64_t localTicks) {
    // Ticks of a valid date are never negative; mod 2^32 - 1 as the seed has always been taken.
    const uint64_t ticks = localTicks < 0 ? 0u : static_cast<uint64_t>(localTicks);
    return static_cast<uint32_t>(ticks % 0xFFFFFFFFull);
}

float NorvakRandom::UnitFloat(uint32_t x) {
    // Conversion rounds to nearest, ties to even; 2^-32 is exact in single precision.
    return static_cast<float>(x) * (1.0f / 4294967296.0f);
}

void NorvakRandom::SetGenerator(IRandomGen& randomGen) {
    if (&randomGen == _ownedGen.get()) return;  // dropping it would leave the facade dangling
    _randomGen = &randomGen;
    _ownedGen.reset();
}

int NorvakRandom::Range(int min, int max) {
    if (min >= max) return min;
    // Unsigned arithmetic: spans of 2^31 or more wrap as 32-bit values instead of overflowing.
    const uint32_t r = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    const uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % r);
    uint32_t x = NextUint();
    while (x > limit) x = NextUint();
    return static_cast<int>(static_cast<uint32_t>(min) + (x % r));
}

float NorvakRandom::Range(float min, float max) {
    if (max <= min) return min;
    return (max - min) * NextFloat() + min;
}

}  // namespace NORVAK::Common::Utilities
