/*
 * Runs a pooled coin from cloning to collection. Initialize finds the coin's components and
 * subscribes to its notifier and track object, Activate puts it in play, and UpdateCoin then moves
 * its flights, retires it once the runner has passed, and draws it. A pickup reported by the
 * notifier pays the reward and ends in Deactivate, which also serves coins that were missed. Being
 * in play and being armed for pickup are separate flags: Activate sets the first, the track
 * object's activation the second.
 */
#include "run/pickups/coins/Coin.h"

#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Time.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/character/Character.h"
#include "run/character/modifiers/DoubleCoins.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/PickupRotate.h"
#include "run/pickups/coins/CoinCurve.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/pickups/coins/CoinStats.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "run/routes/track/TrackObject.h"

namespace NORVAK::Velmor::Coins {

// ---- renderer -----------------------------------------------------------------------------------

void CoinRenderer::remapReferences(const eng::CloneMap& m) {
    _renderer = m.map(_renderer);
    _glow = m.map(_glow);
}

// The rotation is neither copied nor remapped, so each copy looks it up in its own tree.
void CoinRenderer::awake() {
    _pickupRotate = node().findInTree<PickupRotate>(true);
}

// Hides the coin even when enabled is true; the argument only decides whether UpdateCoinRenderer
// may show it again.
void CoinRenderer::ToggleRenderers(bool enabled) {
    if (_renderer) _renderer->setEnabled(false);
    if (_glow) _glow->SetVisible(false);
    _actualRendering = false;
    _renderersEnabled = enabled;
}

void CoinRenderer::UpdateCoinRenderer(float time, float characterZ, bool lowPerformanceLevel) {
    if (!_renderersEnabled) return;
    // Once shown, the coin only turns; the distance is not tested again until ToggleRenderers
    // hides it.
    if (_actualRendering) {
        if (_pickupRotate) _pickupRotate->PhasedRotate(time);
        return;
    }
    // With the runner at 1000, a coin at 1800 stays hidden on a slow device until the runner
    // reaches 1050.
    if (lowPerformanceLevel && node().xform().position().z > characterZ + 750.0f) return;
    if (_renderer) _renderer->setEnabled(true);
    if (_glow) _glow->SetVisible(true);
    _actualRendering = true;
}

// ---- coin ---------------------------------------------------------------------------------------

void Coin::remapReferences(const eng::CloneMap& m) {
    _trackObject = m.map(_trackObject);
    _coinRenderer = m.map(_coinRenderer);
    _collider = m.map(_collider);
    _pickupRotate = m.map(_pickupRotate);
    glow = m.map(glow);
    // A pooled coin first wakes in a frame of play: the flights its wake sets up come with the copy.
    MakeFlights();
}

// The guard keeps a second wake from subscribing again, which would replace the connections and
// record moved positions as rest positions.
void Coin::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    pivot = node().childCount() > 0 ? node().child(0) : nullptr;
    if (pivot) initialPivotPosition = pivot->xform().localPosition();
    _pickup = node().get<Pickup>();
    if (_pickup)
        _pickupConnection =
            _pickup->OnPickup.subscribeScoped([this](CharacterPickupParticles* p) { OnPickup(p); });
    _pickupDefault = node().get<PickupDefault>();
    // References that came with the copy are kept; only missing ones are looked up on the node.
    if (_trackObject == nullptr) _trackObject = node().get<TrackObject>();
    if (_trackObject) {
        _activate = _trackObject->SubscribeActivate([this] { OnTrackObjectActivate(); });
        _deactivate = _trackObject->SubscribeDeactivate([this] { Deactivate(); });
    }
    if (_coinRenderer == nullptr) _coinRenderer = node().get<CoinRenderer>();
    if (_collider == nullptr) _collider = node().get<eng::Collider>();
    if (_pickupRotate == nullptr) _pickupRotate = node().findInTree<PickupRotate>(true);
    // The first child, in order, with a glow in its subtree wins and replaces a copied reference.
    // If none has one, the copied reference stays.
    for (int i = 0; i < node().childCount(); ++i)
        if (Glow* g = node().child(i)->findInTree<Glow>(true)) {
            glow = &g->node();
            break;
        }
    if (glow) initialGlowPosition = glow->xform().localPosition();
    MakeFlights();
    CoinStats::Old.NotifyCoinCreated();
}

