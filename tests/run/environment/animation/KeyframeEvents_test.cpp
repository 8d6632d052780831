/*
 * Drives keyframe events through shared clips and checks both halves of their life: the component
 * writes an event into a clip, then the event's index leads back to a table entry. The index is
 * the only link between the two, so the tests count the events in the clip and also call the
 * handlers directly with indices inside and outside the table. Clip time is advanced by running
 * frames, and since clips are shared objects, an event written through one model is visible to
 * another model holding the same clip.
 */
#include "run/environment/animation/KeyframeEvents.h"

#include <gtest/gtest.h>

#include "engine/fx/ParticleEmitter.h"
#include "framework/EngineFixture.h"
#include "ui/wardrobe/UIModelController.h"

namespace {

class KeyframeEventsTest : public EngineFixture {
  protected:
    // The node stays inactive until the player has its clip and automatic play is off, so
    // activation meets a complete setup. The clip is registered under its own name, which is the
    // name the tables use to find it.
    eng::ClipPlayer& Model(const std::string& name, std::shared_ptr<eng::Clip> clip) {
        eng::Node& n = world.create(name);
        n.activate(false);
        auto& p = n.add<eng::ClipPlayer>();
        p.playAutomatically = false;
        p.addClip(clip, clip->name());
        n.activate(true);
        return p;
    }
    // Counts by function name because a clip may carry events for several handlers at once.
    static int EventsNamed(const eng::Clip& c, const std::string& fn) {
        int n = 0;
        for (const auto& e : c.events()) n += e.functionName == fn;
        return n;
    }
};

}  // namespace

TEST_F(KeyframeEventsTest, SoundTablesAreWrittenOncePerObjectNameAndIndexOnlyNewEvents) {
    auto clip = std::make_shared<eng::Clip>("walk_unique", 2.0f, 30.0f);
    eng::ClipPlayer& a = Model("runnerModelA", clip);
    auto unsetClip = std::make_shared<eng::Clip>("walk_unset", 2.0f, 30.0f);
    // TargetAnimation is deliberately left unset here, although the node does have a player with a
    // matching clip.
    auto& withoutTarget = Model("runnerModelUnset", unsetClip).node().add<AnimationSoundPlayer>();
    auto& player = a.node().add<AnimationSoundPlayer>();
    player.TargetAnimation = &a;
    int calls = 0;
    KeyFrameAudio step;
    step.clip = "walk_unique";
    step.KeyFrame = 40;
    step.Callback = [&](KeyFrameAudio&) { ++calls; };
    KeyFrameAudio missing = step;
    missing.clip = "nothing";
    // Three entries but one index: the first is written, the second names a clip the player lacks,
    // and the third repeats the first. Index 0 must therefore mean the first entry.
    player.AudioClips = {step, missing, step};
    KeyFrameAudio unsetStep = step;
    unsetStep.clip = "walk_unset";
    withoutTarget.AudioClips = {unsetStep};
    frames(1);
    EXPECT_TRUE(withoutTarget.AudioClipsInitialized.empty()) << "no animation set: nothing is written";
    EXPECT_EQ(player.AudioClipsInitialized.size(), 1u) << "missing clip and duplicate take no index";
    EXPECT_EQ(player.nextAudioClipIndex, 1);
    ASSERT_EQ(EventsNamed(*clip, "PlayKeyframeAnimation"), 1);
    // Frame 40 at 30 frames per second lies at 40 / 30 = 1.333 s, inside the 2 s clip.
    EXPECT_NEAR(clip->events().back().time, 40.0f / 30.0f, 1e-6);

    // A second node with the same name and the same clip. Writing again would put a second event
    // into the shared clip and play the step twice per pass.
    eng::ClipPlayer& b = Model("runnerModelA", clip);
    auto& second = b.node().add<AnimationSoundPlayer>();
    second.TargetAnimation = &b;
    second.AudioClips = {step};
    frames(1);
    EXPECT_TRUE(second.AudioClipsInitialized.empty()) << "the same object name is written once";

    // Only the first call counts: 5 is beyond the one-entry table, and the second player's table
    // is empty, so even index 0 finds nothing there.
    player.PlayKeyframeAnimation(0);
    player.PlayKeyframeAnimation(5);
    second.PlayKeyframeAnimation(0);
    EXPECT_EQ(calls, 1) << "a callback instead of a sound; other indices play nothing";
}

