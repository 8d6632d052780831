/*
 * Tests components that vary or steer animation: effects shown in turn, random start times and
 * speeds, a bone pinned to a marker for part of a clip, and random side offsets. Several of them
 * act when their node is switched on, so tests build the node inactive, fill in the fields and
 * then activate it. Random results are checked against their allowed range, while timed ones are
 * stepped in frames of known length.
 */
#include "run/environment/animation/AnimationComponents.h"

#include <gtest/gtest.h>

#include "engine/math/Rng.h"
#include "framework/EngineFixture.h"

namespace {

using AnimationComponentsTest = EngineFixture;

// Plain pointers into the world, which owns the nodes; a Sequence must not be used after its world
// is cleared.
struct Sequence {
    eng::Node* player = nullptr;
    EffectPlayer* effects = nullptr;
    std::vector<eng::Node*> list;
};

// The player stays inactive on return, so the caller decides when the pass begins and the fields
// are set by then.
Sequence MakeSequence(eng::World& world, int count, float duration, float delay = 0, bool loop = false) {
    Sequence s;
    s.player = &world.create("Player");
    s.player->activate(false);
    for (int i = 0; i < count; ++i) s.list.push_back(&world.create("fx" + std::to_string(i), s.player));
    s.effects = &s.player->add<EffectPlayer>();
    for (eng::Node* n : s.list) s.effects->_effectList.emplace_back(n);
    s.effects->_duration = duration;
    s.effects->_delay = delay;
    s.effects->_doLoop = loop;
    return s;
}

// Gives the index of the one effect that is on, -1 when none is and -2 when several are, so an
// overlap can never pass for a valid index.
int Shown(const Sequence& s) {
    int shown = -1, count = 0;
    for (std::size_t i = 0; i < s.list.size(); ++i)
        if (s.list[i]->isActiveSelf()) shown = static_cast<int>(i), ++count;
    return count > 1 ? -2 : shown;
}

TEST_F(AnimationComponentsTest, EffectPlayerShowsEachEffectForItsShareOfThePassThenSwitchesOff) {
    Sequence s = MakeSequence(world, 4, 2.0f);
    s.player->activate(true);
    EXPECT_EQ(Shown(s), 0);
    EXPECT_FLOAT_EQ(s.effects->Duration(), 2.0f);
    // 0.125 s frames: four frames use up 0.5 s, the fifth switches.
    std::vector<int> seen;
    for (int f = 0; f < 20 && s.player->isActiveSelf(); ++f) {
        frames(1, 0.125);
        seen.push_back(Shown(s));
    }
    // Each of the four effects has a share of 2 / 4 = 0.5 s, and a switch needs that share to be
    // exceeded, not just reached. The switches thus fall on frames 5, 10 and 15, and frame 20
    // turns the player off.
    const std::vector<int> want = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, -1};
    EXPECT_EQ(seen, want);
    EXPECT_FALSE(s.player->isActiveSelf());
}

TEST_F(AnimationComponentsTest, EffectPlayerShowsTheFirstDuringItsDelayAndHoldsALoopFrame) {
    Sequence s = MakeSequence(world, 4, 2.0f, 0.5f, true);
    s.player->activate(true);
    frames(4, 0.125);
    EXPECT_EQ(Shown(s), 0) << "shown through the delay";
    // Jumps straight to effect 2 on the next frame and stays there. The ten frames below last 1.25
    // s, more than two shares, so a running sequence would have moved on. Passing -1 lets it go
    // again.
    s.effects->LoopFrame(2);
    frames(1, 0.125);
    EXPECT_EQ(Shown(s), 2);
    frames(10, 0.125);
    EXPECT_EQ(Shown(s), 2) << "held";
    s.effects->LoopFrame(-1);
    frames(1, 0.125);
    EXPECT_EQ(Shown(s), 3) << "resumes from the held effect";
    frames(5, 0.125);
    EXPECT_EQ(Shown(s), 0) << "loops round";
}

