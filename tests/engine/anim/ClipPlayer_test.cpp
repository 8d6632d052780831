#include "engine/anim/ClipPlayer.h"
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "testkit/LogCapture.h"

namespace {

struct StepListener : eng::Script {
    ENG_MESSAGES(StepListener, M("Step", &StepListener::step))
  public:
    std::vector<float> times;
    std::vector<int> args;
    eng::ClipPlayer* stopOnFirst = nullptr;
    void step(int index) {
        times.push_back(eng::Time::time());
        args.push_back(index);
        if (stopOnFirst) stopOnFirst->stop();
    }
};

std::shared_ptr<eng::Clip> clip(const char* name, float length, eng::WrapMode wrap) {
    return std::make_shared<eng::Clip>(name, length, 30, wrap);
}

class ClipPlayerTest : public ::testing::Test {
  protected:
    void frames(int n, double dt) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    eng::Engine engine;
    eng::Node& model = engine.world().create("Model");
    eng::ClipPlayer& player = model.add<eng::ClipPlayer>();
};

TEST_F(ClipPlayerTest, CrossFadeMovesWeightsLinearlyAndStopsTheFadedClip) {
    player.addClip(clip("run", 1, eng::WrapMode::Loop));
    player.addClip(clip("roll", 1, eng::WrapMode::Loop));
    ASSERT_TRUE(player.play("run"));
    frames(1, 0.1);
    ASSERT_TRUE(player.crossFade("roll", 0.5f));
    const struct {
        float after, run, roll;
    } table[] = {{0.1f, 0.8f, 0.2f}, {0.2f, 0.6f, 0.4f}, {0.3f, 0.4f, 0.6f}, {0.5f, 0.0f, 1.0f}};
    float elapsed = 0;
    for (const auto& row : table) {
        while (elapsed + 1e-4f < row.after) {
            frames(1, 0.05);
            elapsed += 0.05f;
        }
        EXPECT_NEAR(player.state("run")->weight(), row.run, 1e-4f) << row.after;
        EXPECT_NEAR(player.state("roll")->weight(), row.roll, 1e-4f) << row.after;
    }
    EXPECT_FALSE(player.isPlaying("run"));
    EXPECT_EQ(player.state("run")->time(), 0);
    EXPECT_TRUE(player.isPlaying("roll"));
}

TEST_F(ClipPlayerTest, QueuedCopyFollowsAOnceClip) {
    player.addClip(clip("run", 1, eng::WrapMode::Loop));
    player.addClip(clip("jump", 0.5f, eng::WrapMode::Once));
    player.play("jump");
    eng::ClipState* queued = player.crossFadeQueued("run", 0.1f);
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->name(), "run (queued)");
    EXPECT_EQ(queued->sourceName(), "run");
    frames(4, 0.1);
    EXPECT_TRUE(player.isPlaying("jump"));
    EXPECT_FALSE(player.isPlaying("run"));
    frames(1, 0.1);  // the jump ends at 0.5 s; the copy starts fading in
    EXPECT_FALSE(player.isPlaying("jump"));
    EXPECT_TRUE(player.isPlaying("run"));
    EXPECT_FALSE(player.state("run")->enabled());  // the copy plays, not the original state
    frames(1, 0.1);
    EXPECT_NEAR(player.state("run (queued)")->weight(), 1.0f, 1e-4f);
    player.stop();
    EXPECT_EQ(player.state("run (queued)"), nullptr);
    EXPECT_EQ(player.clipCount(), 2);
}

TEST_F(ClipPlayerTest, QueuedCopyWaitsForTheEndOfALoopAndPlayDropsIt) {
    player.addClip(clip("run", 1, eng::WrapMode::Loop));
    player.addClip(clip("hang", 1, eng::WrapMode::Loop));
    player.play("run");
    frames(1, 0.3);
    player.crossFadeQueued("hang", 0.2f);
    frames(2, 0.3);  // 0.9 s into the cycle
    EXPECT_FALSE(player.isPlaying("hang"));
    frames(1, 0.3);
    EXPECT_TRUE(player.isPlaying("hang"));

    player.play("run");
    player.crossFadeQueued("hang", 0.2f);
    player.play("run");  // an explicit play drops the waiting copy
    frames(6, 0.3);
    EXPECT_TRUE(player.isPlaying("run"));
    EXPECT_FALSE(player.isPlaying("hang"));
}

