/*
 * Checks that keyframe tables turn into sounds while the runner's clips play. The fixture builds a
 * sound pool and a runner that stays inactive, so a test can fill the tables with Initialize
 * before Start activates the runner and the rows become clip events. Play and frames then move a
 * clip past those events, and Playing reads from the pool which sounds were set off. Sounds
 * outlast each test's short run of frames, so the names add up from one Play to the next.
 */
#include "run/rendering/RunnerAnimPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "framework/EngineFixture.h"
#include "run/environment/audio/So.h"
#include "run/rendering/RunnerAnimation.h"
#include "ui/framework/UIScreenController.h"

namespace {

AudioClipInfo Sound(const char* name) {
    AudioClipInfo i;
    i.Clip = std::make_shared<eng::AudioClip>(name, 5.0f);
    return i;
}

class RunnerAnimPlayerTest : public EngineFixture {
  protected:
    RunnerAnimPlayerTest() {
        eng::Node& s = world.create("So");
        // The node is inactive while the component is added, so initialCapacity is already set
        // when the pool wakes up.
        s.activate(false);
        so = &s.add<So>();
        so->initialCapacity = 12;
        s.activate(true);
        // the player's tables are written once per object name for the whole process
        static int serial = 0;
        runnerNode = &world.create("Runner" + std::to_string(++serial));
        runnerNode->activate(false);
        eng::Node& model = world.create("model", runnerNode);
        animation = &model.add<eng::ClipPlayer>();
        animation->playAutomatically = false;
        // At 30 frames per second the last idlePaint event, frame 518, falls at about 17.27 s,
        // inside a 20 s clip. Rows for clips not listed here have no clip to be written to.
        for (const char* clip : {"jump", "jump_salto", "roll", "idlePaint", "h_jump6_nollie"})
            animation->addClip(std::make_shared<eng::Clip>(clip, 20.0f, 30.0f, eng::WrapMode::Once));
        model.add<AnimationEventBroadcaster>();
        player = &runnerNode->add<RunnerAnimPlayer>();
        // Each sound is named after its field, so the expected lists read as field names. Fields
        // left out here get no test sound.
        for (auto [field, name] : {std::pair{&player->jump, "jump"},
                                   {&player->groundLeft, "groundLeft"},
                                   {&player->groundRight, "groundRight"},
                                   {&player->roll, "roll"},
                                   {&player->idlePaintSpray, "idlePaintSpray"},
                                   {&player->h_kick, "h_kick"},
                                   {&player->h_long, "h_long"},
                                   {&player->h_short, "h_short"},
                                   {&player->h_mid, "h_mid"}})
            *field = Sound(name);
    }
    // Starts the player (its tables are written) and plays a clip from its start.
    void Start() {
        runnerNode->activate(true);
        frames(1);
    }
    void Play(const char* clip) {
        // Stopping first makes a clip that is already running start over, so its early events are
        // crossed again.
        animation->stop();
        animation->play(clip);
    }

    // Names of the sounds playing now (every test sound lasts 5 s).
    std::vector<std::string> Playing() {
        std::vector<std::string> out;
        for (const auto& s : so->Pool())
            if (s->audioSource()->isPlaying()) out.push_back(s->name());
        // Sorting makes the result independent of the order in the pool. Duplicates stay, so one
        // sound playing twice is listed twice.
        std::sort(out.begin(), out.end());
        return out;
    }

