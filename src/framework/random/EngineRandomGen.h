#pragma once
// A facade generator over the engine's shared random numbers; not reproducible across runs unless
// the engine generator is seeded.
#include "framework/random/IRandomGen.h"

namespace NORVAK::Common::Utilities {

class EngineRandomGen : public IRandomGen {
  public:
    // The engine's integer in [-2^31, 2^31 - 1) reinterpreted as unsigned.
    uint32_t NextUint() override;
    // The engine's value in [0, 1].
    float NextFloat();
};

}  // namespace NORVAK::Common::Utilities