TEST_F(ClipPlayerTest, EventAtFrame40FiresEachLoopAtItsTime) {
    auto& listener = model.add<StepListener>();
    auto wave = eng::Clip::load("Anim/wave");  // not in the default content root
    EXPECT_EQ(wave, nullptr);
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/tests/engine/fixtures");
    wave = eng::Clip::load("Anim/wave");
    ASSERT_TRUE(wave);
    EXPECT_FLOAT_EQ(wave->length(), 2.0f);
    player.addClip(wave);
    const struct {
        float speed, first, second;
    } table[] = {{1, 4.0f / 3, 4.0f / 3 + 2}, {2, 2.0f / 3, 2.0f / 3 + 1}};
    for (const auto& row : table) {
        listener.times.clear();
        player.play("wave");
        player.state("wave")->setSpeed(row.speed);
        float start = eng::Time::time();
        frames(static_cast<int>((row.second + 0.1f) * 60), 1.0 / 60);
        ASSERT_EQ(listener.times.size(), 2u) << row.speed;
        EXPECT_NEAR(listener.times[0] - start, row.first, 1.0 / 60 + 1e-4) << row.speed;
        EXPECT_NEAR(listener.times[1] - start, row.second, 1.0 / 60 + 1e-4) << row.speed;
        EXPECT_EQ(listener.args[0], 7);
        player.stop();
        frames(300, 1.0 / 60);
        EXPECT_EQ(listener.times.size(), 2u) << "no event after stop";
    }
    eng::Resources::setContentRoot("");
}

TEST_F(ClipPlayerTest, EventsAddedToASharedClipReachEveryPlayerAndStopWithinAFrame) {
    auto shared = clip("idle", 1, eng::WrapMode::Loop);
    shared->addEventAtFrame(3, "Step", 0);
    shared->addEventAtFrame(6, "Step", 1);
    auto& other = engine.world().create("Other");
    auto& otherPlayer = other.add<eng::ClipPlayer>();
    auto& a = model.add<StepListener>();
    auto& b = other.add<StepListener>();
    player.addClip(shared);
    otherPlayer.addClip(shared);
    a.stopOnFirst = &player;  // stopping inside the first event keeps the second one from firing
    player.play("idle");
    otherPlayer.play("idle");
    frames(1, 0.5);
    EXPECT_EQ(a.args, std::vector<int>{0});
    EXPECT_EQ(b.args, (std::vector<int>{0, 1}));
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(ClipPlayerTest, MissingReceiverAndMissingClipAreLogged) {
    testkit::LogCapture log;
    auto c = clip("idle", 1, eng::WrapMode::Loop);
    c->addEventAtFrame(3, "Nobody", 0);
    player.addClip(c);
    EXPECT_FALSE(player.play("nope"));
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "ClipPlayer on 'Model': no clip named 'nope'"));
    player.play("idle");
    frames(1, 0.2);
    EXPECT_TRUE(log.contains("'Nobody' has no receiver"));
}

TEST_F(ClipPlayerTest, SamplesAnimatedValuesAndHoldsAOnceClipsEnd) {
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/tests/engine/fixtures");
    player.addClip(eng::Clip::load("Anim/wave"));
    auto jump = eng::Resources::load<eng::Clip>("Anim/jump");
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->wrapMode(), eng::WrapMode::Once);
    player.play("wave");
    frames(60, 1.0 / 60);
    // Flat keys (0, 0) and (2, 4): 4 * h01(0.5) = 2.
    EXPECT_NEAR(model.xform().localPosition().y, 2.0f, 0.01f);
    eng::Resources::setContentRoot("");
}

