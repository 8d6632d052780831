#pragma once
// The scene singleton of the newer pickup system. It keeps the spawn points live on the track in
// order of their world z, holds the pickup and picker catalogues and the picker collection, remembers
// per pickup type and per picker type the game z of the last spawn (the "short history" the spacing
// rules read), spawns and despawns pickup objects through the pools, and relays what happens at
// spawn points as its own events.
//
// The profile's pickup system version leaves the older system in charge, and nothing creates this
// manager in a shipped run: it exists only when a scene holds its component. Then spawn points
// register while their track objects are active and, on every 60th physics step of a run, every
// spawn point still available is retired unspawned. Tests switch the whole system on with
// SetWillBeInstantiatedByGameClass(true): the run controller then creates the manager and its
// controller, and each retiring pass first gives the pickers their turn.
//
// Ownership: the world owns the manager's node. The manager owns its catalogues, history maps and
// picker collection; spawn points belong to their chunks and are held by weak handle while
// registered. Handlers on a spawn point are scoped connections, so either side may go first.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "framework/core/SingletonMonobehavior.h"
#include "run/pickups/PickupTypes.h"
#include "run/pickups/refactored/PickerData2.h"
#include "run/pickups/refactored/PickupData2.h"
#include "run/pickups/refactored/PickupSpawnPoint2.h"

namespace NORVAK::Velmor::Pickups {

namespace Pickers {
class PickerCollection;
class PickerRemovedEvent;
class PickerRemoveRequestEvent;
}  // namespace Pickers

// The configuration asset the manager's template names; nothing loads it or reads the field.
class PickupManager2ConfigurationSO {
  public:
    static constexpr const char* PREFAB_RESOURCE_PATH =
        "Prefabs/Pickups/Refactored/PickupManager2ConfigurationSO";
    Pickups::ActivePickupSystemVersion _activePickupSystemVersion =
        Pickups::ActivePickupSystemVersion::Version2014And2015;
};

class PickupManager2 : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<PickupManager2> {
  public:
    enum class ReasonToResetHistory : int { SESSION_STARTED = 0, GAME_STARTED = 1, RUN_STARTED = 2 };

    // The state of a spawn point at the moment of an event.
    class PickupEventArgs {
      public:
        explicit PickupEventArgs(PickupSpawnPoint2& spawnPoint)
            : SpawnPoint(&spawnPoint),
              PickupData(spawnPoint.PickupData()),
              SpawnPointMode(spawnPoint.GetSpawnPointMode()) {}
        PickupSpawnPoint2* const SpawnPoint;
        PickupData2* const PickupData;
        const Pickups::SpawnPointMode SpawnPointMode;
    };

    static constexpr Pickups::ActivePickupSystemVersion DEFAULT_PICKUP_SYSTEM_VERSION =
        Pickups::ActivePickupSystemVersion::Version2014And2015;
    static constexpr int _PICKER_TYPE_SHORT_NAME_LENGTH = 8;
    static constexpr int _PICKUP_TYPE_SHORT_NAME_LENGTH = 9;
    static constexpr int _DELAY_BEFORE_UPDATING_PICKER_COLLECTION_COUNT_MAX = 60;
    // Game metres ahead of the runner a spawn point must be to spawn.
    static inline float SpawnDistanceMinToCharacter = 112.5f;

    PickupManager2();
    ~PickupManager2() override;

    // The live manager, or null; never creates one.
    static PickupManager2* Existing() { return IsInstantiated() ? &Instance() : nullptr; }
    // The profile's current pickup system version.
    static Pickups::ActivePickupSystemVersion ActivePickupSystemVersion();
    // False as shipped: the run controller does not create the newer system.
    static bool WillBeInstantiatedByGameClass() { return _willBeInstantiatedByGameClass; }
    // Tests switch the newer system on (and off again) here.
    static void SetWillBeInstantiatedByGameClass(bool on) { _willBeInstantiatedByGameClass = on; }

