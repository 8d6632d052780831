/*
 * Moves pooled instances in and out of a placeholder's node. Spawning names, parents and poses an
 * instance, runs the initializers, activates it and then records its track objects, which Activate
 * and Deactivate later switch. The node's child list doubles as the spawned state: any child
 * counts as a spawned instance, blocks further spawning and is handed to the pool by
 * DespawnInstances. The moving-train variant hooks into the initializing step to set a speed.
 */
#include "run/routes/placeholders/Placeholder.h"

#include <algorithm>

#include "engine/core/World.h"
#include "framework/analytics/SDebug.h"
#include "framework/pools/PoolManager.h"
#include "framework/scene/GameObjectUtil.h"
#include "framework/scene/Utils.h"
#include "run/environment/MovingTrain.h"
#include "run/routes/placeholders/PlaceholderPrefabProvider.h"
#include "run/routes/selectors/Selector.h"
#include "run/routes/track/TrackObject.h"

namespace NORVAK::Velmor::Placeholders {

using NORVAK::Components::Utilities::PoolManager;

namespace {
// The node's own track object and those below it, not descending into nested placeholders.
void CollectTrackObjects(eng::Node& n, std::vector<eng::Ref<TrackObject>>& out, bool isRoot) {
    // A nested placeholder keeps its own list for what it spawns, so only the track object on its
    // node is taken. The root is exempt: an instance that is itself a placeholder is still
    // searched.
    if (!isRoot && n.get<Placeholder>()) {
        if (TrackObject* t = n.get<TrackObject>()) out.emplace_back(t);
        return;
    }
    if (TrackObject* t = n.get<TrackObject>()) out.emplace_back(t);
    for (int i = 0; i < n.childCount(); ++i) CollectTrackObjects(*n.child(i), out, false);
}
}  // namespace

// Runs more than once on a copy, from remapReferences and again from awake, so the lists are
// emptied before each search.
void PlaceholderPrefab::Initialize() {
    _trackObjects.clear();
    _selectors.clear();
    node().findAllInTree(_trackObjects, true);
    node().findAllInTree(_selectors, true);
}

void Placeholder::remapReferences(const eng::CloneMap&) {
    int instances = 1;
    // A spawn-all list of three templates reserves three places beyond the present children; an
    // empty one still reserves one.
    if (const auto* many = node().get<MultiplePlaceholderPrefabProvider>(); many && many->_spawnAll)
        instances = std::max(1, static_cast<int>(many->_prefabList.size()));
    node().reserveChildren(node().childCount() + instances);
}

void Placeholder::Initialize() {
    _transform = &node();
    _initialized = true;
    _initializers.clear();
    // Found once, in the order of the node's scripts, which is also the order they later run in on
    // each instance.
    for (int i = 0; i < node().scriptCount(); ++i)
        if (auto* init = dynamic_cast<IPlaceholderInitializer*>(node().script(i)))
            _initializers.push_back(init);
}

// Does nothing while instances are present, so a repeated request cannot double them. The provider
// must have been evaluated beforehand, as its current choice is read as it stands.
void Placeholder::SpawnInstances(PlaceholderPrefabProviderBase& provider) {
    InitializeCheck();
    if (HasSpawnedInstances()) return;
    for (eng::Node* prefab : provider.PrefabsToSpawn()) SpawnInstance(prefab);
}

eng::Node* Placeholder::SpawnInstance(eng::Node* prefab) {
    if (!prefab) return nullptr;
    eng::Node* instance = PoolManager::Spawn(*prefab);
    if (!instance) {
        SDebug::LogError("Placeholder on [" + node().name() + "] failed to get object", &node());
        return nullptr;
    }
    InitializeSpawnedInstance(*instance, prefab->name());
    // Activated after placing and adjusting, so code run by activation finds the instance under
    // its parent. The lists are read afterwards because PlaceholderPrefab's awake clears and
    // refills them.
    instance->activate(true);
    if (PlaceholderPrefab* pp = instance->get<PlaceholderPrefab>()) {
        for (TrackObject* t : pp->TrackObjects()) _childTrackObjects.emplace_back(t);
    } else {
        CollectTrackObjects(*instance, _childTrackObjects, true);
    }
    return instance;
}

eng::Node& Placeholder::InitializeSpawnedInstance(eng::Node& instance, const std::string& newName) {
    instance.setName(newName);
    // Read before the change of parent and written back after it: an instance with local scale 2
    // still has local scale 2 here, while its position and rotation are reset.
    const eng::Vec3 scale = instance.xform().localScale();
    instance.setParent(&node(), false);
    instance.xform().setLocalScale(scale);
    instance.xform().setLocalPosition(eng::Vec3::zero());
    instance.xform().setLocalRotation(eng::Quat::identity());
    // Last, so that an offset or rotation set by an initializer is not overwritten by the reset
    // above.
    for (IPlaceholderInitializer* init : _initializers) init->Initialize(*this, instance);
    return instance;
}

void Placeholder::DespawnInstances() {
    // Counts down so that a child leaving the list does not shift those still to be visited. The
    // local scale is put back after the pool has handled the node.
    for (int i = node().childCount() - 1; i >= 0; --i) {
        eng::Node* c = node().child(i);
        const eng::Vec3 scale = c->xform().localScale();
        PoolManager::Despawn(*c);
        c->xform().setLocalScale(scale);
    }
    _childTrackObjects.clear();
}

void Placeholder::Activate() {
    // Erases dead handles on the way. The index stays put after an erase: in [A, dead, B], B moves
    // to index 1 and is visited next.
    for (size_t i = 0; i < _childTrackObjects.size();) {
        TrackObject* t = _childTrackObjects[i].get();
        if (!t) {
            _childTrackObjects.erase(_childTrackObjects.begin() + static_cast<long>(i));
            continue;
        }
        if (t->node().isActiveInTree()) t->Activate();
        ++i;
    }
}

void Placeholder::Deactivate() {
    // Dead handles are passed over here and left for Activate to erase.
    for (auto& r : _childTrackObjects)
        if (TrackObject* t = r.get(); t && t->Active()) t->Deactivate();
}

// Appends to the caller's list. The tree is searched only when no child carries a
// PlaceholderPrefab with ready lists.
void Placeholder::GetSpawnedObjects(std::vector<Level::Selector*>& selectors) const {
    bool anyCache = false;
    for (int i = 0; i < node().childCount(); ++i)
        if (PlaceholderPrefab* pp = node().child(i)->get<PlaceholderPrefab>()) {
            anyCache = true;
            selectors.insert(selectors.end(), pp->Selectors().begin(), pp->Selectors().end());
        }
    if (!anyCache)
        NORVAK::Common::Utilities::GameObjectUtil::GetComponentsInChildrenBFS(node(), &selectors, true, true);
}

std::vector<MovingTrain*>& MovingTrainPlaceholder::TrainSearchList() {
    // One search list for every train laid (a list each time allocated on every spawn); read out
    // before the train runs any code. Its room is taken when a placeholder is copied, not at the
    // first train laid in play.
    thread_local std::vector<MovingTrain*> trains;
    // True on a thread's first use; clearing the list later keeps its capacity.
    if (trains.capacity() == 0) trains.reserve(kTrainSearchRoom);
    return trains;
}

void MovingTrainPlaceholder::remapReferences(const eng::CloneMap& map) {
    Placeholder::remapReferences(map);
    TrainSearchList();
}

eng::Node& MovingTrainPlaceholder::InitializeSpawnedInstance(eng::Node& instance,
                                                             const std::string& newName) {
    // The base call must come first: the search starts at the placeholder's node and finds the
    // train only once the instance is parented there.
    Placeholder::InitializeSpawnedInstance(instance, newName);
    std::vector<MovingTrain*>& trains = TrainSearchList();
    trains.clear();
    node().findAllInTree(trains, true);
    if (trains.empty()) {
        SDebug::LogError("Utils could not find moving train in children of " + Utils::GetLongName(&node()),
                         &node());
        return instance;
    }
    MovingTrain* first = trains.front();
    const std::size_t found = trains.size();
    first->Speed(_speed);
    if (found > 1)
        SDebug::LogError(
            "Moving train placeholder loaded multiple MovingTrain chidren - " + Utils::GetLongName(&node()),
            &node());
    return instance;
}

}  // namespace NORVAK::Velmor::Placeholders