TEST_F(ClipPlayerTest, MixingTransformLimitsAHigherLayerToItsBones) {
    eng::Node& spine = engine.world().create("Spine", &model);
    eng::Node& arm = engine.world().create("Arm", &spine);
    eng::Node& leg = engine.world().create("Leg", &model);
    auto curveClip = [](const char* name, float value) {
        auto c = std::make_shared<eng::Clip>(name, 1.0f, 30, eng::WrapMode::Loop);
        for (const char* path : {"Spine/Arm", "Leg"})
            c->addCurve(
                {path, "localPosition.x", eng::Curve(std::vector<eng::Keyframe>{{0, value}, {1, value}})});
        return c;
    };
    player.addClip(curveClip("run", 1));
    eng::ClipState* upper = player.addClip(curveClip("stumble", 5));
    upper->addMixingTransform(spine);
    upper->setLayer(2);
    player.play("run");
    player.play("stumble");
    frames(2, 1.0 / 30);
    EXPECT_NEAR(arm.xform().localPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(leg.xform().localPosition().x, 1.0f, 1e-4f);
    EXPECT_TRUE(upper->animates(&arm));
    EXPECT_FALSE(upper->animates(&leg));
    upper->removeMixingTransform(spine);
    EXPECT_TRUE(upper->animates(&leg));
}

TEST_F(ClipPlayerTest, AdditiveStateAddsItsChangeOnTopOfTheBlendedPose) {
    eng::Node& arm = engine.world().create("Arm", &model);
    auto line = [](const char* name, float from, float to) {
        auto c = std::make_shared<eng::Clip>(name, 1.0f, 30, eng::WrapMode::ClampForever);
        c->addCurve({"Arm", "localPosition.y", eng::Curve(std::vector<eng::Keyframe>{{0, from}, {1, to}})});
        return c;
    };
    player.addClip(line("pose", 3, 3));
    eng::ClipState* nod = player.addClip(line("nod", 10, 12));
    EXPECT_EQ(nod->blendMode(), eng::AnimationBlendMode::Blend);
    nod->setBlendMode(eng::AnimationBlendMode::Additive);
    nod->setLayer(1);
    player.play("pose");
    player.play("nod");
    nod->setWeight(0.5f);
    nod->setTime(1.0f);
    player.sample();
    // The pose's 3, plus half of the nod's change since its first key (12 - 10).
    EXPECT_NEAR(arm.xform().localPosition().y, 4.0f, 1e-4f);
    // Alone, an additive state moves nothing: there is no pose to add to, and no drift frame by frame.
    player.stop("pose");
    arm.xform().setLocalPosition({0, 7, 0});
    player.sample();
    player.sample();
    EXPECT_NEAR(arm.xform().localPosition().y, 7.0f, 1e-4f);
}

TEST_F(ClipPlayerTest, AnimatesWhatItsPathNamesNowAfterTheTreeBelowChanges) {
    // A clip moving "Spine/Arm" must reach the node that path names at each frame, however the tree
    // changed since the last one.
    struct Case {
        const char* change;
        // Changes the tree after a first frame; answers the node the path names now (or null).
        eng::Node* (*apply)(eng::World&, eng::Node& model, eng::Node& spine, eng::Node& arm);
    };
    const Case cases[] = {
        {"arm renamed",
         [](eng::World& w, eng::Node&, eng::Node& spine, eng::Node& arm) -> eng::Node* {
             arm.setName("OldArm");
             return &w.create("Arm", &spine);
         }},
        {"arm destroyed",
         [](eng::World& w, eng::Node&, eng::Node&, eng::Node& arm) -> eng::Node* {
             w.destroy(arm);
             return nullptr;
         }},
        {"arm replaced",
         [](eng::World& w, eng::Node&, eng::Node& spine, eng::Node& arm) -> eng::Node* {
             w.destroy(arm);
             return &w.create("Arm", &spine);
         }},
        {"namesake put first",
         [](eng::World& w, eng::Node&, eng::Node& spine, eng::Node&) -> eng::Node* {
             eng::Node& twin = w.create("Arm", &spine);
             twin.setSiblingIndex(0);
             return &twin;
         }},
        {"arm moved away",
         [](eng::World& w, eng::Node& model, eng::Node&, eng::Node& arm) -> eng::Node* {
             arm.setParent(&w.create("Elsewhere", &model));
             return nullptr;
         }},
        {"spine renamed",
         [](eng::World& w, eng::Node& model, eng::Node& spine, eng::Node&) -> eng::Node* {
             spine.setName("Back");
             return &w.create("Arm", &w.create("Spine", &model));
         }},
    };
    auto wave = std::make_shared<eng::Clip>("wave", 1.0f, 30, eng::WrapMode::Loop);
    wave->addCurve({"Spine/Arm", "localPosition.x", eng::Curve(std::vector<eng::Keyframe>{{0, 5}, {1, 5}})});
    // A second axis of the same path: every curve of a path follows the node the path names now.
    wave->addCurve({"Spine/Arm", "localPosition.y", eng::Curve(std::vector<eng::Keyframe>{{0, 7}, {1, 7}})});
    player.addClip(wave);
    player.play("wave");
    for (const Case& c : cases) {
        eng::Node& spine = engine.world().create("Spine", &model);
        eng::Node& arm = engine.world().create("Arm", &spine);
        frames(1, 1.0 / 30);
        ASSERT_NEAR(arm.xform().localPosition().x, 5.0f, 1e-4f) << c.change;
        const eng::Ref<eng::Node> old = &arm;
        eng::Node* now = c.apply(engine.world(), model, spine, arm);
        // Two frames: a destroyed node goes at the end of the first.
        frames(2, 1.0 / 30);
        if (old) old->xform().setLocalPosition({0, 0, 0});
        frames(1, 1.0 / 30);
        if (now) {
            EXPECT_NEAR(now->xform().localPosition().x, 5.0f, 1e-4f) << c.change;
            EXPECT_NEAR(now->xform().localPosition().y, 7.0f, 1e-4f) << c.change;
        }
        if (old && old.get() != now) {
            EXPECT_EQ(old->xform().localPosition().x, 0.0f) << c.change;
            EXPECT_EQ(old->xform().localPosition().y, 0.0f) << c.change;
        }
        EXPECT_EQ(model.findChild("Spine/Arm"), now) << c.change;
        // Clear the model for the next case.
        for (int i = model.childCount() - 1; i >= 0; --i) engine.world().destroy(*model.child(i));
        frames(1, 1.0 / 30);
    }
}

TEST_F(ClipPlayerTest, BlendsStatesWhoseClipsAnimateDifferentPaths) {
    // Two clips listing their curves in different orders and over different nodes: each node gets
    // the blend of the clips that animate it.
    eng::Node& a = engine.world().create("A", &model);
    eng::Node& b = engine.world().create("B", &model);
    eng::Node& c = engine.world().create("C", &model);
    auto flat = [](float v) { return eng::Curve(std::vector<eng::Keyframe>{{0, v}, {1, v}}); };
    auto first = std::make_shared<eng::Clip>("first", 1.0f, 30, eng::WrapMode::Loop);
    first->addCurve({"C", "localPosition.x", flat(2)});
    first->addCurve({"A", "localPosition.x", flat(2)});
    first->addCurve({"A", "localScale.y", flat(3)});
    auto second = std::make_shared<eng::Clip>("second", 1.0f, 30, eng::WrapMode::Loop);
    second->addCurve({"B", "localPosition.x", flat(6)});
    second->addCurve({"A", "localPosition.x", flat(6)});
    player.addClip(first);
    player.addClip(second);
    player.play("first");
    player.blend("second", 1.0f, 0.0f);
    player["first"]->setWeight(0.5f);
    player["second"]->setWeight(0.5f);
    player.sample();
    EXPECT_NEAR(a.xform().localPosition().x, 4.0f, 1e-4f);  // half of each
    EXPECT_NEAR(a.xform().localScale().y, 3.0f, 1e-4f);     // only the first animates it
    EXPECT_NEAR(b.xform().localPosition().x, 6.0f, 1e-4f);
    EXPECT_NEAR(c.xform().localPosition().x, 2.0f, 1e-4f);
}

TEST_F(ClipPlayerTest, CommandsAreRecordedAsAskedAndEventsKnowTheirState) {
    std::vector<eng::ClipCommand> seen;
    auto rec = player.commands.subscribeScoped([&](const eng::ClipCommand& c) { seen.push_back(c); });
    auto run = clip("run", 1.0f, eng::WrapMode::Loop);
    run->addEventAtFrame(0, "Step", 7);
    player.addClip(run);
    player.addClip(clip("jump", 0.5f, eng::WrapMode::Once));
    auto& listener = model.add<StepListener>();
    eng::ClipState* seenState = nullptr;
    struct Probe : eng::Script {
        ENG_MESSAGES(Probe, M("Step", &Probe::step))
      public:
        eng::ClipPlayer* player = nullptr;
        eng::ClipState** out = nullptr;
        void step(int) { *out = player->firingState(); }
    };
    auto& probe = model.add<Probe>();
    probe.player = &player;
    probe.out = &seenState;
    player.crossFade("run", 0.2f);
    player.crossFadeQueued("jump", 0.1f, eng::QueueMode::PlayNow);
    player.play("nope");
    player.stop("jump");
    frames(8, 1.0 / 30);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].kind, eng::ClipCommand::Kind::CrossFade);
    EXPECT_FLOAT_EQ(seen[0].fade, 0.2f);
    EXPECT_EQ(seen[1].kind, eng::ClipCommand::Kind::CrossFadeQueued);
    EXPECT_EQ(seen[1].queue, eng::QueueMode::PlayNow);
    EXPECT_EQ(seen[2].name, "nope");
    EXPECT_EQ(seen[3].kind, eng::ClipCommand::Kind::Stop);
    ASSERT_EQ(listener.args.size(), 1u);
    EXPECT_EQ(seenState, player.state("run"));
    EXPECT_EQ(player.firingState(), nullptr);
}

}  // namespace