TEST_F(KeyframeEventsTest, ParticleActionsRideTheBroadcaster) {
    auto clip = std::make_shared<eng::Clip>("wave_unique", 1.0f, 30.0f);
    eng::ClipPlayer& p = Model("boardModel", clip);
    auto& behaviour = p.node().add<KeyframeBehaviour>();
    eng::Node& fx = world.create("fx");
    auto& emitter = fx.add<eng::ParticleEmitter>();
    behaviour.TargetObjects = {&emitter};
    // The player has no clip called "other", so just one event is written. The second action still
    // keeps its place in the table, which is why index 1 below can stop the emitter.
    behaviour.Actions = {{"wave_unique", 3, true}, {"other", 5, false}};
    behaviour.Initialize();
    EXPECT_EQ(EventsNamed(*clip, "DoKeyframeAnimation"), 1);
    auto* broadcaster = p.node().get<AnimationEventBroadcaster>();
    ASSERT_NE(broadcaster, nullptr);
    // Stopped first, so that playing afterwards can only come from index 0.
    emitter.stop();
    broadcaster->DoKeyframeAnimation(0);
    EXPECT_TRUE(emitter.isPlaying());
    broadcaster->DoKeyframeAnimation(1);
    EXPECT_FALSE(emitter.isPlaying());
    // The table has two entries; an index past its end has to be ignored without a crash.
    broadcaster->DoKeyframeAnimation(7);
}

TEST_F(KeyframeEventsTest, TheSpeedEventReachesItsSubscribersAsTheClipHoldsIt) {
    auto clip = std::make_shared<eng::Clip>("run_speed_unique", 1.0f, 30.0f);
    eng::ClipEvent placed;
    placed.time = 0.25f;
    placed.functionName = "SetAnimationSpeedEvent";
    placed.intParameter = 7;
    placed.stringParameter = "fast";
    placed.requireReceiver = false;
    clip->addEvent(placed);
    eng::ClipPlayer& p = Model("speedModel", clip);
    auto& broadcaster = p.node().add<AnimationEventBroadcaster>();
    // Declared before the connection, so the subscription that writes into it is dropped first
    // when the test ends.
    std::vector<eng::ClipEvent> got;
    auto connection = broadcaster.SendSetAnimationSpeedEvent.subscribeScoped(
        [&](const eng::ClipEvent& e) { got.push_back(e); });
    p.play("run_speed_unique");
    // Thirty frames are 0.5 s: past the event at 0.25 s and short of the clip's end at 1 s, so the
    // event is due exactly once.
    frames(30);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FLOAT_EQ(got[0].time, 0.25f);
    EXPECT_EQ(got[0].intParameter, 7);
    EXPECT_EQ(got[0].stringParameter, "fast");
}

TEST_F(KeyframeEventsTest, EffectTableFollowsTheShownCharacterOutsideRuns) {
    auto clip = std::make_shared<eng::Clip>("idle_Lvbu2_1", 3.0f, 30.0f);
    eng::ClipPlayer& p = Model("menuModel", clip);
    world.create("models").add<UIModelController>().currentlyShownModel = Characters::CharacterType::lvbu;
    auto& maker = p.node().add<KeyframeEffectMaker>();
    maker.Initialize();
    frames(3);
    ASSERT_EQ(maker.Actions.size(), 1u);
    EXPECT_EQ(maker.Actions[0].effectPath, "Prefabs/CharacterEffect/UI_lvbu_idle");
    EXPECT_EQ(EventsNamed(*clip, "DoKeyframeEffect"), 1);
    maker.DoKeyframeAnimation(3);  // outside the table: nothing
    EXPECT_EQ(p.node().childCount(), 0);
    // The shipped effect shows under the model and goes after its delay.
    maker.DoKeyframeAnimation(0);
    ASSERT_EQ(p.node().childCount(), 1);
    EXPECT_NE(p.node().child(0)->get<eng::ParticleEmitter>(), nullptr);
    // Eighty frames are about 1.33 s, enough for the effect's delay to run out.
    frames(80);
    EXPECT_EQ(p.node().childCount(), 0);
}