TEST_F(AnimationComponentsTest, RandomStartTimesStayInsideTheDefaultClip) {
    auto clip = std::make_shared<eng::Clip>("sway", 3.0f);
    // A fixed seed makes the forty draws the same in each run.
    eng::Rng::global().seed(3);
    for (int i = 0; i < 40; ++i) {
        eng::Node& n = world.create("Tree");
        n.activate(false);
        auto& player = n.add<eng::ClipPlayer>();
        player.clip = clip;
        auto& init = n.add<NORVAK::Common::Visuals::AnimationInitializer>();
        // The range reaches far beyond the 3 s clip. Without the clamp a draw could start the clip
        // after its own end.
        init._config = {0, 10};
        n.activate(true);
        const eng::ClipState* state = player.state("sway");
        ASSERT_NE(state, nullptr);
        EXPECT_GE(state->time(), 0.0f);
        EXPECT_LE(state->time(), 3.0f);
        EXPECT_FLOAT_EQ(init._config.StartTimeMax, 3.0f) << "kept clamped to the clip";
        world.destroyNow(n);
    }

    // A placeholder passes its own range to what it spawns.
    eng::Node& spawned = world.create("Spawned");
    auto& player = spawned.add<eng::ClipPlayer>();
    player.addClip(clip);
    player.setDefaultClip(clip);
    spawned.add<NORVAK::Common::Visuals::AnimationInitializer>();
    eng::Node& slot = world.create("Slot");
    auto& placeholder = slot.add<NORVAK::Velmor::Placeholders::Placeholder>();
    auto& fromSlot = slot.add<NORVAK::Common::Visuals::AnimationPlaceholderInitializer>();
    // Equal ends leave 2.0 as the only possible draw, which shows that the slot's range was used.
    fromSlot._config = {2.0f, 2.0f};
    fromSlot.Initialize(placeholder, spawned);
    EXPECT_FLOAT_EQ(player.state("sway")->time(), 2.0f);
}

TEST_F(AnimationComponentsTest, ConstraintPinsTheBoneOnlyStrictlyInsideItsFrames) {
    eng::Node& rig = world.create("Rig");
    auto& player = rig.add<eng::ClipPlayer>();
    player.playAutomatically = false;
    // Two seconds at 10 frames a second, so frame n is at n / 10 seconds and the range of 10 to 20
    // runs from the middle of the clip to its end.
    player.addClip(std::make_shared<eng::Clip>("grab", 2.0f, 10.0f, eng::WrapMode::Once));
    eng::Node& hand = world.create("Hand", &world.create("Arm", &rig));
    eng::Node& marker = world.create("Marker", &rig);
    marker.xform().setPosition({7, 8, 9});
    auto& c = marker.add<AnimationTransformConstraint>();
    c._animationName = "grab";
    c._targetTransformName = "Hand";
    c._range = {10, 20};
    frames(1);
    ASSERT_EQ(c._targetTransform.get(), &hand);
    player.play("grab");
    for (int frame = 0; frame <= 21; ++frame) {
        // The hand is put back each round; otherwise a pin from the frame before would still show
        // and frame 20 would seem pinned.
        hand.xform().setPosition({0, 0, 0});
        player.state("grab")->setTime(static_cast<float>(frame) / 10.0f);
        // Called by hand after the time is set, so the constraint sees exactly this frame. Frames
        // 11 to 19 pin the hand, while 10 and 20 themselves do not.
        c.lateUpdate();
        const bool pinned = hand.xform().position() == eng::Vec3{7, 8, 9};
        EXPECT_EQ(pinned, frame > 10 && frame < 20) << frame;
    }

    eng::Node& lost = world.create("Lost", &rig);
    auto& none = lost.add<AnimationTransformConstraint>();
    // A bone that cannot be found is reported once the component starts, and it then disables
    // itself instead of searching on.
    none._targetTransformName = "NoSuchBone";
    frames(1);
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "Null target transform."));
    EXPECT_FALSE(none.enabled());
}

