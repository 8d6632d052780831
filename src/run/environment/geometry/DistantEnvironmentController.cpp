/*
 * Places far scenery ahead of the runner and keeps it projected as the camera moves. At start the
 * theme's configurations are copied and each gets a spawner; without any, the controller stays
 * inactive. Each lateUpdate turns the runner's advance into spawn checks, lets the spawners return
 * pieces that have come close, then projects the registered objects again. Spawners hold pointers
 * into the copied configurations, so that list must stay unchanged while they exist.
 */
#include "run/environment/geometry/DistantEnvironmentController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Rng.h"
#include "engine/render/Camera.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/PrefabPool.h"
#include "framework/random/NorvakRandom.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/environment/ThemeManager.h"
#include "run/environment/geometry/GeometryTypes.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "run/routes/builders/RouteBuilder.h"
#include "run/routes/level/GamePositionRoot.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

using NORVAK::Components::Utilities::PoolManager;

namespace NORVAK::Velmor::Level::Environments {

using NORVAK::Common::Utilities::NorvakRandom;

eng::Node* DistantEnvironmentController::DistantObjectConfig::GetRandomPrefab() const {
    if (_prefabs.empty()) return nullptr;
    return _prefabs[static_cast<std::size_t>(eng::Rng::global().range(0, static_cast<int>(_prefabs.size())))]
        .get();
}

DistantEnvironmentController::DistantObjectSpawner::DistantObjectSpawner(const DistantObjectConfig& config)
    : _config(&config) {
    Reset();
}

void DistantEnvironmentController::DistantObjectSpawner::Reset() {
    for (const auto& r : _spawnedTransforms)
        if (eng::Node* n = r.get()) PoolManager::Despawn(*n);
    _spawnedTransforms.clear();
    // One full spawn distance behind the origin, so at z 0 a _minDistanceBetween of up to 1260 is
    // already met.
    _lastSpawnPositionZ = -SpawnDistance;
}

bool DistantEnvironmentController::DistantObjectSpawner::CanSpawnAtEnvironmentKind(
    const EnvironmentKind& kind) const {
    const auto& kinds = _config->_environmentKind;
    return kinds.empty() || std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool DistantEnvironmentController::DistantObjectSpawner::CanSpawnAt(float z,
                                                                    const EnvironmentKind& kind) const {
    return CanSpawnAtEnvironmentKind(kind) && z >= _config->_minDistanceFirstSpawn &&
           z >= _lastSpawnPositionZ + _config->_minDistanceBetween;
}

void DistantEnvironmentController::DistantObjectSpawner::Spawn(float z, eng::Vec3 camera, eng::Node& parent,
                                                               NorvakRandom& random) {
    eng::Node* prefab = _config->GetRandomPrefab();
    eng::Node* instance = prefab ? PoolManager::Spawn(*prefab) : nullptr;
    // Leaves before drawing from random and before noting the z, so a failed spawn does not hold
    // back this spawner's next one.
    if (!instance) return;
    instance->setParent(&parent);
    float x = random.Range(_config->_projectionSourceOffsetXMin, _config->_projectionSourceOffsetXMax);
    switch (_config->_environmentSide) {
        case EnvironmentSide::Left:
            x = -x;
            break;
        case EnvironmentSide::Both:
            // This extra draw is made for Both alone; adding or reordering draws shifts what the
            // shared generator gives to later callers.
            if (random.Value() >= 0.5f) x = -x;
            break;
        case EnvironmentSide::Right:
            break;
    }
    const float ax = std::fabs(x);
    // The factor is 1 at 250 units to the side and grows with distance: 1000 gives 1000 / 500 = 2,
    // and 1500 gives 2.25.
    const float f = ax / ((ax - MinimumXOffset) * 0.33333334f + MinimumXOffset);
    // Pushes the true z out so that the projected one lands on z: camera at 0, z 1260 and factor 2
    // give 2520, which UpdateDistantObject halves to 1260 again.
    const float trueZ = f > 1 ? camera.z + f * (z - camera.z) : z;
    if (auto* d = instance->get<DistantObject>()) d->Initialize({x, 0, trueZ}, camera, f);
    _spawnedTransforms.emplace_back(instance);
    _lastSpawnPositionZ = z;
}

void DistantEnvironmentController::DistantObjectSpawner::CheckForDespawn(float cameraGameZ) {
    GamePositionRoot& origin = GamePositionRoot::Get();
    for (std::size_t i = 0; i < _spawnedTransforms.size();) {
        eng::Node* n = _spawnedTransforms[i].get();
        if (!n) {
            _spawnedTransforms.erase(_spawnedTransforms.begin() + static_cast<long>(i));
            continue;
        }
        // Compares the projected position, not the true one. With the camera at 1000, a piece
        // shown at 1080 goes back to its pool and one at 1100 stays.
        if (origin.GetGamePosition(*n).z < cameraGameZ + SpawnCheckDistance) {
            PoolManager::Despawn(*n);
            _spawnedTransforms.erase(_spawnedTransforms.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

bool DistantEnvironmentController::DistantObjectSpawner::HasSpawned(const eng::Node& instance) const {
    for (const auto& r : _spawnedTransforms)
        if (r.get() == &instance) return true;
    return false;
}

NorvakRandom& DistantEnvironmentController::Random() {
    // Asked afresh on each call, so the run's generator takes over as soon as a Game exists.
    if (Game* g = Game::Instance()) return g->RandomGenerator();
    if (!_ownRandom) _ownRandom = std::make_unique<NorvakRandom>();
    return *_ownRandom;
}

void DistantEnvironmentController::start() {
    GeometryTypes::Register();  // pooled copies keep their distant-object component
    ThemeManager* tm = ThemeManager::Instance();
    Theme* theme = tm ? tm->CurrentTheme().get() : nullptr;
    if (!theme || theme->_distantObjectConfigs.empty()) return;
    _distantEnvironmentActive = true;
    _distantObjectGlobalConfig = theme->_distantObjectGlobalConfig;
    // The spawners go first, because they point into the configurations replaced next.
    _distantObjectSpawners.clear();
    // The controller keeps its own copy of the configurations: a theme applied later may release the
    // one they came from while spawners still read them.
    _distantObjectConfigs = theme->_distantObjectConfigs;
    _distantObjectSpawners.reserve(_distantObjectConfigs.size());
    for (const DistantObjectConfig& c : _distantObjectConfigs) {
        _distantObjectSpawners.emplace_back(c);
        for (const auto& p : c._prefabs)
            if (eng::Node* n = p.get()) PoolManager::GetPrefabPool(*n).preloadAmount = 1;
    }
    PoolManager::TriggerPoolBalancing(nullptr);
    _menuShown = Game::OnMenuScreenShown().subscribeScoped([this] { Game_OnMenuScreenShown(); });
}

void DistantEnvironmentController::onDestroy() {
    // The handler captures this, so the connection is dropped before the object goes away.
    _menuShown = {};
    Singleton::onDestroy();
}

eng::Vec3 DistantEnvironmentController::CameraGamePosition(bool& found) const {
    eng::Camera* cam = eng::Camera::main(world());
    found = cam != nullptr;
    return cam ? GamePositionRoot::Get().GetGamePosition(cam->node()) : eng::Vec3::zero();
}

void DistantEnvironmentController::lateUpdate() {
    if (!_distantEnvironmentActive) return;
    bool hasCamera = false;
    const eng::Vec3 camera = CameraGamePosition(hasCamera);
    if (!hasCamera) return;
    Character* runner = Character::Instance();
    // Without a runner the delta is 0: nothing spawns, but objects are still projected for the
    // camera.
    const float z = runner ? runner->GamePosition().z : _lastCharacterGamePositionZ;
    const float delta = z - _lastCharacterGamePositionZ;
    if (delta > 0) UpdateDistantEnvironment(delta, camera);
    for (const auto& r : _activeDistantObjects)
        if (DistantObject* d = r.get()) d->UpdateDistantObject(camera);
    // Updated last, since UpdateDistantEnvironment adds delta to the old value.
    _lastCharacterGamePositionZ = z;
}

void DistantEnvironmentController::UpdateDistantEnvironment(float delta, eng::Vec3 camera) {
    float d = _distanceSinceLastSpawnCheck + delta;
    while (d > SpawnCheckDistance) {
        // Walks the distance covered, one check per 90 units. Last position 1000, delta 200 and 50
        // left over give d = 250 and z = 2210, then d = 160 and z = 2300; the remaining 70 carry
        // over to the next advance. Check positions thus stay 90 apart however long a frame's
        // advance is.
        const float z = _lastCharacterGamePositionZ + delta - d + SpawnDistance;
        if (z >= _distantObjectGlobalConfig.GlobalMinDistanceFirstSpawn() &&
            z >= _lastSpawnPositionZ + _distantObjectGlobalConfig.GlobalMinDistanceBetween()) {
            EnvironmentKind kind = EnvironmentKind::None();
            if (Routes::RouteManager::IsInstantiated())
                if (Routes::Route* main = Routes::RouteManager::Instance().MainRoute())
                    kind = main->Builder().GetEnvironmentKindAt(z);
            for (DistantObjectSpawner& s : _distantObjectSpawners)
                if (s.CanSpawnAt(z, kind) && s.Config().SpawnProbability() > Random().Value())
                    _spawnableSpawners.push_back(&s);
            // Choosing before spawning lets several spawners share one z; the global spacing is
            // updated here and applies from the next check on.
            for (DistantObjectSpawner* s : _spawnableSpawners) {
                s->Spawn(z, camera, node(), Random());
                _lastSpawnPositionZ = z;
            }
            _spawnableSpawners.clear();
        }
        d -= SpawnCheckDistance;
    }
    _distanceSinceLastSpawnCheck = d;
    for (DistantObjectSpawner& s : _distantObjectSpawners) s.CheckForDespawn(camera.z);
}

void DistantEnvironmentController::Game_OnMenuScreenShown() {
    for (DistantObjectSpawner& s : _distantObjectSpawners) s.Reset();
    _lastSpawnPositionZ = 0;
    _lastCharacterGamePositionZ = -SpawnDistance;
    // Acts as if the runner had come from -1260 to 0: with nothing left over before, checks run at
    // z = 0, 90, ... 1080 and 90 units remain, so the next check falls at 1170.
    UpdateDistantEnvironment(SpawnDistance, eng::Vec3::zero());
    _lastCharacterGamePositionZ = 0;
}

void DistantEnvironmentController::RegisterDistantObject(DistantObject& object) {
    _activeDistantObjects.emplace_back(&object);
}

void DistantEnvironmentController::DeregisterDistantObject(DistantObject& object) {
    std::erase_if(_activeDistantObjects,
                  [&object](const eng::Ref<DistantObject>& r) { return !r || r.get() == &object; });
}

int DistantEnvironmentController::GetObjectSettingIndex(const eng::Node& instance) const {
    for (std::size_t i = 0; i < _distantObjectSpawners.size(); ++i)
        if (_distantObjectSpawners[i].HasSpawned(instance)) return static_cast<int>(i);
    // 0 stands for both the first configuration and an instance that no spawner holds.
    return 0;
}

void DistantObject::Initialize(eng::Vec3 trueSpawnPosition, eng::Vec3 camera, float projectionFactor) {
    // Stored as the reciprocal, so a factor of 2 becomes a multiplier of 0.5. Both fields must be
    // set before UpdateDistantObject reads them.
    _projectionFactor = 1 / projectionFactor;
    _trueSpawnPosition = trueSpawnPosition;
    UpdateDistantObject(camera);
    node().xform().setLocalScale(eng::Vec3::one() * (1 / projectionFactor));
}

void DistantObject::UpdateDistantObject(eng::Vec3 camera) {
    eng::Vec3 shown = _trueSpawnPosition;
    if (_projectionFactor > 0) {
        // With a multiplier of 0.5, a camera advance of 100 brings the piece just 50 nearer, which
        // gives the slow parallax. Height keeps its true value and does not follow the camera.
        const eng::Vec3 p = camera + (_trueSpawnPosition - camera) * _projectionFactor;
        shown.x = p.x;
        shown.z = p.z;
    }
    node().xform().setPosition(GamePositionRoot::Get().GetWorldPosition(shown));
}

void DistantObject::onEnable() {
    // An object enabled while no controller exists stays unregistered, so lateUpdate does not
    // project it.
    if (DistantEnvironmentController::IsInstantiated())
        DistantEnvironmentController::Instance()->RegisterDistantObject(*this);
}

void DistantObject::onDisable() {
    if (DistantEnvironmentController::IsInstantiated())
        DistantEnvironmentController::Instance()->DeregisterDistantObject(*this);
}

}  // namespace NORVAK::Velmor::Level::Environments