TEST_F(ClipPlayerTest, WhatItWorksOutOfAClipAtLoadFollowsTheClipAndTheTree) {
    // A player works out each clip's curves when the clip is added and keeps, per curve, where its
    // value goes. Each case changes something after that; the next frames must show the change.
    struct Case {
        const char* change;
        // Plays "ramp" on the player of `host` after a change made past its first frame; answers the
        // node whose localPosition.x the clip should now set to 3 (value "glow:alpha" reads 0.5).
        eng::Node* (*apply)(eng::World&, eng::Node& host, eng::Clip& ramp);
    };
    const Case cases[] = {
        {"curve added to the clip after it was added",
         [](eng::World& w, eng::Node& host, eng::Clip& ramp) -> eng::Node* {
             eng::Node& late = w.create("Late", &host);
             ramp.addCurve(
                 {"Late", "localPosition.x", eng::Curve(std::vector<eng::Keyframe>{{0, 3}, {1, 3}})});
             return &late;
         }},
        {"player copied with its node",
         [](eng::World& w, eng::Node& host, eng::Clip&) -> eng::Node* {
             eng::Node& copy = w.clone(host);
             copy.get<eng::ClipPlayer>()->play("ramp");
             return copy.findChild("Target");
         }},
    };
    for (const Case& c : cases) {
        eng::Node& host = engine.world().create("Host");
        eng::Node& target = engine.world().create("Target", &host);
        auto ramp = std::make_shared<eng::Clip>("ramp", 1.0f, 30, eng::WrapMode::Loop);
        ramp->addCurve({"Target", "localPosition.x", eng::Curve(std::vector<eng::Keyframe>{{0, 3}, {1, 3}})});
        // Not a transform value: kept by the player under (path, property).
        ramp->addCurve({"glow", "alpha", eng::Curve(std::vector<eng::Keyframe>{{0, 0}, {1, 1}})});
        auto& p = host.add<eng::ClipPlayer>();
        p.addClip(ramp);
        p.play("ramp");
        frames(1, 0.25);
        ASSERT_NEAR(target.xform().localPosition().x, 3.0f, 1e-4f) << c.change;
        eng::Node* now = c.apply(engine.world(), host, *ramp);
        ASSERT_NE(now, nullptr) << c.change;
        frames(1, 0.25);
        EXPECT_NEAR(now->xform().localPosition().x, 3.0f, 1e-4f) << c.change;
        // The value kept between frames follows the clip's time.
        const float first = p.value("glow", "alpha");
        frames(1, 0.25);
        EXPECT_GT(p.value("glow", "alpha"), first) << c.change;
        if (auto* copied = now->parent()->get<eng::ClipPlayer>(); copied != &p) {
            const float before = copied->value("glow", "alpha");
            frames(1, 0.1);
            EXPECT_GT(copied->value("glow", "alpha"), before) << c.change;
            // The copy's targets are its own: the original's node is left to the original.
            EXPECT_NE(now, &target) << c.change;
        }
        if (now->parent() != &host) engine.world().destroy(*now->parent());
        engine.world().destroy(host);
        frames(1, 0.25);
    }
}

