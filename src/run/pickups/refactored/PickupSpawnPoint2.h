#pragma once
// A place on the track where the newer pickup system may put one pickup. It registers with the
// pickup manager while its track object is active, decides from its state and its distance to the
// runner and to the start of the game whether a picker may use it, spawns the chosen pickup object
// under its pickup parent and hands the pickup to the runner on contact.
//
// States (SpawnPointState), who may do what:
//   UnspawnedAndAvailable   - a picker may spawn here; the manager's retiring pass may retire it.
//   UnspawnedAndUnavailable - retired: nothing spawns until the next initialisation.
//   Spawned                 - shows its pickup; only in this state may the runner collect it.
//   SpawnedAndCollected     - passing state while a collection is reported.
//   Despawned               - its pickup went back to the pool (after collection, deregistration or
//                             at the start of every initialisation).
//
// Ownership: a component of its node (inside a chunk or taken from the pool). It owns the spawned
// pickup object while it shows it and returns it to the pool; the pickup data belongs to the
// manager's catalogue. Its track object and snapper are siblings on the same node.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "run/pickups/PickupTypes.h"

class CharacterPickupParticles;
class SnapObject;
class TrackObject;
namespace NORVAK::Components::Utilities {
class SpawnPool;
}
namespace NORVAK::Velmor::Routes {
class Route;
}

namespace NORVAK::Velmor::Pickups {

class PickupData2;
class PickerData2;

enum class SpawnPointState : int {
    UnspawnedAndAvailable = 0,
    UnspawnedAndUnavailable = 1,
    Spawned = 2,
    SpawnedAndCollected = 3,
    Despawned = 4,
};
const char* ToString(SpawnPointState s);

enum class SpawnPointMode : int { Normal = 0, WillForcePickupType = 1 };

class PickupSpawnPoint2 : public eng::Script {
  public:
    static constexpr const char* _PICKUP_SPAWN_POINT_PREFAB_RUNTIME_PATH =
        "Prefabs/Pickups/Refactored/PickupSpawnPoint";
    // World units a converted older pickup is raised by.
    static constexpr float DefaultHeight = 7.0f;
    // Allows the position reset of initialisation.
    static inline bool IsAllowedPositionReset = true;

    PickupSpawnPoint2() = default;
    // Template values only: a pooled copy starts without pickup, listeners or links of its own.
    PickupSpawnPoint2(const PickupSpawnPoint2& o);
    void remapReferences(const eng::CloneMap& m) override;

    // Events, each with this spawn point.
    eng::Event<PickupSpawnPoint2&> OnRegistered;
    eng::Event<PickupSpawnPoint2&> OnDeregistered;
    // Raised whenever the pickup is despawned, also when there was none.
    eng::Event<PickupSpawnPoint2&> OnPickupDespawned;
    // Raised before the collected pickup goes back to the pool, so its object is still there.
    eng::Event<PickupSpawnPoint2&> OnPickupCollected;
    // Raised after a spawn, with the data of the picker that chose it.
    eng::Event<PickupSpawnPoint2&, const PickerData2*> OnPickupSpawned;

    // A picker may spawn here now. With the ignore-distance flag: available and track object active.
    // Otherwise also ahead of the runner, at least 112.5 m ahead, and at least the manager's
    // game-start distance from game z 0. Without a runner to measure from, not available.
    bool IsAvailableForSpawning(bool willShowDebugLog = false) const;
    // Nothing when not available, or (logged) when the data has no icon template.
    void DoSpawnAPickup(PickupData2& data, const PickerData2* pickerData);
    // Retires an available spawn point; throws std::logic_error in any other state.
    void DoMarkAsUnavailable();

    bool CanTriggerCollisionWithCharacter() const { return __spawnPointState == SpawnPointState::Spawned; }
    // Collects once: feedback, OnPickupCollected, then the pickup goes back to the pool.
    void TriggerCollisionWithCharacter(CharacterPickupParticles* particles);

    void DoRegister() { OnRegistered.invoke(*this); }
    // Deactivates and despawns the pickup (raising OnPickupDespawned), then raises OnDeregistered.
    void DoDeregister();

    void DeactivateChild();
    void DespawnChild();
    void DeactivateAndDespawnChild();

    // The Route on this node or its nearest ancestor that has one, or null.
    void SetContainingRoute();
    Routes::Route* ContainingRoute() const { return _containingRoute; }
    void ContainingRoute(Routes::Route* r) { _containingRoute = r; }

