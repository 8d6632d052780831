#pragma once
// The scene singleton that holds the obstacle templates and spawns the logic segments (selectors and
// track objects without models) of the environment types tube, pillars and station.
#include <vector>

#include "engine/core/Node.h"
#include "framework/core/PrefabPathAttribute.h"
#include "framework/core/SingletonMonobehavior.h"
#include "run/routes/level/EnvironmentAssets.h"

namespace NORVAK::Velmor::Level {

template <typename TType>
struct ObstaclePrefab {
    TType Type;
    eng::Ref<eng::Node> Prefab;
    explicit ObstaclePrefab(TType t) : Type(t) {}
};
using BasicObstaclePrefab = ObstaclePrefab<BasicObstacleType>;
using BlockerObstaclePrefab = ObstaclePrefab<BlockerObstacleType>;
using EnvironmentObstaclePrefab = ObstaclePrefab<EnvironmentObstacleType>;

// Editor configuration; no run-time operation reads these lists.
struct ObstacleAssets {
    ObstacleAssets();
    std::vector<BasicObstaclePrefab> basicObstacles, basicObstaclesWithCoins;
    std::vector<BlockerObstaclePrefab> blockerObstacles, blockerObstaclesWithCoins;
    std::vector<EnvironmentObstaclePrefab> environmentObstacles, environmentObstaclesExtended;
};

class LogicAssetsManager
    : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<LogicAssetsManager> {
  public:
    static NORVAK::Common::Components::Singleton::PrefabPathAttribute PrefabPath() {
        return {"Prefabs/Level/LogicAssetsManager"};
    }

    ObstacleAssets obstacles;
    EnvironmentAssets environment;

    // Tube, Pillars and Station have segment logic.
    static bool HasEnvironmentSegmentLogic(EnvironmentType envType);
    // A pooled instance of the set's template for the sequence; none, after an error line, for a type
    // without logic, and none silently for a missing template or the sequence None.
    eng::Node* SpawnEnvironmentSegmentLogic(EnvironmentType envType, EnvironmentSequence sequence);
    void DespawnEnvironmentSegmentLogic(eng::Node& segmentTransform);

  protected:
    void Initialize() override;
};

}  // namespace NORVAK::Velmor::Level
