#pragma once
// When a placeholder spawns and despawns (see Placeholder.h).
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/render/MeshRenderer.h"
#include "run/environment/geometry/ModelInfo.h"

class TrackObject;
namespace NORVAK::Velmor::Level::TrackEvents {
class TrackEvent;
}

namespace NORVAK::Velmor::Level {
class Selector;
}
namespace NORVAK::Common::Visuals {
class MeshContainer;
class CombineableMeshGroup;
}  // namespace NORVAK::Common::Visuals

namespace NORVAK::Velmor::Placeholders {

class Placeholder;
class PlaceholderPrefabProviderBase;

class PlaceholderLifecycle : public eng::Script {
  public:
    PlaceholderLifecycle() = default;
    // A copy finds its provider and placeholder again.
    PlaceholderLifecycle(const PlaceholderLifecycle& o) : eng::Script(o) {}
    virtual void InitializeCheck() {
        if (!_initialized) {
            _initialized = true;
            Initialize();
        }
    }
    virtual void Initialize();
    virtual void DespawnInstances();
    Placeholder* GetPlaceholder() {
        InitializeCheck();
        return _placeholder;
    }
    // Explicit requests (coins, track events, the guard, menu pages).
    void Spawn();
    void Despawn();
    void Activate();
    void Deactivate();
    void awake() override { InitializeCheck(); }

  protected:
    bool _initialized = false;
    PlaceholderPrefabProviderBase* _prefabProvider = nullptr;
    Placeholder* _placeholder = nullptr;
};

// Spawns when the builder's selection reaches its selector (or once at start), with a chance; its
// track object switches the instances on and off and despawns them.
class SelectionPlaceholderLifecycle : public PlaceholderLifecycle {
  public:
    SelectionPlaceholderLifecycle() = default;
    SelectionPlaceholderLifecycle(const SelectionPlaceholderLifecycle& o)
        : PlaceholderLifecycle(o),
          _spawnOnceOnStart(o._spawnOnceOnStart),
          _spawnProbability(o._spawnProbability),
          _locatedInIntro(o._locatedInIntro),
          _dontSpawnInIntro(o._dontSpawnInIntro) {}

    void Initialize() override;
    void start() override;
    void SpawnInstances(bool spawnInChildrenLifecycles, bool spawningOnStart, bool locatedInIntro);
    virtual void SpawnInstances(PlaceholderPrefabProviderBase& provider, bool spawnInChildrenLifecycles,
                                bool spawningOnStart, bool locatedInIntro);
    virtual void GetSpawnedObjects(std::vector<Level::Selector*>& selectors);
    virtual void TrackObject_OnActivate();
    virtual void TrackObject_OnDeactivate();

    bool SpawnOnceOnStart() const { return _spawnOnceOnStart; }
    float SpawnProbability() const { return _spawnProbability; }

    bool _spawnOnceOnStart = false;
    float _spawnProbability = 1;
    bool _locatedInIntro = false;
    bool _dontSpawnInIntro = false;

  protected:
    Level::Selector* _selector = nullptr;
    TrackObject* _trackObject = nullptr;
    eng::ScopedConnection _selection, _activate, _deactivate;
};

// Decoration models: all placeholders that spawn the same template share one combined mesh, kept in
// the mesh registry under the template's combinable-mesh group. The first one spawns its instances and
// combines them (at once, or over frames on the work-load queue), then shows the combined mesh on its
// own renderer and despawns the instances; later ones show the stored mesh without spawning, or wait for
// the combination in progress. A combination that yields nothing keeps the instances shown and clears
// the group's in-progress mark, so a later placeholder tries again.
class ModelSelectionPlaceholderLifecycle : public SelectionPlaceholderLifecycle {
  public:
    ModelSelectionPlaceholderLifecycle() = default;
    ModelSelectionPlaceholderLifecycle(const ModelSelectionPlaceholderLifecycle& o)
        : SelectionPlaceholderLifecycle(o), _combineModelsInstantly(o._combineModelsInstantly) {}
    bool _combineModelsInstantly = false;

    using SelectionPlaceholderLifecycle::SpawnInstances;
    void Initialize() override;
    void SpawnInstances(PlaceholderPrefabProviderBase& provider, bool spawnInChildrenLifecycles,
                        bool spawningOnStart, bool locatedInIntro) override;
    void GetSpawnedObjects(std::vector<Level::Selector*>&) override {}
    void DespawnInstances() override;
    // Shows a result on this object's renderer; logs when there is none.
    void UpdateToCombinedMesh(const ::NORVAK::Common::Utilities::ModelInfo* model);
    bool UsingCombinedMesh() const { return _usingCombinedMesh; }
    bool IsCombiningMeshes() const { return _isCombiningMeshes; }

  private:
    // Puts the model on the renderer; a group's stored model is shown as it is, keeping its name.
    void ShowCombinedMesh(const ::NORVAK::Common::Utilities::ModelInfo& model);
    void ReceiveCombinedMeshAndDespawn(const ::NORVAK::Common::Utilities::ModelInfo* model);
    static eng::Routine CombineMeshesAsync(eng::Ref<ModelSelectionPlaceholderLifecycle> self,
                                           std::vector<::NORVAK::Common::Utilities::ObjectModelInfo> infos,
                                           std::shared_ptr<bool> cancelled);

    eng::Ref<::NORVAK::Common::Visuals::MeshContainer> _meshContainer;
    eng::MeshRenderer* _meshRenderer = nullptr;  // on this object, which outlives it
    bool _usingCombinedMesh = false;
    const ::NORVAK::Common::Visuals::CombineableMeshGroup* _spawnedCombineableMeshGroup = nullptr;
    bool _isCombiningMeshes = false;
    // Set when a combination over frames is given up; its late result is then ignored.
    std::shared_ptr<bool> _meshCombiningCancelled;
    // The combination's job in the work-load queue while _isCombiningMeshes holds (cleared with it, so
    // it never names a finished job).
    const eng::Routine* _meshCombiningRoutine = nullptr;
    bool _spawnedOnceOnStart = false;
};

// Spawns once when its object starts, in its children's lifecycles of this type too.
class SpawnOnceOnStartPlaceholderLifecycle : public PlaceholderLifecycle {
  public:
    // Spawns while the game is playing.
    void start() override;
    void SpawnInstances(bool spawnInChildrenLifecycles);
};

// Spawns when its track event launches and despawns when it stops.
class TrackEventPlaceholderLifecycle : public PlaceholderLifecycle {
  public:
    TrackEventPlaceholderLifecycle() = default;
    TrackEventPlaceholderLifecycle(const TrackEventPlaceholderLifecycle& o)
        : PlaceholderLifecycle(o), _trackEvent(o._trackEvent) {}
    void Initialize() override;
    void remapReferences(const eng::CloneMap& map) override;
    Level::TrackEvents::TrackEvent* _trackEvent = nullptr;

  private:
    eng::ScopedConnection _launching, _stopped;
};

}  // namespace NORVAK::Velmor::Placeholders
