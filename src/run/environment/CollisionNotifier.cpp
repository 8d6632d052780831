/*
 * Filters trigger callbacks down to colliders, records them in the enter or exit list and then
 * raises the matching event.
 */
#include "run/environment/CollisionNotifier.h"

#include "engine/core/Node.h"

namespace NORVAK::Common {

void CollisionNotifier::Initialize() {
    if (_initialized) return;
    _initialized = true;
    _collider = node().get<eng::Collider>();
}

void CollisionNotifier::onTriggerEnter(eng::Script& other) {
    auto* c = dynamic_cast<eng::Collider*>(&other);
    if (!c) return;
    // Listed before the event is raised, so a listener already finds this contact in the list.
    CollisionsEnterThisFrame.emplace_back(c);
    _triggerEnter(*c);
}

void CollisionNotifier::onTriggerExit(eng::Script& other) {
    auto* c = dynamic_cast<eng::Collider*>(&other);
    if (!c) return;
    CollisionsExitThisFrame.emplace_back(c);
    _triggerExit(*c);
}

}  // namespace NORVAK::Common
