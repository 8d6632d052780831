/*
 * Drives pogo bounces frame by frame in a FlightWorld and checks how each one starts, chains, is
 * cut short and leaves a pickup past its landing. Every test builds its own world, sets curve,
 * level or pickup template first, subscribes its handlers, and only then calls PickupPogostick,
 * since the bounce raises its events while the frames run. Run statistics come from the GameStats
 * singleton, so counts are compared with a value read beforehand and not with zero.
 */
#include "run/character/states/PogoStickState.h"

#include <gtest/gtest.h>

#include "FlightFixture.h"
#include "engine/math/Rng.h"
#include "run/character/states/RunningState.h"
#include "run/control/GameStats.h"
#include "run/routes/level/GamePositionRoot.h"

TEST(PogoStickState, HighHandOversChainThePendingJumpsAndALowOneEndsTheChain) {
    struct Case {
        float curveEnd;  // height of the jump curve at the hand-over, in jump heights
        int bounces;
    };
    // Level 2 gives three jumps. A curve ending at 1.8 hands over at 1.8 * 95 = 171 and uses all
    // three; one ending at 1.0 hands over at 95 and stops after the first, leaving two unused.
    for (const Case& c : {Case{1.8f, 3}, Case{1.0f, 1}}) {
        SCOPED_TRACE(c.curveEnd);
        FlightWorld w;
        w.pogo->jumpCurve.curve = eng::Curve::linear(0.0f, 0.0f, 1.0f, c.curveEnd);
        w.game->pogoLevel = 2;
        int starts = 0, stops = 0, hangtimes = 0;
        std::vector<float> handOvers;
        w.pogo->OnStart.subscribe([&] { ++starts; });
        w.pogo->OnHangtime.subscribe([&] { ++hangtimes; });
        w.pogo->OnStop.subscribe([&] {
            ++stops;
            handOvers.push_back(w.runner->GamePosition().y);
        });
        const int picked = GameStats::Instance()->pickedUpPowerups();
        w.game->PickupPogostick();
        ASSERT_TRUE(w.until([&] { return stops == c.bounces; }, 6000));
        // Land and run on: no further bounce.
        ASSERT_TRUE(w.until([&] {
            // The running state alone does not prove a landing, because the hand-over to it
            // happens in the air; the ground contact and the cleared height transition do.
            return w.game->GetCharacterState() == w.game->Running() && w.runner->IsGrounded.Value() &&
                   !w.game->Running()->transitionFromHeight;
        }));
        // Half a second of further running gives a surplus bounce time to show up before the exact
        // counts below.
        for (int i = 0; i < 30; ++i) w.frame();
        EXPECT_EQ(starts, c.bounces);
        EXPECT_EQ(stops, c.bounces);
        EXPECT_EQ(hangtimes, c.bounces);
        // Each chained bounce counts as a powerup of its own, although PickupPogostick was called
        // once.
        EXPECT_EQ(GameStats::Instance()->pickedUpPowerups(), picked + c.bounces);
        EXPECT_EQ(w.game->pogoJumpsLeft, 3 - c.bounces);
        for (float y : handOvers) EXPECT_NEAR(y, c.curveEnd * 95.0f, 2.0f);
        EXPECT_FALSE(w.pogo->isActive);
    }
}

TEST(PogoStickState, ASwipeDownEndsTheBounceAtOnceWithARoll) {
    FlightWorld w;
    int stops = 0;
    w.pogo->OnStop.subscribe([&] { ++stops; });
    w.game->PickupPogostick();
    for (int i = 0; i < 60; ++i) w.frame();
    ASSERT_TRUE(w.game->IsInPogostickMode());
    // Lanes change in the air over 60 / v.
    w.pogo->HandleSwipe(SwipeDir::Right);
    // Lanes are indexed 0 to 2 from the left, so one swipe right from the middle targets 2.
    EXPECT_EQ(w.runner->TrackIndexTarget(), 2);
    w.pogo->HandleSwipe(SwipeDir::Up);
    w.pogo->HandleDoubleTap();
    w.pogo->HandleCriticalHit();
    EXPECT_TRUE(w.game->IsInPogostickMode());
    w.pogo->HandleSwipe(SwipeDir::Down);
    // No frame runs between the swipe and these checks: HandleSwipe itself has to stop the bounce,
    // switch the state and start the roll.
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(w.pogo->isActive);
    EXPECT_EQ(w.game->GetCharacterState(), w.game->Running());
    EXPECT_TRUE(w.game->Running()->transitionFromPogostick);
    EXPECT_TRUE(w.runner->IsRolling());
}

