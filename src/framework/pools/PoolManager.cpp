#include "framework/pools/PoolManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace NORVAK::Components::Utilities {

bool PoolManager::LookupStale(const PooledInstanceData* record, const eng::Node& instance) {
    // Ids are never reused, but a record of a destroyed object must not answer for anything.
    return !record || record->transform.get() != &instance;
}

PrefabPool* PoolManager::FindPrefabPool(const eng::Node& prefab) {
    auto it = _prefabPoolLookup.find(&prefab);
    if (it == _prefabPoolLookup.end()) return nullptr;
    // The table is keyed by address: an entry whose template is gone answers for nobody, even when a
    // new template now lives at that address.
    if (it->second->prefab.get() != &prefab) {
        _prefabPoolLookup.erase(it);
        return nullptr;
    }
    return it->second;
}

eng::Node* PoolManager::Spawn(eng::Node& prefab) {
    PrefabPool* pp = FindPrefabPool(prefab);
    SpawnPool& pool = pp && pp->spawnPool ? *pp->spawnPool : GetDefaultSpawnPool();
    return pool.Spawn(prefab, eng::Vec3::zero(), eng::Quat::identity(), nullptr);
}

void PoolManager::Despawn(eng::Node& instance) {
    PooledInstanceData* r = GetInstanceData(instance);
    if (!r || !r->pool || !r->pool->spawnPool)
        throw std::invalid_argument("PoolManager.Despawn: '" + instance.name() +
                                    "' was not spawned by a pool");
    r->pool->spawnPool->Despawn(instance);
}

PrefabPool& PoolManager::GetPrefabPool(eng::Node& prefab) {
    if (PrefabPool* pp = FindPrefabPool(prefab)) return *pp;
    return GetDefaultSpawnPool().GetPrefabPool(prefab);
}

bool PoolManager::PrefabPoolExists(const eng::Node& prefab) {
    return FindPrefabPool(prefab) != nullptr;
}

void PoolManager::AddPool(PrefabPool& pp) {
    if (eng::Node* p = pp.prefab.get()) _prefabPoolLookup[p] = &pp;
}

void PoolManager::ForgetPrefabPool(const PrefabPool& pp) {
    for (auto it = _prefabPoolLookup.begin(); it != _prefabPoolLookup.end(); ++it)
        if (it->second == &pp) {
            _prefabPoolLookup.erase(it);
            return;
        }
}

void PoolManager::RegisterInstance(PooledInstanceData& r) {
    _pooledLookup[r.instanceId] = &r;
}
void PoolManager::RegisterInstance(PooledInstanceData& r, PooledLookup::node_type& spare) {
    if (spare.empty()) return RegisterInstance(r);
    if (auto it = _pooledLookup.find(r.instanceId); it != _pooledLookup.end()) {
        it->second = &r;
        return;
    }
    spare.key() = r.instanceId;
    spare.mapped() = &r;
    _pooledLookup.insert(std::move(spare));
    ForgetSpareLookupEntries(1);
}
PooledLookup::node_type PoolManager::SpareLookupEntry() {
    // Made in a table of its own, so the lookup's buckets and order stay as they are until it is used.
    PooledLookup scratch;
    scratch.emplace(0, nullptr);
    ++_spareLookupEntries;
    const std::size_t wanted = _pooledLookup.size() + _spareLookupEntries;
    // Twice what is wanted, so that a run of spares made one by one grows the buckets a few times.
    if (static_cast<float>(wanted) >
        static_cast<float>(_pooledLookup.bucket_count()) * _pooledLookup.max_load_factor())
        _pooledLookup.reserve(2 * wanted);
    return scratch.extract(scratch.begin());
}
void PoolManager::ForgetSpareLookupEntries(std::size_t count) {
    _spareLookupEntries -= std::min(count, _spareLookupEntries);
}
void PoolManager::UnregisterInstance(const PooledInstanceData& r) {
    auto it = _pooledLookup.find(r.instanceId);
    if (it != _pooledLookup.end() && it->second == &r) _pooledLookup.erase(it);
}

void PoolManager::RekeyInstance(PooledInstanceData& r, int oldId) {
    auto entry = _pooledLookup.extract(oldId);
    if (entry.empty() || entry.mapped() != &r) {
        if (!entry.empty()) _pooledLookup.insert(std::move(entry));
        RegisterInstance(r);
        return;
    }
    entry.key() = r.instanceId;
    _pooledLookup.insert(std::move(entry));
}

