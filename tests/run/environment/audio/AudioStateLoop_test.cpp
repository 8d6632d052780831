/*
 * Checks how a state change steers the music source and the looping effect sources: volume, effect
 * bypass, playback position and pitch. Time-based behaviour is driven by counting frames of 1/60
 * s. The order of states matters, because a menu request counts only after a first run has begun.
 */
#include "run/environment/audio/AudioStateLoop.h"

#include <gtest/gtest.h>

#include "framework/EngineFixture.h"

namespace {

class AudioStateLoopTest : public EngineFixture {
  protected:
    AudioStateLoopTest() {
        eng::Node& m = world.create("Music");
        music = &m.add<eng::AudioSource>();
        music->playOnAwake = false;
        music->clip = std::make_shared<eng::AudioClip>("music", 100.0f);
        eng::Node& n = world.create("AudioStateLoop");
        // The component is activated only after its music source and volumes are set, so it never
        // wakes with missing fields.
        n.activate(false);
        loop = &n.add<AudioStateLoop>();
        loop->musicPlayer = music;
        loop->ingameMusicVolume = 0.6f;
        loop->menuMusicVolume = 0.3f;
        n.activate(true);
    }
    eng::AudioSource* music = nullptr;
    AudioStateLoop* loop = nullptr;
};

TEST_F(AudioStateLoopTest, MenuBeforeTheFirstRunDoesNothingAndLaterRunsRestartTheMusic) {
    loop->ChangeLoop(AudioState::Menu);
    EXPECT_FLOAT_EQ(loop->musicVolume, 0.6f);
    music->play();
    // Position 12 serves as a marker: the first run leaves it alone, and a run entered from the
    // menu sets it back to 0.
    music->setTime(12);
    loop->ChangeLoop(AudioState::Ingame);
    EXPECT_FLOAT_EQ(music->time(), 12);
    loop->ChangeLoop(AudioState::Menu);
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
    EXPECT_FALSE(music->bypassEffects);
    loop->ChangeLoop(AudioState::Ingame);
    EXPECT_FLOAT_EQ(music->time(), 0);
    EXPECT_TRUE(music->bypassEffects);
}

TEST_F(AudioStateLoopTest, ReviveDucksDownPausesAndFadesUpToTheMenuVolume) {
    loop->ChangeLoop(AudioState::Ingame);
    loop->PlayReviveSound();  // fade down 0.5 s, silent 1 s, fade up 2 s
    frames(33);               // 0.55 s
    EXPECT_FLOAT_EQ(music->volume, 0);
    frames(54);  // 1.45 s: still in the silent pause
    EXPECT_FLOAT_EQ(music->volume, 0);
    // Now 147 frames or 2.45 s in: the fade up began at 1.5 s and ends at 3.5 s, so the volume
    // must lie strictly between silence and 0.3.
    frames(60);  // halfway up
    EXPECT_GT(music->volume, 0.05f);
    EXPECT_LT(music->volume, 0.3f);
    // Brings the total to 237 frames or 3.95 s, past the end of the fade.
    frames(90);
    EXPECT_FLOAT_EQ(music->volume, 0.3f);  // the menu volume, although the duck began in a run
}

TEST_F(AudioStateLoopTest, LoopsStartWithAPitchInTheirOwnRange) {
    loop->jetpackMinPitch = 1.5f;
    loop->jetpackMaxPitch = 1.6f;
    loop->jetpackSource->clip = std::make_shared<eng::AudioClip>("jet", 1.0f);
    // The pitch is chosen anew on each start, so several rounds are checked against the narrow
    // range.
    for (int i = 0; i < 5; ++i) {
        loop->ChangeLoop(AudioState::Jetpack);
        EXPECT_GE(loop->jetpackSource->pitch, 1.5f);
        EXPECT_LE(loop->jetpackSource->pitch, 1.6f);
        EXPECT_TRUE(loop->jetpackSource->isPlaying());
    }
    loop->ChangeLoop(AudioState::JetpackStop);
    EXPECT_FALSE(loop->jetpackSource->isPlaying());
}

}  // namespace
