/*
 * Both engine steps call Apply with their own timing; just the configured one acts.
 */
#include "framework/components/SetActiveComponent.h"

#include "engine/core/Node.h"

namespace NORVAK::Common::Components {

void SetActiveComponent::Apply(Timing step) {
    if (step == _toggleActiveTiming) node().activate(_toggleActiveValue);
}

}  // namespace NORVAK::Common::Components
