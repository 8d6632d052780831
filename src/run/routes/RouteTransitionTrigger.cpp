/*
 * Turns the runner's touch on the collision trigger of the same node into a request to the route
 * manager to enter the connected route.
 */
#include "run/routes/RouteTransitionTrigger.h"

#include "engine/core/Node.h"
#include "run/environment/CharacterTriggers.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"

namespace NORVAK::Velmor::Routes {

Route* RouteTransitionTrigger::TargetRoute() const {
    return static_cast<Route*>(_targetRoute.get());
}

void RouteTransitionTrigger::TargetRoute(Route* route) {
    _targetRoute = eng::Ref<eng::Script>(route);
}

void RouteTransitionTrigger::awake() {
    Level::CharacterCollisionTrigger* trigger = node().get<Level::CharacterCollisionTrigger>();
    _characterTrigger = eng::Ref<Level::CharacterCollisionTrigger>(trigger);
    if (trigger)
        _enter = trigger->OnCharacterEnter([this](Level::CharacterCollisionTrigger&) { OnCharacterEnter(); });
}

void RouteTransitionTrigger::OnCharacterEnter() {
    Route* target = TargetRoute();
    // The target is looked up at the touch, not in awake, so a route connected later still counts
    // and one destroyed earlier is ignored.
    if (!target || !RouteManager::IsInstantiated()) return;
    RouteManager::Instance().StartRouteTransition(*target);
}

}  // namespace NORVAK::Velmor::Routes
