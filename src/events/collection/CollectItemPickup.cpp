/*
 * Turns a touched track item into one counted pickup: awake() wires the node's signals, activation
 * arms the item, and OnPickup() counts, shows the banner, rechecks spawns and disarms.
 */
#include "events/collection/CollectItemPickup.h"

#include "engine/core/Node.h"
#include "events/collection/CollectManager.h"
#include "events/collection/PickupSupport.h"
#include "run/control/Game.h"
#include "run/control/GameType.h"
#include "run/pickups/PickupManager.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "ui/framework/UIScreenController.h"

namespace {
bool TrophyDuel() {
    const Game* g = Game::Instance();
    return g != nullptr && g->type_ == GameType::PVP;
}
}  // namespace

void CollectItemPickup::awake() {
    collection::WirePickup(*this, node(), _arm, _pickup);
}

// The count is raised first, so whatever reads the run's count later in this method already
// includes this pickup. An unarmed item returns without effect.
void CollectItemPickup::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    CollectManager::OnItemPickedUp();
    // Without the in-run screen the pickup still counts; only the banner is skipped (logged).
    if (collection::InRunScreenOnTop() && !TrophyDuel())
        UIScreenController::QueueSlideIn(UIScreenController::SlideInType::CollectItem, "");
    if (PickupManager* m = PickupManager::Instance()) m->CheckSpawns_CollectItem();
    if (particles) particles->PickedUpPowerUp();
    canPickup = false;
}
