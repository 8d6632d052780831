/*
 * Drives the long magnet from a set of holders: longMagnetSuction reports changes to Switch, which
 * turns the runner's trigger and its contact subscription on or off together. While it is on,
 * CoinHit sends coins flying to the sneakers and collects other pickups on the spot.
 */
#include "run/character/modifiers/LongMagnet.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "run/character/Character.h"
#include "run/character/Hoverboard.h"
#include "run/character/modifiers/MagnetTargets.h"
#include "run/character/modifiers/SuperSneakers.h"
#include "run/control/Game.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/PickupTypes.h"

// Without a runner no notifier is linked, and Switch then does nothing. A trigger made here starts
// disabled, waiting for the first holder.
void LongMagnet::start() {
    if (Character* runner = Character::Instance(); runner != nullptr && runner->hasNode()) {
        eng::Node* holder = runner->node().findChild("CoinMagnetLongCollider");
        if (holder == nullptr) {
            holder = &runner->node().world().create("CoinMagnetLongCollider", &runner->node());
            auto& s = holder->add<eng::SphereCollider>();
            s.isTrigger = true;
            s.radius = 80.0f;
            s.setEnabled(false);
        }
        coinMagnetCollider = &holder->getOrAdd<NORVAK::Common::CollisionNotifier>();
    }
    if (Game* game = Game::Instance())
        inGame_ = game->IsInGame.OnChange.subscribeScoped([this](bool inGame) {
            // Holders left from before are dropped on entering a game, so each run begins without
            // them.
            if (inGame) longMagnetSuction.Clear();
        });
    suction_ = longMagnetSuction.OnChange.subscribeScoped([this](bool on) { Switch(on); });
}

void LongMagnet::onDestroy() {
    coinHit_.reset();
    suction_.reset();
    inGame_.reset();
}

void LongMagnet::Switch(bool on) {
    NORVAK::Common::CollisionNotifier* notifier = coinMagnetCollider.get();
    if (notifier == nullptr) return;
    eng::Collider* trigger = notifier->hasNode() ? notifier->node().get<eng::Collider>() : nullptr;
    if (on) {
        // Subscribed before the trigger is enabled, so its first contacts already find a handler;
        // switching off goes in the reverse order.
        coinHit_ = notifier->TriggerEnter([this](eng::Collider& c) { CoinHit(c); });
        if (trigger != nullptr) trigger->setEnabled(true);
    } else {
        if (trigger != nullptr) trigger->setEnabled(false);
        coinHit_.reset();
    }
}

// Meant to be asked before Deactivate, since a single call there ends the suction for every user.
bool LongMagnet::ShouldBeActive() {
    if (Hoverboard::activeWithGliderBoard()) return true;
    const SuperSneakers* sneakers = SuperSneakers::Instance();
    return sneakers != nullptr && sneakers->isActive;
}

// The jetpack test comes first, so in flight neither coins nor pickups react.
void LongMagnet::CoinHit(eng::Collider& collider) {
    const Game* game = Game::Instance();
    if (game != nullptr && game->IsInJetpackMode()) return;
    if (!collider.hasNode()) return;
    // Coins are looked up on the collider's own node, pickups in its tree as well. The return
    // keeps a coin from also being collected as a pickup.
    if (MagnetCoin* coin = collider.node().get<MagnetCoin>()) {
        coin->MoveToSuperSneakers(pullSpeed);
        return;
    }
    // The older system's pickups while it places them, the live features' collectibles otherwise.
    eng::Node& entered = collider.node();
    if (NORVAK::Velmor::Pickups::PickupsMigration::Migration_IsActivePickupSystemVersion2014()) {
        if (Pickup* pickup = entered.findInTree<Pickup>()) pickup->CollectByMagnet();
    } else if (PickupEvent* pickupEvent = entered.findInTree<PickupEvent>()) {
        pickupEvent->CollectByMagnet();
    }
}
