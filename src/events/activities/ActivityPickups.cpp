/*
 * Connects two kinds of pickup to the events of their own node and counts each collected item with
 * its manager. Both take the same path: awake wires the handlers, then OnPickup counts, updates
 * the in-run screen and finally notifies the particles.
 */
#include "events/activities/ActivityPickups.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "run/control/Game.h"
#include "run/pickups/Pickup.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/IngameScreen.h"

namespace {

// The lambdas hold self by reference, so the connections are kept in self's own members and must
// not outlive it. A node lacking either component simply leaves that handler unconnected.
template <class T>
void Wire(T& self, eng::Node& node, eng::ScopedConnection& arm, eng::ScopedConnection& pickup) {
    if (auto* c = node.get<PickupController>())
        arm = c->OnActivate.subscribeScoped([&self] { self.OnActivate(); });
    if (auto* p = node.get<PickupEvent>())
        pickup = p->OnPickup.subscribeScoped([&self](CharacterPickupParticles* c) { self.OnPickup(c); });
}

}  // namespace

void PickupGreatWall::awake() {
    Wire(*this, node(), _arm, _pickup);
}

void PickupGreatWall::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    // Cleared before anything is counted, so a repeated event adds nothing while the flag stays
    // false.
    canPickup = false;
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    wall.AddCollectNum(1, false);
    if (IngameScreen::Current() == nullptr) {
        eng::Log::error("IngameScreen == NULL");
    } else if (const Game* game = Game::Instance(); !game || game->type_ != GameType::PVP) {
        // A missing Game counts as not PVP and shows the tip; in PVP the item is counted silently.
        IngameScreen::ShowTimedTip(
            Strings::Get("PICKUP_ACTIVITY_ITEM", {std::to_string(wall.GetCollectNum())}),
            Strings::Get("PICKUP_ACTIVITY_ITEM_1"), true, false);
    }
    if (particles) particles->PickedUpPowerUp();
}

void PickupGoldBox::awake() {
    Wire(*this, node(), _arm, _pickup);
}

void PickupGoldBox::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    canPickup = false;
    CollectGoldBoxManager& boxes = CollectGoldBoxManager::Instance();
    boxes.AddCollectNum(1);
    boxes.CheckSpawn();
    // isInstanced() comes first so the top screen is asked for only when a controller exists. With
    // another screen on top the box still counts.
    if (UIScreenController::isInstanced() && UIScreenController::GetTopScreenName() == "IngameUI")
        IngameScreen::OnPickupGoldenBox();
    if (IngameScreen::Current() == nullptr) eng::Log::error("IngameScreen == NULL");
    if (particles) particles->PickedUpPowerUp();
}
