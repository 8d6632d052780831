#include "run/character/Character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/CapsuleMover.h"
#include "run/character/TrackFixture.h"

namespace {

struct Recorded {
    std::vector<std::string> stumbles;
    std::vector<Character::CriticalHitType> criticals;
};

void record(Character& c, Recorded& r) {
    c.OnStumble.subscribe([&r](const std::string& ani, CharacterBase::StumbleType,
                               CharacterBase::StumbleHorizontalHit, CharacterBase::StumbleVerticalHit,
                               const std::string&, bool) { r.stumbles.push_back(ani); });
    c.OnCriticalHit.subscribe([&r](Character::CriticalHitType t) { r.criticals.push_back(t); });
}

}  // namespace

TEST(Character, StandsOnTheFixtureFloorAndRunsForward) {
    TrackWorld w;
    ASSERT_NE(w.runner, nullptr);
    const float z0 = w.runner->GamePosition().z;
    for (int i = 0; i < 30; ++i) w.step();
    EXPECT_TRUE(w.runner->IsGrounded.Value());
    EXPECT_NEAR(w.runner->GamePosition().y, 0.0f, 0.2f);
    EXPECT_NEAR(w.runner->GamePosition().z - z0, 110.0f * 0.5f, 2.0f);
    EXPECT_FLOAT_EQ(w.runner->GamePosition().x, 0.0f);
}

// Runs into one of the fixture's barriers at z 310 (lane 0: 3 high, lane 1: up to 14, lane 2: from 9 up).
TEST(Character, ObstacleImpactsAtMinimumAndMaximumSpeedAndBothFrameRates) {
    struct Case {
        int lane;
        bool critical;
        const char* animation;
    } cases[] = {
        {0, false, "Stumble"},  // lower third: a hop and a stumble
        {1, true, "HitMid"},    // middle third, frontal: critical
        {2, true, "HitUpper"},  // upper third while running on the ground: critical
    };
    for (float speed : {110.0f, 220.0f})
        for (float fps : {30.0f, 60.0f})
            for (const Case& c : cases) {
                TrackWorld w(speed, fps);
                Recorded r;
                record(*w.runner, r);
                w.runner->InitialTrackIndex(c.lane);
                float hop = 0;
                w.until([&] {
                    hop = std::max(hop, w.runner->verticalSpeed);
                    return !r.stumbles.empty() || w.runner->GamePosition().z > 340.0f;
                });
                for (int i = 0; i < 5; ++i) w.step();
                const std::string at = "lane " + std::to_string(c.lane) + " speed " + std::to_string(speed) +
                                       " fps " + std::to_string(fps);
                ASSERT_FALSE(r.stumbles.empty()) << at;
                EXPECT_EQ(r.stumbles.front(), c.animation) << at;
                EXPECT_EQ(!r.criticals.empty(), c.critical) << at;
                if (c.critical) {
                    EXPECT_EQ(r.criticals.front(), Character::CriticalHitType::Barrier) << at;
                    EXPECT_TRUE(w.game->isDead) << at;
                } else {
                    // A second stumble (the run starts stumbling) kills only after 0.2 s, so the running
                    // state may apply one more step of gravity before the sample.
                    EXPECT_NEAR(hop, std::sqrt(2.0f * 8.0f * 200.0f), 0.5f + 200.0f / fps) << at;
                }
            }
}

TEST(Character, SideHitWhileChangingLaneBouncesBackWithoutCriticalHit) {
    TrackWorld w(110.0f, 60.0f);
    Recorded r;
    record(*w.runner, r);
    w.runner->SetGamePosition({0, w.runner->GamePosition().y, 400});  // past the barriers
    for (int i = 0; i < 330; ++i) w.step();                           // the run-start stumble has decayed
    ASSERT_FALSE(w.runner->IsStumbling());
    w.runner->InitialTrackIndex(0);
    w.runner->SetGamePosition({-20, w.runner->GamePosition().y, 1150});
    w.step();
    w.runner->ChangeTrackBy(1, 0.5f);  // into the side of the train in lane 1
    w.until([&] { return !r.stumbles.empty(); }, 120);
    ASSERT_FALSE(r.stumbles.empty());
    EXPECT_EQ(r.stumbles.front(), "StumbleLeftSide");
    w.until([&] { return w.runner->TrackMovement() == 0; }, 120);
    for (int i = 0; i < 80; ++i) w.step();  // past the one-second window of the pending stumble
    EXPECT_EQ(w.runner->TrackIndexCurrent(), 0);
    EXPECT_TRUE(r.criticals.empty());
    EXPECT_FALSE(w.game->isDead);
}

TEST(Character, JumpArcsFollowGravity) {
    TrackWorld w(100.0f, 60.0f);
    Character& c = *w.runner;
    EXPECT_NEAR(c.CalculateJumpVerticalSpeed(20), 89.4427f, 1e-3f);
    EXPECT_NEAR(c.JumpLength(100, 20), 89.4427f, 1e-3f);
    for (int i = 0; i < 5; ++i) w.step();
    const float y0 = c.GamePosition().y;
    c.Jump();
    EXPECT_NEAR(c.verticalSpeed, 89.44f, 0.01f);
    float top = y0;
    int frames = 0;
    w.until([&] {
        top = std::max(top, c.GamePosition().y);
        ++frames;
        return frames > 3 && c.IsGrounded.Value();
    });
    EXPECT_NEAR(top - y0, 20.0f, 1.0f);
    EXPECT_NEAR(frames / 60.0f, 0.894f, 3.0f / 60.0f);

    // Super sneakers: a designed arc, 63.25 long at speed 100; the second jump uses height 18.
    c.IsJumpingHigher(true);
    c.IsDoubleJumping(true);
    c.Jump();
    ASSERT_TRUE(c.SuperSneakersJumpRecord().has_value());
    EXPECT_NEAR(c.SuperSneakersJumpRecord()->Length, 63.25f, 0.01f);
    w.step();
    c.Jump();
    EXPECT_NEAR(c.SuperSneakersJumpRecord()->Length, 42.43f, 0.01f);
    EXPECT_FLOAT_EQ(c.jumpHeightSuperSneakers, 18.0f);
    w.until([&] { return !c.IsJumping(); });
    c.Jump();
    EXPECT_FLOAT_EQ(c.jumpHeightSuperSneakers, 40.0f);
}

