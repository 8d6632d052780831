/*
 * Turns the touch of a track item into one gathered item through AddCollectNum, then shows the
 * run's count. WirePickup connects the node's events in awake; arming on activation and disarming
 * after a pickup keep it to one count per activation.
 */
#include "events/collection/GatherExchangePickup.h"

#include "engine/core/Node.h"
#include "events/collection/GatherExchangeManager.h"
#include "events/collection/PickupSupport.h"
#include "run/control/Game.h"
#include "run/control/GameType.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/IngameScreen.h"

void GatherExchangePickup::awake() {
    collection::WirePickup(*this, node(), _arm, _pickup);
}

void GatherExchangePickup::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    // A refused item skips the tip, but the effect below still plays and the pickup is still
    // disarmed.
    if (GatherExchangeManager::AddCollectNum(1, false)) {
        const Game* g = Game::Instance();
        const bool duel = g != nullptr && g->type_ == GameType::PVP;
        // The gathered item's own icon beside the count.
        if (collection::InRunScreenOnTop() && !duel)
            IngameScreen::ShowTimedIconTip(
                Strings::Get("PICKUP_ACTIVITY_ITEM",
                             {std::to_string(GatherExchangeManager::currentGameCollectCakeNum)}),
                "", true, "gather_m");
    }
    if (particles) particles->PickedUpPowerUp();
    canPickup = false;
}
