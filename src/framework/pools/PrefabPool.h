#pragma once
// The instances of one object template: in use (oldest spawn first) and idle (most recently parked
// last). Owned by its spawn pool.
#include <list>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "framework/pools/PooledInstanceData.h"

namespace NORVAK::Components::Utilities {

class SpawnPool;

class PrefabPool {
  public:
    PrefabPool() = default;
    explicit PrefabPool(eng::Node& prefab) : prefab(&prefab), prefabGO(&prefab) {}
    ~PrefabPool();
    PrefabPool(const PrefabPool&) = delete;
    PrefabPool& operator=(const PrefabPool&) = delete;

    eng::Ref<eng::Node> prefab;
    eng::Ref<eng::Node> prefabGO;
    int preloadAmount = 1;
    bool limitInstances = false;
    int limitAmount = 100;
    bool limitFIFO = false;
    bool cullDespawned = false;
    int cullAbove = 50;
    SpawnPool* spawnPool = nullptr;
    int maxActive = 0;
    int loadedOnDemand = 0;
    bool initialized = false;
    // The balancing makes this template's idle instances asleep (SpawnAsleep) instead of waking and
    // parking them: for templates whose start-up hooks must run only when an instance is first used
    // (they draw from a seeded generator, so waking early would change what a seed plays).
    bool preloadAsleep = false;

    int totalCount() const { return static_cast<int>(_spawned.size() + _despawned.size()); }
    int spawnedCount() const { return static_cast<int>(_spawned.size()); }
    int despawnedCount() const { return static_cast<int>(_despawned.size()); }
    std::vector<eng::Node*> spawned() const;
    std::vector<eng::Node*> despawned() const;

    // Null at the cap (limitInstances without FIFO and nothing idle).
    eng::Node* SpawnInstance(eng::Vec3 pos, eng::Quat rot);
    eng::Node* SpawnNew() { return SpawnNew(eng::Vec3::zero(), eng::Quat::identity()); }
    eng::Node* SpawnNew(eng::Vec3 pos, eng::Quat rot);
    // An idle instance that has never been woken: cloned under a parent that is not active, so no
    // start-up hook runs, then parked switched off under the pool's group. Its first spawn wakes it,
    // running its hooks then, as a fresh clone's would. Null at the cap, without a template or spawn
    // pool, and where instantiate delegates make the instances (they wake what they make).
    eng::Node* SpawnAsleep();
    // Throws std::logic_error for an instance without record or not in use.
    bool DespawnInstance(eng::Node& instance, bool sendEventMessage = true);
    void AddUnpooled(eng::Node& instance, bool despawn);
    bool Contains(const eng::Node& instance) const;
    // Destroys every instance that still exists and forgets the template.
    void SelfDestruct();

    // The balancing's cull step: destroys the most recently parked idle instance; false when none.
    bool CullOne();

  private:
    friend class SpawnPool;
    void InitializeOnce();
    void Name(eng::Node& instance) const;
    PooledInstanceData& Record(eng::Node& instance, bool inUse, std::list<PooledInstanceData>& into);
    void Forget(std::list<PooledInstanceData>& from, std::list<PooledInstanceData>::iterator it);

    std::list<PooledInstanceData> _spawned;
    std::list<PooledInstanceData> _despawned;
};

}  // namespace NORVAK::Components::Utilities
