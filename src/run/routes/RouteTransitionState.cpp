/*
 * Stores the source and target of a transition and raises the ready flag that Enter lowers.
 */
#include "run/routes/RouteTransitionState.h"

#include "run/routes/Route.h"

namespace NORVAK::Velmor::Routes {

void RouteTransitionState::Prepare(Route* sourceRoute, RouteType targetRouteType) {
    _sourceRoute = eng::Ref<eng::Script>(sourceRoute);
    _targetRouteType = targetRouteType;
    _isCompleted = false;
    _isReadyToEnter = true;
}

// The cast holds because Prepare alone fills the link, and from a Route.
Route* RouteTransitionState::SourceRoute() const {
    return static_cast<Route*>(_sourceRoute.get());
}

}  // namespace NORVAK::Velmor::Routes
