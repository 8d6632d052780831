/*
 * Spawns copies of one template along the route and reuses them through two lists of weak handles,
 * placed and pooled. CheckSpawn is the way in: it tests a point against a window measured from
 * _lastSpawnPosition, and InstatiateSpawn then takes the longest-pooled copy or clones the
 * template and moves that position on. RemovePoint and ResetAllPoints feed the pool again.
 * Initialize has to come before ResetAllPoints, which hangs the copies under the inactive root.
 */
#include "run/pickups/PickupManagerData.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/math/Rng.h"
#include "framework/analytics/SDebug.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/PickupManager.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/track/TrackObject.h"

namespace {
void ActivateCopy(eng::Node& copy) {
    if (auto* c = copy.get<PickupController>()) c->Activate();
    if (auto* t = copy.get<TrackObject>()) t->Activate();
}
void DeactivateCopy(eng::Node& copy) {
    if (auto* c = copy.get<PickupController>()) c->Deactivate();
    if (auto* t = copy.get<TrackObject>()) t->Deactivate();
}
constexpr float kParkedZ = -1000.0f;
}  // namespace

void PickupManagerData::Initialize(eng::Node& activeObjectsRoot, eng::Node& inactiveObjectsRoot) {
    _activeObjectsRoot = &activeObjectsRoot;
    _inactiveObjectsRoot = &inactiveObjectsRoot;
}

// Runs first in each method that dereferences the handles without a null check, since a destroyed
// copy leaves an empty handle in its list.
void PickupManagerData::Prune() {
    std::erase_if(_activePrefabs, [](const eng::Ref<eng::Node>& r) { return !r; });
    std::erase_if(_inActivePrefabs, [](const eng::Ref<eng::Node>& r) { return !r; });
}

// At speed 100 with the last spawn at 1000 and a window of 0 to 240 seconds, a point below 1000
// never fires, one beyond 25000 always does, and one between them, bounds included, takes the
// random roll.
bool PickupManagerData::CalculateSpawn(const eng::Node& position) const {
    const float v = SpawnWindowSpeed();
    const float z = position.xform().position().z;
    if (z < _lastSpawnPosition + v * SPAWN_MINIMUM_TIME) return false;
    if (z > _lastSpawnPosition + v * SPAWN_MAXIMUM_TIME) return true;
    return eng::Rng::global().value() <= SPAWN_PROBABILTY;
}

bool PickupManagerData::CheckSpawn(eng::Node& point, const PickupPointList& active, PickupPointList& used) {
    if (IsPointListed(used, point)) return false;
    Prune();
    const float pointZ = point.xform().position().z;
    // Looked up before InstatiateSpawn, which may recycle the very copy that lies beyond the
    // point.
    const bool copyBeyond = std::any_of(_activePrefabs.begin(), _activePrefabs.end(),
                                        [pointZ](const auto& r) { return r->xform().position().z > pointZ; });
    if (!CalculateSpawn(point)) return false;
    used.emplace_back(&point);
    InstatiateSpawn(point);
    if (copyBeyond)
        DealCopiesAgain(_activePrefabs, _inActivePrefabs, active, used,
                        [this](eng::Node& p) { InstatiateSpawn(p); });
    return true;
}

void PickupManagerData::InstatiateSpawn(eng::Node& position) {
    Prune();
    // The count is taken before the new copy joins, so six can be placed at once; the seventh
    // placement recycles the oldest.
    if (static_cast<int>(_activePrefabs.size()) > AVTIVE_PREFABS_COUNT) {
        _inActivePrefabs.push_back(_activePrefabs.front());
        _activePrefabs.erase(_activePrefabs.begin());
    }
    eng::Node* copy = nullptr;
    if (!_inActivePrefabs.empty()) {
        copy = _inActivePrefabs.front().get();
        _inActivePrefabs.erase(_inActivePrefabs.begin());
    } else {
        eng::Node* tpl = prefab.empty() ? nullptr : NORVAK::Velmor::Routes::RoutePrefabs::Load(prefab);
        if (tpl == nullptr) {
            SDebug::LogWarning("The hunt prefab is corrupt!");
            // The window restarts here as if a copy had been placed, and CheckSpawn has already
            // marked the point used.
            _lastSpawnPosition = position.xform().position().z;
            return;
        }
        copy =
            &position.world().clone(*tpl, position.xform().position(), position.xform().rotation(), nullptr);
        copy->activate(true);
    }
    copy->setParent(&position, false);
    copy->xform().setLocalPosition(eng::Vec3::zero());
    ActivateCopy(*copy);
    _activePrefabs.emplace_back(copy);
    _lastSpawnPosition = position.xform().position().z;
}

void PickupManagerData::RemovePoint(const eng::Node& position) {
    Prune();
    const eng::Vec3 at = position.xform().position();
    for (auto it = _activePrefabs.begin(); it != _activePrefabs.end(); ++it) {
        eng::Node* copy = it->get();
        // Exact equality can match because placement set the copy's local position to zero under
        // its point.
        if (!(copy->xform().position() == at)) continue;
        _activePrefabs.erase(it);
        DeactivateCopy(*copy);
        _inActivePrefabs.emplace_back(copy);
        return;
    }
}

void PickupManagerData::ResetAllPoints() {
    Prune();
    for (auto& r : _activePrefabs) {
        eng::Node* c = r.get();
        DeactivateCopy(*c);
        c->setParent(_inactiveObjectsRoot.get(), true);
        eng::Vec3 p = c->xform().localPosition();
        p.z = kParkedZ;
        c->xform().setLocalPosition(p);
        _inActivePrefabs.emplace_back(c);
    }
    _activePrefabs.clear();
}
