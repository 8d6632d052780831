#pragma once
// What the activity pickups on the track share: wiring to their node's controller and notifier, and
// the 1.5 s tip on the in-run screen.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "run/pickups/Pickup.h"

class CharacterPickupParticles;

namespace collection {

// Arms on the controller's activation, collects on the notifier's pickup.
template <class T>
void WirePickup(T& self, eng::Node& node, eng::ScopedConnection& arm, eng::ScopedConnection& pickup) {
    if (auto* c = node.get<PickupController>())
        arm = c->OnActivate.subscribeScoped([&self] { self.OnActivate(); });
    if (auto* p = node.get<PickupEvent>())
        pickup = p->OnPickup.subscribeScoped([&self](CharacterPickupParticles* c) { self.OnPickup(c); });
}

// Whether the in-run screen is the screen on top; logs "IngameScreen == NULL" when it is not.
bool InRunScreenOnTop();
// The pickup tip for 1.5 s while the in-run screen is on top (else only the log line).
void ShowRunTip(const std::string& text, const std::string& subText);

}  // namespace collection
