#include "run/character/FollowingGuard.h"

#include <gtest/gtest.h>

#include <string>

#include "run/character/TrackFixture.h"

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