    void RegisterPickupSpawnPoint(PickupSpawnPoint2& spawnPoint);
    void DeregisterPickupSpawnPoint(PickupSpawnPoint2& spawnPoint);

    // First catalogue entry of that exact type, or null.
    PickupData2* GetPickupDataForPickupType(Pickups::PickupType type) const;
    bool HasPickupDataForPickupType(Pickups::PickupType type) const {
        return GetPickupDataForPickupType(type) != nullptr;
    }
    PickerData2* GetPickerDataForPickerType(Pickups::PickerType type) const;
    // The catalogues; the template (or a test) fills them.
    PickupData2& AddPickupData(std::unique_ptr<PickupData2> data);
    PickerData2& AddPickerData(std::unique_ptr<PickerData2> data);
    const std::vector<std::unique_ptr<PickupData2>>& PickupDataList() const { return _pickupDataList; }
    const std::vector<std::unique_ptr<PickerData2>>& PickerDataList() const { return _pickerDataList; }

    // Short history: has (false before initialisation), read (throws std::out_of_range for a missing
    // key), overwrite, insert (throws std::logic_error for an existing key).
    bool HasShortHistoryOfLastZPositionForPickupType(Pickups::PickupType t) const;
    float GetShortHistoryOfLastZPositionForPickupType(Pickups::PickupType t) const;
    void SetShortHistoryOfLastZPositionForPickupType(Pickups::PickupType t, float z);
    void AddShortHistoryOfLastZPositionForPickupType(Pickups::PickupType t, float z);
    bool HasShortHistoryOfLastZPositionForPickerType(Pickups::PickerType t) const;
    float GetShortHistoryOfLastZPositionForPickerType(Pickups::PickerType t) const;
    void SetShortHistoryOfLastZPositionForPickerType(Pickups::PickerType t, float z);
    void AddShortHistoryOfLastZPositionForPickerType(Pickups::PickerType t, float z);
    const std::map<Pickups::PickupType, float>& ShortHistoryOfLastZPositionPerPickupTypeDictionary() const {
        return _shortHistoryOfLastZPositionPerPickupTypeDictionary;
    }
    const std::map<Pickups::PickerType, float>& ShortHistoryOfLastZPositionPerPickerTypeDictionary() const {
        return _shortHistoryOfLastZPositionPerPickerTypeDictionary;
    }

    // The retiring pass at once.
    void CallPickerCollectionUpdate() { CallPickerCollectionUpdate(true); }
    // At once when forced, else on every 60th call.
    void CallPickerCollectionUpdate(bool willForceUpdate);

    // An instance of the spawn point template from the pool; null (logged) without a template.
    eng::Node* SpawnPickupSpawnPoint();
    void PickupSpawnPointPrefab(eng::Node* prefab) { _pickupSpawnPointPrefab = prefab; }

    // Pool facade: position and rotation are not applied, callers place the instance.
    static eng::Node* Spawn(eng::Node& prefab, eng::Vec3 position, eng::Quat rotation);
    static void Despawn(eng::Node& instance);
    static bool IsSpawned(const eng::Node& instance);
    // Seconds since the current scene was loaded.
    static float GetCurrentTimestamp();

    void Game_OnGameStarted() { ResetHistory(ReasonToResetHistory::GAME_STARTED); }
    void Game_OnRunStarted() { ResetHistory(ReasonToResetHistory::RUN_STARTED); }
    void ResetHistory(ReasonToResetHistory reason);

    // Diagnostic texts.
    static std::string ConvertPickupTypeFlagsToString(Pickups::PickupType flags);
    static std::string ConvertPickupTypeToShortString(Pickups::PickupType type);
    static std::string ConvertPickerTypeToShortString(Pickups::PickerType type);
    static std::string ConvertBoolTo01String(bool b) { return b ? "1" : "0"; }

