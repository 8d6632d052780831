#include "run/character/FollowingGuard.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/fx/ParticleAnimator.h"
#include "engine/render/MeshRenderer.h"
#include "meta/progression/MissionsManager.h"
#include "run/character/TrackFixture.h"
#include "run/control/GameStats.h"
#include "testkit/LogCapture.h"

TEST(FollowingGuard, FollowsCloseAtRunStartThenFallsBackAndHides) {
    TrackWorld w;
    FollowingGuard& g = *FollowingGuard::Instance();
    w.runner->InitialTrackIndex(0);  // a lane with nothing fatal on it past z 400
    w.runner->SetGamePosition({-20, w.runner->GamePosition().y, 400});
    EXPECT_TRUE(g.closeToCharacter);
    EXPECT_FLOAT_EQ(g.distanceToCharacter, 10.0f);
    for (int i = 0; i < 10; ++i) w.step();
    EXPECT_NEAR(g.node().xform().position().z, w.runner->TransformPosition().z - 10.0f, 0.01f);
    // The run-start stumble decays after 5 s: 1.5 s to fall back to 50, 3 s of fading, then hidden.
    w.until([&] { return !w.runner->IsStumbling(); }, 400);
    w.until([&] { return g.distanceToCharacter >= 50.0f; }, 200);
    EXPECT_FLOAT_EQ(g.distanceToCharacter, 50.0f);
    EXPECT_TRUE(g.isShowing);
    w.until([&] { return !g.isShowing; }, 200);
    EXPECT_FALSE(g.isShowing);
    EXPECT_FALSE(g.closeToCharacter);
    g.ResetCatchUp();  // not close: nothing
    EXPECT_FALSE(g.isShowing);

    // A stumble brings him back over 0.7 s; a second CatchUp while close changes nothing.
    g.CatchUp();
    EXPECT_TRUE(g.isShowing);
    EXPECT_TRUE(g.closeToCharacter);
    EXPECT_EQ(g.lastGuardClip, "Guard_Catchup");
    for (int i = 0; i < 45; ++i) w.step();
    EXPECT_FLOAT_EQ(g.distanceToCharacter, 10.0f);
    g.lastGuardClip.clear();
    g.CatchUp();
    EXPECT_TRUE(g.lastGuardClip.empty());
}

TEST(FollowingGuard, RepeatsAJumpWhenReachingTheTakeOffPoint) {
    TrackWorld w(100.0f, 60.0f);
    FollowingGuard& g = *FollowingGuard::Instance();
    for (int i = 0; i < 5; ++i) w.step();
    g.Restart(true);
    w.runner->Jump();
    for (int i = 0; i < 5; ++i) w.step();  // 10 / 100 = 0.1 s later
    EXPECT_NE(g.lastGuardClip, "Guard_Jump");
    w.step();
    w.step();
    EXPECT_EQ(g.lastGuardClip, "Guard_Jump");
    EXPECT_GT(g.y, 0.0f);
}

TEST(FollowingGuard, CatchPicksTheListByTheRunnersOffsetFromItsLane) {
    TrackWorld w;
    FollowingGuard& g = *FollowingGuard::Instance();
    std::string caughtWith;
    g.OnCatchPlayer.subscribe([&](const std::string& clip, float, float) { caughtWith = clip; });
    struct Case {
        float pos;
        const char* clip;
    } cases[] = {{0.0f, "caught_left"}, {19.9f, "caught_left"}, {20.0f, "caught_right"}};
    for (const Case& c : cases) {
        g.CatchPlayer(c.pos);
        EXPECT_EQ(caughtWith, c.clip) << c.pos;
        EXPECT_TRUE(g.caught);
        g.ShowEnemies(true);
    }
    w.game->type_ = GameType::RealPVP;
    g.ShowEnemies(false);
    g.ShowEnemies(true);  // never shown in a real-time race
    EXPECT_FALSE(g.isShowing);
}

TEST(FollowingGuard, CatchesTheRunnerAtAFatalCrash) {
    TrackWorld w;
    std::string caughtWith;
    FollowingGuard::Instance()->OnCatchPlayer.subscribe(
        [&](const std::string& clip, float, float) { caughtWith = clip; });
    w.until([&] { return w.game->isDead; });  // the middle-lane barrier at z 310
    EXPECT_EQ(caughtWith, "caught_left");
    EXPECT_FALSE(FollowingGuard::Instance()->enabled());
}