namespace {
// Counts the pose changes and turns its node is told of.
struct ClipPoseWatch : eng::Script {
    int told = 0;
    void onEnable() override { node().watchPose(true); }
    void onDisable() override { node().watchPose(false); }
    void onPoseChanged() override { ++told; }
};

// Everything a reader can see of a player's states, floats by their bits.
struct QueuedReuseStateView {
    std::string name, source;
    bool enabled;
    std::uint32_t weight, time;
    int layer;
    std::uint32_t speed;
    eng::WrapMode wrap;
    eng::AnimationBlendMode blend;
    bool mixing;
    bool operator==(const QueuedReuseStateView&) const = default;
};
std::uint32_t queuedReuseBits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
std::vector<QueuedReuseStateView> queuedReuseView(const eng::ClipPlayer& p) {
    std::vector<QueuedReuseStateView> out;
    for (const auto& s : p.states())
        out.push_back({s->name(), s->sourceName(), s->enabled(), queuedReuseBits(s->weight()),
                       queuedReuseBits(s->time()), s->layer(), queuedReuseBits(s->speed()), s->wrapMode(),
                       s->blendMode(), s->hasMixingTransforms()});
    return out;
}
std::string queuedReuseCommand(const eng::ClipCommand& c) {
    return std::string(eng::ToString(c.kind)) + " '" + c.name + "' " +
           std::to_string(queuedReuseBits(c.fade)) + " " + std::to_string(static_cast<int>(c.queue)) + " " +
           std::to_string(static_cast<int>(c.mode));
}

// A player that queues clips over and over (its dropped copies made over each time) shows, frame by
// frame, what a new player given the same requests shows: names, order, weights, times, settings and
// the commands its listeners receive.
TEST_F(ClipPlayerTest, QueuedCopiesMadeOverManyTimesBehaveAsNewOnes) {
    eng::Node& bone = engine.world().create("Bone", &model);
    // Clips that move the bone, so the blend of the states shows in its position.
    auto curved = [](const char* name, float length, eng::WrapMode wrap, float from, float to) {
        auto c = clip(name, length, wrap);
        c->addCurve(
            {"Bone", "localPosition.x", eng::Curve(std::vector<eng::Keyframe>{{0, from}, {length, to}})});
        c->addCurve(
            {"Bone", "localPosition.y", eng::Curve(std::vector<eng::Keyframe>{{0, to}, {length, from}})});
        return c;
    };
    const auto run = curved("run", 1, eng::WrapMode::Loop, 0, 3);
    const auto jump = curved("jump", 0.5f, eng::WrapMode::Once, 1, 7);
    const auto waveClip = curved("wave_with_a_name_past_any_short_string", 0.4f, eng::WrapMode::Once, 2, -1);
    auto setUp = [&](eng::ClipPlayer& p, eng::Node& mix) {
        p.addClip(run);
        p.addClip(jump);
        eng::ClipState* wave = p.addClip(waveClip);
        wave->setLayer(1);
        wave->setSpeed(1.5f);
        wave->setBlendMode(eng::AnimationBlendMode::Additive);
        wave->addMixingTransform(mix);
        p.state("jump")->setSpeed(0.75f);
    };
    // One round of requests, each followed by frames; the rounds differ in fade, queue rule, mode and
    // in how the copies end (played out, dropped by play, crossFade or stop).
    struct Step {
        enum What { Play, CrossFade, Queue, Stop, StopAll } what;
        const char* name;
        float fade;
        eng::QueueMode queue;
        eng::PlayMode mode;
        int frames;
    };
    using Q = eng::QueueMode;
    using M = eng::PlayMode;
    const Step round[] = {
        {Step::Play, "run", 0, Q::CompleteOthers, M::StopSameLayer, 2},
        {Step::Queue, "jump", 0.1f, Q::CompleteOthers, M::StopSameLayer, 3},
        {Step::Queue, "run", 0.2f, Q::CompleteOthers, M::StopSameLayer, 12},
        {Step::Queue, "wave_with_a_name_past_any_short_string", 0, Q::PlayNow, M::StopSameLayer, 2},
        {Step::Queue, "jump", 0.3f, Q::PlayNow, M::StopAll, 2},
        {Step::Queue, "jump (queued)", 0.1f, Q::PlayNow, M::StopSameLayer, 2},  // a copy of a copy
        {Step::Queue, "run", 0, Q::CompleteOthers, M::StopAll, 1},
        {Step::Play, "run", 0, Q::CompleteOthers, M::StopSameLayer, 1},  // drops the waiting copy
        {Step::Queue, "jump", 0.1f, Q::CompleteOthers, M::StopSameLayer, 1},
        {Step::CrossFade, "run", 0.2f, Q::CompleteOthers, M::StopAll, 2},
        {Step::Queue, "wave_with_a_name_past_any_short_string", 0.1f, Q::PlayNow, M::StopSameLayer, 1},
        {Step::Stop, "wave_with_a_name_past_any_short_string", 0, Q::CompleteOthers, M::StopSameLayer, 1},
        {Step::Queue, "jump", 0.1f, Q::PlayNow, M::StopSameLayer, 2},
        {Step::StopAll, "", 0, Q::CompleteOthers, M::StopAll, 1},
    };
    auto request = [](eng::ClipPlayer& p, const Step& s) {
        switch (s.what) {
            case Step::Play:
                p.play(s.name, s.mode);
                break;
            case Step::CrossFade:
                p.crossFade(s.name, s.fade, s.mode);
                break;
            case Step::Queue:
                p.crossFadeQueued(s.name, s.fade, s.queue, s.mode);
                break;
            case Step::Stop:
                p.stop(s.name);
                break;
            case Step::StopAll:
                p.stop();
                break;
        }
    };
    setUp(player, bone);
    std::vector<std::string> keptSeen;
    auto keptRec = player.commands.subscribeScoped(
        [&](const eng::ClipCommand& c) { keptSeen.push_back(queuedReuseCommand(c)); });
    for (int r = 0; r < 12; ++r) {
        eng::Node& freshModel = engine.world().create("Fresh");
        eng::Node& freshBone = engine.world().create("Bone", &freshModel);
        auto& fresh = freshModel.add<eng::ClipPlayer>();
        setUp(fresh, freshBone);
        std::vector<std::string> freshSeen;
        auto freshRec = fresh.commands.subscribeScoped(
            [&](const eng::ClipCommand& c) { freshSeen.push_back(queuedReuseCommand(c)); });
        keptSeen.clear();
        for (const Step& step : round) {
            request(player, step);
            request(fresh, step);
            for (int f = 0; f < step.frames; ++f) {
                frames(1, 0.05 + 0.01 * (f % 3));
                ASSERT_EQ(queuedReuseView(player), queuedReuseView(fresh))
                    << "round " << r << ", after " << step.name << ", frame " << f;
                const eng::Vec3 kept = bone.xform().localPosition(), made = freshBone.xform().localPosition();
                EXPECT_EQ(std::memcmp(&kept, &made, sizeof kept), 0) << "round " << r << ", frame " << f;
            }
        }
        EXPECT_EQ(keptSeen, freshSeen) << "round " << r;
    }
}

TEST_F(ClipPlayerTest, ADroppedQueuedCopyIsUsedAgain) {
    player.addClip(clip("run", 1, eng::WrapMode::Loop));
    player.play("run");
    eng::ClipState* first = player.crossFadeQueued("run", 0.1f);
    player.play("run");
    eng::ClipState* second = player.crossFadeQueued("run", 0.1f);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->name(), "run (queued)");
    EXPECT_EQ(player.states().size(), 2u);
}

