/*
 * Boots a run, places sound sources at set distances from the runner and checks which of them a
 * proximity request starts.
 */
#include "run/environment/audio/ProximityAudioPlayer.h"

#include <gtest/gtest.h>

#include "run/character/Character.h"
#include "run/control/RunFixture.h"

namespace {

// The z range is measured from the runner's cached position, bounds included.
TEST(ProximityAudioPlayer, PlaysOnlyWithinItsZRangeOfTheRunnerBoundsIncluded) {
    RunWorld w;
    w.bootGame();
    w.frame();
    Character* runner = Character::Instance();
    ASSERT_NE(runner, nullptr);
    // Read once for all cases, so nothing inside the loop may move the runner.
    const float z = runner->TransformPosition().z;
    struct Case {
        float offset;
        // The window reaches 500 ahead and 100 behind. Each bound is tried exactly and half a unit
        // beyond, which catches both a swapped sign and a strict comparison.
        bool plays;
    } cases[] = {{500, true}, {500.5f, false}, {-100, true}, {-100.5f, false}, {0, true}};
    for (const Case& c : cases) {
        eng::Node& n = w.engine.world().create("Horn");
        n.xform().setPosition({0, 0, z + c.offset});
        eng::AudioSource& source = n.add<eng::AudioSource>();
        source.clip = std::make_shared<eng::AudioClip>("horn", 1.0f);
        ProximityAudioPlayer& player = n.add<ProximityAudioPlayer>();
        player._clipInfo.Clip = source.clip;
        // The new component gets its start before it is asked to play.
        w.startPending();
        player.ProximityBasedPlay();
        EXPECT_EQ(source.isPlaying(), c.plays) << c.offset;
        player.Stop();
        EXPECT_FALSE(source.isPlaying());
    }
}

}  // namespace
