/*
 * Turns a change of environment kind along the route into spawned transition pieces. The segment
 * event asks the current theme's configurations through TryGet and hands each hit to Spawn, which
 * queues the piece; lateUpdate and the end of the run take pieces out again through
 * DespawnFirstInstance. These steps share the last seen kind and the queue. The codec at the end
 * fills the configurations but stores templates by path only, so the paths must be resolved before
 * Initialize runs or a piece is picked.
 */
#include "run/environment/geometry/EnvironmentTransitionController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "framework/pools/PoolManager.h"
#include "framework/random/NorvakRandom.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/environment/ThemeManager.h"
#include "run/routes/Route.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/level/GamePositionRoot.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

using NORVAK::Components::Utilities::PoolManager;

namespace NORVAK::Velmor::Level::Environments {

using NORVAK::Common::Utilities::NorvakRandom;

namespace {

// Entries are owned by their container; a copy of a configuration gets copies of the entries.
void CopyContainer(const TransitionConfig::WeightRandomizedTransitionPrefabContainer& from,
                   TransitionConfig::WeightRandomizedTransitionPrefabContainer& to) {
    to.Clear();
    to.ExcludeEnvironments = from.ExcludeEnvironments;
    to.SpawnProbability = from.SpawnProbability;
    for (int i = 0; i < from.Count(); ++i)
        if (const auto* e = from[i]) {
            to.Add(e->_prefabRef.get(), e->Weight, e->_name);
            // Add has no parameter for the path, so it is set afterwards on the last entry; this
            // relies on Add appending.
            to[to.Count() - 1]->_prefabPath = e->_prefabPath;
        }
}

}  // namespace

void TransitionConfig::WeightRandomizedTransitionPrefabContainer::Add(eng::Node* prefab, int weight,
                                                                      std::string name) {
    auto e = std::make_unique<WeightedTransitionPrefab>();
    e->_prefabRef = prefab;
    e->Prefab = prefab;
    e->Weight = weight;
    e->_name = name.empty() && prefab ? prefab->name() : std::move(name);
    WeightRandomizedPrefabContainter::Add(std::move(e));
}

const std::vector<eng::RecordField<TransitionConfig>>& TransitionConfig::recordFields() {
    static const std::vector<eng::RecordField<TransitionConfig>> fields{
        ENG_FIELD(TransitionConfig, _environmentKind), ENG_FIELD(TransitionConfig, _transitionStart),
        ENG_FIELD(TransitionConfig, _transitionEnd)};
    return fields;
}

TransitionConfig::TransitionConfig(const TransitionConfig& o) : _environmentKind(o._environmentKind) {
    CopyContainer(o._transitionStart, _transitionStart);
    CopyContainer(o._transitionEnd, _transitionEnd);
}

TransitionConfig& TransitionConfig::operator=(const TransitionConfig& o) {
    // CopyContainer clears its target before reading the source, so without this test assigning an
    // object to itself would lose its entries.
    if (this != &o) {
        _environmentKind = o._environmentKind;
        CopyContainer(o._transitionStart, _transitionStart);
        CopyContainer(o._transitionEnd, _transitionEnd);
    }
    return *this;
}

// An entry loaded from content has no template until its path is resolved; running this earlier
// would drop it.
void TransitionConfig::Initialize() {
    _transitionStart.RemoveEmptyEntries();
    _transitionEnd.RemoveEmptyEntries();
}

// True means that neither the exclusion nor the probability stopped the piece; prefab is then
// whatever the container picked, and Spawn ignores a null one. An excluded kind returns before a
// number is drawn, so it leaves the generator's sequence alone.
bool TransitionConfig::TryGet(WeightRandomizedTransitionPrefabContainer& c,
                              const Level::EnvironmentKind& other, NorvakRandom& random, eng::Node*& prefab) {
    prefab = nullptr;
    if (std::find(c.ExcludeEnvironments.begin(), c.ExcludeEnvironments.end(), other) !=
        c.ExcludeEnvironments.end())
        return false;
    // With a SpawnProbability of 0.25, a drawn 0.2 goes on to the pick and a drawn 0.6 ends here
    // without a piece.
    if (random.Value() > c.SpawnProbability) return false;
    prefab = c.PickSemiRandomlyOrderedPrefab(random);
    return true;
}

bool TransitionConfig::TryGetStartPrefab(const Level::EnvironmentKind& from, NorvakRandom& random,
                                         eng::Node*& prefab) {
    return TryGet(_transitionStart, from, random, prefab);
}

bool TransitionConfig::TryGetEndPrefab(const Level::EnvironmentKind& to, NorvakRandom& random,
                                       eng::Node*& prefab) {
    return TryGet(_transitionEnd, to, random, prefab);
}

// Without a Game, a generator is made on first use and kept, so later calls continue its sequence
// instead of starting a new one.
NorvakRandom& EnvironmentTransitionController::Random() {
    if (Game* g = Game::Instance()) return g->RandomGenerator();
    if (!_ownRandom) _ownRandom = std::make_unique<NorvakRandom>();
    return *_ownRandom;
}

void EnvironmentTransitionController::awake() {
    Singleton::awake();
    _segment = Routes::RouteChunk::OnEnvironmentSegmentSpawned().subscribeScoped(
        [this](const EnvironmentKind& k, int z, Routes::Route* r) {
            RouteChunk_OnEnvironmentSegmentSpawned(k, z, r);
        });
    _ended = Game::OnGameEnded().subscribeScoped([this] { Game_OnGameEnded(); });
}

void EnvironmentTransitionController::onDestroy() {
    Singleton::onDestroy();
    _segment = {};
    _ended = {};
}

void EnvironmentTransitionController::RouteChunk_OnEnvironmentSegmentSpawned(const EnvironmentKind& k, int z,
                                                                             Routes::Route* route) {
    if (!route || route->Type() == Routes::RouteType::None || k == _lastEnvironmentKind) return;
    ThemeManager* tm = ThemeManager::Instance();
    Theme* theme = tm ? tm->CurrentTheme().get() : nullptr;
    if (theme)
        for (TransitionConfig& config : theme->_environmentTransitionConfigs) {
            eng::Node* prefab = nullptr;
            bool found = false;
            // Going from kind A to kind B, a configuration for A is asked for its end piece and
            // one for B for its start piece, both placed at the same z. After a run has ended the
            // last kind is None, so a start container can rule out a piece at the next run's first
            // segment by excluding None.
            if (config.EnvironmentKind() == _lastEnvironmentKind)
                found = config.TryGetEndPrefab(k, Random(), prefab);
            else if (config.EnvironmentKind() == k)
                found = config.TryGetStartPrefab(_lastEnvironmentKind, Random(), prefab);
            if (found) Spawn(prefab, static_cast<float>(z));
        }
    // Set even when there was no theme or no piece, so the next change is measured from the kind
    // just entered.
    _lastEnvironmentKind = k;
}

// gameZ is a position along the route; the origin converts it to the present world z, and
// registering the piece below lets later shifts of the origin carry it along.
void EnvironmentTransitionController::Spawn(eng::Node* prefab, float gameZ) {
    if (!prefab) return;
    eng::Node* instance = PoolManager::Spawn(*prefab);
    if (!instance) return;
    GamePositionRoot& origin = GamePositionRoot::Get();
    instance->xform().setPosition({0, 0, origin.GetWorldPositionZ(gameZ)});
    instance->setParent(&node());
    origin.AddOffsetTransform(*instance);
    _spawnedTransitions.emplace_back(instance);
}

void EnvironmentTransitionController::DespawnFirstInstance() {
    if (_spawnedTransitions.empty()) return;
    // The handle is copied because pop_front destroys the one in the queue. The piece is taken off
    // the origin's list before it returns to the pool, so the origin does not go on moving a
    // pooled node.
    eng::Ref<eng::Node> first = _spawnedTransitions.front();
    _spawnedTransitions.pop_front();
    if (eng::Node* n = first.get()) {
        GamePositionRoot::Get().RemoveOffsetTransform(*n);
        PoolManager::Despawn(*n);
    }
}

// Looks at the front piece only and removes at most one per frame; younger pieces wait until they
// reach the front.
void EnvironmentTransitionController::lateUpdate() {
    if (_spawnedTransitions.empty()) return;
    eng::Node* oldest = _spawnedTransitions.front().get();
    Character* runner = Character::Instance();
    if (!oldest) {
        DespawnFirstInstance();  // a piece destroyed elsewhere just leaves the queue
        return;
    }
    // With the runner at z 500 the limit is 330: a piece at 329 goes, one at exactly 330 stays.
    if (runner &&
        oldest->xform().position().z < runner->node().xform().position().z - DespawnDistanceBehindRunner)
        DespawnFirstInstance();
}

void EnvironmentTransitionController::Game_OnGameEnded() {
    // Back to None, so the next run's first segment counts as a change even if it has the kind
    // this run ended in.
    _lastEnvironmentKind = EnvironmentKind::None();
    while (!_spawnedTransitions.empty()) DespawnFirstInstance();
}

}  // namespace NORVAK::Velmor::Level::Environments

