/*
 * Takes one pickup place on the track through its life: available, then spawned or marked
 * unavailable, then collected or despawned, and back to available when its track object activates
 * or the pool hands it out again. Activation resets the point and registers it with the manager; a
 * chosen pickup arrives through DoSpawnAPickup, a touch through TriggerCollisionWithCharacter, and
 * both report back by events. Template settings exist twice, as a live value and as an original,
 * and a reset copies the originals over the live ones, so a lasting change has to write both.
 */
#include "run/pickups/refactored/PickupSpawnPoint2.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/physics/Colliders.h"
#include "framework/analytics/SDebug.h"
#include "framework/scene/HierarchyUtility.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/environment/SnapObject.h"
#include "run/environment/animation/AnimationComponents.h"
#include "run/pickups/refactored/PickupData2.h"
#include "run/pickups/refactored/PickupManager2.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "run/routes/Route.h"
#include "run/routes/level/GamePositionRoot.h"
#include "run/routes/track/TrackObject.h"

namespace NORVAK::Velmor::Pickups {

using NORVAK::Common::Utilities::HierarchyUtility;
using NORVAK::Velmor::Level::GamePositionRoot;

namespace {
// Eight game units make one metre, so 112.5 metres are 900 units.
constexpr float kGameMetersPerUnit = 0.125f;

// Flag values as their names joined by ", " (the way the records print them); 0 for none.
template <typename E, std::size_t N>
std::string FlagNames(E flags, const std::pair<E, const char*> (&names)[N]) {
    std::string out;
    for (const auto& [v, n] : names)
        if ((static_cast<int>(flags) & static_cast<int>(v)) != 0)
            out += (out.empty() ? "" : ", ") + std::string(n);
    return out.empty() ? std::to_string(static_cast<int>(flags)) : out;
}
// The order of the rows is the order of the names in the text. A flag without a row is left out,
// or printed as a number if no other flag is set.
constexpr std::pair<SpawnPointDifficulty, const char*> kDifficultyNames[] = {
    {SpawnPointDifficulty::Easy, "Easy"}, {SpawnPointDifficulty::Medium, "Medium"}};
constexpr std::pair<SpawnPointHeight, const char*> kHeightNames[] = {{SpawnPointHeight::OnGround, "OnGround"},
                                                                     {SpawnPointHeight::OnTrain, "OnTrain"},
                                                                     {SpawnPointHeight::InSky, "InSky"}};
}  // namespace

const char* ToString(SpawnPointState s) {
    switch (s) {
        case SpawnPointState::UnspawnedAndAvailable:
            return "UnspawnedAndAvailable";
        case SpawnPointState::UnspawnedAndUnavailable:
            return "UnspawnedAndUnavailable";
        case SpawnPointState::Spawned:
            return "Spawned";
        case SpawnPointState::SpawnedAndCollected:
            return "SpawnedAndCollected";
        case SpawnPointState::Despawned:
            return "Despawned";
    }
    return "?";
}

// Copies the authored settings but no run state: the clone does not share the source's spawned
// object, pickup data, track connections or state. The mode, forced type, difficulty and height
// originals are not copied either; awake takes them from the live values copied here.
PickupSpawnPoint2::PickupSpawnPoint2(const PickupSpawnPoint2& o)
    : eng::Script(o),
      _pickupParent(o._pickupParent),
      __spawnPointMode(o.__spawnPointMode),
      _willIgnoreZPositionBeforeSpawn_Original(o._willIgnoreZPositionBeforeSpawn_Original),
      __forceSpawnPickupType(o.__forceSpawnPickupType),
      _spawnPointDifficulty(o._spawnPointDifficulty),
      _spawnPointHeight(o._spawnPointHeight),
      _willInitializeWithOriginalPositionYZ(o._willInitializeWithOriginalPositionYZ),
      _localPosition_Original(o._localPosition_Original) {}

// Until this runs, the copied parent pointer still refers to the node of the source hierarchy.
void PickupSpawnPoint2::remapReferences(const eng::CloneMap& m) {
    _pickupParent = m.map(_pickupParent);
}

void PickupSpawnPoint2::awake() {
    _trackObject = node().get<TrackObject>();
    // A node without a track object is never registered by this class, and IsAvailableForSpawning
    // stays false for it.
    if (_trackObject != nullptr) {
        _activate = _trackObject->SubscribeActivate([this] { OnTrackObjectActivate(); });
        _deactivate = _trackObject->SubscribeDeactivate([this] { OnTrackObjectDeactivate(); });
    }
    _snapObject = node().get<SnapObject>();
    // The originals must be saved before the reset, which overwrites the live values with them.
    // The snap object is fetched earlier still, because the reset may move the node and snap it.
    SaveTemplateValues();
    InitializeAllValues();
}

void PickupSpawnPoint2::SaveTemplateValues() {
    _spawnPointMode_Original = __spawnPointMode;
    _forceSpawnPickupType_Original = __forceSpawnPickupType;
    _spawnPointDifficulty_Original = _spawnPointDifficulty;
    _spawnPointHeight_Original = _spawnPointHeight;
}

// The reset shared by awake, pool reuse and track activation. Despawning has to come first: it
// leaves the state at Despawned, which the next line turns into available. In the other order the
// point could not spawn again.
void PickupSpawnPoint2::InitializeAllValues() {
    DeactivateAndDespawnChild();
    __spawnPointState = SpawnPointState::UnspawnedAndAvailable;
    __spawnPointMode = _spawnPointMode_Original;
    __forceSpawnPickupType = _forceSpawnPickupType_Original;
    if (_spawnPointMode_Original == SpawnPointMode::WillForcePickupType) {
        // A forced pickup is placed where the flight ends, wherever that is.
        _willIgnoreZPositionBeforeSpawn_Original = true;
        __willIgnoreZPositionBeforeSpawn = true;
    } else {
        __willIgnoreZPositionBeforeSpawn = _willIgnoreZPositionBeforeSpawn_Original;
    }
    _spawnPointDifficulty = _spawnPointDifficulty_Original;
    _spawnPointHeight = _spawnPointHeight_Original;
    // Forced pogo sticks return to their recorded height and z at each reset for which
    // IsAllowedPositionReset holds. The flag is not cleared here if the forced type later changes.
    if (_spawnPointMode_Original == SpawnPointMode::WillForcePickupType &&
        _forceSpawnPickupType_Original == PickupType::PogoStick)
        _willInitializeWithOriginalPositionYZ = true;
    if (_willInitializeWithOriginalPositionYZ && IsAllowedPositionReset)
        SetLocalPositionToOriginalPositionYZ();
    // Cleared after the despawn above, so listeners to that event can still see which pickup it
    // was.
    _pickupData = nullptr;
}

void PickupSpawnPoint2::OnSpawned(NORVAK::Components::Utilities::SpawnPool*) {
    InitializeAllValues();
}

void PickupSpawnPoint2::OnDespawned(NORVAK::Components::Utilities::SpawnPool*) {}

// The reset raises a despawn event even when nothing was spawned. Resetting before registering
// lets that event pass before this registration, and hands the manager a point that is already
// available.
void PickupSpawnPoint2::OnTrackObjectActivate() {
    InitializeAllValues();
    // A spawn point never creates the manager: without one in the scene the newer system sleeps.
    if (PickupManager2* m = PickupManager2::Existing()) m->RegisterPickupSpawnPoint(*this);
}

void PickupSpawnPoint2::OnTrackObjectDeactivate() {
    if (PickupManager2* m = PickupManager2::Existing()) m->DeregisterPickupSpawnPoint(*this);
}

float PickupSpawnPoint2::WorldZ() const {
    return node().xform().position().z;
}

float PickupSpawnPoint2::GameZ() const {
    return GamePositionRoot::Get().GetGamePosition(node().xform().position()).z;
}

// Example with the default distances: the runner is at game z 4000. A point at 4800 is 100 metres
// ahead and refused; one at 4900 is exactly 112.5 metres ahead and 612.5 metres into the run, so
// it passes.
bool PickupSpawnPoint2::IsAvailableForSpawning(bool /*willShowDebugLog*/) const {
    const bool trackActive = _trackObject != nullptr && _trackObject->Active();
    // Skips the runner and the game-start distance altogether; forced points come this way after a
    // reset.
    if (__willIgnoreZPositionBeforeSpawn)
        return __spawnPointState == SpawnPointState::UnspawnedAndAvailable && trackActive;
    if (__spawnPointState != SpawnPointState::UnspawnedAndAvailable) return false;
    if (!trackActive) return false;
    const Characters::Character* runner = Characters::Character::Instance();
    if (runner == nullptr) return false;
    const float here = GameZ();
    const float runnerZ = runner->GamePosition().z;
    const float aheadMeters = (here - runnerZ) * kGameMetersPerUnit;
    // Points level with or behind the runner are refused even when the minimum distance is set to
    // zero.
    if (aheadMeters <= 0.0f) return false;
    if (PickupManager2::SpawnDistanceMinToCharacter > 0.0f &&
        !(here >= runnerZ && aheadMeters >= PickupManager2::SpawnDistanceMinToCharacter))
        return false;
    const PickupManager2* m = PickupManager2::Existing();
    // Measured from game z zero, not from the runner: 360 metres are 2880 units, so a point at
    // 2872 (359 metres) is refused. A value of zero or less turns the rule off.
    const float startMeters = m != nullptr ? m->SpawnDistanceMinToGameStart() : 360.0f;
    if (startMeters > 0.0f && here * kGameMetersPerUnit < startMeters) return false;
    return true;
}

// Silently does nothing when the point is not available, so callers must not take a return as
// success; OnPickupSpawned is the sign that it worked.
void PickupSpawnPoint2::DoSpawnAPickup(PickupData2& data, const PickerData2* pickerData) {
    if (!IsAvailableForSpawning(false)) return;
    // Without its object nothing would show, yet a touch would pay for it: the point stays available.
    eng::Node* prefab = data.PickupIconPrefab();
    eng::Node* icon = prefab != nullptr
                          ? PickupManager2::Spawn(*prefab, eng::Vec3::zero(), eng::Quat::identity())
                          : nullptr;
    if (icon == nullptr) {
        SDebug::LogError("PickupSpawnPoint2: pickup data without its object: " + data.ToString(), &node());
        return;
    }
    // State, data and object handle are all set before the event, since listeners read them from
    // the spawn point.
    __spawnPointState = SpawnPointState::Spawned;
    _pickupData = &data;
    _spawnedPickupIcon = eng::Ref<eng::Node>(icon);
    // Places the pooled object, because Spawn does not apply the position it is given. Without a
    // configured parent it hangs directly on this node.
    HierarchyUtility::Reparent(*icon, _pickupParent != nullptr ? _pickupParent : &node(), eng::Vec3::zero());
    if (_trackObject != nullptr) _trackObject->Hack_PropagateActivationStateToChildrenImmediately();
    OnPickupSpawned.invoke(*this, pickerData);
}

// Valid once per reset and only before spawning; a second call throws, so callers have to check
// the state first.
void PickupSpawnPoint2::DoMarkAsUnavailable() {
    if (__spawnPointState != SpawnPointState::UnspawnedAndAvailable)
        throw std::logic_error("New value not acceptable. Don't call method in this situation.");
    __spawnPointState = SpawnPointState::UnspawnedAndUnavailable;
}

void PickupSpawnPoint2::TriggerCollisionWithCharacter(CharacterPickupParticles* particles) {
    if (__spawnPointState == SpawnPointState::SpawnedAndCollected) return;
    // Set before anything is invoked, so a further touch during the event returns at the guard and
    // cannot pay twice. The state lasts just as long as the event, since the despawn below moves
    // it on to Despawned.
    __spawnPointState = SpawnPointState::SpawnedAndCollected;
    if (particles != nullptr) particles->PickedUpPowerUp();
    OnPickupCollected.invoke(*this);
    DeactivateAndDespawnChild();
}

// Listeners hear the despawn before the deregistration, while their connections are still in
// place.
void PickupSpawnPoint2::DoDeregister() {
    DeactivateAndDespawnChild();
    OnDeregistered.invoke(*this);
}

void PickupSpawnPoint2::DeactivateChild() {
    if (eng::Node* icon = _spawnedPickupIcon.get())
        if (TrackObject* t = icon->get<TrackObject>()) t->Deactivate();
}

// Sets the state and raises the event even without a child. The pool is asked first, so an object
// it already took back is not returned a second time. The pickup data stays until the next reset.
void PickupSpawnPoint2::DespawnChild() {
    if (eng::Node* icon = _spawnedPickupIcon.get()) {
        if (PickupManager2::IsSpawned(*icon)) PickupManager2::Despawn(*icon);
    }
    _spawnedPickupIcon = eng::Ref<eng::Node>();
    __spawnPointState = SpawnPointState::Despawned;
    OnPickupDespawned.invoke(*this);
}

// The order matters: DespawnChild clears the handle through which DeactivateChild finds the
// object.
void PickupSpawnPoint2::DeactivateAndDespawnChild() {
    DeactivateChild();
    DespawnChild();
}

// Holds the route found at the time of the call; moving the node under another route needs a new
// call.
void PickupSpawnPoint2::SetContainingRoute() {
    _containingRoute = node().findInParents<Routes::Route>(true);
}

// Like the setters below that name the original, this writes both copies; with the live value
// alone, the next reset would bring the old one back.
void PickupSpawnPoint2::SetSpawnPointDifficultyAndOriginalTo(SpawnPointDifficulty d) {
    _spawnPointDifficulty = d;
    _spawnPointDifficulty_Original = d;
}

void PickupSpawnPoint2::SetForceSpawnPickupTypeyAndOriginalTo(PickupType t) {
    __forceSpawnPickupType = t;
    _forceSpawnPickupType_Original = t;
}

void PickupSpawnPoint2::SetSpawnPointModeAndOriginalTo(SpawnPointMode m) {
    __spawnPointMode = m;
    _spawnPointMode_Original = m;
}

// In forced mode the next reset sets both copies to true again, whatever was passed here.
void PickupSpawnPoint2::SetWillIgnoreZPositionBeforeSpawnAndOriginalTo(bool v) {
    __willIgnoreZPositionBeforeSpawn = v;
    _willIgnoreZPositionBeforeSpawn_Original = v;
}

void PickupSpawnPoint2::SetLocalPositionAndOriginalTo(eng::Vec3 p) {
    SetLocalPosition(p);
    _localPosition_Original = p;
}

void PickupSpawnPoint2::SetLocalPosition(eng::Vec3 p) {
    node().xform().setLocalPosition(p);
}

void PickupSpawnPoint2::SetWorldPosition(eng::Vec3 p) {
    node().xform().setPosition(p);
}

// Leaves x as it stands and restores the other two axes. Snapping comes last because it has to
// work from the restored position.
void PickupSpawnPoint2::SetLocalPositionToOriginalPositionYZ() {
    const eng::Vec3 now = node().xform().localPosition();
    node().xform().setLocalPosition({now.x, _localPosition_Original.y, _localPosition_Original.z});
    if (_snapObject != nullptr) _snapObject->Snap();
}

void PickupSpawnPoint2::SetGameObjectName(const std::string& name) {
    node().setName("PickupSpawnPoint(" + name + ")");
}

// Activation must stay the last step: its handler resets from the originals and registers the
// point, so mode, type and recorded position have to be final by then.
void PickupSpawnPoint2::Migration_Replace2014SpawnPointWith2015SpawnPointForced(
    eng::Node& old, PickupType type, SpawnPointDifficulty difficulty, bool willOffsetYPosition,
    bool willIgnoreZPositionBeforeSpawn) {
    InitializeAllValues();
    SetWillIgnoreZPositionBeforeSpawnAndOriginalTo(willIgnoreZPositionBeforeSpawn);
    SetSpawnPointModeAndOriginalTo(SpawnPointMode::WillForcePickupType);
    SetForceSpawnPickupTypeyAndOriginalTo(type);
    SetGameObjectName(type == PickupType::PogoStick ? "DynamicPogoStick" : "Dynamic");
    Migration_Configure(old, difficulty, willOffsetYPosition);
    // Activating an active track object does nothing; a fresh one initialises and registers us.
    if (_trackObject != nullptr) _trackObject->Activate();
}

// Unlike the forced variant, this always raises the point, leaves the mode alone and does not
// activate the track object. Later resets bring back the recorded y and z.
void PickupSpawnPoint2::Migration_Replace2014SpawnPointWith2015SpawnPoint(eng::Node& old,
                                                                          SpawnPointDifficulty difficulty) {
    Migration_Configure(old, difficulty, true);
    SetGameObjectName("Replacement");
    _willInitializeWithOriginalPositionYZ = true;
    _localPosition_Original = node().xform().localPosition();
}

void PickupSpawnPoint2::Migration_Configure(eng::Node& old, SpawnPointDifficulty difficulty,
                                            bool willOffsetYPosition) {
    // The old object's allowed lanes carry over, and the spawn point draws its own lane among them.
    if (const auto* from = old.get<RandomizeOffset>())
        if (auto* to = node().get<RandomizeOffset>()) to->SetRandomOffsetsData(from->RandomOffsets());
    // The lift is applied before the position is recorded, so a reset returns to the raised height
    // without adding it again. Calling this twice on one point would raise it twice.
    if (willOffsetYPosition) {
        const eng::Vec3 p = node().xform().localPosition();
        node().xform().setLocalPosition({p.x, p.y + DefaultHeight, p.z});
    }
    _localPosition_Original = node().xform().localPosition();
    SetSpawnPointDifficultyAndOriginalTo(difficulty);
}

// The pickup part is empty while no pickup has been chosen since the last reset.
std::string PickupSpawnPoint2::ToString() const {
    return "[PickupSpawnPoint2: diff=" + FlagNames(_spawnPointDifficulty, kDifficultyNames) +
           ", height=" + FlagNames(_spawnPointHeight, kHeightNames) +
           ", PickupData=" + (_pickupData != nullptr ? _pickupData->ToString() : std::string()) + "]";
}

}  // namespace NORVAK::Velmor::Pickups