PooledInstanceData* PoolManager::GetInstanceData(const eng::Node& instance) {
    auto it = _pooledLookup.find(instance.id());
    if (it == _pooledLookup.end() || LookupStale(it->second, instance)) return nullptr;
    return it->second;
}

SpawnPool& PoolManager::GetDefaultSpawnPool() {
    SpawnPool* p = nullptr;
    if (Pools.TryGetValue("Default", p) && p) return *p;
    eng::Node& n = eng::World::current().create("DefaultPool");
    return n.add<SpawnPool>();
}

void PoolManager::TriggerPoolBalancing(SpawnPool* host) {
    _restartBalancing = true;
    _restartFromCullOnly = false;
    if (_balancing && _host.get()) return;
    SpawnPool& h = host ? *host : GetDefaultSpawnPool();
    _balancing = true;
    _host = eng::Ref<SpawnPool>(h);
    if (h.startRoutine(Balance(), "PoolBalancing") == 0) {
        // Refused (an inactive host): nothing runs, so the next trigger must be free to start one.
        _balancing = false;
        _host.reset();
    }
}

void PoolManager::BeginBalancing(std::function<void(float)> onProgress) {
    _onProgress = onProgress;
    if (onProgress) onProgress(0);
    _forceRestartBalancing = true;
    _restartBalancing = true;
    TriggerPoolBalancing(nullptr);
}

void PoolManager::ClockStart() {
    if (eng::Time::frameCount() != _frameCount) {
        _frameCount = eng::Time::frameCount();
        _sw.reset();
    }
    _sw.start();
}

eng::Routine PoolManager::Balance() {
    co_yield eng::NextFrame{};
    while (_restartBalancing) {
        if (_restartFromCullOnly) {
            // Only a cull that found nothing idle asked for this pass: give the game a frame to
            // despawn, instead of repeating the same pass without end in this frame.
            _restartFromCullOnly = false;
            co_yield eng::NextFrame{};
            continue;
        }
        _restartBalancing = false;
        _forceRestartBalancing = false;
        std::function<void(float)> listener = std::move(_onProgress);
        _onProgress = nullptr;
        ClockStart();

        // The list and its entries are reused from pass to pass (no allocation once sized).
        const int poolCount = Pools.Count();
        _priorities.resize(static_cast<std::size_t>(poolCount) * 2);
        int total = 0;
        for (int k = 0; k < poolCount; ++k) {
            SpawnPool* sp = Pools.At(k);
            PoolPriority& preload = _priorities[2 * static_cast<std::size_t>(k)];
            PoolPriority& cull = _priorities[2 * static_cast<std::size_t>(k) + 1];
            preload.Priority = sp->spawnPriority;
            preload.IsSpawnPriority = true;
            if (preload.Pool.get() != sp) preload.Pool = eng::Ref<SpawnPool>(sp);
            cull.Priority = sp->despawnPriority;
            cull.IsSpawnPriority = false;
            if (cull.Pool.get() != sp) cull.Pool = eng::Ref<SpawnPool>(sp);
            total += sp->GetBalanceOperations();
        }
        std::sort(_priorities.begin(), _priorities.end(), _comparer);

        int done = 0;
        bool cullStarved = false;
        // Two passes: the pass over the sorted list (each preload entry's templates in order, those
        // made asleep without waking), then the instances held aside. Held instances run no start-up
        // hook, so however many are asked for, they must not delay the first pass's hooks to another
        // frame and so change what a seed plays: a balancing asked for while instances are being held
        // aside starts over at once, with the first pass.
        bool restartNow = false;
        for (int pass = 0; pass < 2 && !_forceRestartBalancing && !restartNow; ++pass)
            // By index: the list is this routine's alone, and stays as sorted while it waits.
            for (std::size_t e = 0; e < _priorities.size(); ++e) {
                const bool isSpawnPriority = _priorities[e].IsSpawnPriority;
                if (pass == 1 && !isSpawnPriority) continue;
                const eng::Ref<SpawnPool> poolRef = _priorities[e].Pool;
                for (int i = 0; poolRef.get() && i < poolRef->PrefabPoolCount(); ++i) {
                    SpawnPool& sp = *poolRef.get();
                    PrefabPool* pp = sp.GetPrefabPool(i);
                    if (pass == 1 && pp->reserveShortfall() == 0) continue;
                    ++sp.logLevelAdjust;
                    bool leave = false;
                    while (!leave && poolRef.get()) {
                        bool did = false;
                        if (pass == 1) {
                            if (_restartBalancing) {
                                restartNow = true;
                                break;
                            }
                            if (!pp->Reserve()) break;
                            did = true;
                        } else if (isSpawnPriority) {
                            if (pp->totalCount() >= pp->preloadAmount) break;
                            if (pp->preloadAsleep) {
                                if (!pp->SpawnAsleep()) break;
                            } else {
                                eng::Node* inst = pp->SpawnNew();
                                if (!inst) break;  // at the instance cap: nothing to park
                                pp->DespawnInstance(*inst, false);
                            }
                            did = true;
                        } else {
                            if (!pp->cullDespawned || pp->totalCount() <= pp->cullAbove) break;
                            if (pp->despawnedCount() == 0 || !pp->CullOne()) {
                                cullStarved = true;
                                break;
                            }
                            did = true;
                        }
                        if (!did) break;
                        ++done;
                        if (_sw.elapsedMilliseconds() >= BalancingBudgetMS) {
                            --sp.logLevelAdjust;
                            _sw.stop();
                            if (listener)
                                listener(total > 0 ? static_cast<float>(done) / static_cast<float>(total)
                                                   : 1.0f);
                            co_yield eng::NextFrame{};
                            if (!poolRef.get()) break;
                            ClockStart();
                            ++sp.logLevelAdjust;
                            if (_forceRestartBalancing) leave = true;
                        }
                    }
                    if (SpawnPool* live = poolRef.get()) --live->logLevelAdjust;
                    if (_forceRestartBalancing || restartNow) break;
                }
                if (_forceRestartBalancing || restartNow) break;
            }
        if (listener) listener(1.0f);
        if (cullStarved && !_restartBalancing) {
            _restartBalancing = true;
            _restartFromCullOnly = true;
        }
    }
    _sw.stop();
    _balancing = false;
    _host.reset();
}

