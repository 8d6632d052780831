#pragma once
// The on/off state of an object inside a route chunk, apart from the engine's activation of scene
// objects: the chunk activates and deactivates its track objects, and each owner (coins, pickups,
// placeholders, trains) listens to OnActivate / OnDeactivate instead of switching scene objects.
//
// Ownership: a component of its node; listeners hold ScopedConnections from the subscribe calls.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"

namespace NORVAK::Velmor::Routes {
struct RouteTypes;
}

class TrackObject : public eng::Script {
  public:
    // Nothing when already active. Raises OnActivate, then (with propagation) activates the track
    // objects below, and only then reports active: listeners run while Active() is still false.
    void Activate();
    // Nothing when not active. Reports inactive first, then raises OnDeactivate, then (with
    // propagation) deactivates the track objects below.
    void Deactivate();

    bool Active() const { return _active; }
    eng::Node& Transform();

    bool PropagateActivationStateToChildren() const { return _propagateActivationStateToChildren; }
    // Turning it on while active activates the children at once.
    void PropagateActivationStateToChildren(bool value);
    // Propagation on and, when active, the children activated now (also when it was on already).
    void Hack_PropagateActivationStateToChildrenImmediately();

    eng::ScopedConnection SubscribeActivate(std::function<void()> h) {
        return OnActivate.subscribeScoped(std::move(h));
    }
    eng::ScopedConnection SubscribeDeactivate(std::function<void()> h) {
        return OnDeactivate.subscribeScoped(std::move(h));
    }
    // Subscribed to by the coins, pickups and placeholders beside it as they wake.
    eng::Event<> OnActivate{1};
    eng::Event<> OnDeactivate{1};

    void awake() override;
    void start() override;

    TrackObject() = default;
    // A pooled copy starts inactive with no listeners.
    TrackObject(const TrackObject& o)
        : eng::Script(o),
          _debugActivateOnStart(o._debugActivateOnStart),
          _propagateActivationStateToChildren(o._propagateActivationStateToChildren) {}

  private:
    friend struct NORVAK::Velmor::Routes::RouteTypes;
    void SetChildrenActive(bool active);

    bool _debugActivateOnStart = false;
    bool _initialized = false;
    eng::Node* _transform = nullptr;
    bool _active = false;
    std::vector<TrackObject*> _childTrackObjects;  // the search list past the shared nesting levels
    bool _propagateActivationStateToChildren = false;
};

// Collects, when it wakes, the track objects of the active scene objects below it.
class TrackObjectInterface : public eng::Script {
  public:
    std::vector<TrackObject*> trackObjects;
    void awake() override;
};

// Empty base of the triggers that start track events.
class TrackEventTrigger : public eng::Script {};
