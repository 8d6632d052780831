/*
 * Hides a selector's direct children on first use and on disable, and notifies listeners once a
 * choice is made.
 */
#include "run/routes/selectors/Selector.h"

#include <cmath>

namespace NORVAK::Velmor::Level {

void Selector::Initialize() {
    _transform = &node();
    for (const auto& c : node().children()) SwitchOff(c.get());
    _initialized = true;
}

void Selector::PerformSelection(std::vector<eng::Node*>& objectsToVisit,
                                std::vector<Selector*>& subSelectors) {
    PerformSelection(objectsToVisit);
    _performingSelection(subSelectors);
}

void Selector::onDisable() {
    for (const auto& c : node().children()) SwitchOff(c.get());
}

int Selector::StretchIndex() const {
    // floor keeps the stretches equal below zero: z = -500 gives -1, where the cast alone would
    // give 0; z = 4500 gives 2.
    return static_cast<int>(std::floor(node().xform().position().z / 2000.0f));
}

}  // namespace NORVAK::Velmor::Level
