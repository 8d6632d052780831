/*
 * Carries a track pickup from placement to reward. On waking, a component subscribes to two
 * signals: one arms it, the other reports the touch, which pays out only while armed. Components
 * with a presenter take the arming signal from PickupDefault, the rest from the node's
 * TrackObject. Except for the mystery power-up, the older pickup system must be active both at
 * waking and at arming. Rewards go to the run's modifiers, the Game, the RewardManager or the
 * profile, and several are also counted in GameStats.
 */
#include "run/pickups/PowerupPickups.h"

#include "engine/core/Node.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/MissionsManager.h"
#include "run/character/Character.h"
#include "run/character/Hoverboard.h"
#include "run/character/MysteryPowerup.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/modifiers/SwapCharacter.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/PickupTypes.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "run/routes/track/TrackObject.h"
#include "ui/celebration/RewardManager.h"

using NORVAK::Velmor::Pickups::PickupsMigration;

namespace {
// Asked afresh on every call and never cached here, so the test at arming can give a different
// answer from the one at waking.
bool OlderSystem() {
    return PickupsMigration::Migration_IsActivePickupSystemVersion2014();
}
// Null when there is no Game, so callers must test the result before adding a modifier.
CharacterModifierCollection* Modifiers() {
    Game* g = Game::Instance();
    return g ? g->Modifiers() : nullptr;
}
// Feedback is optional: with null particles the reward still stands and only the effect is
// skipped.
void PowerUpFeedback(CharacterPickupParticles* p) {
    if (p) p->PickedUpPowerUp();
}
// Arming through the sibling presenter's ActivatePickup.
template <typename T>
void WireToPresenter(T& self, PickupArming& w) {
    // The lambda holds a reference to the component, and the connection is stored in that
    // component's own wiring, so the subscription must not outlive it. Without a PickupDefault
    // nothing ever arms the component, and every touch is ignored.
    if (auto* d = self.node().template get<PickupDefault>())
        w.arm = d->ActivatePickup.subscribeScoped([&self] { self.OnActivate(); });
    if (auto* p = self.node().template get<Pickup>())
        w.pickup = p->OnPickup.subscribeScoped([&self](CharacterPickupParticles* c) { self.OnPickup(c); });
}
// Arming through the node's track object (added when missing); without a Pickup nothing is wired.
template <typename T>
void WireToTrackObject(T& self, PickupArming& w) {
    // Fetched before the Pickup test, so a node lacking a Pickup still ends up with a TrackObject.
    TrackObject& t = self.node().template getOrAdd<TrackObject>();
    auto* p = self.node().template get<Pickup>();
    if (!p) return;
    w.arm = t.SubscribeActivate([&self] { self.OnActivate(); });
    w.pickup = p->OnPickup.subscribeScoped([&self](CharacterPickupParticles* c) { self.OnPickup(c); });
}
// Unlike Modifiers(), this dereferences the instance directly; a GameStats must exist whenever a
// reward is granted.
GameStats& Stats() {
    return *GameStats::Instance();
}
}  // namespace

// ---- coin magnet ----
void CoinMagnetPickup::awake() {
    // Under the other system nothing is subscribed, so canPickup keeps its initial false.
    if (!OlderSystem()) return;
    game = Game::Instance();
    WireToPresenter(*this, _wiring);
}
void CoinMagnetPickup::OnActivate() {
    if (OlderSystem()) canPickup = true;
}
void CoinMagnetPickup::OnPickup(CharacterPickupParticles* particles) {
    // A second touch stops here until the object is activated again.
    if (!canPickup) return;
    DoReward();
    // Mission progress is counted here and not in DoReward(), so a magnet granted without a track
    // object does not advance the mission.
    MissionsManager::Instance().PlayerDidThis(MissionTarget::MagnetsRun, 1);
    PowerUpFeedback(particles);
    canPickup = false;
}
void CoinMagnetPickup::DoReward() {
    // Without modifiers the effect is skipped, yet the pickup is still counted, for example from 4
    // to 5.
    if (auto* m = Modifiers()) m->Add(m->CoinMagnet());
    Stats().set_coinMagnetsPickups(Stats().coinMagnetsPickups() + 1);
}

// ---- jetpack ----
void JetpackPickup::awake() {
    if (!OlderSystem()) return;
    game = Game::Instance();
    WireToPresenter(*this, _wiring);
}
void JetpackPickup::OnActivate() {
    if (OlderSystem()) canPickup = true;
}
void JetpackPickup::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    DoReward();
    PowerUpFeedback(particles);
    canPickup = false;
}
void JetpackPickup::DoReward() {
    // Without a Game this does nothing, though OnPickup() still plays the feedback and disarms.
    if (Game* g = Game::Instance()) g->PickupJetpack();
}

// ---- super sneakers ----
void SuperSneakersPickup::awake() {
    if (!OlderSystem()) return;
    game = Game::Instance();
    WireToPresenter(*this, _wiring);
}
void SuperSneakersPickup::OnActivate() {
    if (OlderSystem()) canPickup = true;
}
void SuperSneakersPickup::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    DoReward();
    PowerUpFeedback(particles);
    canPickup = false;
}
void SuperSneakersPickup::DoReward() {
    // As with the magnet, the statistic rises even if no modifier could be added.
    if (auto* m = Modifiers()) m->Add(m->SuperSneakes());
    Stats().set_superSneakerPickups(Stats().superSneakerPickups() + 1);
}