// Parses everything into locals first, so a failure at any point leaves out as it was.
bool eng::FieldCodec<
    NORVAK::Velmor::Level::Environments::TransitionConfig::WeightRandomizedTransitionPrefabContainer>::
    read(
        const nlohmann::json& j,
        NORVAK::Velmor::Level::Environments::TransitionConfig::WeightRandomizedTransitionPrefabContainer& out,
        RefResolver& r) {
    using NORVAK::Velmor::Level::Environments::TransitionConfig;
    if (!j.is_object()) return false;
    // Starting from the present values lets a key that is left out keep them. The entry list
    // starts empty instead, so leaving out _weightedPrefabs clears the entries.
    std::vector<NORVAK::Velmor::Level::EnvironmentKind> exclude = out.ExcludeEnvironments;
    float probability = out.SpawnProbability;
    std::vector<std::unique_ptr<TransitionConfig::WeightedTransitionPrefab>> entries;
    for (const auto& [key, value] : j.items()) {
        if (key == "ExcludeEnvironments") {
            if (!FieldCodec<std::vector<NORVAK::Velmor::Level::EnvironmentKind>>::read(value, exclude, r))
                return false;
        } else if (key == "SpawnProbability") {
            if (!FieldCodec<float>::read(value, probability, r)) return false;
        } else if (key == "_weightedPrefabs") {
            if (!value.is_array()) return false;
            for (const auto& item : value) {
                if (!item.is_object()) return false;
                auto e = std::make_unique<TransitionConfig::WeightedTransitionPrefab>();
                for (const auto& [k, v] : item.items()) {
                    // Stays false for an unknown key, which then fails the load just as a bad
                    // value does.
                    bool ok = false;
                    if (k == "Name")
                        ok = FieldCodec<std::string>::read(v, e->_name, r);
                    else if (k == "Weight")
                        ok = FieldCodec<int>::read(v, e->Weight, r);
                    else if (k == "Prefab")
                        ok = FieldCodec<std::string>::read(v, e->_prefabPath, r);
                    if (!ok) return false;
                }
                entries.push_back(std::move(e));
            }
        } else {
            return false;
        }
    }
    out.Clear();
    out.ExcludeEnvironments = std::move(exclude);
    out.SpawnProbability = probability;
    // The base Add is named explicitly because the derived Add hides it and builds its entry from
    // a node, while these entries have only a path.
    for (auto& e : entries) out.WeightRandomizedPrefabContainter::Add(std::move(e));
    return true;
}