    Pickups::SpawnPointMode GetSpawnPointMode() const { return __spawnPointMode; }
    void SetSpawnPointMode(Pickups::SpawnPointMode m) { __spawnPointMode = m; }
    bool WillIgnoreZPositionBeforeSpawn() const { return __willIgnoreZPositionBeforeSpawn; }
    void WillIgnoreZPositionBeforeSpawn(bool v) { __willIgnoreZPositionBeforeSpawn = v; }
    Pickups::PickupType ForceSpawnPickupType() const { return __forceSpawnPickupType; }
    void ForceSpawnPickupType(Pickups::PickupType t) { __forceSpawnPickupType = t; }
    Pickups::SpawnPointState GetSpawnPointState() const { return __spawnPointState; }
    void SetSpawnPointState(Pickups::SpawnPointState s) { __spawnPointState = s; }
    Pickups::SpawnPointDifficulty GetSpawnPointDifficulty() const { return _spawnPointDifficulty; }
    Pickups::SpawnPointHeight GetSpawnPointHeight() const { return _spawnPointHeight; }
    eng::Vec3 LocalPositionOriginal() const { return _localPosition_Original; }
    PickupData2* PickupData() const { return _pickupData; }
    eng::Node* SpawnedPickupIcon() const { return _spawnedPickupIcon.get(); }
    TrackObject* GetTrackObject() const { return _trackObject; }
    // World z of the node, and game z through the floating origin.
    float WorldZ() const;
    float GameZ() const;

    // Current and saved value together.
    void SetSpawnPointDifficultyAndOriginalTo(Pickups::SpawnPointDifficulty d);
    void SetForceSpawnPickupTypeyAndOriginalTo(Pickups::PickupType t);
    void SetSpawnPointModeAndOriginalTo(Pickups::SpawnPointMode m);
    void SetWillIgnoreZPositionBeforeSpawnAndOriginalTo(bool v);
    void SetLocalPositionAndOriginalTo(eng::Vec3 p);
    void SetLocalPosition(eng::Vec3 p);
    void SetWorldPosition(eng::Vec3 p);
    // Keeps the local x, takes the saved local y and z, then snaps.
    void SetLocalPositionToOriginalPositionYZ();
    // Names the node "PickupSpawnPoint(<name>)".
    void SetGameObjectName(const std::string& name);

    // Turns an older end-of-flight pickup into a forced spawn point here and activates it.
    void Migration_Replace2014SpawnPointWith2015SpawnPointForced(eng::Node& old, Pickups::PickupType type,
                                                                 Pickups::SpawnPointDifficulty difficulty,
                                                                 bool willOffsetYPosition,
                                                                 bool willIgnoreZPositionBeforeSpawn);
    void Migration_Replace2014SpawnPointWith2015SpawnPoint(eng::Node& old,
                                                           Pickups::SpawnPointDifficulty difficulty);
    void Migration_Configure(eng::Node& old, Pickups::SpawnPointDifficulty difficulty,
                             bool willOffsetYPosition);

    // "[PickupSpawnPoint2: diff=<d>, height=<h>, PickupData=<data text>]"
    std::string ToString() const;

    // Every initialisation: back to available with the saved values.
    void InitializeAllValues();

    void awake() override;
    // The runner's contact: a runner collider entering this trigger collects a spawned pickup.
    // Pool notifications: handing out initialises; taking back changes nothing.
    void OnSpawned(NORVAK::Components::Utilities::SpawnPool* pool);
    void OnDespawned(NORVAK::Components::Utilities::SpawnPool* pool);

    // Template values.
    eng::Node* _pickupParent = nullptr;
    Pickups::SpawnPointMode __spawnPointMode = Pickups::SpawnPointMode::Normal;
    bool _willIgnoreZPositionBeforeSpawn_Original = false;
    Pickups::PickupType __forceSpawnPickupType = Pickups::PickupType::PogoStick;
    Pickups::SpawnPointDifficulty _spawnPointDifficulty = Pickups::SpawnPointDifficulty::Easy;
    Pickups::SpawnPointHeight _spawnPointHeight = Pickups::SpawnPointHeight::OnGround;
    bool _willInitializeWithOriginalPositionYZ = false;
    eng::Vec3 _localPosition_Original;

    ENG_MESSAGES(PickupSpawnPoint2, M("OnSpawned", &PickupSpawnPoint2::OnSpawned),
                 M("OnDespawned", &PickupSpawnPoint2::OnDespawned))

  private:
    void SaveTemplateValues();
    void OnTrackObjectActivate();
    void OnTrackObjectDeactivate();

    Pickups::SpawnPointMode _spawnPointMode_Original = Pickups::SpawnPointMode::Normal;
    bool __willIgnoreZPositionBeforeSpawn = false;
    Pickups::PickupType _forceSpawnPickupType_Original = Pickups::PickupType::PogoStick;
    Pickups::SpawnPointState __spawnPointState = Pickups::SpawnPointState::UnspawnedAndAvailable;
    Pickups::SpawnPointDifficulty _spawnPointDifficulty_Original = Pickups::SpawnPointDifficulty::Easy;
    Pickups::SpawnPointHeight _spawnPointHeight_Original = Pickups::SpawnPointHeight::OnGround;
    Routes::Route* _containingRoute = nullptr;
    PickupData2* _pickupData = nullptr;
    eng::Ref<eng::Node> _spawnedPickupIcon;
    TrackObject* _trackObject = nullptr;
    SnapObject* _snapObject = nullptr;
    eng::ScopedConnection _activate, _deactivate;
};

}  // namespace NORVAK::Velmor::Pickups