// Called on cloning and again from Initialize, so whichever comes first makes the flights. Testing
// one pointer is enough because both are made together.
void Coin::MakeFlights() {
    if (_coinMagnetMovement) return;
    // Both flights end 6 below the mesh they fly to.
    const eng::Vec3 down{0.0f, -6.0f, 0.0f};
    _coinMagnetMovement = std::make_unique<CoinMagnetMovement>(node(), down, false);
    _superSneakerMagnetMovement = std::make_unique<CoinMagnetMovement>(node(), down, true);
    _magnetArrived = _coinMagnetMovement->OnComplete.subscribeScoped([this] { OnFlightArrived(true); });
    _sneakersArrived =
        _superSneakerMagnetMovement->OnComplete.subscribeScoped([this] { OnFlightArrived(false); });
}

void Coin::onEnable() {
    if (_watchingPose) return;
    _watchingPose = true;
    node().watchPose(true);
    // Joining a subtree already told since the last settle would miss its next change there.
    onPoseChanged();
}

// No pose changes are reported from here on, so the kept z is marked stale and WorldZ works it out
// at each call until the coin is enabled again.
void Coin::onDisable() {
    if (!_watchingPose) return;
    _watchingPose = false;
    node().watchPose(false);
    _worldZStale = true;
}

void Coin::onPoseChanged() {
    _worldZStale = true;
    _worldZToldAt = eng::Node::poseEpoch();
}

float Coin::WorldZ() {
    if (_worldZStale) {
        _worldZ = node().xform().position().z;
        // A change told at epoch 7 and read at epoch 7 gives the right z but stays stale; the
        // first read at epoch 8 works it out once more and keeps it.
        _worldZStale = !_watchingPose || _worldZToldAt == eng::Node::poseEpoch();
    }
    return _worldZ;
}

// Tells the manager only, and only if the coin was still in play; the curve, the track object and
// the coin statistics are not told.
void Coin::onDestroy() {
    if (_active) {
        _active = false;
        if (CoinManager* m = CoinManager::Existing()) m->NotifyCoinDestroyed(*this);
    }
}

// The flag is set before anything else is called, so a call back into Activate returns at once.
void Coin::Activate(bool trackObjectActivated) {
    if (_active) return;
    _active = true;
    // Activating the track object runs OnTrackObjectActivate, which arms the coin for pickup. A
    // caller passing true must have done this already.
    if (!trackObjectActivated && _trackObject) _trackObject->Activate();
    node().xform().setLocalPosition(eng::Vec3::zero());
    // A flight turns the collider off and Deactivate does not itself turn it on, so a coin retired
    // in mid-flight needs this before reuse.
    if (_collider) _collider->setEnabled(true);
    ToggleRenderer(true);
    if (CoinManager* m = CoinManager::Existing()) m->NotifyCoinActivated(*this);
    CoinStats::New.NotifyCoinActivated();
}

// Arms the coin and puts mesh and glow back at the rest positions recorded by Initialize, so
// nothing is left of an earlier displacement.
void Coin::OnTrackObjectActivate() {
    __canPickup = true;
    if (pivot) pivot->xform().setLocalPosition(initialPivotPosition);
    if (glow) glow->xform().setLocalPosition(initialGlowPosition);
    CoinStats::Old.NotifyCoinActivated();
}

// The doublers multiply: with all three in force the coin is worth 1 * 2 * 2 * 2 = 8. The value
// goes to the coin total only; the counters below rise by one for each coin.
int Coin::RewardPickedUpCoin() {
    int value = 1;
    if (DoubleCoins::HasDoubleCoinsModifier) value *= 2;
    if (PlayerInfo::Instance().Powerups().hasDoubleCoins()) value *= 2;
    if (OnlineSettings::instance().IsSpringFestivalDoubleCoin()) value *= 2;
    GameStats& s = *GameStats::Instance();
    s.set_coins(s.coins() + value);
    Character* runner = Character::Instance();
    Game* game = Game::Instance();
    if (runner && runner->IsAboveGroundOfCharacterRoute()) s.set_coinsInAir(s.coinsInAir() + 1);
    if (game && game->IsInJetpackMode()) s.set_coinsWithJetpack(s.coinsWithJetpack() + 1);
    if (game && game->IsInPogostickMode()) s.set_coinsWithPogoStick(s.coinsWithPogoStick() + 1);
    // Without a runner the coin counts for the centre track; an index outside 0 to 2 counts for
    // none.
    switch (runner ? runner->TrackIndexCurrent() : 1) {
        case 0:
            s.set_coinsCollectedOnLeftTrack(s.coinsCollectedOnLeftTrack() + 1);
            break;
        case 1:
            s.set_coinsCollectedOnCenterTrack(s.coinsCollectedOnCenterTrack() + 1);
            break;
        case 2:
            s.set_coinsCollectedOnRightTrack(s.coinsCollectedOnRightTrack() + 1);
            break;
        default:
            break;
    }
    return value;
}

