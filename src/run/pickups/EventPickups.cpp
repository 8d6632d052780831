/*
 * Grants the rewards of event collectibles, at most once per activation. Each class connects
 * itself through Wire in awake; the presenter's activation sets canPickup, and a pickup is ignored
 * unless that flag is set. A successful pickup pays its reward, plays the particle feedback and
 * clears the flag until the next activation. The hunt token also follows the weekly hunt's item
 * count while it is armed, and can hide before it is touched.
 */
#include "run/pickups/EventPickups.h"

#include "engine/core/Node.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "events/collection/WeeklyHuntManager.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/SDebug.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "run/control/GameStats.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/PickupManager.h"
#include "run/pickups/PickupRotate.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/IngameScreen.h"

namespace {
template <typename T>
void Wire(T& self, eng::ScopedConnection& pickup, eng::ScopedConnection& arm) {
    // Either component may be absent. Without a controller nothing here calls OnActivate, so
    // canPickup keeps its initial false and pickups are ignored. The handlers hold self by
    // reference, which works because the connections passed in are the object's own members and
    // end with it.
    if (auto* c = self.node().template get<PickupController>())
        arm = c->OnActivate.subscribeScoped([&self] { self.OnActivate(); });
    if (auto* p = self.node().template get<PickupEvent>())
        pickup = p->OnPickup.subscribeScoped([&self](CharacterPickupParticles* c) { self.OnPickup(c); });
}
void PowerUpFeedback(CharacterPickupParticles* p) {
    // A null particle component skips only the feedback; the reward is granted either way.
    if (p) p->PickedUpPowerUp();
}
}  // namespace

// ---- super mystery box ----
void PickupSuperMysteryBox::awake() {
    Wire(*this, _pickup, _arm);
}
void PickupSuperMysteryBox::OnActivate() {
    canPickup = true;
}
void PickupSuperMysteryBox::OnPickup(CharacterPickupParticles* particles) {
    // A second contact before the next activation stops here, so the count rises by one and one
    // reward is queued per arming.
    if (!canPickup) return;
    GameStats& s = *GameStats::Instance();
    s.set_superMysteryBoxPickups(s.superMysteryBoxPickups() + 1);
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::SuperMysteryBox);
    PowerUpFeedback(particles);
    canPickup = false;
}

// ---- video mystery box ----
void PickupVideoMysteryBox::awake() {
    Wire(*this, _pickup, _arm);
}
void PickupVideoMysteryBox::OnActivate() {
    canPickup = true;
}
void PickupVideoMysteryBox::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::VideoMysteryBox);
    PowerUpFeedback(particles);
    canPickup = false;
    // One video box per run: the run start allows the next one again.
    PlayerInfo::Instance().CanPickupVideoMystreybox(false);
    if (PickupManager* m = PickupManager::Instance()) m->CheckVideoMysteryBox();
    if (UIScreenController::GetTopScreenName() == "IngameUI") IngameScreen::OnPickupVideoMysteryBox();
    EventLog::LogStr(EventLogType::VideoMysteryBox, "PickupVideoMysteryBox", "");
}

// ---- heart model ----
void PickupHeartModel::awake() {
    Wire(*this, _pickup, _arm);
}
void PickupHeartModel::OnActivate() {
    canPickup = true;
}
void PickupHeartModel::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    // The flag drops first, so a repeated pickup event during the calls below cannot count the
    // heart twice.
    canPickup = false;
    if (UIScreenController::GetTopScreenName() == "IngameUI")
        IngameScreen::ShowTimedTip(Strings::Get("PICKUPS_HEART_SHAPED_CHOCOLATE"), "");
    else
        SDebug::LogError("IngameScreen == NULL");
    PlayerInfoCollect& c = PlayerInfo::Instance().Collect();
    c.curHeartModelNum(c.curHeartModelNum() + 1);
    PlayerInfo::Instance().SetDirty();
    PowerUpFeedback(particles);
}

// ---- hunt token ----
void PickupHuntToken::remapReferences(const eng::CloneMap& m) {
    // A cloned token must switch its own collider, renderer and glow, not the template's, so the
    // copied pointers are mapped to the clone's parts.
    _collider = m.map(_collider);
    _meshRenderer = m.map(_meshRenderer);
    _glow = m.map(_glow);
}
void PickupHuntToken::awake() {
    Wire(*this, _pickup, _arm);
}
void PickupHuntToken::SetVisible(bool visible) {
    if (_collider) _collider->setEnabled(visible);
    if (_meshRenderer) _meshRenderer->setEnabled(visible);
    if (_glow) _glow->SetVisible(visible);
}
void PickupHuntToken::OnActivate() {
    canPickup = true;
    SetVisible(true);
    // Listening starts at activation and lasts until CleanUp, whether that comes from a pickup, a
    // closed hunt or destruction.
    _itemCount = WeeklyHuntManager::ItemCountUpdated().subscribeScoped([this] { OnItemCountUpdated(); });
}
void PickupHuntToken::OnItemCountUpdated() {
    // While more tokens are accepted, a count change leaves this one in place.
    if (WeeklyHuntManager::CanSpawnToken()) return;
    SetVisible(false);
    CleanUp();
}
void PickupHuntToken::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    // Counted while still listening: the count raises the item-count event, and a token that ends
    // the period hides itself through it.
    DoReward();
    PowerUpFeedback(particles);
    // When DoReward already cleaned up through the count event, this second call changes nothing.
    CleanUp();
}
void PickupHuntToken::DoReward() {
    WeeklyHuntManager::ItemPickedUp();
}
void PickupHuntToken::CleanUp() {
    canPickup = false;
    _itemCount.reset();
}
