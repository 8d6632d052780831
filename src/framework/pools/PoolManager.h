#pragma once
// Static facade of the object pools: Spawn(template) hands out an instance, Despawn(instance) takes
// it back. Templates no scene pool declares get their template pool in the default spawn pool
// ("DefaultPool", made on demand). A balancing routine pre-spawns idle instances up to each
// template's preload count and culls idle ones above its cull limit, spending at most
// BalancingBudgetMS of each frame and starting the frame after it is triggered.
//
// Templates are live nodes (usually inactive, kept out of play); they must outlive their pools.
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/Stopwatch.h"
#include "framework/pools/PooledInstanceData.h"
#include "framework/pools/PrefabPool.h"
#include "framework/pools/SpawnPool.h"
#include "framework/pools/SpawnPoolsDict.h"

namespace NORVAK::Components::Utilities {

class PoolManager {
  public:
    struct PoolPriority {
        int Priority = 0;
        bool IsSpawnPriority = false;
        // Weak: a pool may end while the balancing waits.
        eng::Ref<SpawnPool> Pool;
    };
    // Orders the balancing steps by ascending priority.
    struct PoolPriorityComparer {
        // The difference's sign (taken wide, so priorities at the ends of the range cannot overflow).
        static int Compare(const PoolPriority& x, const PoolPriority& y) {
            const long long d = static_cast<long long>(x.Priority) - y.Priority;
            return d < 0 ? -1 : d > 0 ? 1 : 0;
        }
        bool operator()(const PoolPriority& x, const PoolPriority& y) const { return Compare(x, y) < 0; }
    };

    inline static SpawnPoolsDict Pools;
    inline static int BalancingBudgetMS = 5;

    static eng::Node* Spawn(eng::Node& prefab);
    // Throws std::invalid_argument for an object no pool knows; nothing changes.
    static void Despawn(eng::Node& instance);
    static PrefabPool& GetPrefabPool(eng::Node& prefab);
    static bool PrefabPoolExists(const eng::Node& prefab);
    static void AddPool(PrefabPool& prefabPool);
    static void RegisterInstance(PooledInstanceData& record);
    // The same, filing the record in `spare` (an entry made ahead, SpareLookupEntry) when it needs a
    // new one; `spare` is then left empty.
    static void RegisterInstance(PooledInstanceData& record, PooledLookup::node_type& spare);
    // An entry made ahead for an instance held aside. The lookup keeps room for every entry made
    // ahead, so filing one inside a frame of play never grows its buckets.
    static PooledLookup::node_type SpareLookupEntry();
    // `count` entries made ahead are freed unused (their pool ends).
    static void ForgetSpareLookupEntries(std::size_t count);
    // The instance lookup's buckets (for tests: it grows only when more are needed).
    static std::size_t LookupBucketCount() { return _pooledLookup.bucket_count(); }
    static void UnregisterInstance(const PooledInstanceData& record);
    // The record's instance has new ids (its first wake): files it under record.instanceId instead
    // of oldId, reusing the table's entry.
    static void RekeyInstance(PooledInstanceData& record, int oldId);
    static PooledInstanceData* GetInstanceData(const eng::Node& instance);
    static SpawnPool& GetDefaultSpawnPool();
    static void TriggerPoolBalancing(SpawnPool* host);
    static void BeginBalancing(std::function<void(float)> onProgress);
    static bool Working() { return _balancing; }
    // Asks for the instances held aside towards each pool's reserveKeep (PrefabPool::keepShortfall)
    // to be made, from the frame after, within BalancingBudgetMS of each frame and only in frames that
    // do not run late; hosted by `host`, which must be a live spawn pool. Wakes nothing and takes no
    // ids, so it may run beside the balancing without changing what it does.
    static void KeepAside(SpawnPool& host);
    static bool KeepingAside() { return _keeping; }
    // Frames longer than this run behind (a race catching up several logic ticks): they have no time
    // to spare for making instances ahead.
    inline static float LateFrameSeconds = 0.05f;
    static bool FrameRunsLate();

    // Called by a spawn pool that ends: its templates are forgotten.
    static void ForgetPrefabPool(const PrefabPool& prefabPool);
    // Clears every class-wide table (a new world in tests).
    static void ResetForTests();

  private:
    static eng::Routine Balance();
    static eng::Routine KeepAsideRoutine();
    static void ClockStart();
    static PrefabPool* FindPrefabPool(const eng::Node& prefab);
    static bool LookupStale(const PooledInstanceData* record, const eng::Node& instance);

    inline static bool _balancing = false;
    inline static bool _restartBalancing = false;
    inline static bool _forceRestartBalancing = false;
    inline static bool _restartFromCullOnly = false;
    inline static std::function<void(float)> _onProgress;
    inline static std::vector<PoolPriority> _priorities;
    inline static PoolPriorityComparer _comparer;
    inline static int _frameCount = 0;
    inline static eng::Stopwatch _sw;
    inline static eng::Ref<SpawnPool> _host;
    inline static bool _keeping = false;
    inline static bool _keepAgain = false;
    inline static eng::Ref<SpawnPool> _keepHost;
    inline static std::unordered_map<const eng::Node*, PrefabPool*> _prefabPoolLookup;
    inline static PooledLookup _pooledLookup;
    inline static std::size_t _spareLookupEntries = 0;  // made ahead, not yet filed or freed

    friend class PrefabPool;
};

}  // namespace NORVAK::Components::Utilities