    // Registered spawn points still alive, ascending world z.
    std::vector<PickupSpawnPoint2*> PickupSpawnPointList() const;
    Pickers::PickerCollection* PickerCollection() const { return _pickerCollection.get(); }
    float SpawnDistanceMinToGameStart() const { return _spawnDistanceMinToGameStart; }
    void SpawnDistanceMinToGameStart(float meters) { _spawnDistanceMinToGameStart = meters; }
    bool WillRewardUponPickupCollected() const { return _willRewardUponPickupCollected; }
    void WillRewardUponPickupCollected(bool v) { _willRewardUponPickupCollected = v; }
    bool WillShowPickupSpawnPointGizmos() const { return _willShowPickupSpawnPointGizmos; }
    bool WillDebugLogPickers() const { return _willDebugLogPickers; }
    bool WillDebugLogPickupManager() const { return _willDebugLogPickupManager; }
    bool WillDebugLogPickupData() const { return _willDebugLogPickupData; }
    bool WillDebugLogPickerData() const { return _willDebugLogPickerData; }
    bool WillDebugLogBadCollisions() const { return _willDebugLogBadCollisions; }
    int DelayBeforeUpdatingPickerCollectionCount() const { return _delayBeforeUpdatingPickerCollectionCount; }

    // Events; the spawned, despawned and collected events carry the manager as sender.
    eng::Event<PickupManager2&, const PickupEventArgs&> OnPickupSpawned;
    eng::Event<PickupManager2&, const PickupEventArgs&> OnPickupDespawned;
    eng::Event<PickupManager2&, const PickupEventArgs&> OnPickupCollected;
    eng::Event<PickupSpawnPoint2&> OnPickupSpawnPointRegistered;
    eng::Event<PickupSpawnPoint2&> OnPickupSpawnPointDeregistered;
    eng::Event<const Pickers::PickerRemovedEvent&> OnPickerRemoved;

    // Template values: the spawn point template (a pool template node), the game-start distance and
    // the two catalogues, one entry per type the controller asks for; then the switches.
    eng::Node* _pickupSpawnPointPrefab = nullptr;
    float _spawnDistanceMinToGameStart = 360.0f;
    std::vector<std::unique_ptr<PickupData2>> _pickupDataList;
    std::vector<std::unique_ptr<PickerData2>> _pickerDataList;
    bool _willShowPickupSpawnPointGizmos = false;
    bool _willDebugLogPickers = false;
    bool _willDebugLogPickupManager = false;
    bool _willDebugLogPickupData = false;
    bool _willDebugLogPickerData = false;
    bool _willDebugLogBadCollisions = false;
    bool _willRewardUponPickupCollected = false;

    void fixedUpdate() override;
    void onDestroy() override;

  protected:
    void Initialize() override;

  private:
    void OnSpawnPointPickupSpawned(PickupSpawnPoint2& spawnPoint, const PickerData2* pickerData);
    void OnSpawnPointDeregistered(PickupSpawnPoint2& spawnPoint);
    void OnPickerRemoveRequest(const Pickers::PickerRemoveRequestEvent& request);
    void SortSpawnPoints();

    const PickupManager2ConfigurationSO* _pickupManagerConfiguration = nullptr;
    std::map<Pickups::PickupType, float> _shortHistoryOfLastZPositionPerPickupTypeDictionary;
    std::map<Pickups::PickerType, float> _shortHistoryOfLastZPositionPerPickerTypeDictionary;
    bool _hasHistoryMaps = false;
    // Absent until initialisation: steps before it count but retire nothing.
    std::unique_ptr<std::vector<eng::Ref<PickupSpawnPoint2>>> _pickupSpawnPointList;
    std::unique_ptr<Pickers::PickerCollection> _pickerCollection;
    int _delayBeforeUpdatingPickerCollectionCount = 0;
    eng::ScopedConnection _removeRequest;
    // The five handlers on each registered spawn point, by the spawn point's object id.
    std::unordered_map<int, std::vector<eng::ScopedConnection>> _spawnPointConnections;

    inline static bool _willBeInstantiatedByGameClass = false;
};

}  // namespace NORVAK::Velmor::Pickups
