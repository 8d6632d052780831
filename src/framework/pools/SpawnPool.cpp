/*
 * Binds a set of template pools to one scene node: templates are adopted at wake-up or on first
 * use, instances are spawned through their PrefabPool and placed in the tree, and everything is
 * torn down with the component. The groups own the PrefabPool objects, while _prefabPools lists
 * the adopted ones by raw pointer and drives balancing counts, teardown and bulk despawning. Which
 * template or instance belongs to which pool is looked up in PoolManager, shared by all spawn
 * pools. Awake must run before spawning, since it sets the group that instances are parented to.
 */
#include "framework/pools/SpawnPool.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/analytics/SDebug.h"
#include "framework/pools/PoolManager.h"

namespace NORVAK::Components::Utilities {

namespace {
// Every occurrence removed in one pass from the left: what a removal joins is not looked at again.
void eraseAll(std::string& s, const std::string& what) {
    // The text searched for must not be empty: an empty match would leave the search position
    // where it is and the loop would not end. "PoPoolol" without "Pool" gives "Pool", as the
    // joined halves are not searched again.
    std::string out;
    out.reserve(s.size());
    std::size_t from = 0;
    for (std::size_t p; (p = s.find(what, from)) != std::string::npos; from = p + what.size())
        out.append(s, from, p - from);
    out.append(s, from, std::string::npos);
    s = std::move(out);
}
}  // namespace

void SpawnPool::awake() {
    if (_dontDestroyOnLoad) world().keepAcrossScenes(node());
    group = &node();
    // A name set beforehand is kept as it is. A derived one loses both markers, so a node called
    // "EnemyPool(Clone)" registers as "Enemy".
    if (poolName.empty()) {
        poolName = node().name();
        eraseAll(poolName, "Pool");
        eraseAll(poolName, "(Clone)");
    }
    awoken_ = true;
    for (auto& g : _prefabPoolGroups)
        for (auto& pp : g.prefabPools) {
            // An entry whose template is gone is passed over and stays unadopted, so it takes no
            // part in balancing.
            if (!pp->prefab.get()) continue;
            pp->prefabGO = pp->prefab;
            pp->_spawned.clear();
            pp->_despawned.clear();
            // A template pooled elsewhere already raises its error here, which ends the wake-up.
            CreatePrefabPool(*pp);
            // Keeps preloading and culling from working against each other: with preloadAmount 60
            // and cullAbove 50, balancing would make ten instances that culling then counts as
            // surplus.
            if (pp->cullDespawned && pp->cullAbove < pp->preloadAmount) pp->preloadAmount = pp->cullAbove;
        }
    // GetPrefabPool files templates first met at run time in the last group, which is this one
    // until Declare adds another.
    _prefabPoolGroups.push_back(PrefabPoolGroup{true, "Runtime Group", {}});
    // Comes last because registering triggers balancing with this pool as host, and the template
    // pools must be adopted by then.
    PoolManager::Pools.Add(*this);
}

void SpawnPool::onDestroy() {
    PoolManager::Pools.Remove(*this);
    stopAllRoutines();
    // PoolManager drops each pool while it still knows its template, which SelfDestruct then
    // clears. The PrefabPool objects themselves live on in their groups, so clearing the list
    // afterwards frees none of them.
    for (PrefabPool* pp : _prefabPools) {
        PoolManager::ForgetPrefabPool(*pp);
        pp->SelfDestruct();
    }
    _prefabPools.clear();
    prefabs.Clear();
}

PrefabPool& SpawnPool::Declare(eng::Node& prefab, const std::string& groupName) {
    PrefabPoolGroup* g = nullptr;
    for (auto& x : _prefabPoolGroups)
        if (x.name == groupName) g = &x;
    if (!g) g = &_prefabPoolGroups.emplace_back(PrefabPoolGroup{true, groupName, {}});
    // Held by unique_ptr so that the address stays fixed when the vectors grow; _prefabPools and
    // the returned reference rely on that.
    g->prefabPools.push_back(std::make_unique<PrefabPool>(prefab));
    PrefabPool& pp = *g->prefabPools.back();
    if (awoken_) CreatePrefabPool(pp);
    return pp;
}

eng::Node* SpawnPool::Spawn(eng::Node& prefab, eng::Vec3 pos, eng::Quat rot, eng::Node* parent) {
    PrefabPool& pp = GetPrefabPool(prefab);
    eng::Node* inst = pp.SpawnInstance(pos, rot);
    if (!inst) return nullptr;
    // An explicit parent wins even with dontReparent set; that flag only stops the default move
    // under the group.
    if (parent)
        inst->setParent(parent, true);
    else if (!dontReparent && inst->parent() != group)
        inst->setParent(group, true);
    // Posted after the parent is settled, so receivers of the message find the instance at its
    // final place in the tree.
    if (sendEngineEvents) inst->post("OnSpawned", std::any(this), eng::MessageScope::Down, false);
    return inst;
}

void SpawnPool::Despawn(eng::Node& instance) {
    PooledInstanceData* r = PoolManager::GetInstanceData(instance);
    if (!r || !r->inUse) return;
    r->pool->DespawnInstance(instance, true);
}

void SpawnPool::Despawn(eng::Node& instance, float seconds) {
    startRoutine(DespawnLater(eng::Ref<eng::Node>(instance), seconds));
}

// Counts down in frame time and checks the instance each frame, giving up once it is gone or
// switched off. With 0.05 seconds and frames of 0.02, the remainder goes 0.03, 0.01, -0.01, and
// the despawn comes on the third frame. Zero or negative seconds skip the wait.
eng::Routine SpawnPool::DespawnLater(eng::Ref<eng::Node> instance, float seconds) {
    float left = seconds;
    while (left > 0) {
        co_yield eng::NextFrame{};
        eng::Node* n = instance.get();
        if (!n || !n->isActiveInTree()) co_return;
        left -= eng::Time::delta();
    }
    if (eng::Node* n = instance.get()) Despawn(*n);
}

PrefabPool& SpawnPool::GetPrefabPool(eng::Node& prefab) {
    // The lookup spans all spawn pools, so the result may belong to another one; a new pool is
    // made here only for a template that is pooled nowhere.
    if (PoolManager::PrefabPoolExists(prefab)) return PoolManager::GetPrefabPool(prefab);
    if (_prefabPoolGroups.empty()) _prefabPoolGroups.push_back(PrefabPoolGroup{true, "Runtime Group", {}});
    auto& list = _prefabPoolGroups.back().prefabPools;
    list.push_back(std::make_unique<PrefabPool>(prefab));
    CreatePrefabPool(*list.back());
    return *list.back();
}

PrefabPool* SpawnPool::GetPrefabPool(int index) const {
    if (index < 0 || index >= PrefabPoolCount()) return nullptr;
    return _prefabPools[static_cast<std::size_t>(index)];
}

void SpawnPool::CreatePrefabPool(PrefabPool& pp) {
    eng::Node* tpl = pp.prefab.get();
    // Checked before anything is changed, so a throw leaves this pool's list, its name table and
    // PoolManager as they were.
    if (tpl && PoolManager::PrefabPoolExists(*tpl)) {
        PrefabPool& other = PoolManager::GetPrefabPool(*tpl);
        throw std::logic_error(SDebug::Format(
            "Prefab '{0}' is already pooled in  SpawnPool '{1}'.Prefabs cannot be in more than 1 SpawnPool.",
            {tpl->name(), other.spawnPool ? other.spawnPool->poolName : std::string()}));
    }
    pp.spawnPool = this;
    _prefabPools.push_back(&pp);
    if (tpl) prefabs.Add(tpl->name(), *tpl);
    PoolManager::AddPool(pp);
}

void SpawnPool::Add(eng::Node& instance, const std::string& prefabName, bool despawn, bool parent) {
    for (PrefabPool* pp : _prefabPools) {
        eng::Node* tpl = pp->prefabGO.get();
        if (!tpl) return;
        if (tpl->name() != prefabName) continue;
        pp->AddUnpooled(instance, despawn);
        if (parent) instance.setParent(group, true);
        return;
    }
}

eng::Node* SpawnPool::InstantiatePrefab(const eng::Node& prefab, eng::Vec3 pos, eng::Quat rot) {
    // This pool's own delegate takes precedence over the shared one. A delegate's result is
    // returned untouched; the activation below applies only to clones made here.
    if (instantiateDelegates) return instantiateDelegates(prefab, pos, rot);
    if (InstanceHandler::InstantiateDelegates) return InstanceHandler::InstantiateDelegates(prefab, pos, rot);
    eng::Node& n = world().clone(prefab, pos, rot, nullptr);
    // Templates are usually kept inactive; an instance is in use, so active.
    n.activate(true);
    return &n;
}

eng::Node& SpawnPool::AsleepHolder() {
    if (eng::Node* h = _asleepHolder.get()) return *h;
    eng::Node& h = world().create("Asleep", group ? group : &node());
    // Being inactive is what keeps clones made under the holder from running their start-up hooks.
    h.activate(false);
    _asleepHolder = eng::Ref<eng::Node>(h);
    return h;
}

void SpawnPool::KeepRoomForInstances() {
    if (!group) return;
    // Starts at 1 to count the asleep holder. With room for 20, a need of 21 reserves 40, while a
    // need of 50 reserves 50.
    int instances = 1;
    for (const PrefabPool* pp : _prefabPools) instances += pp->totalCount() + pp->reservedCount();
    const int room = group->childCapacity();
    if (instances > room) group->reserveChildren(std::max(instances, 2 * room));
}

void SpawnPool::DestroyInstance(eng::Node& instance) {
    if (destroyDelegates) return destroyDelegates(instance);
    if (InstanceHandler::DestroyDelegates) return InstanceHandler::DestroyDelegates(instance);
    world().destroy(instance);
}

int SpawnPool::GetBalanceOperations() const {
    int ops = 0;
    for (const PrefabPool* pp : _prefabPools) {
        // Instances held aside are not in this total; they enter through reserveShortfall(). A
        // pool with preloadAmount 10 and 4 instances adds 6, and one culling above 50 with 53
        // instances adds 3.
        int total = pp->totalCount();
        if (pp->preloadAmount - total > 0) ops += pp->preloadAmount - total;
        if (pp->cullDespawned && total - pp->cullAbove > 0) ops += total - pp->cullAbove;
        ops += pp->reserveShortfall();
    }
    return ops;
}

bool SpawnPool::IsSpawned(const eng::Node& instance) const {
    PooledInstanceData* r = PoolManager::GetInstanceData(instance);
    return r && r->inUse;
}

eng::Node* SpawnPool::GetPrefab(const eng::Node& instance) const {
    PooledInstanceData* r = PoolManager::GetInstanceData(instance);
    return r && r->pool ? r->pool->prefab.get() : nullptr;
}

void SpawnPool::DespawnAll() {
    for (PrefabPool* pp : _prefabPools)
        while (!pp->_spawned.empty()) {
            eng::Node* n = pp->_spawned.front().transform.get();
            if (n)
                pp->DespawnInstance(*n, true);
            else
                pp->Forget(pp->_spawned, pp->_spawned.begin());
        }
}

}  // namespace NORVAK::Components::Utilities