// Pays only for a visible coin in play. Deactivate clears the in-play flag, so a second report of
// the same coin pays nothing.
void Coin::OnPickup(CharacterPickupParticles* particles) {
    if (!_active || _pickupDefault == nullptr || !_pickupDefault->IsVisible()) return;
    RewardPickedUpCoin();
    if (particles && _pickup) particles->PickedUpCoin(*_pickup);
    Deactivate();
    __canPickup = false;
}

void Coin::Deactivate() {
    if (!_active) return;
    // Cleared first because deactivating the track object below calls back into this method, which
    // must then return at once.
    _active = false;
    if (_coinMagnetMovement) _coinMagnetMovement->Reset();
    if (_superSneakerMagnetMovement) _superSneakerMagnetMovement->Reset();
    if (CoinCurve* c = _curve.get()) {
        // The handle is emptied before the curve is told, so the coin no longer refers to the
        // curve during that call. A curve already gone reads as null and is skipped.
        _curve.reset();
        c->DeactivateCoin(*this);
    }
    CoinStats::Old.NotifyCoinDeactivated();
    // The coin's track object leaves the active state with it, so the next placement arms it anew.
    if (_trackObject && _trackObject->Active()) _trackObject->Deactivate();
    if (CoinManager* m = CoinManager::Existing()) m->NotifyCoinDeactivated(*this);
}

// The collider stays off during the flight and comes back on in OnFlightArrived or Activate.
// Before Initialize has run, no flight starts.
void Coin::MoveToMagnet(float pullSpeed) {
    if (_collider) _collider->setEnabled(false);
    if (_isInitialized) _coinMagnetMovement->Activate(pullSpeed);
}

void Coin::MoveToSuperSneakers(float pullSpeed) {
    if (_collider) _collider->setEnabled(false);
    if (_isInitialized) _superSneakerMagnetMovement->Activate(pullSpeed);
}

// Reports the arrival as a pickup through the runner, or straight to the coin's notifier when
// there is no runner. Particles are passed as null, which OnPickup allows for.
void Coin::OnFlightArrived(bool magnet) {
    if (_collider) _collider->setEnabled(true);
    if (Character* runner = Character::Instance())
        runner->NotifyPickup(_pickup, nullptr);
    else if (_pickup)
        _pickup->NotifyPickup(nullptr);
    // Only magnet flights have a counter here; arrivals by sneakers add nothing.
    if (magnet) {
        GameStats& s = *GameStats::Instance();
        s.set_coinsCoinMagnet(s.coinsCoinMagnet() + 1);
    }
}

void Coin::UpdateCoin(float time, float characterZ, float /*characterGamePositionZ*/,
                      bool lowPerformanceLevel) {
    // Nearly every coin is idle: the flights are asked here rather than called into.
    if (_coinMagnetMovement && _coinMagnetMovement->IsActive()) _coinMagnetMovement->Update();
    if (_superSneakerMagnetMovement && _superSneakerMagnetMovement->IsActive())
        _superSneakerMagnetMovement->Update();
    // Tested after the flights, because a flight that arrives above can collect the coin and take
    // it out of play within this same call.
    if (!_active) return;
    // World and game z differ by the same offset for the coin and the runner, so world z compares alike.
    if (WorldZ() <= characterZ - DEACTIVATION_Z_DISTANCE) {
        // With the runner at 500, a coin at z 490 or less is retired; returning here keeps it from
        // being drawn again.
        Deactivate();
        return;
    }
    if (_coinRenderer) _coinRenderer->UpdateCoinRenderer(time, characterZ, lowPerformanceLevel);
}

void Coin::ToggleRenderer(bool enabled) {
    if (_coinRenderer) _coinRenderer->ToggleRenderers(enabled);
}

// Replaces the handle without telling an earlier curve. Deactivate empties it, so a reused coin
// needs its curve set again.
void Coin::SetCurve(CoinCurve* curve) {
    _curve = curve;
}

}  // namespace NORVAK::Velmor::Coins
