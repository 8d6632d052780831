#pragma once
// The generator interfaces behind the random facade: a stream of 32-bit values, and a Mersenne
// Twister whose position is the pair (seed, draws since seeding).
#include <cstdint>

namespace NORVAK::Common::Utilities {

class IRandomGen {
  public:
    virtual ~IRandomGen() = default;
    virtual uint32_t NextUint() = 0;
};

class IMTRandomGen : public IRandomGen {
  public:
    virtual uint32_t Seed() const = 0;
    virtual int32_t SeedIncrement() const = 0;
};

}  // namespace NORVAK::Common::Utilities
