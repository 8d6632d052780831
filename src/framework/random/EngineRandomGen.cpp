/*
 * Draws integers and floats from the engine's one global generator, holding no state here.
 */
#include "framework/random/EngineRandomGen.h"

#include <limits>

#include "engine/math/Rng.h"

namespace NORVAK::Common::Utilities {

uint32_t EngineRandomGen::NextUint() {
    const int v = eng::Rng::global().range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // The conversion is modulo 2^32, so -1 becomes 4294967295.
    return static_cast<uint32_t>(v);
}

float EngineRandomGen::NextFloat() {
    return eng::Rng::global().value();
}

}  // namespace NORVAK::Common::Utilities