TEST(PogoStickState, TheEndOfFlightPickupIsDrawnByWeightAndWaitsPastTheLandingOnALane) {
    FlightWorld w;
    w.pogo->_endOfFlightPickupPrefab = &EndOfFlightTemplate(w.engine.world());
    // Jetpack 14 and magnet 29 fill their shares; the sneakers' 26 name no pickup of the group.
    w.pogo->weightList = {{"jetpackPickup", PowerupType::jetpack},
                          {"magnetBooster", PowerupType::coinmagnet},
                          {"missing", PowerupType::supersneakers}};
    w.pogo->PrepareEndOfFlightPickup();
    ASSERT_NE(w.pogo->EndOfFlightPickupGroup(), nullptr);
    // An entry without a matching pickup keeps its share of the list, so the length is 69 and not
    // 43.
    EXPECT_EQ(w.pogo->WeightedListLength(), 14 + 29 + 26);
    int jetpacks = 0, magnets = 0, none = 0;
    // Ten draws per list slot: about 140 jetpacks, 290 magnets and 260 empty draws are expected.
    // The bounds below sit well under these to allow for chance.
    for (int i = 0; i < 690; ++i) {
        const PickupDefault* p = w.pogo->DrawEndOfFlightPickup();
        if (p == nullptr)
            ++none;
        else
            (p->node().name() == "jetpackPickup" ? jetpacks : magnets)++;
    }
    EXPECT_GT(jetpacks, 90);
    EXPECT_GT(magnets, 220);
    EXPECT_GT(none, 200);
    EXPECT_EQ(jetpacks + magnets + none, 690);

    // Read before the take-off, because the landing is measured from here: 800 of flight, then 20
    // more to the pickup.
    const float z = w.runner->GamePosition().z;
    w.game->PickupPogostick();
    w.frame();
    eng::Node* group = w.pogo->EndOfFlightPickupGroup();
    ASSERT_TRUE(group->isActiveInTree());
    const eng::Vec3 p = group->xform().position();
    EXPECT_TRUE(p.x == -20.0f || p.x == 0.0f || p.x == 20.0f) << p.x;
    EXPECT_NEAR(p.y, w.pogo->jumpCurve.evaluate(1.0f) * 95.0f, 1e-3f);
    EXPECT_NEAR(p.z, NORVAK::Velmor::Level::GamePositionRoot::Get().GetWorldPositionZ(z + 800.0f + 20.0f),
                1e-3f);
    int shown = 0;
    for (const auto& r : w.pogo->PickupDefaultList()) shown += r->node().isActiveInTree() ? 1 : 0;
    // None is shown when the draw falls on the entry that names no pickup.
    EXPECT_LE(shown, 1);
    // 100 past the landing the bounce cleans up: the group is hidden, its pickups armed again.
    ASSERT_TRUE(w.until([&] { return w.runner->GamePosition().z > z + 920.0f; }, 6000));
    w.frame();
    EXPECT_FALSE(group->isActiveInTree());
    // The hidden group makes its children inactive in the tree, so their own flag is what tells
    // that they are armed again.
    for (const auto& r : w.pogo->PickupDefaultList()) EXPECT_TRUE(r->node().isActiveSelf());
}