TEST(Character, JumpToleranceAndBufferedJump) {
    TrackWorld w(100.0f, 60.0f, false);
    Character& c = *Character::Instance();
    struct Case {
        float verticalSpeed;
        bool jumps;
    } cases[] = {{-29.9f, true}, {-30.0f, false}};
    for (const Case& k : cases) {
        c.IsJumping(false);
        c.CharacterController()->setEnabled(false);  // no ground contact
        c.verticalSpeed = k.verticalSpeed;
        c.inAirJump = false;
        c.IsDoubleJumping(false);
        c.Jump();
        EXPECT_EQ(c.IsJumping(), k.jumps) << k.verticalSpeed;
        EXPECT_EQ(c.inAirJump, !k.jumps) << k.verticalSpeed;  // a falling request is buffered
        c.CharacterController()->setEnabled(true);
    }
}

TEST(Character, LaneChangesQueueReverseAndStumbleAtTheEdge) {
    TrackWorld w(110.0f, 60.0f);
    Character& c = *w.runner;
    c.StopStumble();  // the run-start stumble would make the edge stumble fatal
    Recorded r;
    record(c, r);
    c.ChangeTrackBy(-1, 0.2f);
    c.ChangeTrackBy(-1, 0.2f);  // queued
    c.ChangeTrackBy(-1, 0.2f);  // still one queued step
    w.until([&] { return !r.stumbles.empty(); }, 120);
    EXPECT_EQ(c.TrackIndexCurrent(), 0);
    ASSERT_EQ(r.stumbles.size(), 1u);
    EXPECT_EQ(r.stumbles.front(), "StumbleLeftSide");
    EXPECT_EQ(c.TrackMovement(), -1);  // the attempted direction stays
    c.ChangeTrackBy(-1, 0.2f);         // only queued: nothing carries it out
    for (int i = 0; i < 30; ++i) w.step();
    EXPECT_EQ(c.TrackIndexCurrent(), 0);
    EXPECT_EQ(r.stumbles.size(), 1u);
    c.ChangeTrackBy(1, 0.2f);
    w.until([&] { return c.TrackMovement() == 0; }, 120);
    EXPECT_EQ(c.TrackIndexCurrent(), 1);
    EXPECT_FLOAT_EQ(c.GamePosition().x, 0.0f);

    // Reversing halfway takes half the per-lane time and never leaves lane 1.
    c.ChangeTrackBy(-1, 1.0f);
    w.until([&] { return c.TrackIndexPosition() <= 0.5f; }, 120);
    c.ChangeTrackBy(1, 1.0f);
    int frames = 0;
    w.until([&] {
        ++frames;
        EXPECT_EQ(c.TrackIndexCurrent(), 1);
        return c.TrackMovement() == 0;
    });
    EXPECT_NEAR(frames / 60.0f, 0.5f, 4.0f / 60.0f);
}

TEST(Character, KillSwitchFiresOnTheEleventhTickWithoutProgressPastZTen) {
    for (float startZ : {50.0f, 5.0f}) {
        TrackWorld w(110.0f, 60.0f);
        Character& c = *w.runner;
        c.SetGamePosition({0, c.GamePosition().y, startZ});
        w.step();
        w.game->currentSpeedInfo = Game::SpeedInfo{0, 0, 200};
        int ticks = 0;
        w.until(
            [&] {
                if (w.game->isDead) return true;
                ++ticks;
                return false;
            },
            40);
        if (startZ > 10) {
            EXPECT_TRUE(w.game->isDead);
            EXPECT_EQ(ticks, 11);
        } else {
            EXPECT_FALSE(w.game->isDead);
        }
    }
}

TEST(Character, CheckpointReturnOnTheTutorialTrack) {
    RunWorld* unused = nullptr;
    (void)unused;
    TrackWorld w(110.0f, 60.0f, false);
    PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(false);
    w.game->StartNewRun(GameType::Normal);
    w.until([&] { return w.game->GetCharacterState() != nullptr; });
    Character& c = *Character::Instance();
    ASSERT_TRUE(w.game->IsRunningOnTutorialTrack);
    w.game->currentSpeedInfo = Game::SpeedInfo{110, 110, 200};
    w.game->SetCurrentLevelSpeed(110);
    for (int i = 0; i < 60; ++i) w.step();
    c.ChangeTrackBy(1, 0.1f);
    for (int i = 0; i < 30; ++i) w.step();
    ASSERT_GT(c.GamePosition().z, 50.0f);
    int started = 0;
    c.OnTutorialStartFromCheckPoint.subscribe([&] { ++started; });
    c.SetBackToCheckPoint(0.5f);
    EXPECT_EQ(w.game->GetCharacterState(), nullptr);
    EXPECT_TRUE(c.StopColliding);
    w.until([&] { return started > 0; }, 120);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(c.TrackIndexCurrent(), 1);
    EXPECT_NEAR(c.GamePosition().z, 0.0f, 3.0f);
    EXPECT_FALSE(c.StopColliding);
    EXPECT_EQ(w.game->GetCharacterState(), w.game->Running());
}
