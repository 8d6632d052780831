/*
 * Keeps one template's instances in an in-use list and an idle list, with held clones in a reserve
 * that counts as neither. A spawn takes the newest idle instance, then a held clone, then makes a
 * new one; a despawn puts the record at the back of the idle list. Each record is also filed by id
 * in PoolManager, so list and lookup must change together. PoolManager's routines call in here to
 * preload, cull and fill the reserve a step at a time.
 */
#include "framework/pools/PrefabPool.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/core/World.h"
#include "framework/analytics/SDebug.h"
#include "framework/pools/IPrefabBehaviour.h"
#include "framework/pools/InstanceHandler.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/SpawnPool.h"

namespace NORVAK::Components::Utilities {

// The pool manager keeps lookup room for every entry made ahead; unused ones are given back.
static void dropSpareLookup(std::vector<PooledLookup::node_type>& spares) {
    // An entry emptied by filing was already subtracted in RegisterInstance, so counting it again
    // would shrink the room kept for other pools.
    std::size_t unused = 0;
    for (const auto& e : spares) unused += e.empty() ? 0 : 1;
    PoolManager::ForgetSpareLookupEntries(unused);
    spares.clear();
}

PrefabPool::~PrefabPool() {
    // A world torn down without destroy hooks frees its pools here: the template lookup must not
    // keep pointing at this pool, or the next world's template at a reused address finds it.
    PoolManager::ForgetPrefabPool(*this);
    dropSpareLookup(_spareLookup);
    // The lookup holds raw pointers into these lists, so they must go before the lists are freed.
    for (auto& r : _spawned) PoolManager::UnregisterInstance(r);
    for (auto& r : _despawned) PoolManager::UnregisterInstance(r);
}

// Longest in use first, since spawns are appended; an entry can be null when its instance was
// destroyed from outside.
std::vector<eng::Node*> PrefabPool::spawned() const {
    std::vector<eng::Node*> out;
    for (const auto& r : _spawned) out.push_back(r.transform.get());
    return out;
}
std::vector<eng::Node*> PrefabPool::despawned() const {
    std::vector<eng::Node*> out;
    for (const auto& r : _despawned) out.push_back(r.transform.get());
    return out;
}

// Must run before Record, because the number is the count so far plus one: with four instances
// recorded, the next gets the suffix 005. After a cull a number can come up again, so names are no
// unique key.
void PrefabPool::Name(eng::Node& instance) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%03d", totalCount() + 1);
    if (_spareNames.empty()) return instance.setName(instance.name() + suffix);
    // The spare string got its capacity in HoldOneAside, so building the name here need not
    // allocate.
    std::string name = std::move(_spareNames.back());
    _spareNames.pop_back();
    name.assign(instance.name());
    name.append(suffix);
    instance.setName(std::move(name));
}

// Fills a record at the end of `into`, normally a caller's scratch list, and files it in the
// lookup. The caller then splices it into the list matching `inUse`; splicing keeps both the
// record's address and its stored iterator valid.
PooledInstanceData& PrefabPool::Record(eng::Node& instance, bool inUse, std::list<PooledInstanceData>& into) {
    if (_spareRecords.empty()) {
        into.emplace_back();
    } else {
        into.splice(into.end(), _spareRecords, _spareRecords.begin());
        into.back() = PooledInstanceData{};
    }
    PooledInstanceData& r = into.back();
    r.node = std::prev(into.end());
    r.inUse = inUse;
    r.instanceId = instance.id();
    r.transform = eng::Ref<eng::Node>(instance);
    r.pool = this;
    if (spawnPool) spawnPool->KeepRoomForInstances();
    if (_spareLookup.empty()) {
        PoolManager::RegisterInstance(r);
    } else {
        PoolManager::RegisterInstance(r, _spareLookup.back());
        // The entry is still full if the id was already filed; it then stays for the next record.
        if (_spareLookup.back().empty()) _spareLookup.pop_back();
    }
    return r;
}

// Unregisters first, while the record the lookup points at still exists. The instance itself is
// left alone.
void PrefabPool::Forget(std::list<PooledInstanceData>& from, std::list<PooledInstanceData>::iterator it) {
    PoolManager::UnregisterInstance(*it);
    from.erase(it);
}

// Every object of an instance made ahead gets the liveness token a Ref takes: the first Refs to them
// come at the instance's first wake and first contacts, inside a frame, and would each allocate then.
static void makeRefTokens(const eng::Node& n) {
    n.lifeToken();
    for (int i = 0; i < n.scriptCount(); ++i)
        if (const eng::Script* s = n.script(i)) s->lifeToken();
    for (const auto& c : n.children()) makeRefTokens(*c);
}

