/*
 * Schedules the destruction once, leaving the wait to the world.
 */
#include "framework/components/AutoDelSelf.h"

#include "engine/core/World.h"

void AutoDelSelf::start() {
    world().destroy(node(), waitTime);
}
