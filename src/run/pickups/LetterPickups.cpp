/*
 * Shows collectible letters on the track and pays for them when picked up. Daily letters share one
 * manager: awake registers each pickup with it, and a collection routine pays the letter, waits,
 * then lets the manager push the next letter to the registered pickups. Character letters work
 * alone, asking the active name event for a letter at each activation and listening for changes
 * until deactivation. Both kinds use LetterModel for the mesh and the visibility, and TrackObject
 * activation to show or hide themselves.
 */
#include "run/pickups/LetterPickups.h"

#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "events/festival/CharacterNameEventManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/SDebug.h"
#include "framework/core/CoroutineUtil.h"
#include "framework/scene/HierarchyUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "run/control/GameStats.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/PickupRotate.h"
#include "run/pickups/PickupTypes.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "run/routes/track/TrackObject.h"

using NORVAK::Common::Utilities::HierarchyPathType;
using NORVAK::Common::Utilities::HierarchyUtility;
using NORVAK::Velmor::Pickups::PickupsMigration;

void LetterModel::SetVisible(bool visible) {
    if (pickupCollider) pickupCollider->setEnabled(visible);
    if (meshRenderer) meshRenderer->setEnabled(visible);
    if (glow) glow->SetVisible(visible);
}

void LetterModel::Remap(const eng::CloneMap& m) {
    // After a clone the copied pointers still name the template's parts; mapping them keeps a
    // clone from changing the template's mesh.
    pickupCollider = m.map(pickupCollider);
    meshRenderer = m.map(meshRenderer);
    glow = m.map(glow);
    LetterMesh = m.map(LetterMesh);
}

// ---- daily letter -------------------------------------------------------------------------------

void DailyLetterPickup::Letter(char16_t c) {
    letter = c;
    // "C" is code 67, so it picks index 2 and needs at least three entries in Letters. IsInList
    // rejects codes below 65, for which the subtraction would give no valid index.
    if (c != 0 && model.IsInList(c) && model.LetterMesh)
        model.LetterMesh->mesh = model.Letters[static_cast<std::size_t>(c - 65)];
    // A letter the template has no mesh for keeps the previous mesh but still shows: hidden, its
    // collider off, it could never be collected and the daily word would stall on it.
    if (node().isActiveInTree()) SetVisible(HasDailyLetter());
}

void DailyLetterPickup::awake() {
    if (!PickupsMigration::Migration_IsActivePickupSystemVersion2014()) return;
    if (auto* p = node().get<Pickup>())
        _pickup = p->OnPickup.subscribeScoped([this](CharacterPickupParticles* c) { OnPickup(c); });
    DailyLetterPickupManager::Instance().InitializePickup(*this);
    TrackObject& t = node().getOrAdd<TrackObject>();
    _activate = t.SubscribeActivate([this] {
        // The system version is checked again on each activation, so a switch after awake leaves
        // the pickup neither shown nor armed by this handler.
        if (!PickupsMigration::Migration_IsActivePickupSystemVersion2014()) return;
        SetVisible(HasDailyLetter());
        canPickup = true;
    });
    _deactivate = t.SubscribeDeactivate([this] { SetVisible(false); });
}

void DailyLetterPickup::OnPickup(CharacterPickupParticles* particles) {
    if (!canPickup) return;
    // Disarmed and hidden before the routine starts, so one placement pays once. The letter paid
    // is the manager's, not this object's copy.
    canPickup = false;
    SetVisible(false);
    Tovrik::Common::CoroutineUtil::StartCoroutine(DailyLetterPickupManager::PickupRoutine(
        DailyLetterPickupManager::Instance().Letter(), particles, 1.0f));
}

void DailyLetterPickup::DoReward() {
    // Existing does not create a manager, whereas Instance would. This path has no particles and
    // waits 2 seconds instead of 1 before the next letter.
    DailyLetterPickupManager* m = DailyLetterPickupManager::Existing();
    if (m == nullptr) {
        // The missing manager prints as nothing.
        SDebug::LogError("DailyLetterPickup.DoReward() Missing Required Reference: ");
        return;
    }
    Tovrik::Common::CoroutineUtil::StartCoroutine(
        DailyLetterPickupManager::PickupRoutine(m->Letter(), nullptr, 2.0f));
}

DailyLetterPickupManager& DailyLetterPickupManager::Instance() {
    if (DailyLetterPickupManager* m = instance.get()) return *m;
    eng::World& w = eng::World::current();
    eng::Node& n = w.create("DailyLetterPickupManager");
    DailyLetterPickupManager& m = n.add<DailyLetterPickupManager>();
    instance = &m;
    // Going through unsigned char stops sign extension: where char is signed, -1 becomes 255
    // rather than 65535.
    m.letter = static_cast<char16_t>(
        static_cast<unsigned char>(PlayerInfo::Instance().Missions().GetNewDailyLetter()));
    if (eng::Node* dynamic = HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::Dynamic)) {
        n.setParent(dynamic, true);
        HierarchyUtility::SetAsLastSibling(n);
    }
    return m;
}

void DailyLetterPickupManager::onDestroy() {
    // A manager destroyed after another took its place must not clear the newer one's handle.
    if (instance.get() == this) instance = nullptr;
}

void DailyLetterPickupManager::InitializePickup(DailyLetterPickup& pickup) {
    pickups.emplace_back(&pickup);
    pickup.Letter(letter);
}

void DailyLetterPickupManager::UpdateLetter() {
    letter = static_cast<char16_t>(
        static_cast<unsigned char>(PlayerInfo::Instance().Missions().GetNewDailyLetter()));
    NotifyPickups();
}

