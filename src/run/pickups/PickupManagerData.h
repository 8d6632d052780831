#pragma once
// An older form of the activity spawn setup, kept for scenes that still carry it; the pickup manager
// does not use it. It has the setup's fields and operations with these differences: distances are
// world z, a placed copy hangs under its point (local position zero), a missing template logs "The hunt
// prefab is corrupt!" and only moves the last spawn position, a point is matched on removal by equal
// position, and a removed copy is only hidden before it joins the pool.
//
// Ownership: held by value by its owner; copies it made are held by weak handles (a copy destroyed
// with its point is dropped).
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

class PickupManagerData {
  public:
    enum class SpawnPrefabType : int { HuntToken = 0, SuperMysteryBox = 1, None = 2 };
    static constexpr int AVTIVE_PREFABS_COUNT = 5;

    // Authored.
    std::string prefab;  // resource path of the template
    bool canSpawn = true;
    float SPAWN_MINIMUM_TIME = 0.0f;
    float SPAWN_MAXIMUM_TIME = 240.0f;
    float SPAWN_PROBABILTY = 0.0f;
    SpawnPrefabType SPAWN_PREFAB_TYPE = SpawnPrefabType::None;

    void Initialize(eng::Node& activeObjectsRoot, eng::Node& inactiveObjectsRoot);
    bool CalculateSpawn(const eng::Node& position) const;
    // One copy on the point when the window rule fires; false when the point is used or it does not.
    // A point behind placed copies takes them down and deals one onto every free listed point.
    bool CheckSpawn(eng::Node& newSpawnPosition, const std::vector<eng::Ref<eng::Node>>& activePickupPoints,
                    std::vector<eng::Ref<eng::Node>>& usedPickupPoints);
    void InstatiateSpawn(eng::Node& position);
    void RemovePoint(const eng::Node& position);
    void ResetAllPoints();
    void OnNewGameStarted() { _lastSpawnPosition = 0.0f; }

    float LastSpawnPosition() const { return _lastSpawnPosition; }
    int ActiveCount() const { return static_cast<int>(_activePrefabs.size()); }
    int PooledCount() const { return static_cast<int>(_inActivePrefabs.size()); }
    const std::vector<eng::Ref<eng::Node>>& ActivePrefabs() const { return _activePrefabs; }

  private:
    void Prune();

    float _lastSpawnPosition = 0.0f;
    std::vector<eng::Ref<eng::Node>> _activePrefabs, _inActivePrefabs;
    eng::Ref<eng::Node> _activeObjectsRoot, _inactiveObjectsRoot;
};