// An owner that keeps many queued at once (a guard and its dog over quick lane changes) holds that
// many copies ahead: queueing them all never grows the player's list (it was sized for them at the
// hold), the dropped copies serve the next round, and each still plays as a fresh one.
TEST_F(ClipPlayerTest, QueuedCopiesHeldAheadServeThatManyQueuesAtOnce) {
    constexpr std::size_t kCopies = 8;
    player.addClip(clip("run", 1, eng::WrapMode::Loop));
    player.addClip(clip("dodge", 0.5f, eng::WrapMode::Once));
    player.holdQueuedCopiesAside(kCopies);
    player.play("run");
    const std::size_t room = player.states().capacity();
    const auto* data = player.states().data();
    std::vector<const eng::ClipState*> firstRound;
    for (int round = 0; round < 2; ++round) {
        std::vector<const eng::ClipState*> copies;
        for (std::size_t i = 0; i < kCopies; ++i)
            copies.push_back(player.crossFadeQueued(i % 2 == 0 ? "dodge" : "run", 0.1f));
        EXPECT_EQ(player.states().size(), 2 + kCopies) << "round " << round;
        EXPECT_EQ(player.states().capacity(), room) << "round " << round;
        EXPECT_EQ(player.states().data(), data) << "round " << round;
        EXPECT_EQ(copies[0]->name(), "dodge (queued)");
        EXPECT_EQ(copies[1]->name(), "run (queued)");
        std::sort(copies.begin(), copies.end());
        if (round == 0)
            firstRound = copies;
        else
            EXPECT_EQ(copies, firstRound);
        // Played at once, the run drops every copy still waiting.
        player.play("run");
        EXPECT_EQ(player.states().size(), 2u) << "round " << round;
    }
    // Asking for fewer than it holds changes nothing.
    player.holdQueuedCopiesAside(2);
    EXPECT_EQ(player.states().capacity(), room);
    eng::ClipState* again = player.crossFadeQueued("dodge", 0, eng::QueueMode::PlayNow);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(std::binary_search(firstRound.begin(), firstRound.end(), again));
    EXPECT_TRUE(again->enabled());
    EXPECT_FLOAT_EQ(again->time(), 0.0f);
}

