#pragma once
// Placeholders: empty objects inside chunk templates that, when asked, take instances of templates
// from the object pools, put them under themselves at their own position and rotation, remember their
// track objects, and give them back. A provider on the same object decides which templates; one
// lifecycle decides when: when the builder's selection reaches it, once when the object starts, when
// a track event launches, or on explicit request.
//
// Ownership: components of the placeholder's node. Spawned instances are pooled nodes parented under
// the placeholder until despawned; track objects are held by weak handles.
#include <cstddef>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "framework/pools/IPrefabBehaviour.h"

class MovingTrain;
class TrackObject;

namespace NORVAK::Velmor::Level {
class Selector;
}

namespace NORVAK::Velmor::Placeholders {

class Placeholder;
class PlaceholderPrefabProviderBase;

// Adjusts every instance a placeholder spawns.
class IPlaceholderInitializer {
  public:
    virtual ~IPlaceholderInitializer() = default;
    virtual void Initialize(Placeholder& parent, eng::Node& spawnedObject) = 0;
};

// On the root of a spawnable template: its track objects and selectors, so spawning need not search.
// The template's own lists are filled once, by its pool before the pool's first instance; a copy's
// lists point at the template's objects, so each copy fills its own again (below).
class PlaceholderPrefab : public eng::Script, public NORVAK::Components::Utilities::IPrefabBehaviour {
  public:
    PlaceholderPrefab() = default;
    PlaceholderPrefab(const PlaceholderPrefab& o) : eng::Script(o) {}
    void Initialize() override;
    const std::vector<TrackObject*>& TrackObjects() const { return _trackObjects; }
    const std::vector<Level::Selector*>& Selectors() const { return _selectors; }
    void awake() override { Initialize(); }
    // A copy (a pool's instance, often made ahead of use) takes its lists' room now; its wake, in a
    // frame of play, fills them again.
    void remapReferences(const eng::CloneMap&) override { Initialize(); }

  private:
    std::vector<TrackObject*> _trackObjects;
    std::vector<Level::Selector*> _selectors;
};

class Placeholder : public eng::Script {
  public:
    Placeholder() = default;
    // A copy (a pooled clone, made ahead) takes room for the track objects of a few spawned instances
    // and, in remapReferences, room in its node's child list for the instances its provider spawns
    // (one, or every template of a spawn-all list): the first spawn, inside a frame, then allocates
    // nothing, and a list that room outgrows grows as any other. Despawning keeps the room.
    Placeholder(const Placeholder& o) : eng::Script(o) { _childTrackObjects.reserve(kTrackObjectsRoom); }
    static constexpr std::size_t kTrackObjectsRoom = 8;
    void remapReferences(const eng::CloneMap& map) override;

    virtual void Initialize();
    void InitializeCheck() {
        if (!_initialized) Initialize();
    }
    bool HasSpawnedInstances() const { return node().childCount() > 0; }
    void SpawnInstances(PlaceholderPrefabProviderBase& provider);
    virtual eng::Node* SpawnInstance(eng::Node* prefab);
    virtual eng::Node& InitializeSpawnedInstance(eng::Node& instance, const std::string& newName);
    void DespawnInstances();
    void Activate();
    void Deactivate();
    void GetSpawnedObjects(std::vector<Level::Selector*>& selectors) const;
    int TrackObjectCount() const { return static_cast<int>(_childTrackObjects.size()); }

    void awake() override { InitializeCheck(); }

  protected:
    eng::Node* _transform = nullptr;  // its own node, which outlives it
    bool _initialized = false;
    std::vector<eng::Ref<TrackObject>> _childTrackObjects;
    std::vector<IPlaceholderInitializer*> _initializers;
};

// A placeholder for a moving train: sets the spawned train's speed.
class MovingTrainPlaceholder : public Placeholder {
  public:
    MovingTrainPlaceholder() = default;
    MovingTrainPlaceholder(const MovingTrainPlaceholder& o) : Placeholder(o), _speed(o._speed) {}
    float _speed = 1;
    float Speed() const { return _speed; }
    eng::Node& InitializeSpawnedInstance(eng::Node& instance, const std::string& newName) override;
    // A copy (chunk content held aside) takes the trains' search list's room before play lays it.
    void remapReferences(const eng::CloneMap& map) override;

  private:
    // Trains one spawned instance may hold (one is expected; more are logged).
    static constexpr std::size_t kTrainSearchRoom = 4;
    static std::vector<MovingTrain*>& TrainSearchList();
};

}  // namespace NORVAK::Velmor::Placeholders