static bool keepWorldFor(const eng::Node&) {
    return true;
}  // no rectangle transforms in this engine

void PrefabPool::InitializeOnce() {
    if (initialized) return;
    // Set before the hook runs, so a hook that spawns from this pool does not start it again.
    initialized = true;
    if (eng::Node* p = prefabGO.get())
        for (eng::Script* s : p->getAll<eng::Script>())
            if (auto* b = dynamic_cast<IPrefabBehaviour*>(s)) {
                b->Initialize();
                break;
            }
}

// Makes an instance that is in use from the start, or returns null at the cap or when the template
// or spawn pool is gone. It does not look at the idle list; that is SpawnInstance's part.
eng::Node* PrefabPool::SpawnNew(eng::Vec3 pos, eng::Quat rot) {
    InitializeOnce();
    if (limitInstances && totalCount() >= limitAmount) return nullptr;
    eng::Node* tpl = prefabGO.get();
    if (!tpl || !spawnPool) return nullptr;
    eng::Node* group = spawnPool->group;
    // An exact zero position or identity rotation counts as not given and takes the group's: with
    // the group at (0, 5, 0), a zero position becomes (0, 5, 0).
    if (group && pos.exactlyEquals(eng::Vec3::zero())) pos = group->xform().position();
    if (group && rot == eng::Quat::identity()) rot = group->xform().rotation();
    eng::Node* inst = Instantiate(*tpl, pos, rot);
    if (!inst) return nullptr;
    Name(*inst);
    std::list<PooledInstanceData> scratch;
    PooledInstanceData& r = Record(*inst, true, scratch);
    _spawned.splice(_spawned.end(), scratch, r.node);
    if (!spawnPool->dontReparent && group && inst->parent() != group)
        inst->setParent(group, keepWorldFor(*inst));
    return inst;
}

eng::Node* PrefabPool::Instantiate(eng::Node& tpl, eng::Vec3 pos, eng::Quat rot) {
    // Held clones were made without the delegates, so once one is installed the reserve is passed
    // over.
    if (_reserve.empty() || spawnPool->instantiateDelegates || InstanceHandler::InstantiateDelegates)
        return spawnPool->InstantiatePrefab(tpl, pos, rot);
    // Taken out of the reserve before it wakes, so a spawn made during activation cannot get the
    // same one.
    std::unique_ptr<eng::Node> held = std::move(_reserve.back());
    _reserve.pop_back();
    eng::World& world = spawnPool->world();
    // Ids as if it were cloned now, before anything in it can record them.
    world.takeFreshIds(*held);
    // The steps of InstantiatePrefab's clone from here on.
    eng::Node& n = world.admit(std::move(held), nullptr);
    n.xform().setPosition(pos);
    n.xform().setRotation(rot);
    n.activate(true);
    return &n;
}

// Live and held instances both count towards reserveAmount: 10 wanted, 4 live and 3 held leaves 3.
// Spawning a held one shifts it from one count to the other and leaves the shortfall as it was.
int PrefabPool::reserveShortfall() const {
    return std::max(0, reserveAmount - totalCount() - reservedCount());
}

// Counts whole trees: two held clones with a root and three children each give 8.
int PrefabPool::reservedNodeCount() const {
    struct Walk {
        static int count(const eng::Node& n) {
            int c = 1;
            for (const auto& child : n.children()) c += count(*child);
            return c;
        }
    };
    int n = 0;
    for (const auto& held : _reserve) n += Walk::count(*held);
    return n;
}

// Unlike reserveShortfall, this tops up the held ones however many are live, and waits until that
// shortfall is met. With reserveKeep 4, 1 held, 10 live and reserveLimit 12, the wanted 3 is cut
// to 12 - 10 - 1 = 1.
int PrefabPool::keepShortfall() const {
    if (reserveKeep <= 0 || !_keepArmed || reserveShortfall() > 0) return 0;
    int wanted = reserveKeep - reservedCount();
    if (reserveLimit > 0) wanted = std::min(wanted, reserveLimit - totalCount() - reservedCount());
    return std::max(0, wanted);
}

bool PrefabPool::CanHoldAside() const {
    // Held clones count against the cap, or more would be held than could ever be spawned: a limit
    // of 10 with 7 live and 3 held refuses.
    if (limitInstances && totalCount() + reservedCount() >= limitAmount) return false;
    if (!prefabGO.get() || !spawnPool) return false;
    return !spawnPool->instantiateDelegates && !InstanceHandler::InstantiateDelegates;
}