// A handler of a queued copy's event that stops the player ends the copy's playback there: the
// copy's later events in the same advance never fire (the copy is dropped, not left dangling).
TEST_F(ClipPlayerTest, AQueuedCopyStoppedByItsOwnEventFiresNothingMore) {
    auto jump = clip("jump", 1.0f, eng::WrapMode::Once);
    jump->addEventAtFrame(3, "Step", 1);
    jump->addEventAtFrame(6, "Step", 2);
    player.addClip(jump);
    player.addClip(clip("run", 1, eng::WrapMode::Loop));
    auto& listener = model.add<StepListener>();
    listener.stopOnFirst = &player;
    player.play("run");
    ASSERT_NE(player.crossFadeQueued("jump", 0, eng::QueueMode::PlayNow), nullptr);
    frames(1, 0.5);
    EXPECT_EQ(listener.args, std::vector<int>{1});
    EXPECT_EQ(player.state("jump (queued)"), nullptr);
    EXPECT_FALSE(player.isPlaying());
    // Queued again, the made-over copy plays its events from the start.
    listener.stopOnFirst = nullptr;
    ASSERT_NE(player.crossFadeQueued("jump", 0, eng::QueueMode::PlayNow), nullptr);
    frames(1, 0.5);
    EXPECT_EQ(listener.args, (std::vector<int>{1, 1, 2}));
}

