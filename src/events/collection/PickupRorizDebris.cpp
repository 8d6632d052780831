/*
 * Adds one piece of debris to the run's count in RorizActivityManager, once per arming.
 */
#include "events/collection/PickupRorizDebris.h"

#include "engine/core/Node.h"
#include "events/collection/PickupSupport.h"
#include "events/collection/RorizActivityManager.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "ui/framework/Strings.h"

void PickupRorizDebris::awake() {
    collection::WirePickup(*this, node(), _arm, _pickup);
}

void PickupRorizDebris::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    canPickup = false;
    RorizActivityManager& roriz = RorizActivityManager::Instance();
    if (collection::InRunScreenOnTop()) {
        // The piece is added to the manager only further down, hence the + 1: 120 on the server
        // and 4 in the run show 125. The 64-bit sum cannot overflow.
        const long long total =
            static_cast<long long>(roriz.AmountOfFragment()) + roriz.GetCurrentRunCollectFragments() + 1;
        collection::ShowRunTip(Strings::Get("PICKUP_RORIZ_DEBRIS", {std::to_string(total)}), "");
    }
    // Counted even when no tip could be shown.
    roriz.AddCollectNum(1);
    if (particles) particles->PickedUpPowerUp();
}
