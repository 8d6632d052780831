#pragma once
// Transition set pieces where the route passes from one environment kind to another: an end piece of
// the kind left and a start piece of the kind entered, each chosen from the theme's transition
// configurations by probability and weight (from the run's random generator), placed at the segment's
// position and returned to their pools once the runner is 170 units past them or the run ends.
//
// Ownership: a scene singleton; the pieces come from object pools (weak handles in the queue) and are
// registered with the floating origin while they live. The configurations belong to the theme.
// Main thread only.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/core/Singleton.h"
#include "run/routes/containers/WeightRandomizedPrefabContainter.h"
#include "run/routes/containers/WeightedPrefab.h"
#include "run/routes/level/EnvironmentKind.h"

namespace NORVAK::Common::Utilities {
class NorvakRandom;
}
namespace NORVAK::Velmor::Routes {
class Route;
}

namespace NORVAK::Velmor::Level::Environments {

class TransitionConfig {
  public:
    struct WeightedTransitionPrefab : Routes::WeightedPrefab<eng::Node> {
        eng::Ref<eng::Node> _prefabRef;  // the template, weakly
        std::string _prefabPath;         // content names it by path; the theme resolves it
        eng::Node* GetPrefab() override { return Prefab = _prefabRef.get(); }
    };
    class WeightRandomizedTransitionPrefabContainer
        : public Routes::WeightRandomizedPrefabContainter<WeightedTransitionPrefab, eng::Node> {
      public:
        std::vector<Level::EnvironmentKind> ExcludeEnvironments;
        float SpawnProbability = 1;
        // An entry of that weight for the template.
        void Add(eng::Node* prefab, int weight, std::string name = {});
    };

    Level::EnvironmentKind _environmentKind;
    WeightRandomizedTransitionPrefabContainer _transitionStart;
    WeightRandomizedTransitionPrefabContainer _transitionEnd;
    // Template record: "_environmentKind", "_transitionStart", "_transitionEnd" (containers below).
    static const std::vector<eng::RecordField<TransitionConfig>>& recordFields();

    TransitionConfig() = default;
    TransitionConfig(const TransitionConfig& o);
    TransitionConfig& operator=(const TransitionConfig& o);

    const Level::EnvironmentKind& EnvironmentKind() const { return _environmentKind; }
    // Drops the entries without a template from both containers.
    void Initialize();
    bool TryGetStartPrefab(const Level::EnvironmentKind& from,
                           NORVAK::Common::Utilities::NorvakRandom& random, eng::Node*& prefab);
    bool TryGetEndPrefab(const Level::EnvironmentKind& to, NORVAK::Common::Utilities::NorvakRandom& random,
                         eng::Node*& prefab);

  private:
    static bool TryGet(WeightRandomizedTransitionPrefabContainer& c, const Level::EnvironmentKind& other,
                       NORVAK::Common::Utilities::NorvakRandom& random, eng::Node*& prefab);
};

class EnvironmentTransitionController
    : public NORVAK::Components::Utilities::Singleton<EnvironmentTransitionController> {
  public:
    static constexpr float DespawnDistanceBehindRunner = 170;

    void RouteChunk_OnEnvironmentSegmentSpawned(const EnvironmentKind& kind, int gameZ, Routes::Route* route);
    void Spawn(eng::Node* prefab, float gameZ);
    void Game_OnGameEnded();
    void DespawnFirstInstance();

    const EnvironmentKind& LastEnvironmentKind() const { return _lastEnvironmentKind; }
    std::size_t SpawnedCount() const { return _spawnedTransitions.size(); }
    const std::deque<eng::Ref<eng::Node>>& SpawnedTransitions() const { return _spawnedTransitions; }

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

  private:
    NORVAK::Common::Utilities::NorvakRandom& Random();

    EnvironmentKind _lastEnvironmentKind;
    std::deque<eng::Ref<eng::Node>> _spawnedTransitions;
    std::unique_ptr<NORVAK::Common::Utilities::NorvakRandom> _ownRandom;
    eng::ScopedConnection _segment, _ended;
};

}  // namespace NORVAK::Velmor::Level::Environments

// Template field: {"ExcludeEnvironments": [kinds], "SpawnProbability": 1,
//                  "_weightedPrefabs": [{"Name": "...", "Weight": 1, "Prefab": "Prefabs/..."}]}.
template <>
struct eng::FieldCodec<
    NORVAK::Velmor::Level::Environments::TransitionConfig::WeightRandomizedTransitionPrefabContainer> {
    static bool read(
        const nlohmann::json& j,
        NORVAK::Velmor::Level::Environments::TransitionConfig::WeightRandomizedTransitionPrefabContainer& out,
        RefResolver& r);
};
