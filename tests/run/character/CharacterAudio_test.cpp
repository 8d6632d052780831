// The runner's audio plays the music player's jetpack loop for as long as a flight lasts.
#include "run/character/CharacterAudio.h"

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "run/character/states/FlightFixture.h"
#include "run/environment/audio/AudioStateLoop.h"

namespace {

// Builds a loop player by hand in a flight world and samples its jetpack source at three points:
// silent before the pickup, playing one frame after it, silent again at the first check that finds
// the flight over.
TEST(CharacterAudio, TheJetpackLoopPlaysFromTakeOffUntilTheLanding) {
    FlightWorld w;
    ASSERT_NE(w.runner->node().get<NORVAK::Velmor::Characters::CharacterAudio>(), nullptr);
    eng::Node& loops = w.engine.world().create("AudioStateLoop");
    // The node stays inactive until the clip is assigned, so the player first becomes active with
    // its loop already set; its source is read only after that.
    loops.activate(false);
    AudioStateLoop& player = loops.add<AudioStateLoop>();
    player.jetpackLoop = eng::Resources::loadSound("Sounds/Run/JetpackLoop");
    ASSERT_NE(player.jetpackLoop, nullptr);
    loops.activate(true);
    eng::AudioSource* jetpack = player.jetpackSource.get();
    ASSERT_NE(jetpack, nullptr);
    EXPECT_FALSE(jetpack->isPlaying());

    w.game->PickupJetpack();
    w.frame();
    ASSERT_TRUE(w.flying());
    EXPECT_TRUE(jetpack->isPlaying());
    // Both pitch limits are inclusive.
    EXPECT_GE(jetpack->pitch, player.jetpackMinPitch);
    EXPECT_LE(jetpack->pitch, player.jetpackMaxPitch);
    ASSERT_TRUE(w.until([&] { return !w.flying(); }));
    EXPECT_FALSE(jetpack->isPlaying());
}

}  // namespace