bool PoolManager::FrameRunsLate() {
    return eng::Time::unscaledDelta() > LateFrameSeconds;
}

void PoolManager::KeepAside(SpawnPool& host) {
    _keepAgain = true;
    if (_keeping && _keepHost.get()) return;
    _keeping = true;
    _keepHost = eng::Ref<SpawnPool>(host);
    if (host.startRoutine(KeepAsideRoutine(), "PoolKeepAside") == 0) {
        _keeping = false;
        _keepHost.reset();
    }
}

eng::Routine PoolManager::KeepAsideRoutine() {
    // Its own clock: the balancing's budget and its frames stay as they would be without this.
    eng::Stopwatch sw;
    co_yield eng::NextFrame{};
    while (_keepAgain) {
        while (FrameRunsLate()) co_yield eng::NextFrame{};
        _keepAgain = false;
        sw.reset();
        sw.start();
        // By index, read anew each time: pools may come and go while the routine waits.
        for (int k = 0; k < Pools.Count(); ++k) {
            eng::Ref<SpawnPool> poolRef(Pools.At(k));
            bool waited = false;
            for (int i = 0; poolRef.get() && i < poolRef->PrefabPoolCount(); ++i) {
                PrefabPool* pp = poolRef->GetPrefabPool(i);
                while (pp && pp->ReserveKept()) {
                    if (sw.elapsedMilliseconds() < BalancingBudgetMS && !FrameRunsLate()) continue;
                    sw.stop();
                    waited = true;
                    do {
                        co_yield eng::NextFrame{};
                    } while (FrameRunsLate());
                    sw.reset();
                    sw.start();
                    // A pool that ended meanwhile is gone from its spawn pool's list.
                    if (!poolRef.get() || i >= poolRef->PrefabPoolCount()) break;
                    pp = poolRef->GetPrefabPool(i);
                }
            }
            // The registry changed under this pool while it waited: a later pool may have moved to
            // an index already passed, so the registry is gone over again.
            if (waited && (!poolRef.get() || Pools.At(k) != poolRef.get())) _keepAgain = true;
        }
    }
    _keeping = false;
    _keepHost.reset();
}

void PoolManager::ResetForTests() {
    Pools.Clear();
    _balancing = _restartBalancing = _forceRestartBalancing = _restartFromCullOnly = false;
    _onProgress = nullptr;
    _priorities.clear();
    _frameCount = 0;
    _sw.reset();
    _host.reset();
    _keeping = _keepAgain = false;
    _keepHost.reset();
    _prefabPoolLookup.clear();
    _pooledLookup.clear();
    _spareLookupEntries = 0;
}

}  // namespace NORVAK::Components::Utilities
