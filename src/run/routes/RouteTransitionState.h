#pragma once
// The game state of a route transition: prepared with the route being left and the type of the route
// to enter, it is ready to enter until it is entered. Nothing completes it: a driver that waits for
// IsCompleted waits for good, so whoever drives it must leave it by other means.
//
// States: not ready (made) -> ready (Prepare) -> entered (Enter). Prepare may be called again to make
// it ready for another transition.
//
// Ownership: a component; the source route is a weak link.
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "run/control/IGameState.h"
#include "run/routes/RouteConstants.h"

namespace NORVAK::Velmor::Routes {

class Route;

class RouteTransitionState : public eng::Script, public IGameState {
  public:
    RouteTransitionState() = default;
    RouteTransitionState(const RouteTransitionState& o) : eng::Script(o) {}

    void Prepare(Route* sourceRoute, RouteType targetRouteType);

    bool IsReadyToEnter() const override { return _isReadyToEnter; }
    bool IsCompleted() const override { return _isCompleted; }
    void Initialize() override {}
    void Enter() override { _isReadyToEnter = false; }
    void UpdateState() override {}
    void Exit() override {}

    Route* SourceRoute() const;
    RouteType TargetRouteType() const { return _targetRouteType; }

  private:
    eng::Ref<eng::Script> _sourceRoute;
    RouteType _targetRouteType = RouteType::None;
    bool _isCompleted = false;
    bool _isReadyToEnter = false;
};

}  // namespace NORVAK::Velmor::Routes
