#include "engine/anim/ClipPlayer.h"
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include <cstring>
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
}  // namespace

TEST_F(ClipPlayerTest, SetsEachNodesAnimatedAxesAtOnceAsSettingThemOneByOneWould) {
    struct Case {
        const char* what;
        std::vector<const char*> properties;  // of "Arm", each animated by its own curve
    };
    const Case cases[] = {
        {"all three angles", {"localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z"}},
        {"one angle of a tilted node", {"localEulerAngles.y"}},
        {"two angles", {"localEulerAngles.x", "localEulerAngles.z"}},
        {"position, angle and scale axes",
         {"localPosition.x", "localPosition.z", "localEulerAngles.y", "localScale.y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Node& root = engine.world().create("Case");
        eng::ClipPlayer& p = root.add<eng::ClipPlayer>();
        eng::Node& arm = engine.world().create("Arm", &root);
        eng::Node& twin = engine.world().create("Twin");
        for (eng::Node* n : {&arm, &twin}) {
            n->xform().setLocalPose({1, 2, 3}, eng::Quat::euler(20, 30, 40));
            n->xform().setLocalScale({1, 2, 3});
        }
        auto wave = std::make_shared<eng::Clip>("wave", 2.0f, 30, eng::WrapMode::Loop);
        float k = 1;
        for (const char* property : c.properties) {
            wave->addCurve(
                {"Arm", property, eng::Curve(std::vector<eng::Keyframe>{{0, k}, {0.7f, 95 * k}, {2, k}})});
            k += 1.5f;
        }
        p.addClip(wave);
        p.play("wave");
        ClipPoseWatch& watch = arm.add<ClipPoseWatch>();
        for (int frame = 0; frame < 12; ++frame) {
            const float t = static_cast<float>(frame) * 0.19f;
            p["wave"]->setTime(t);
            watch.told = 0;
            eng::Node::settlePoseChanges();
            p.sample();
            // The twin the way one axis at a time goes: angles read back once, set once.
            eng::Vec3 angles = twin.xform().localEulerAngles();
            bool turned = false;
            for (const auto& curve : wave->curves()) {
                const float v = curve.curve.evaluate(p["wave"]->localTime());
                const char axis = curve.property.back();
                const int a = axis == 'x' ? 0 : axis == 'y' ? 1 : 2;
                eng::Xform& x = twin.xform();
                if (curve.property.starts_with("localPosition")) {
                    eng::Vec3 pos = x.localPosition();
                    (&pos.x)[a] = v;
                    x.setLocalPosition(pos);
                } else if (curve.property.starts_with("localScale")) {
                    eng::Vec3 s = x.localScale();
                    (&s.x)[a] = v;
                    x.setLocalScale(s);
                } else {
                    (&angles.x)[a] = v;
                    turned = true;
                }
            }
            if (turned) twin.xform().setLocalEulerAngles(angles);
            const eng::Vec3 pos = arm.xform().localPosition(), wantPos = twin.xform().localPosition();
            const eng::Vec3 s = arm.xform().localScale(), wantScale = twin.xform().localScale();
            const eng::Quat q = arm.xform().localRotation(), wantQ = twin.xform().localRotation();
            EXPECT_EQ(std::memcmp(&pos, &wantPos, sizeof pos), 0) << "frame " << frame;
            EXPECT_EQ(std::memcmp(&s, &wantScale, sizeof s), 0) << "frame " << frame;
            EXPECT_EQ(std::memcmp(&q, &wantQ, sizeof q), 0) << "frame " << frame;
            EXPECT_EQ(watch.told, 1) << "one notice for the node per sample";
        }
    }
}

TEST_F(ClipPlayerTest, AValueThatComesOutAsTheNodeHasItTellsNoOne) {
    eng::Node& arm = engine.world().create("Arm", &model);
    auto hold = std::make_shared<eng::Clip>("hold", 1.0f, 30, eng::WrapMode::Loop);
    for (const char* property : {"localPosition.y", "localEulerAngles.y", "localScale.x"})
        hold->addCurve({"Arm", property, eng::Curve(std::vector<eng::Keyframe>{{0, 2}, {1, 2}})});
    player.addClip(hold);
    player.play("hold");
    ClipPoseWatch& watch = arm.add<ClipPoseWatch>();
    player.sample();
    EXPECT_EQ(watch.told, 1);
    EXPECT_EQ(arm.xform().localPosition().y, 2.0f);
    for (int i = 0; i < 3; ++i) {
        eng::Node::settlePoseChanges();
        player.sample();
    }
    EXPECT_EQ(watch.told, 1);
    // Moved away by something else, the next sample brings it back and tells.
    arm.xform().setLocalPosition({0, 5, 0});
    eng::Node::settlePoseChanges();
    watch.told = 0;
    player.sample();
    EXPECT_EQ(watch.told, 1);
    EXPECT_EQ(arm.xform().localPosition().y, 2.0f);
}

// What a player keeps between samples (each curve's segment, each node's last rotation) must give
// the values a fresh evaluation gives, however the time moved, and must put back a pose that someone
// else changed while the clip held still.
TEST_F(ClipPlayerTest, KeptSegmentsAndRotationsFollowSeeksLoopsSpeedsAndOutsideMoves) {
    auto swing = std::make_shared<eng::Clip>("swing", 2.0f, 30, eng::WrapMode::Loop);
    const char* properties[] = {"localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z",
                                "localPosition.x"};
    float k = 1;
    for (const char* property : properties) {
        swing->addCurve(
            {"Arm", property,
             eng::Curve(std::vector<eng::Keyframe>{
                 {0, k}, {0.3f, 40 * k}, {0.8f, -25 * k}, {1.1f, 10 * k}, {1.6f, 70 * k}, {2, k}})});
        k += 0.75f;
    }
    eng::Node& arm = engine.world().create("Arm", &model);
    player.addClip(swing);
    player.play("swing");
    eng::ClipState& st = *player["swing"];
    struct Step {
        const char* what;
        enum { Advance, Seek, Speed, TurnArm } kind;
        float amount;
    };
    const Step steps[] = {
        {"forward", Step::Advance, 0.05f},
        {"forward", Step::Advance, 0.3f},
        {"past the loop", Step::Advance, 1.8f},
        {"seek back", Step::Seek, 0.1f},
        {"seek ahead", Step::Seek, 1.7f},
        {"reversed", Step::Speed, -1.0f},
        {"backward", Step::Advance, 0.4f},
        {"backward", Step::Advance, 0.9f},
        {"held still", Step::Speed, 0.0f},
        {"held", Step::Advance, 0.1f},
        {"turned by others", Step::TurnArm, 0},
        {"held", Step::Advance, 0.1f},
        {"fast", Step::Speed, 3.0f},
        {"fast", Step::Advance, 0.25f},
    };
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Advance:
                player.advance(step.amount);
                break;
            case Step::Seek:
                st.setTime(step.amount);
                player.sample();
                break;
            case Step::Speed:
                st.setSpeed(step.amount);
                player.advance(0.02f);
                break;
            case Step::TurnArm:
                arm.xform().setLocalPose({9, 9, 9}, eng::Quat::euler(1, 2, 3));
                continue;
        }
        const float t = st.localTime();
        float v[4];
        for (int i = 0; i < 4; ++i) v[i] = swing->curves()[static_cast<std::size_t>(i)].curve.evaluate(t);
        const eng::Quat want = eng::Quat::euler(v[0], v[1], v[2]);
        const eng::Quat q = arm.xform().localRotation();
        const float x = arm.xform().localPosition().x;
        EXPECT_EQ(std::memcmp(&q, &want, sizeof q), 0) << step.what << " at " << t;
        EXPECT_EQ(std::memcmp(&x, &v[3], sizeof x), 0) << step.what << " at " << t;
    }
}