TEST_F(AnimationComponentsTest, RandomizeOffsetPicksOnlyAllowedLanes) {
    eng::Node& n = world.create("Barrier");
    n.xform().setLocalPosition({7, 3, 40});
    n.activate(false);
    auto& r = n.add<RandomizeOffset>();
    r.randomOffsets = {false, false, false};
    n.activate(true);
    EXPECT_EQ(n.xform().localPosition(), (eng::Vec3{7, 3, 40})) << "no lane: untouched";
    // New data takes effect at once. Only x is replaced, by 0 for the middle flag and by -20 or 20
    // for the outer ones; y and z keep their values.
    r.SetRandomOffsetsData({false, true, false});
    EXPECT_EQ(n.xform().localPosition(), (eng::Vec3{0, 3, 40}));
    r.SetRandomOffsetsData({true, false, true});
    for (int i = 0; i < 20; ++i) {
        r.ChooseRandomOffset();
        const float x = n.xform().localPosition().x;
        EXPECT_TRUE(x == -20.0f || x == 20.0f) << x;
    }
}

TEST_F(AnimationComponentsTest, StateStartRandomisesOnceAndAPresetStartKeepsTheSpeed) {
    eng::Node& n = world.create("Pigeon");
    auto& machine = n.add<eng::StateMachine>();
    machine.addState("Idle", 0, {}, 2.0f);
    machine.addState("Peck", 0, {}, 2.0f);
    auto preset = std::make_shared<RandomizeAnimatorStartAndSpeedState>();
    preset->_stateNameToPlay = "Peck";
    preset->_startTime = 0.5f;
    preset->_speedMin = 3, preset->_speedMax = 4;
    RandomizeAnimatorStartAndSpeedState::Attach(machine, "Peck", preset);
    frames(1);
    machine.play("Peck");  // enters the state, whose behaviour plays it again: once, no loop
    EXPECT_NEAR(machine.current().normalizedTime, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(machine.speed, 1.0f);
    // The preset start is used up by the first entry. It also suppresses the speed draw, so the
    // speed stays 1 although the range is 3 to 4.
    EXPECT_FLOAT_EQ(preset->_startTime, 0.0f);

    auto drawn = std::make_shared<RandomizeAnimatorStartAndSpeedState>();
    drawn->_stateNameToPlay = "Idle";
    drawn->_speedMin = 3, drawn->_speedMax = 4;
    RandomizeAnimatorStartAndSpeedState::Attach(machine, "Idle", drawn);
    machine.play("Idle");
    EXPECT_GE(machine.speed, 3.0f);
    EXPECT_LE(machine.speed, 4.0f);
    const float speed = machine.speed;
    // A second entry draws nothing: the speed is kept and the state plays from its beginning.
    machine.play("Idle");
    EXPECT_FLOAT_EQ(machine.speed, speed) << "later entries keep the speed";
    EXPECT_NEAR(machine.current().normalizedTime, 0.0f, 1e-4f);
}

TEST_F(AnimationComponentsTest, SpeedRandomizerSetsTheDefaultClipsSpeedInItsRange) {
    eng::Node& n = world.create("Fan");
    // Inactive until the range is set, because the speed is drawn on activation.
    n.activate(false);
    auto& player = n.add<eng::ClipPlayer>();
    player.clip = std::make_shared<eng::Clip>("spin", 1.0f);
    auto& r = n.add<AnimationSpeedRandomizer>();
    r._animation = &player;
    r._minAnimationSpeed = 0.5f, r._maxAnimationSpeed = 0.75f;
    n.activate(true);
    // The speed is set on the clip's state, not on the player as a whole.
    const float s = player.state("spin")->speed();
    EXPECT_GE(s, 0.5f);
    EXPECT_LE(s, 0.75f);
}

}  // namespace