TEST(PogoStickState, AFlightDuringABounceStopsItAndTheNextBounceHasItsHangTime) {
    FlightWorld w;
    w.game->pogoLevel = 0;
    int stops = 0, hangtimes = 0;
    w.pogo->OnStop.subscribe([&] { ++stops; });
    w.pogo->OnHangtime.subscribe([&] { ++hangtimes; });
    w.game->PickupPogostick();
    // The flight has to interrupt a bounce that has already raised its hang time; only then does a
    // total of 2 show that the next bounce raises it afresh.
    ASSERT_TRUE(w.until([&] { return hangtimes == 1; }));
    w.game->PickupJetpack();
    w.frame();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(w.pogo->isActive);
    ASSERT_TRUE(w.until([&] { return !w.game->IsInJetpackMode(); }));
    ASSERT_TRUE(w.until([&] { return w.runner->IsGrounded.Value(); }));
    w.game->PickupPogostick();
    ASSERT_TRUE(w.until([&] { return stops == 2; }));
    EXPECT_EQ(hangtimes, 2);
}

// The pickup is in the run's statistics before the bounce starts, for the handlers of its start.
TEST(PogoStickState, APickupIsCountedBeforeTheBounceStarts) {
    FlightWorld w;
    const int before = GameStats::Instance()->powerJumperPickups();
    // -1 marks a handler that has not run yet, which no real count can equal.
    int countedAtStart = -1, countedAtSwitch = -1;
    w.pogo->OnStart.subscribe([&] { countedAtStart = GameStats::Instance()->powerJumperPickups(); });
    w.game->OnCharacterStateChanged.subscribe(
        [&](const Game&, const CharacterStateChangedEventArgs&) {
            // Only the first state change is kept, so a later one cannot overwrite the count seen
            // at the switch into the bounce.
            if (countedAtSwitch < 0) countedAtSwitch = GameStats::Instance()->powerJumperPickups();
        });
    w.game->PickupPogostick();
    ASSERT_TRUE(w.until([&] { return countedAtStart >= 0; }, 60));
    EXPECT_EQ(countedAtSwitch, before + 1);
    EXPECT_EQ(countedAtStart, before + 1);
}

// The shipped scene gives the bounce its end-of-flight group and draw list: the first bounce leaves
// exactly the drawn pickup past its landing, on a lane, at the jump curve's end height.
TEST(PogoStickState, TheShippedSceneLeavesTheDrawnPickupPastTheLanding) {
    FlightWorld w;
    const PogoStickState* shipped = ShippedSceneState<PogoStickState>(w.engine.world(), "PogoStickState");
    ASSERT_NE(shipped, nullptr);
    ASSERT_EQ(shipped->weightList.size(), 3u);
    // The shipped path and weights are copied to the state under test before the pickup, as the
    // first bounce already needs them.
    w.pogo->_endOfFlightPickupPrefabPath = shipped->_endOfFlightPickupPrefabPath;
    w.pogo->weightList = shipped->weightList;
    const float z = w.runner->GamePosition().z;
    w.game->PickupPogostick();
    w.frame();
    eng::Node* group = w.pogo->EndOfFlightPickupGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->isActiveInTree());
    EXPECT_EQ(w.pogo->WeightedListLength(), 14 + 26 + 29);
    const eng::Vec3 p = group->xform().position();
    EXPECT_TRUE(p.x == -20.0f || p.x == 0.0f || p.x == 20.0f) << p.x;
    EXPECT_NEAR(p.y, w.pogo->jumpCurve.evaluate(1.0f) * w.pogo->jumpHeight, 1e-3f);
    EXPECT_NEAR(p.z, NORVAK::Velmor::Level::GamePositionRoot::Get().GetWorldPositionZ(z + 800.0f + 20.0f),
                1e-3f);
    int shown = 0;
    for (const auto& r : w.pogo->PickupDefaultList()) shown += r->node().isActiveInTree() ? 1 : 0;
    // Exactly one, not at most one: whichever shipped entry is drawn has to match a pickup in the
    // shipped group.
    EXPECT_EQ(shown, 1);
}
