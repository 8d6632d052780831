#pragma once
// When a placeholder spawns and despawns (see Placeholder.h).
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class TrackObject;
namespace NORVAK::Velmor::Level::TrackEvents {
class TrackEvent;
}

namespace NORVAK::Velmor::Level {
class Selector;
}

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

// Decoration models. Instances are spawned as by a selection lifecycle; merging them into one mesh per
// template group waits for the mesh tools of the renderer.
class ModelSelectionPlaceholderLifecycle : public SelectionPlaceholderLifecycle {
  public:
    using SelectionPlaceholderLifecycle::SelectionPlaceholderLifecycle;
    bool _combineModelsInstantly = false;
    void GetSpawnedObjects(std::vector<Level::Selector*>&) override {}
};

// Spawns once when its object starts, in its children's lifecycles of this type too.
class SpawnOnceOnStartPlaceholderLifecycle : public PlaceholderLifecycle {
  public:
    void start() override { SpawnInstances(true); }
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