// ---- double score multiplier ----
void DoubleScoreMultiplierPickup::awake() {
    if (!OlderSystem()) return;
    game = Game::Instance();
    WireToPresenter(*this, _wiring);
}
void DoubleScoreMultiplierPickup::OnActivate() {
    if (OlderSystem()) canPickup = true;
}
void DoubleScoreMultiplierPickup::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    DoReward();
    PowerUpFeedback(particles);
    canPickup = false;
}
void DoubleScoreMultiplierPickup::DoReward() {
    if (auto* m = Modifiers()) m->Add(m->DoubleScoreMultiplier());
    Stats().set_doubleMultiplierPickups(Stats().doubleMultiplierPickups() + 1);
}

// ---- pogo stick ----
void PogoStickPickup::awake() {
    if (!OlderSystem()) return;
    game = Game::Instance();
    WireToTrackObject(*this, _wiring);
}
void PogoStickPickup::OnActivate() {
    if (OlderSystem()) canPickup = true;
}
void PogoStickPickup::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    // A pogo stick touched during a flight is left armed on the track.
    Game* g = Game::Instance();
    // Leaves before the disarming line, so a touch after the flight can still pay out. DoReward()
    // has no such test.
    if (g && g->IsInJetpackMode()) return;
    DoReward();
    PowerUpFeedback(particles);
    canPickup = false;
}
void PogoStickPickup::DoReward() {
    if (Game* g = Game::Instance()) g->PickupPogostick();
}

// ---- mystery box ----
void MysteryBoxPickup::awake() {
    if (!OlderSystem()) return;
    game = Game::Instance();
    WireToPresenter(*this, _wiring);
}
void MysteryBoxPickup::OnActivate() {
    if (OlderSystem()) canPickup = true;
}
void MysteryBoxPickup::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    // These steps repeat DoReward() instead of calling it, because the feedback is played between
    // queuing the box and adding the score. A change to the reward belongs in both places.
    Stats().set_mysteryBoxPickups(Stats().mysteryBoxPickups() + 1);
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::MysteryBox);
    PowerUpFeedback(particles);
    Stats().AddScoreForPickup(PowerupType::mysterybox);
    canPickup = false;
}
void MysteryBoxPickup::DoReward() {
    Stats().set_mysteryBoxPickups(Stats().mysteryBoxPickups() + 1);
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::MysteryBox);
    Stats().AddScoreForPickup(PowerupType::mysterybox);
}

// ---- mystery power-up (no system test) ----
void MysteryPowerupPickup::awake() {
    game = Game::Instance();
    // This component makes no version test; a missing Game is what keeps it unwired.
    if (game == nullptr) return;
    WireToTrackObject(*this, _wiring);
}
void MysteryPowerupPickup::OnActivate() {
    canPickup = true;
}
void MysteryPowerupPickup::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    DoReward();
    PowerUpFeedback(particles);
    canPickup = false;
}
void MysteryPowerupPickup::DoReward() {
    CharacterModifierCollection* m = Modifiers();
    if (m == nullptr) return;
    // A reference, not a copy: its type is examined after Add(), so the modifier has to remain
    // valid across that call.
    CharacterModifier& drawn = MysteryPowerup::GetRandomModifier(*m);
    m->Add(drawn);
    // A surprise that changes the runner (a board, another character) gets its own burst.
    if (dynamic_cast<Hoverboard*>(&drawn) != nullptr || dynamic_cast<SwapCharacter*>(&drawn) != nullptr)
        if (auto* runner = NORVAK::Velmor::Characters::Character::Instance())
            runner->PlayMysteryPowerupParticles();
}

// ---- super mystery box on the track ----
void SuperMysteryBoxPickup::awake() {
    if (!OlderSystem()) return;
    game = Game::Instance();
    WireToTrackObject(*this, _wiring);
}
void SuperMysteryBoxPickup::OnActivate() {
    if (OlderSystem()) canPickup = true;
}
void SuperMysteryBoxPickup::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    DoReward();
    PowerUpFeedback(particles);
    canPickup = false;
}
void SuperMysteryBoxPickup::DoReward() {
    // Queues the box and counts it, but adds no score here, unlike the ordinary mystery box.
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::SuperMysteryBox);
    Stats().set_superMysteryBoxPickups(Stats().superMysteryBoxPickups() + 1);
}

// ---- key ----
void SaveMeTokenPickup::awake() {
    if (!OlderSystem()) return;
    game = Game::Instance();
    WireToPresenter(*this, _wiring);
}
void SaveMeTokenPickup::OnActivate() {
    if (OlderSystem()) canPickup = true;
}
void SaveMeTokenPickup::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    // Spelled out for the same reason as the mystery box: the feedback falls between the run count
    // and the score. Keep it in step with DoReward().
    PlayerInfo::Instance().Rewards().AddSaveMeTokenToUnlock();
    Stats().set_saveMeTokenPickup(Stats().saveMeTokenPickup() + 1);
    PowerUpFeedback(particles);
    Stats().AddScoreForPickup(PowerupType::saveMeToken);
    PlayerInfo::Instance().Rewards().IncrementStat(Stat::KeysCollected);
    canPickup = false;
}
void SaveMeTokenPickup::DoReward() {
    PlayerInfo::Instance().Rewards().AddSaveMeTokenToUnlock();
    Stats().set_saveMeTokenPickup(Stats().saveMeTokenPickup() + 1);
    Stats().AddScoreForPickup(PowerupType::saveMeToken);
    // The key is counted twice on purpose of two separate counters: once in GameStats above and
    // once in the profile's statistics here.
    PlayerInfo::Instance().Rewards().IncrementStat(Stat::KeysCollected);
}