// Needs CanHoldAside to be true, as template and spawn pool are used unchecked. Each clone is
// stocked with a spare record, lookup entry and name, which Record and Name use up when it is
// spawned.
void PrefabPool::HoldOneAside() {
    InitializeOnce();
    _reserve.push_back(spawnPool->world().cloneAside(*prefabGO.get()));
    makeRefTokens(*_reserve.back());
    _spareRecords.emplace_back();
    _spareLookup.push_back(PoolManager::SpareLookupEntry());
    _spareNames.emplace_back().reserve(_reserve.back()->name().size() + 12);
    spawnPool->KeepRoomForInstances();
}

bool PrefabPool::Reserve() {
    if (reserveShortfall() == 0 || !CanHoldAside()) return false;
    HoldOneAside();
    return true;
}

// Makes the whole shortfall within this call, with no frame budget, stopping early at the cap.
// reserveAmount is raised but not lowered, so a smaller later request keeps the larger one.
int PrefabPool::StockAside(int instances) {
    reserveAmount = std::max(reserveAmount, instances);
    int made = 0;
    while (reserveShortfall() > 0 && CanHoldAside()) {
        HoldOneAside();
        ++made;
    }
    return made;
}

// One clone per call, so KeepAsideRoutine can check its clock in between.
bool PrefabPool::ReserveKept() {
    if (keepShortfall() == 0 || !CanHoldAside()) return false;
    HoldOneAside();
    return true;
}

// Preloads an idle instance without waking it. Null ends the balancing's work on this template for
// the pass, which is also the answer while a delegate is installed.
eng::Node* PrefabPool::SpawnAsleep() {
    if (limitInstances && totalCount() >= limitAmount) return nullptr;
    eng::Node* tpl = prefabGO.get();
    if (!tpl || !spawnPool || !spawnPool->group) return nullptr;
    if (spawnPool->instantiateDelegates || InstanceHandler::InstantiateDelegates) return nullptr;
    InitializeOnce();
    eng::Node* group = spawnPool->group;
    eng::Node& inst = spawnPool->world().clone(*tpl, group->xform().position(), group->xform().rotation(),
                                               &spawnPool->AsleepHolder());
    // Switched off before it leaves the holder, so moving it under the active group wakes nothing.
    inst.activate(false);
    if (inst.parent() != group) inst.setParent(group, keepWorldFor(inst));
    makeRefTokens(inst);
    AddUnpooled(inst, true);
    // AddUnpooled has just appended this record to the idle list, so the back is the new instance.
    _despawned.back().asleep = true;
    return &inst;
}

eng::Node* PrefabPool::SpawnInstance(eng::Vec3 pos, eng::Quat rot) {
    // At the cap the longest-used instance is recycled: it goes to the back of the idle list, just
    // where the search below starts. With a limit of 3 and three in use, the first spawned is
    // handed out again. A record whose object is gone is dropped instead, which frees its place.
    if (limitInstances && limitFIFO && spawnedCount() >= limitAmount && !_spawned.empty()) {
        if (eng::Node* oldest = _spawned.front().transform.get())
            DespawnInstance(*oldest, true);
        else
            Forget(_spawned, _spawned.begin());
    }
    eng::Node* inst = nullptr;
    while (!inst && !_despawned.empty()) {
        auto it = std::prev(_despawned.end());
        eng::Node* n = it->transform.get();
        if (!n || n->isDestroyed()) {
            // An idle instance destroyed from outside is a caller's fault: its record moves to the
            // in-use list as a handed-out one would, and the spawn fails with the missing reference.
            it->inUse = true;
            _spawned.splice(_spawned.end(), _despawned, it);
            throw std::runtime_error("Make sure you didn't delete a despawned instance directly.");
        }
        if (it->asleep) {
            // Its first wake: ids as if it were cloned now, so that when the balancing happened to
            // make it (a matter of the frame budget) cannot change the order the physics reports
            // its contacts in.
            it->asleep = false;
            n->world().takeFreshIds(*n);
            // The record must carry the new id before the call, since RekeyInstance files it under
            // instanceId.
            const int oldId = std::exchange(it->instanceId, n->id());
            PoolManager::RekeyInstance(*it, oldId);
        }
        it->inUse = true;
        // Recorded as in use and posed before activation, so code that runs on waking finds it in
        // place and may despawn it.
        _spawned.splice(_spawned.end(), _despawned, it);
        n->xform().setPose(pos, rot);
        n->activate(true);
        inst = n;
    }
    if (!inst) {
        const int held = reservedCount();
        inst = SpawnNew(pos, rot);
        // Counts clones made mid-play, not instances taken from those held aside.
        if (reservedCount() == held) ++loadedOnDemand;
        if (!inst) return nullptr;
        if (reserveKeep > 0 && !_keepArmed) _keepArmed = PoolManager::FrameRunsLate();
        // This merely asks; the clones are made from the next frame on.
        if (keepShortfall() > 0) PoolManager::KeepAside(*spawnPool);
    }
    if (spawnedCount() > maxActive) maxActive = spawnedCount();
    return inst;
}