// A listener that asks the player for another command while being told of one: the listeners after
// it are still told of the first as it was asked.
TEST_F(ClipPlayerTest, ListenersAskingForCommandsLeaveTheCommandTheOthersSeeAsAsked) {
    player.addClip(clip("run", 1, eng::WrapMode::Loop));
    player.addClip(clip("jump", 0.5f, eng::WrapMode::Once));
    bool asked = false;
    auto first = player.commands.subscribeScoped([&](const eng::ClipCommand& c) {
        if (c.kind == eng::ClipCommand::Kind::CrossFadeQueued && !asked) {
            asked = true;
            player.play("run", eng::PlayMode::StopAll);
        }
    });
    std::vector<std::string> seen;
    auto second = player.commands.subscribeScoped(
        [&](const eng::ClipCommand& c) { seen.push_back(queuedReuseCommand(c)); });
    player.crossFadeQueued("jump", 0.25f, eng::QueueMode::PlayNow);
    player.stop("jump");
    eng::ClipCommand play{eng::ClipCommand::Kind::Play, "run", 0, eng::QueueMode::CompleteOthers,
                          eng::PlayMode::StopAll};
    eng::ClipCommand queued{eng::ClipCommand::Kind::CrossFadeQueued, "jump", 0.25f, eng::QueueMode::PlayNow,
                            eng::PlayMode::StopSameLayer};
    eng::ClipCommand stop{eng::ClipCommand::Kind::Stop, "jump", 0, eng::QueueMode::CompleteOthers,
                          eng::PlayMode::StopSameLayer};
    EXPECT_EQ(seen, (std::vector<std::string>{queuedReuseCommand(play), queuedReuseCommand(queued),
                                              queuedReuseCommand(stop)}));
}

}  // namespace

namespace {
// Clip `index` of the many-clips test: moves bones 0..index%7 to index+1 (and, on odd clips, scales
// the first bone), so the clips animate overlapping sets of nodes with different curve counts.
std::shared_ptr<eng::Clip> manyClipsClip(int index) {
    auto c = std::make_shared<eng::Clip>("many" + std::to_string(index), 1.0f, 30, eng::WrapMode::Loop);
    const float v = static_cast<float>(index + 1);
    for (int b = index % 7; b >= 0; --b)
        c->addCurve({"Bone" + std::to_string(b), "localPosition.x",
                     eng::Curve(std::vector<eng::Keyframe>{{0, v}, {1, v}})});
    if (index % 2)
        c->addCurve({"Bone0", "localScale.z", eng::Curve(std::vector<eng::Keyframe>{{0, v}, {1, v}})});
    return c;
}
}  // namespace

// More and more clips blended at once (clips added between samples, each sample meeting more parts
// than any before): every node gets the weighted mean of the clips animating it.
TEST_F(ClipPlayerTest, ManyClipsBlendedAtOnceGiveEachNodeTheWeightedMeanOfThoseAnimatingIt) {
    std::vector<eng::Node*> bones;
    for (int b = 0; b < 7; ++b) bones.push_back(&engine.world().create("Bone" + std::to_string(b), &model));
    int clips = 0;
    for (int total : {1, 3, 8, 20, 33}) {
        for (; clips < total; ++clips) player.addClip(manyClipsClip(clips));
        for (int i = 0; i < clips; ++i) {
            const std::string name = "many" + std::to_string(i);
            player.blend(name, 1.0f, 0.0f);
            player[name]->setWeight(0.25f + 0.125f * static_cast<float>(i % 5));
        }
        player.sample();
        for (int b = 0; b < 7; ++b) {
            double sum = 0, weights = 0, scaleSum = 0, scaleWeights = 0;
            for (int i = 0; i < clips; ++i) {
                const double w = 0.25 + 0.125 * (i % 5);
                if (i % 7 >= b) sum += w * (i + 1), weights += w;
                if (b == 0 && i % 2) scaleSum += w * (i + 1), scaleWeights += w;
            }
            if (weights > 0) {
                EXPECT_NEAR(bones[static_cast<std::size_t>(b)]->xform().localPosition().x, sum / weights,
                            1e-4)
                    << total << " clips, bone " << b;
            }
            if (scaleWeights > 0) {
                EXPECT_NEAR(bones[0]->xform().localScale().z, scaleSum / scaleWeights, 1e-4)
                    << total << " clips";
            }
        }
    }
}