void DailyLetterPickupManager::NotifyPickups() {
    // Destroyed pickups do not unregister themselves; their weak handles turn empty and are
    // dropped here, before the loop dereferences each one.
    std::erase_if(pickups, [](const eng::Ref<DailyLetterPickup>& r) { return !r; });
    for (auto& r : pickups) r->Letter(letter);
}

eng::Routine DailyLetterPickupManager::PickupRoutine(char16_t letter, CharacterPickupParticles* particles,
                                                     float wait) {
    GameStats& stats = *GameStats::Instance();
    stats.AddScoreForPickup(PowerupType::letters);
    // Recorded before the wait, so that UpdateLetter afterwards asks a profile that has already
    // been told about this letter.
    PlayerInfo::Instance().Missions().PickedupLetter(static_cast<char>(letter));
    if (particles) particles->PickedUpPowerUp();
    stats.set_letterPickups(stats.letterPickups() + 1);
    co_yield eng::ScaledSeconds{wait};
    // Instance is looked up after the wait because the manager may have been destroyed meanwhile;
    // a new one is made then.
    Instance().UpdateLetter();
}

// ---- character letter ---------------------------------------------------------------------------

void CharacterLetterPickup::Letter(char16_t c) {
    _letterChar = c;
    if (c != 0 && model.IsInList(c) && model.LetterMesh)
        model.LetterMesh->mesh = model.Letters[static_cast<std::size_t>(c - 65)];
    if (node().isActiveInTree()) SetVisible(c != 0);
}

bool CharacterLetterPickup::IsCharacterNameEventActive() {
    // Active is the weaker test: an event can be active and still not want letters spawned, which
    // IsCharacterLetterPickupSpawnable checks.
    return TGEventsManagerController::instance().GetActiveEventManagerOfType<CharacterNameEventManager>(
               TGEventType::CharacterName) != nullptr;
}

bool CharacterLetterPickup::IsCharacterLetterPickupSpawnable() {
    CharacterNameEventManager* m =
        TGEventsManagerController::instance().GetActiveEventManagerOfType<CharacterNameEventManager>(
            TGEventType::CharacterName);
    return m != nullptr && m->ShouldSpawnLetters();
}

char16_t CharacterLetterPickup::GetNextCharacterLetterToSpawn() {
    if (!IsCharacterLetterPickupSpawnable()) return 0;
    auto next = TGEventsManagerController::instance()
                    .GetActiveEventManagerOfType<CharacterNameEventManager>(TGEventType::CharacterName)
                    ->NextLetterToSpawn();
    // 0 stands for no letter, whether spawning is off or the event has no next one.
    return next ? *next : 0;
}

void CharacterLetterPickup::awake() {
    // Only the contact handler depends on the pickup system; the track handlers below are
    // connected under either one.
    if (PickupsMigration::Migration_IsActivePickupSystemVersion2014())
        if (auto* p = node().get<Pickup>())
            _pickup = p->OnPickup.subscribeScoped([this](CharacterPickupParticles* c) {
                if (node().isActiveInTree()) startRoutine(PickupRoutine(c), "CharacterLetter");
            });
    TrackObject& t = node().getOrAdd<TrackObject>();
    _activate = t.SubscribeActivate([this] { OnActivate(); });
    _deactivate = t.SubscribeDeactivate([this] { OnDeactivate(); });
}

void CharacterLetterPickup::OnActivate() {
    // Here _canPickup means already collected: false opens the letter for pickup, and
    // PickupRoutine sets it to true.
    _canPickup = false;
    SetVisible(false);
    if (IsCharacterLetterPickupSpawnable()) {
        if (char16_t c = GetNextCharacterLetterToSpawn(); c != 0) Letter(c);
        _letterCollected = CharacterNameEventManager::OnLetterCollected().subscribeScoped(
            [this](CharacterNameEventManager&, const CharacterNameEventManager::LetterCollectedEventArgs&) {
                OnNamesChanged();
            });
        _eventChanged = TGEventsManagerController::OnTGEventChangedHandler().subscribeScoped(
            [this] { OnNamesChanged(); });
    }
    SetVisible(_letterChar != 0);
}

void CharacterLetterPickup::OnDeactivate() {
    SetVisible(false);
    // Without the resets, a recycled pickup would keep reacting to the event while off the track.
    _letterCollected.reset();
    _eventChanged.reset();
}

void CharacterLetterPickup::OnNamesChanged() {
    CharacterNameEventManager* m =
        TGEventsManagerController::instance().GetActiveEventManagerOfType<CharacterNameEventManager>(
            TGEventType::CharacterName);
    // A change that leaves the event active and the name unfinished does nothing here, so the
    // letter stays as it is.
    if (m == nullptr || m->HasCompletedCollectionForSelectedCharacter()) OnDeactivate();
}

void CharacterLetterPickup::ReportLetter() {
    // The event may have ended since this letter was shown, so the manager is fetched again; when
    // there is none, nothing is reported.
    if (CharacterNameEventManager* m =
            TGEventsManagerController::instance().GetActiveEventManagerOfType<CharacterNameEventManager>(
                TGEventType::CharacterName))
        m->NotifyLetterCollected(_letterChar);
}

eng::Routine CharacterLetterPickup::PickupRoutine(CharacterPickupParticles* particles) {
    // A second contact ends here, so this path reports a letter once per activation.
    if (_canPickup) co_return;
    _canPickup = true;
    ReportLetter();
    SetVisible(false);
    if (particles) particles->PickedUpPowerUp();
    co_yield eng::ScaledSeconds{2.0f};
}

void CharacterLetterPickup::DoReward() {
    // No routine or particles are involved here, and _canPickup is left as it was.
    ReportLetter();
    SetVisible(false);
}
