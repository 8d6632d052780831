#pragma once
// The trigger volume on a chunk of a transition section through which the runner enters a connected
// route: when the runner touches it, the route manager starts the target route's entry transition.
// The target stays unset unless the route manager connects a route to the section; touching an unset
// trigger does nothing (a transition needs a route to enter).
//
// Ownership: a component next to a CharacterCollisionTrigger on the same node; the target route is a
// weak link (the route may be destroyed first).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

namespace NORVAK::Velmor::Level {
class CharacterCollisionTrigger;
}

namespace NORVAK::Velmor::Routes {

class Route;

class IRouteTransitionTrigger {
  public:
    virtual ~IRouteTransitionTrigger() = default;
    virtual Route* TargetRoute() const = 0;
    virtual void TargetRoute(Route* route) = 0;
};

class RouteTransitionTrigger : public eng::Script, public IRouteTransitionTrigger {
  public:
    RouteTransitionTrigger() = default;
    // A copy keeps no target and no subscription: both belong to one placed chunk.
    RouteTransitionTrigger(const RouteTransitionTrigger& o) : eng::Script(o) {}

    Route* TargetRoute() const override;
    void TargetRoute(Route* route) override;

    void awake() override;
    // The runner entered the volume.
    void OnCharacterEnter();

  private:
    eng::Ref<Level::CharacterCollisionTrigger> _characterTrigger;
    eng::ScopedConnection _enter;
    eng::Ref<eng::Script> _targetRoute;
};

}  // namespace NORVAK::Velmor::Routes
