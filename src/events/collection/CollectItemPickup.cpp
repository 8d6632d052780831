#include "events/collection/CollectItemPickup.h"

#include "engine/core/Node.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/PickupManager.h"

void CollectItemPickup::awake() {
    if (auto* p = node().get<PickupEvent>())
        _pickup = p->OnPickup.subscribeScoped([this](CharacterPickupParticles*) { OnPickup(); });
}

void CollectItemPickup::OnPickup() {
    if (PickupManager* m = PickupManager::Instance()) m->CheckSpawns_CollectItem();
}
