#pragma once
// Scripted happenings on a chunk's track objects. When the chunk activates the object (or the runner
// passes the event's trigger) the event launches with its probability; launching spawns a pooled
// activity that moves along the track by itself. The chunk's placeholders listen to Launching and
// Stopped to spawn and despawn the event's decoration.
//
// Ownership: components of chunk content; activities come from the object pools and go back to them.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec2.h"
#include "engine/physics/Colliders.h"

class TrackObject;
#include "run/environment/CharacterTriggers.h"
namespace NORVAK::Velmor::Routes {
class RouteChunk;
}

namespace NORVAK::Velmor::Level::TrackEvents {

class IActivityInitializer {
  public:
    virtual ~IActivityInitializer() = default;
};

class IMoveObjectActivityInitializer : public IActivityInitializer {
  public:
    virtual eng::Node& Transform() = 0;
    virtual float Speed() = 0;
    virtual Routes::RouteChunk* RouteChunk() = 0;
};

class TrackEvent : public eng::Script {
  public:
    TrackEvent() = default;
    // Pooled copies keep the authored values and start idle, without listeners.
    TrackEvent(const TrackEvent& o) : eng::Script(o), _probability(o._probability) {}
    eng::ScopedConnection SubscribeLaunching(std::function<void()> h) {
        return _launching.subscribeScoped(std::move(h));
    }
    eng::ScopedConnection SubscribeStopped(std::function<void()> h) {
        return _stopped.subscribeScoped(std::move(h));
    }
    // Nothing when launched already; otherwise launches when a uniform draw in [0, 1] does not exceed
    // the probability (Launching is raised first).
    void EvaluateAndLaunchEvent();
    bool Launched() const { return _launched; }

    float _probability = 1;

    void start() override { Initialize(); }
    void onDestroy() override { OnDestroyed(); }

  protected:
    virtual void Initialize();
    virtual void OnDestroyed();
    virtual void Launch() = 0;
    virtual void TrackObject_OnActivate();
    virtual void TrackObject_OnDeactivate();

    eng::Ref<TrackObject> _trackObject;
    bool _launched = false;
    bool _initializedEvent = false;

  private:
    eng::Event<> _launching, _stopped;
    eng::ScopedConnection _onActivate, _onDeactivate;
};

class CharacterTriggeredTrackEvent : public TrackEvent {
  public:
    CharacterTriggeredTrackEvent() = default;
    CharacterTriggeredTrackEvent(const CharacterTriggeredTrackEvent& o)
        : TrackEvent(o), _trigger(o._trigger) {}
    void remapReferences(const eng::CloneMap& map) override { _trigger = map.map(_trigger.get()); }
    CharacterPassTrigger* Trigger() const { return _trigger.get(); }
    void CharacterPassTrigger_Triggered();

    eng::Ref<CharacterPassTrigger> _trigger;

  protected:
    void Initialize() override;
    void OnDestroyed() override;

  private:
    eng::ScopedConnection _triggered;
};

class MovingCarTrackEvent : public CharacterTriggeredTrackEvent, public IMoveObjectActivityInitializer {
  public:
    MovingCarTrackEvent() = default;
    MovingCarTrackEvent(const MovingCarTrackEvent& o)
        : CharacterTriggeredTrackEvent(o),
          IMoveObjectActivityInitializer(o),
          _activityPrefab(o._activityPrefab),
          _activityPrefabPath(o._activityPrefabPath),
          _speed(o._speed),
          _randomize(o._randomize),
          _speedMax(o._speedMax),
          spawnProbability(o.spawnProbability) {}
    // Spawn chance over the normalised level speed (0 at the run's minimum, 1 at its maximum).
    bool ShouldSpawn();
    eng::Node& Transform() override { return node(); }
    float Speed() override;
    Routes::RouteChunk* RouteChunk() override { return _routeChunk.get(); }
    void SetSpawnProbability(eng::Curve c) { spawnProbability = std::move(c); }

    // The activity template: set by code, or named by resource path in content.
    eng::Ref<eng::Node> _activityPrefab;
    std::string _activityPrefabPath;
    float _speed = 200;
    bool _randomize = false;
    float _speedMax = 400;
    // Content gives the keys as [time, value] (slopes follow the neighbours) or [time, value,
    // inTangent, outTangent].
    eng::Curve spawnProbability;

    void onTriggerEnter(eng::Script& other) override;
    void onTriggerExit(eng::Script& other) override;
    const std::vector<eng::Ref<eng::Collider>>& CollidersInSpawnArea() const { return _collidersInSpawnArea; }

  protected:
    void Initialize() override;
    void Launch() override;
    void TrackObject_OnActivate() override;

  private:
    std::vector<eng::Ref<eng::Collider>> _collidersInSpawnArea;
    eng::Ref<Routes::RouteChunk> _routeChunk;
};

class MovingObjectTrackEvent : public TrackEvent, public IMoveObjectActivityInitializer {
  public:
    MovingObjectTrackEvent() = default;
    MovingObjectTrackEvent(const MovingObjectTrackEvent& o)
        : TrackEvent(o),
          IMoveObjectActivityInitializer(o),
          _activityPrefab(o._activityPrefab),
          _activityPrefabPath(o._activityPrefabPath),
          _speed(o._speed),
          _randomize(o._randomize),
          _speedMax(o._speedMax) {}
    eng::Node& Transform() override { return node(); }
    float Speed() override;
    Routes::RouteChunk* RouteChunk() override { return _routeChunk.get(); }

    eng::Ref<eng::Node> _activityPrefab;
    std::string _activityPrefabPath;
    float _speed = 200;
    bool _randomize = false;
    float _speedMax = 400;

  protected:
    void Initialize() override;
    void Launch() override;

  private:
    eng::Ref<Routes::RouteChunk> _routeChunk;
};

void RegisterTrackEventTypes();

}  // namespace NORVAK::Velmor::Level::TrackEvents
