#pragma once
// The gameplay scene's run controller as the in-run HUD looks for it: a switched-off node carrying the
// controller, so the HUD shows as in a run while no run starts and nothing of the track is built.
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "run/control/Game.h"

inline Game& AddRunControllerStandIn(eng::World& world) {
    eng::Node& node = world.create("Game");
    node.activate(false);
    return node.add<Game>();
}
