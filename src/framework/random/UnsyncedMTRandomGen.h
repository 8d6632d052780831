#pragma once
// Stand-in generators for the facade. UnsyncedMTRandomGen marks every draw that bypasses the shared
// stream with an error log, so a diverged client state shows in the log while play goes on.
#include "framework/random/IRandomGen.h"
#include "framework/random/MTRandomGen.h"

namespace NORVAK::Common::Utilities {

class UnsyncedMTRandomGen : public IMTRandomGen {
  public:
    UnsyncedMTRandomGen() : _gen(666, 0) {}
    uint32_t Seed() const override { return _gen.Seed(); }
    int32_t SeedIncrement() const override { return _gen.SeedIncrement(); }
    uint32_t NextUint() override;

  private:
    MTRandomGen _gen;
};

// Forwards to a generator owned by the caller, which must outlive it.
class LoggingRandomGen : public IMTRandomGen {
  public:
    explicit LoggingRandomGen(IMTRandomGen& gen) : _gen(gen) {}
    uint32_t Seed() const override { return _gen.Seed(); }
    int32_t SeedIncrement() const override { return _gen.SeedIncrement(); }
    uint32_t NextUint() override { return _gen.NextUint(); }

  private:
    IMTRandomGen& _gen;
};

}  // namespace NORVAK::Common::Utilities
