#pragma once
// Distant set pieces beside the track. The controller spawns them from the theme's distant-object
// configurations 1260 units ahead of the runner, checking every 90 units of forward movement, and draws
// each one by a projection trick: pulled towards the camera and shrunk by the same factor, so it keeps
// its apparent size and moves with the slow parallax of a far object while staying inside the camera's
// far plane. Spawning follows the environment kinds planned by route generation and draws from the
// run's random generator (the template choice uses the engine's).
//
// Ownership: a scene singleton; spawned instances come from object pools and go back to them. Distant
// objects register themselves while switched on; the controller keeps weak handles. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vec3.h"
#include "framework/core/Singleton.h"
#include "run/routes/level/EnvironmentKind.h"

namespace NORVAK::Common::Utilities {
class NorvakRandom;
}

namespace NORVAK::Velmor::Level::Environments {

class DistantObject;

class DistantEnvironmentController
    : public NORVAK::Components::Utilities::Singleton<DistantEnvironmentController> {
  public:
    static constexpr float SpawnDistance = 1260;
    static constexpr float SpawnCheckDistance = 90;
    static constexpr float DistantObjectDespawnDistance = -90;
    static constexpr float MinimumXOffset = 250;
    static constexpr float MaximumXOffset = 1500;
    static constexpr float MaximumProjectedX = 500;

    enum class EnvironmentSide { Left = 0, Right = 1, Both = 2 };

    struct DistantObjectGlobalConfig {
        float _globalMinDistanceFirstSpawn = 0;
        float _globalMinDistanceBetween = 0;
        float GlobalMinDistanceFirstSpawn() const { return _globalMinDistanceFirstSpawn; }
        float GlobalMinDistanceBetween() const { return _globalMinDistanceBetween; }
        ENG_RECORD(DistantObjectGlobalConfig,
                   ENG_FIELD(DistantObjectGlobalConfig, _globalMinDistanceFirstSpawn),
                   ENG_FIELD(DistantObjectGlobalConfig, _globalMinDistanceBetween))
    };

    struct DistantObjectConfig {
        std::string _name;
        std::vector<eng::Ref<eng::Node>> _prefabs;  // each carrying a DistantObject
        std::vector<std::string> _prefabPaths;      // content names them by path; the theme resolves them
        DistantEnvironmentController::EnvironmentSide _environmentSide =
            DistantEnvironmentController::EnvironmentSide::Both;
        std::vector<Level::EnvironmentKind> _environmentKind;  // empty: any kind
        float _projectionSourceOffsetXMin = 0, _projectionSourceOffsetXMax = 0;
        float _minDistanceFirstSpawn = 0, _minDistanceBetween = 0;
        float _spawnProbability = 0;

        const std::string& Name() const { return _name; }
        const std::vector<eng::Ref<eng::Node>>& Prefabs() const { return _prefabs; }
        const std::vector<Level::EnvironmentKind>& EnvironmentKind() const { return _environmentKind; }
        DistantEnvironmentController::EnvironmentSide EnvironmentSide() const { return _environmentSide; }
        float SpawnProbability() const { return _spawnProbability; }
        // Uniform by the engine's random numbers; null for an empty list.
        eng::Node* GetRandomPrefab() const;
        ENG_RECORD(DistantObjectConfig, ENG_FIELD(DistantObjectConfig, _name),
                   eng::field<DistantObjectConfig>("_prefabs", &DistantObjectConfig::_prefabPaths),
                   ENG_FIELD(DistantObjectConfig, _environmentSide),
                   ENG_FIELD(DistantObjectConfig, _environmentKind),
                   ENG_FIELD(DistantObjectConfig, _projectionSourceOffsetXMin),
                   ENG_FIELD(DistantObjectConfig, _projectionSourceOffsetXMax),
                   ENG_FIELD(DistantObjectConfig, _minDistanceFirstSpawn),
                   ENG_FIELD(DistantObjectConfig, _minDistanceBetween),
                   ENG_FIELD(DistantObjectConfig, _spawnProbability))
    };

    class DistantObjectSpawner {
      public:
        explicit DistantObjectSpawner(const DistantObjectConfig& config);
        void Reset();
        bool CanSpawnAt(float z, const EnvironmentKind& kind) const;
        bool CanSpawnAtEnvironmentKind(const EnvironmentKind& kind) const;
        void Spawn(float z, eng::Vec3 cameraGamePosition, eng::Node& parent,
                   NORVAK::Common::Utilities::NorvakRandom& random);
        void CheckForDespawn(float cameraGameZ);
        bool HasSpawned(const eng::Node& instance) const;

        const DistantObjectConfig& Config() const { return *_config; }
        void Config(const DistantObjectConfig& c) { _config = &c; }
        const std::vector<eng::Ref<eng::Node>>& SpawnedTransforms() const { return _spawnedTransforms; }
        float LastSpawnPositionZ() const { return _lastSpawnPositionZ; }

      private:
        std::vector<eng::Ref<eng::Node>> _spawnedTransforms;
        float _lastSpawnPositionZ = -SpawnDistance;
        const DistantObjectConfig* _config;  // the controller's copy, which outlives its spawner
    };

    void RegisterDistantObject(DistantObject& object);
    void DeregisterDistantObject(DistantObject& object);
    int GetObjectSettingIndex(const eng::Node& instance) const;
    void UpdateDistantEnvironment(float characterDeltaZ, eng::Vec3 cameraGamePosition);
    void Game_OnMenuScreenShown();

    bool IsActive() const { return _distantEnvironmentActive; }
    const std::vector<DistantObjectSpawner>& Spawners() const { return _distantObjectSpawners; }
    float DistanceSinceLastSpawnCheck() const { return _distanceSinceLastSpawnCheck; }

    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

  private:
    // The run controller's generator, else one of the controller's own (no run controller loaded).
    NORVAK::Common::Utilities::NorvakRandom& Random();
    eng::Vec3 CameraGamePosition(bool& found) const;

    bool _distantEnvironmentActive = false;
    DistantObjectGlobalConfig _distantObjectGlobalConfig;
    std::vector<DistantObjectConfig> _distantObjectConfigs;  // copied from the theme at start
    std::vector<DistantObjectSpawner> _distantObjectSpawners;
    float _lastCharacterGamePositionZ = 0;
    float _distanceSinceLastSpawnCheck = 0;
    float _lastSpawnPositionZ = 0;
    std::vector<eng::Ref<DistantObject>> _activeDistantObjects;
    std::vector<DistantObjectSpawner*> _spawnableSpawners;
    std::unique_ptr<NORVAK::Common::Utilities::NorvakRandom> _ownRandom;
    eng::ScopedConnection _menuShown;
};

class DistantObject : public eng::Script {
  public:
    static constexpr int BaseRenderQueueOffset = 10;

    // Shown at the projected position, scaled by 1 / projectionFactor.
    void Initialize(eng::Vec3 trueSpawnPosition, eng::Vec3 cameraGamePosition, float projectionFactor);
    void UpdateDistantObject(eng::Vec3 cameraGamePosition);
    eng::Vec3 TrueSpawnPosition() const { return _trueSpawnPosition; }
    float ProjectionFactor() const { return _projectionFactor; }

    void onEnable() override;
    void onDisable() override;

  private:
    eng::Vec3 _trueSpawnPosition;
    float _projectionFactor = 0;  // the reciprocal of the spawn's projection factor
};

}  // namespace NORVAK::Velmor::Level::Environments