bool PrefabPool::DespawnInstance(eng::Node& instance, bool sendEventMessage) {
    PooledInstanceData* r = PoolManager::GetInstanceData(instance);
    // Refuses an unknown instance, one already idle and one of another pool, before anything has
    // changed. The splice below relies on this, as the record must be in the in-use list.
    if (!r || !r->inUse || r->pool != this) throw std::logic_error("not implemented");
    r->inUse = false;
    _despawned.splice(_despawned.end(), _spawned, r->node);
    if (sendEventMessage && spawnPool && spawnPool->sendEngineEvents)
        instance.post("OnDespawned", std::any(spawnPool), eng::MessageScope::Down, false);
    if (instance.name().rfind("Coin", 0) == 0 && instance.childCount() > 0) {
        eng::Node* first = instance.child(0);
        if (first && first->findChild("Glow") != nullptr && first->xform().localPosition().y != 6.0f)
            SDebug::LogError(instance.name());
    }
    instance.activate(false);
    if (spawnPool && spawnPool->group && instance.parent() != spawnPool->group)
        instance.setParent(spawnPool->group, keepWorldFor(instance));
    // Culling is left to the balancing, which starts on a later frame: with cullAbove 20, the
    // despawn that finds 21 instances asks for it.
    if (cullDespawned && totalCount() > cullAbove) PoolManager::TriggerPoolBalancing(spawnPool);
    return true;
}

// Takes in an instance made elsewhere, with no check of the cap and no move under the group. The
// record's flag and the list chosen must agree, or a later despawn would splice from the wrong
// list.
void PrefabPool::AddUnpooled(eng::Node& instance, bool despawn) {
    Name(instance);
    std::list<PooledInstanceData> scratch;
    PooledInstanceData& r = Record(instance, !despawn, scratch);
    if (despawn) {
        instance.activate(false);
        _despawned.splice(_despawned.end(), scratch, r.node);
    } else {
        _spawned.splice(_spawned.end(), scratch, r.node);
    }
}

// True for idle instances as well; held clones have no record yet and give false.
bool PrefabPool::Contains(const eng::Node& instance) const {
    PooledInstanceData* r = PoolManager::GetInstanceData(instance);
    return r && r->pool == this;
}

// Destroys one idle instance, the most recently despawned. Records whose object is already gone
// are dropped on the way without counting, so false means the idle list is now empty.
bool PrefabPool::CullOne() {
    while (!_despawned.empty()) {
        auto it = std::prev(_despawned.end());
        eng::Node* n = it->transform.get();
        // The record is freed here, which is why the node was read first; code run by the
        // destruction no longer finds it.
        Forget(_despawned, it);
        if (n && !n->isDestroyed()) {
            if (spawnPool)
                spawnPool->DestroyInstance(*n);
            else
                n->world().destroyNow(*n);
            return true;
        }
    }
    return false;
}

void PrefabPool::SelfDestruct() {
    for (auto* list : {&_despawned, &_spawned}) {
        // Reads the front anew each time, so the loop holds no iterator across a destruction that
        // might change the list.
        while (!list->empty()) {
            eng::Node* n = list->front().transform.get();
            Forget(*list, list->begin());
            if (n && !n->isDestroyed()) {
                if (spawnPool)
                    spawnPool->DestroyInstance(*n);
                else
                    n->world().destroy(*n);
            }
        }
    }
    // Held clones were not admitted to the world or recorded, so freeing them is enough.
    _reserve.clear();
    _spareRecords.clear();
    dropSpareLookup(_spareLookup);
    _spareNames.clear();
    prefab.reset();
    prefabGO.reset();
    // Cleared last, since the loop above destroys through it; from here on SpawnNew returns null.
    spawnPool = nullptr;
}

}  // namespace NORVAK::Components::Utilities
