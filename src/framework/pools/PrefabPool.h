#pragma once
// The instances of one object template: in use (oldest spawn first) and idle (most recently parked
// last). Owned by its spawn pool.
#include <list>
#include <memory>
#include <string>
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
    int loadedOnDemand = 0;  // clones made because no instance was idle or held aside
    bool initialized = false;
    // The balancing makes this template's idle instances asleep (SpawnAsleep) instead of waking and
    // parking them: for templates whose start-up hooks must run only when an instance is first used
    // (they draw from a seeded generator, so waking early would change what a seed plays).
    bool preloadAsleep = false;

    // How many instances the busiest stretch of play has at once. The balancing makes the ones
    // beyond totalCount() ahead, held aside (outside the world: not counted, not found, no hook run);
    // an instance asked for while none is idle comes from them instead of a clone made then, entering
    // the world where that clone would and as it would, so the world holds the same objects at every
    // moment. Only where the pool makes its own clones (no instantiate delegates).
    int reserveAmount = 0;
    // Held aside beyond reserveAmount for pools whose play outruns it (a race catching up lays track
    // faster than its passed chunks are torn down). From the first time the pool has no idle instance
    // to hand out in a frame that runs late (PoolManager::FrameRunsLate), and once reserveAmount
    // instances exist, each one taken from those held aside is made again, up to reserveKeep held at
    // once and reserveLimit instances in all (0: no bound but limitAmount). They are made by their own
    // routine (PoolManager::KeepAside), only in frames with time to spare, never by the balancing, so
    // what the balancing does and when is as without them; play at an even pace never asks for them.
    int reserveKeep = 0;
    int reserveLimit = 0;

    int totalCount() const { return static_cast<int>(_spawned.size() + _despawned.size()); }
    int reservedCount() const { return static_cast<int>(_reserve.size()); }
    // Nodes in the instances held aside (each instance's whole tree): they are outside the world, so
    // World::nodeCount does not see them, though their memory is already made.
    int reservedNodeCount() const;
    // Instances the balancing still has to hold aside to reach reserveAmount.
    int reserveShortfall() const;
    // Instances still to hold aside to keep reserveKeep held: 0 while reserveShortfall() is not
    // (that is the balancing's), and never past reserveLimit.
    int keepShortfall() const;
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
    // One more instance held aside; false when none is wanted or it cannot be made (no template or
    // spawn pool, instantiate delegates, the instance cap).
    bool Reserve();
    // One more instance held aside towards reserveKeep; false when none is wanted or it cannot be made.
    bool ReserveKept();
    // Stocks the pool at once, not over the balancing's frames: holds aside as many instances as make
    // `instances` in all (in use, idle and held aside) and raises reserveAmount to it, so the stock is
    // what the balancing keeps. For a moment outside steady play that knows what play will ask for (a
    // race's start); taken instances enter the world as the held ones of the balancing do. Returns how
    // many it made: none where Reserve() could make none (instance cap, no template or spawn pool,
    // instantiate delegates).
    int StockAside(int instances);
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
    void Name(eng::Node& instance);
    PooledInstanceData& Record(eng::Node& instance, bool inUse, std::list<PooledInstanceData>& into);
    eng::Node* Instantiate(eng::Node& tpl, eng::Vec3 pos, eng::Quat rot);
    bool CanHoldAside() const;
    void HoldOneAside();
    void Forget(std::list<PooledInstanceData>& from, std::list<PooledInstanceData>::iterator it);

    std::list<PooledInstanceData> _spawned;
    std::list<PooledInstanceData> _despawned;
    // Made ahead, most recent last; each a root outside the world.
    std::vector<std::unique_ptr<eng::Node>> _reserve;
    // What entering the world takes besides the instance, made with each instance held aside (so
    // taking one allocates nothing): record list nodes, lookup entries and room for numbered names.
    std::list<PooledInstanceData> _spareRecords;
    std::vector<PooledLookup::node_type> _spareLookup;
    std::vector<std::string> _spareNames;
    bool _keepArmed = false;  // reserveKeep applies: the pool once ran out of idle ones in a late frame
};

}  // namespace NORVAK::Components::Utilities
