#include "events/collection/PickupRorizDebris.h"

#include "engine/core/Node.h"
#include "events/collection/CollectionRunHooks.h"
#include "run/pickups/Pickup.h"
#include "run/rendering/CharacterPickupParticles.h"

void PickupRorizDebris::awake() {
    if (auto* c = node().get<PickupController>())
        _arm = c->OnActivate.subscribeScoped([this] { OnActivate(); });
    if (auto* p = node().get<PickupEvent>())
        _pickup = p->OnPickup.subscribeScoped([this](CharacterPickupParticles* c) { OnPickup(c); });
}

void PickupRorizDebris::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    canPickup = false;
    RorizActivityManager::AddCollectNum(1);
    if (particles) particles->PickedUpPowerUp();
}