    So* so = nullptr;
    eng::Node* runnerNode = nullptr;
    eng::ClipPlayer* animation = nullptr;
    RunnerAnimPlayer* player = nullptr;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(RunnerAnimPlayerTest, TablesHoldEveryEntryAndOnlyTheHeroGetsTheRunnerTable) {
    player->Initialize(false);
    EXPECT_TRUE(player->AudioClips.empty());
    player->Initialize(true);
    EXPECT_EQ(player->AudioClips.size(), 60u);
    player->InitializeHoverboardClips();
    // The board rows are appended to the runner's: 60 + 51 = 111.
    EXPECT_EQ(player->AudioClips.size(), 111u);
    const auto board = player->HoverboardTable();
    EXPECT_EQ(std::count_if(board.begin(), board.end(),
                            [](const KeyFrameAudio& k) { return k.clip == "h_jump8_pop shuvit"; }),
              4);
    Start();
    // only the clips the model has are written; entries sharing a frame fold into one event
    for (const auto& e : animation->state("roll")->clip().events())
        EXPECT_EQ(e.functionName, "PlayKeyframeAnimation");
    EXPECT_EQ(animation->state("roll")->clip().events().size(), 2u);
    // One event is enough for two sounds: the take-off test hears both groundLeft and jump from
    // this clip.
    EXPECT_EQ(animation->state("jump")->clip().events().size(), 1u);
    EXPECT_EQ(animation->state("idlePaint")->clip().events().size(), 10u);
    EXPECT_NEAR(animation->state("idlePaint")->clip().events().back().time, 518.0f / 30.0f, 1e-5);
}

TEST_F(RunnerAnimPlayerTest, KeyframedSoundsFireAtFrameOverFps) {
    player->Initialize(true);
    Start();
    Play("roll");
    frames(1);
    // A row at frame 0 already sounds in the first engine frame, while the roll sound waits for
    // frame 1, at 1/30 s.
    EXPECT_EQ(Playing(), (Names{"groundRight"}));
    frames(2);  // frame 1 of 30 per second
    EXPECT_EQ(Playing(), (Names{"groundRight", "roll"}));
}

TEST_F(RunnerAnimPlayerTest, ATakeOffPlaysItsSoundAndTheGroundSoundTogether) {
    player->Initialize(true);
    Start();
    Play("jump");
    frames(1);
    EXPECT_EQ(Playing(), (Names{"groundLeft", "jump"}));
    Play("jump_salto");
    frames(1);
    // The first take-off still sounds, so the salto adds its own jump and groundRight to
    // groundLeft and jump, which gives jump twice.
    EXPECT_EQ(Playing(), (Names{"groundLeft", "groundRight", "jump", "jump"}));
}

TEST_F(RunnerAnimPlayerTest, BoardTableAppendedAfterTheStartStillSounds) {
    player->Initialize(true);
    Start();
    // The clip events were written in Start, before these rows existed, so the rows have to reach
    // the clips afterwards.
    player->InitializeHoverboardClips();
    Play("h_jump6_nollie");
    frames(6);  // frames 1 and 2 (the two sounds at frame 2 both play)
    EXPECT_EQ(Playing(), (Names{"h_kick", "h_long", "h_short"}));
}

TEST_F(RunnerAnimPlayerTest, ATableAppendedAgainAfterTheStartSoundsEachRowOnce) {
    player->Initialize(true);
    Start();
    // The tables are now filled a second time, and the board rows twice below. A row written twice
    // would show up as a repeated name in the lists.
    player->Initialize(true);
    player->InitializeHoverboardClips();
    player->InitializeHoverboardClips();
    Play("roll");
    frames(1);
    EXPECT_EQ(Playing(), (Names{"groundRight"}));
    Play("h_jump6_nollie");
    frames(6);
    // The groundRight is left over from the roll. The roll sound is missing because that clip was
    // stopped after one engine frame, before its frame 1.
    EXPECT_EQ(Playing(), (Names{"groundRight", "h_kick", "h_long", "h_short"}));
}

// Two rows of one frame that share a sound file but not its pitch are two sounds, not a row appended twice.
TEST_F(RunnerAnimPlayerTest, RowsOfOneFrameSharingASoundFileWithOtherPitchesBothSound) {
    // After this copy both fields play the clip named h_long and differ only in pitch, so the
    // expected list holds h_long twice and no h_short.
    player->h_short = player->h_long;
    player->h_short.minPitch = 1.2f;
    player->h_short.maxPitch = 1.3f;
    player->Initialize(true);
    Start();
    player->InitializeHoverboardClips();
    Play("h_jump6_nollie");
    frames(6);
    EXPECT_EQ(Playing(), (Names{"h_kick", "h_long", "h_long"}));
}

TEST_F(RunnerAnimPlayerTest, PaintSoundsSoundOnlyWithTheFrontScreenInFront) {
    player->Initialize(true);
    Start();
    auto& awaker = world.create("awaker").add<SprayDetectionAwaker>();
    frames(1);
    // Nothing in the test assigns this link; the awaker has found the player by itself within one
    // frame.
    EXPECT_EQ(awaker.runnerAnimPlayer.get(), player);
    UIScreenController::OnChangedScreen().invoke("SettingsPopup");
    Play("idlePaint");
    frames(12);  // past frame 5
    // Frame 5 lies at 5/30 = 0.17 s and has been passed, so the silence comes from the screen and
    // not from stopping too early.
    EXPECT_TRUE(Playing().empty());
    UIScreenController::OnChangedScreen().invoke("FrontUI");
    Play("idlePaint");
    frames(12);
    EXPECT_EQ(Playing(), (Names{"idlePaintSpray"}));
}

TEST_F(RunnerAnimPlayerTest, ARaceDummyStaysSilent) {
    player->Initialize(false);
    Start();
    Play("roll");
    // One frame more than the roll test needs to hear both of its sounds, so an empty list means
    // the table gave no events.
    frames(4);
    EXPECT_TRUE(Playing().empty());
}
