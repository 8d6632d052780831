/*
 * Prints the runner's position, vertical speed, grounded flags and mover before each of ten steps,
 * with -1 for a missing mover; it holds no expectations, so only a crash fails it.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "engine/physics/CapsuleMover.h"
#include "run/character/TrackFixture.h"
TEST(DebugRun, Print) {
    TrackWorld w;
    Character& c = *w.runner;
    for (int i = 0; i < 10; ++i) {
        std::printf("y=%f z=%f vs=%f grounded=%d var=%d mover=%p en=%d state=%p\n", c.GamePosition().y, c.GamePosition().z, c.verticalSpeed,
                    c.IsGroundedNow(), c.IsGrounded.Value(), (void*)c.CharacterController(), c.CharacterController() ? c.CharacterController()->isActiveAndEnabled() : -1, (void*)w.game->GetCharacterState());
        w.step();
    }
}
