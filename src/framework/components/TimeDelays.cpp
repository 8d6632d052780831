/*
 * Takes the delay from the engine's global generator, minimum limit first.
 */
#include "framework/components/TimeDelays.h"

#include "engine/math/Rng.h"

namespace Tovrik {

float RandomTimeDelay::delay() const {
    return eng::Rng::global().range(_minTimeDelay, _maxTimeDelay);
}

}  // namespace Tovrik