TEST(FollowingGuard, TakesItsClipsFromContentAndGivesTheRunnerItsCatchClips) {
    TrackWorld w;
    FollowingGuard& g = *FollowingGuard::Instance();
    for (const char* n :
         {"Guard_Run", "Guard_Catchup", "Guard_DeathByTrain", "Guard_Catch_Left", "Guard_Catch_Right"})
        EXPECT_TRUE(g.guardAnimation->has(n)) << n;
    for (const char* n : {"Dog_Run", "Dog_DeathByTrain", "Dog_Catch_Left", "Dog_Catch_Right"})
        EXPECT_TRUE(g.dogAnimation->has(n)) << n;
    // A new runner model gets the catch clips, switched off on layer 4; a set whose runner clip does not
    // exist is logged and skipped.
    // The guard gives its clips to the first clip player below the runner: the avatar's, when the runner
    // is rendered.
    eng::ClipPlayer* avatar = w.runner->node().findInTree<eng::ClipPlayer>(true);
    eng::ClipPlayer& model = avatar != nullptr
                                 ? *avatar
                                 : w.engine.world().create("Model", &w.runner->node()).add<eng::ClipPlayer>();
    g.caughtRight.push_back({"caught_nowhere", "Guard_Catch_Right", "Dog_Catch_Right", 5.0f, 1.0f});
    testkit::LogCapture logs;
    w.game->OnCharacterModelRecreated.invoke();
    for (const char* n : {"caught_left", "caught_right"}) {
        const eng::ClipState* s = model.state(n);
        ASSERT_NE(s, nullptr) << n;
        EXPECT_FALSE(s->enabled());
        EXPECT_EQ(s->layer(), 4);
    }
    EXPECT_FALSE(model.has("caught_nowhere"));
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "Missing animation clip for enemies! "));
}

TEST(FollowingGuard, TrainSequencePlaysDogThenGuardAndSlidesTheRunnerDown) {
    TrackWorld w;
    FollowingGuard& g = *FollowingGuard::Instance();
    // The run logic stands still, as after a fatal crash.
    w.game->setEnabled(false);
    w.runner->setEnabled(false);
    const eng::Vec3 at = w.runner->GamePosition();
    const int screens = GameStats::Instance()->guardHitScreen();
    g.HitByTrainSequence();
    EXPECT_EQ(GameStats::Instance()->guardHitScreen(), screens + 1);
    w.until([&] { return g.dogAnimation->isPlaying("Dog_DeathByTrain"); }, 60);
    EXPECT_FALSE(g.guardAnimation->isPlaying("Guard_DeathByTrain"));
    w.until([&] { return g.guardAnimation->isPlaying("Guard_DeathByTrain"); }, 60);
    EXPECT_GT(w.runner->GamePosition().y, -5.0f);  // sliding, not there yet
    for (int i = 0; i < 90; ++i) w.step();
    EXPECT_NEAR(w.runner->GamePosition().y, -5.0f, 1e-3f);
    EXPECT_NEAR(w.runner->GamePosition().z, at.z, 1e-3f);
}

TEST(FollowingGuard, ReportsAGuardJumpOnlyWhenClose) {
    TrackWorld w;
    FollowingGuard& g = *FollowingGuard::Instance();
    EXPECT_FLOAT_EQ(g.distanceToCharacterMin, 10.0f);
    struct Case {
        float distance;
        int reported;
    } cases[] = {{10.0f, 1}, {9.0f, 1}, {10.5f, 0}, {21.0f, 0}, {50.0f, 0}};
    for (const Case& c : cases) {
        MissionsManager::Instance().Clear();
        g.Restart(true);
        g.distanceToCharacter = c.distance;
        g.OnJump(20.0f, true);
        EXPECT_EQ(MissionsManager::Instance().Total(MissionTarget::GuardJump), c.reported) << c.distance;
    }
}

// Showing and hiding switch the renderers' objects below the guard, the models' own nodes included.
TEST(FollowingGuard, ShowingSwitchesEveryRendererBelowTheGuard) {
    TrackWorld w;
    FollowingGuard& g = *FollowingGuard::Instance();
    ASSERT_NE(g.enemies[1], nullptr);
    eng::Node& cap = w.engine.world().create("Cap", g.enemies[1]);
    cap.add<eng::MeshRenderer>();
    eng::Node& dust = w.engine.world().create("Dust", g.enemies[0]);
    dust.add<eng::ParticleRenderer>();
    g.enemyRenderers.clear();  // collected again with the new parts
    g.ShowEnemies(false);
    EXPECT_FALSE(cap.isActiveSelf());
    EXPECT_FALSE(dust.isActiveSelf());
    g.ShowEnemies(true);
    EXPECT_TRUE(cap.isActiveSelf());
    EXPECT_TRUE(dust.isActiveSelf());
}

// The models' start positions are where they stood in the world at set-up; the reset puts each 8
// further along its local z from there.
TEST(FollowingGuard, TheModelResetStandsEightPastTheSetUpWorldPositions) {
    TrackWorld w;
    eng::Node& holder = w.engine.world().create("ResetGuard");
    holder.xform().setPosition({0.0f, 0.0f, -10.0f});
    eng::Node& dog = w.engine.world().create("Dog", &holder);
    dog.xform().setLocalPosition({1.0f, 0.0f, 2.0f});
    eng::Node& guard = w.engine.world().create("GuardModel", &holder);
    guard.xform().setLocalPosition({0.0f, 0.0f, 3.0f});
    FollowingGuard& g = holder.add<FollowingGuard>();
    g.Initialize();
    dog.xform().setLocalPosition({5.0f, 1.0f, 40.0f});
    guard.xform().setLocalPosition({-5.0f, 1.0f, 40.0f});
    g.ResetModelRootPosition();
    EXPECT_EQ(dog.xform().localPosition(), (eng::Vec3{1.0f, 0.0f, -8.0f + 8.0f}));
    EXPECT_EQ(guard.xform().localPosition(), (eng::Vec3{0.0f, 0.0f, -7.0f + 8.0f}));
}
