#include "run/character/states/JetpackState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "FlightFixture.h"
#include "debug/DebugSystemManager.h"
#include "engine/core/Resources.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Rng.h"
#include "engine/physics/CapsuleMover.h"
#include "framework/pools/PoolManager.h"
#include "run/character/Character.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/states/PogoStickState.h"
#include "run/character/states/RunningState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/GameStats.h"
#include "run/environment/geometry/CurveParent.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/PickupsRegistry.h"
#include "run/pickups/coins/CoinCurve.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/builders/DefaultRouteBuilder.h"
#include "run/routes/level/GamePositionRoot.h"
#include "run/routes/track/TrackObject.h"

using NORVAK::Velmor::Coins::CoinCurve;
using NORVAK::Velmor::Coins::CoinManager;
using NORVAK::Velmor::Routes::RouteManager;
using NORVAK::Velmor::Routes::Builders::DefaultRouteBuilder;

TEST(JetpackState, LandingTargetsLieOnChunkBoundariesUnlessTheRouteIsLaidFurther) {
    struct Case {
        float plannedEnd;
        int lengthMin, lastSectionMinEnd, target;
    };
    for (const Case& c : {
             // A plain headstart from 0: 2400 less half of 360 is 2220, up to 13 chunks.
             Case{2400, 360, 1800, 2340},
             Case{2500, 360, 0, 2340},
             // Already on a boundary: it stays.
             Case{2520, 360, 0, 2340},
             // Half an odd length is taken whole.
             Case{2521, 361, 0, 2520},
             // The route laid beyond the planned end: the end of what is laid, off the boundaries.
             Case{2400, 360, 2700, 2700},
             // Laid exactly to the planned end is not beyond it.
             Case{2400, 360, 2220, 2340},
         }) {
        EXPECT_EQ(JetpackState::PlanLandingTarget(c.plannedEnd, c.lengthMin, c.lastSectionMinEnd), c.target)
            << c.plannedEnd << " " << c.lengthMin << " " << c.lastSectionMinEnd;
    }
}

TEST(JetpackState, APlainHeadstartLandsBeforeTheLandingSectionItAskedFor) {
    FlightWorld w;
    DefaultRouteBuilder* builder = w.builder();
    ASSERT_NE(builder, nullptr);
    ASSERT_NE(builder->JetpackEndSection(), nullptr);
    ASSERT_EQ(builder->JetpackEndSection()->LengthMin(), 360);
    float z0 = 0.0f, landedAt = 0.0f;
    int laidTo = 0, starts = 0, stops = 0, hides = 0, closes = 0;
    w.jetpack->OnStart.subscribe([&](bool isHeadStart) {
        EXPECT_TRUE(isHeadStart);
        ++starts;
        z0 = w.runner->GamePosition().z;
        laidTo = builder->GetLastSectionMinEndGamePosition();
    });
    w.jetpack->OnStop.subscribe([&](bool) {
        ++stops;
        landedAt = w.runner->GamePosition().z;
    });
    w.jetpack->OnHidTurboHeadstartButtons.subscribe([&] { ++hides; });
    std::vector<int> landingSections;
    auto laid = builder->OnAddedSection.subscribeScoped([&](auto*, auto* section, float z) {
        if (section != nullptr && section->node().name().find("JetpackEnd") != std::string::npos)
            landingSections.push_back(static_cast<int>(z));
    });
    w.jetpack->OnDeactivateTurboHeadstart.subscribe([&] { ++closes; });
    const float ramp = w.rampShift();
    w.game->Megaheadstart();
    w.frame();
    ASSERT_EQ(starts, 1);
    EXPECT_TRUE(w.jetpack->isActive);
    EXPECT_FLOAT_EQ(w.jetpack->JetpackSpeed(), 400.0f);
    // 6 s at 400 plan the end 2400 ahead; less 180 for the landing section, up to a boundary.
    const float adjusted = z0 + 2400.0f - 180.0f;
    const int expected =
        static_cast<float>(laidTo) > adjusted ? laidTo : static_cast<int>(std::ceil(adjusted / 180.0f)) * 180;
    EXPECT_EQ(w.jetpack->TargetGamePositionZ(), expected);
    // In the flight proper (past the 1.5 s fly-ahead) the runner holds the flight height.
    for (int i = 0; i < 150; ++i) w.frame();
    EXPECT_NEAR(w.runner->GamePosition().y, 95.0f, 1e-3f);

    // Past 90 % the turbo requests close: a request then changes nothing.
    ASSERT_TRUE(w.until([&] { return closes > 0; }));
    EXPECT_GT(hides, 0);
    w.game->Megaheadstart();
    EXPECT_EQ(w.jetpack->TurboHeadstart, 0);
    ASSERT_TRUE(w.until([&] { return !w.flying(); }));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(w.game->GetCharacterState(), w.game->Running());
    // The builder laid the landing section where the flight asked.
    EXPECT_EQ(landingSections, std::vector<int>{expected});
    // 50 before the target at the normalised speed 1, give or take the last step of 400 / 60.
    EXPECT_NEAR(landedAt, static_cast<float>(expected) - 50.0f, 14.0f);
    // A plain headstart moves the speed ramp on by 1 % of its 200 s.
    EXPECT_NEAR(w.rampShift() - ramp, 2.0f, 1e-2f);
    EXPECT_FALSE(NORVAK::Velmor::Level::GamePositionRoot::Get().IsLocked());
}

TEST(JetpackState, TurboLevelsClimbToTheirHeightAndMoveTheLanding) {
    FlightWorld w;
    w.jetpack->_endOfFlightPickupPrefab = &EndOfFlightTemplate(w.engine.world());
    std::vector<int> levels;
    w.game->OnTurboHeadstartInput.subscribe([&](int l) { levels.push_back(l); });
    w.game->Megaheadstart();
    // Into the flight proper.
    ASSERT_TRUE(w.until([&] {
        return w.jetpack->GetRatioRemainingForFlying() > 0.05f && w.runner->GamePosition().y == 95.0f;
    }));
    ASSERT_TRUE(w.jetpack->CanActivateLongHeadstart());
    const int takeOffTarget = w.jetpack->TargetGamePositionZ();
    const float ramp = w.rampShift();
    w.game->Megaheadstart();
    w.game->Megaheadstart();
    w.game->Megaheadstart();  // level 2 is the top
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(w.jetpack->powerupType, PowerupType::turboHeadstart2);
    const float z = w.runner->GamePosition().z;
    w.frame();
    // 10 s at 700, less the fly-ahead: 5950 from here, up to a boundary.
    const int expected = static_cast<int>(std::ceil((z + 5950.0f) / 180.0f)) * 180;
    // The landing moves; the coin curves are still kept from the take-off's target on.
    EXPECT_EQ(w.jetpack->TargetGamePositionZ(), takeOffTarget);
    EXPECT_GT(expected, takeOffTarget);
    EXPECT_FLOAT_EQ(w.jetpack->JetpackSpeed(), 700.0f);
    EXPECT_NEAR(w.jetpack->JetpackDurationExtended(), (static_cast<float>(expected) - z) / 700.0f, 1e-3f);
    EXPECT_FLOAT_EQ(w.jetpack->PowerupTimeLeftMax(), w.jetpack->JetpackDurationExtended());
    // The pickups wait at the new landing, 5 below the turbo-2 height.
    for (int i = 0; i < 3; ++i) {
        const eng::Vec3 p = w.jetpack->EndOfFlightPickup(i)->xform().position();
        EXPECT_FLOAT_EQ(p.y, 115.0f);
        EXPECT_FLOAT_EQ(p.z, NORVAK::Velmor::Level::GamePositionRoot::Get().GetWorldPositionZ(
                                 static_cast<float>(expected)));
    }
    // From 95 to 120 at 50 a second: half a second, never faster.
    float last = w.runner->GamePosition().y;
    EXPECT_GT(last, 95.0f);
    for (int i = 0; i < 40; ++i) {
        w.frame();
        const float y = w.runner->GamePosition().y;
        EXPECT_GE(y, last);
        EXPECT_LE(y - last, 50.0f / 60.0f + 1e-3f);
        last = y;
    }
    EXPECT_FLOAT_EQ(last, 120.0f);
    ASSERT_TRUE(w.until([&] { return !w.flying(); }, 4000));
    // A turbo-2 landing moves the ramp on by its whole 200 s.
    EXPECT_NEAR(w.rampShift() - ramp, 200.0f, 1e-2f);
    EXPECT_EQ(w.jetpack->TurboHeadstart, 0);
}

// A scene curve that overshoots 1 still stops the fly-ahead camera at its end pose, level with the
// runner, never ahead of it.
TEST(JetpackState, AnOvershootingFlyAheadCurveStopsTheCameraAtItsEndPose) {
    FlightWorld w;
    w.jetpack->flyAhead.cameraMovement = eng::Curve::constant(0.0f, 1.0f, 3.0f);
    CharacterCamera* cam = CharacterCamera::Instance();
    ASSERT_NE(cam, nullptr);
    w.game->PickupJetpack();
    for (int i = 0; i < 30; ++i) {
        w.frame();
        ASSERT_LT(w.jetpack->GetRatioRemainingForFlyAhead(), 1.0f);
        EXPECT_LE(cam->Position().z, w.runner->TransformPosition().z + 1.0f) << i;
    }
}

TEST(JetpackState, AJetpackFliesAtTwiceTheLevelSpeedOverItsCoinLine) {
    FlightWorld w(200.0f);
    DefaultRouteBuilder* builder = w.builder();
    ASSERT_NE(builder, nullptr);
    float z0 = 0.0f;
    int laidTo = 0;
    w.jetpack->OnStart.subscribe([&](bool isHeadStart) {
        EXPECT_FALSE(isHeadStart);
        z0 = w.runner->GamePosition().z;
        laidTo = builder->GetLastSectionMinEndGamePosition();
    });
    const int picked = GameStats::Instance()->pickedUpPowerups();
    const float ramp = w.rampShift();
    w.game->PickupJetpack();
    w.frame();
    EXPECT_EQ(GameStats::Instance()->pickedUpPowerups(), picked + 1);
    EXPECT_FLOAT_EQ(w.jetpack->JetpackSpeed(), 400.0f);
    // 8 s (the first tier) at 400 after 1.5 s at 400: 3800 ahead, less 180, up to a boundary.
    const float adjusted = z0 + 3800.0f - 180.0f;
    const int target =
        static_cast<float>(laidTo) > adjusted ? laidTo : static_cast<int>(std::ceil(adjusted / 180.0f)) * 180;
    EXPECT_EQ(w.jetpack->TargetGamePositionZ(), target);
    // Landing 50 x (200 / 110) short of it.
    const float corrected = (static_cast<float>(target) - z0 - 50.0f * 200.0f / 110.0f) / 400.0f;
    EXPECT_NEAR(w.jetpack->PowerupTimeLeftMax(), corrected, 1e-3f);
    EXPECT_NEAR(w.jetpack->JetpackDurationExtended(), corrected - 1.5f, 1e-3f);
    // The line starts 200 past the fly-ahead and holds one coin per 30 of what is left.
    const float length = w.jetpack->JetpackDurationExtended() * 400.0f - 200.0f;
    ASSERT_TRUE(w.until([&] { return !w.flying(); }));
    EXPECT_EQ(w.jetpack->DynamicSpawnedCoinCount(), static_cast<int>(std::ceil(length / 30.0f)));
    EXPECT_GT(GameStats::Instance()->coinsWithJetpack(), 0)
        << "the middle-lane coins are collected in flight";
    // No landing boost after a jetpack.
    EXPECT_NEAR(w.rampShift() - ramp, 0.0f, 1e-3f);
    // The stage menu takes the line's coins away.
    w.game->StartTopMenu();
    for (int i = 0; i < 3; ++i) w.frame();
    EXPECT_EQ(w.jetpack->DynamicSpawnedCoinCount(), 0);
    EXPECT_EQ(w.jetpack->TargetGamePositionZ(), 0);
}

TEST(JetpackState, ACoinLineOf1000Holds34CoinsOnePerFrameWithinTheLanes) {
    FlightWorld w;
    for (uint32_t seed : {1u, 2u, 3u}) {
        eng::Rng::global().seed(seed);
        w.jetpack->HandleOnStageMenuSequence();
        const float start = w.runner->TransformPosition().z + 1000.0f;
        w.jetpack->SpawnCoins(start, 1000.0f, 95.0f);
        // The first coin comes at once, then one a frame.
        EXPECT_EQ(w.jetpack->DynamicSpawnedCoinCount(), 1);
        for (int frame = 1; frame <= 40; ++frame) {
            w.frame();
            EXPECT_EQ(w.jetpack->DynamicSpawnedCoinCount(), std::min(frame + 1, 34));
        }
        EXPECT_EQ(w.jetpack->DynamicSpawnedCoinCount(), 34);
        const eng::Curve& lane = w.jetpack->CoinLineCurve();
        for (float z = start; z < start + 1000.0f; z += 10.0f) {
            const float x = lane.evaluate(z);
            EXPECT_GE(x, -1e-3f);
            EXPECT_LE(x, 40.0f + 1e-3f);
            // At most one lane step within 120 of z.
            EXPECT_LE(std::fabs(lane.evaluate(z + 119.0f) - x), 20.0f + 1e-3f) << z;
        }
    }
}

TEST(JetpackState, EndOfFlightPickupsShowThreeKindsAtTheTurboHeightAndHideForAJetpack) {
    FlightWorld w;
    w.jetpack->_endOfFlightPickupPrefab = &EndOfFlightTemplate(w.engine.world());
    w.jetpack->PrepareEndOfFlightPickups();
    ASSERT_NE(w.jetpack->EndOfFlightPickup(2), nullptr);
    const float worldZ = NORVAK::Velmor::Level::GamePositionRoot::Get().GetWorldPositionZ(3600.0f);
    for (uint32_t seed : {1u, 5u, 9u}) {
        eng::Rng::global().seed(seed);
        w.jetpack->IsHeadStart = true;
        w.jetpack->TurboHeadstart = 2;
        w.jetpack->PlacePickups(3600.0f);
        std::vector<int> kinds;
        for (int i = 0; i < 3; ++i) {
            eng::Node* copy = w.jetpack->EndOfFlightPickup(i);
            ASSERT_TRUE(copy->isActiveInTree());
            const eng::Vec3 p = copy->xform().position();
            EXPECT_FLOAT_EQ(p.x, 20.0f * i - 20.0f);
            EXPECT_FLOAT_EQ(p.y, 115.0f);
            EXPECT_FLOAT_EQ(p.z, worldZ);
            int shown = 0;
            const auto list = w.jetpack->EndOfFlightPickupList(i);
            ASSERT_EQ(list.size(), 3u);
            for (int j = 0; j < 3; ++j)
                if (list[j]->node().isActiveInTree() && list[j]->IsActive()) {
                    ++shown;
                    kinds.push_back(j);
                }
            EXPECT_EQ(shown, 1);
        }
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2}));
    }
    // A jetpack hides what an earlier headstart showed.
    w.jetpack->IsHeadStart = false;
    w.jetpack->TurboHeadstart = 0;
    w.jetpack->PlacePickups(3600.0f);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(w.jetpack->EndOfFlightPickup(i)->isActiveInTree());
}

TEST(JetpackState, OnlySidewaysSwipesActInFlight) {
    FlightWorld w;
    w.game->Megaheadstart();
    ASSERT_TRUE(w.until([&] { return w.runner->GamePosition().y == 95.0f; }));
    w.jetpack->HandleSwipe(SwipeDir::Up);
    w.jetpack->HandleSwipe(SwipeDir::Down);
    w.frame();
    EXPECT_FLOAT_EQ(w.runner->GamePosition().y, 95.0f);
    EXPECT_FALSE(w.runner->IsRolling());
    EXPECT_FALSE(w.runner->IsJumping());
    // Left: one lane over 60 / 400 s, nine frames and a bit.
    w.jetpack->HandleSwipe(SwipeDir::Left);
    EXPECT_EQ(w.runner->TrackIndexTarget(), 0);
    for (int i = 0; i < 8; ++i) w.frame();
    EXPECT_GT(w.runner->GamePosition().x, -20.0f);
    for (int i = 0; i < 3; ++i) w.frame();
    EXPECT_NEAR(w.runner->GamePosition().x, -20.0f, 1e-3f);
    // A double tap or a crash report in flight changes nothing.
    w.jetpack->HandleDoubleTap();
    w.jetpack->HandleCriticalHit();
    EXPECT_TRUE(w.flying());
}

TEST(JetpackState, CoinCurvesHearEachTakeOffUntilTheyAreGone) {
    FlightWorld w;
    const int jetpackHandlers = w.jetpack->StartHandlerCount();
    PogoStickState* pogo = w.game->GetPogoStickState();
    const int pogoHandlers = pogo->StartHandlerCount();
    // A curve on the train roofs, its chunk active.
    eng::World& world = w.engine.world();
    eng::Node& n = world.create("RoofCurve");
    n.xform().setPosition({0, 80, 4000});
    eng::Node& c = world.create("Curve", &n);
    world.create("P0", &c).add<CurvePoint>().t = 0.0f;
    eng::Node& end = world.create("P1", &c);
    end.xform().setLocalPosition({0, 0, 90});
    end.add<CurvePoint>().t = 1.0f;
    n.add<CoinCurve>()._curveParent = &c.add<CurveParent>();
    EXPECT_EQ(w.jetpack->StartHandlerCount(), jetpackHandlers + 1);
    EXPECT_EQ(pogo->StartHandlerCount(), pogoHandlers + 1);
    TrackObject& track = *n.get<TrackObject>();
    track.Activate();
    // A take-off clears the roof curves: the flight lays its own coins.
    w.game->PickupJetpack();
    w.frame();
    EXPECT_FALSE(track.Active());
    // Once the curve is gone its handlers go at the next take-off.
    world.destroy(n);
    world.runDestroys();
    w.game->PickupJetpack();
    w.frame();
    EXPECT_LE(w.jetpack->StartHandlerCount(), jetpackHandlers);
}

// A curve that comes into play during a flight gets its coins only when it lies beyond the landing.
TEST(JetpackState, CurvesBeforeTheLandingGetNoCoinsInFlightThoseBeyondItDo) {
    FlightWorld w;
    w.game->PickupJetpack();
    w.frame();
    ASSERT_TRUE(w.game->IsInJetpackMode());
    const float target = static_cast<float>(w.jetpack->TargetGamePositionZ());
    ASSERT_GT(target, 0.0f);
    eng::World& world = w.engine.world();
    auto curveAt = [&](float gameZ) -> CoinCurve& {
        eng::Node& n = world.create("Curve");
        n.xform().setPosition(NORVAK::Velmor::Level::GamePositionRoot::Get().GetWorldPosition({0, 0, gameZ}));
        eng::Node& c = world.create("Curve", &n);
        world.create("P0", &c).add<CurvePoint>().t = 0.0f;
        eng::Node& end = world.create("P1", &c);
        end.xform().setLocalPosition({0, 0, 90});
        end.add<CurvePoint>().t = 1.0f;
        CoinCurve& curve = n.add<CoinCurve>();
        curve._curveParent = &c.add<CurveParent>();
        return curve;
    };
    struct Case {
        float gameZ;
        bool coins;
    };
    for (const Case& c : {Case{target - 200.0f, false}, Case{target, false}, Case{target + 200.0f, true}}) {
        CoinCurve& curve = curveAt(c.gameZ);
        curve.node().get<TrackObject>()->Activate();
        EXPECT_EQ(curve.CoinsAtSpawn() > 0, c.coins) << c.gameZ - target << " from the landing";
        curve.node().get<TrackObject>()->Deactivate();
    }
}

TEST(JetpackState, AFlightOutOfACoveredSectionBreaksTheCeilingOnce) {
    FlightWorld w;
    eng::Node& puff = w.engine.world().create("turboHeadstartPuff", &w.runner->node());
    eng::ParticleEmitter& burst = puff.add<eng::ParticleEmitter>();
    burst.playOnAwake = false;
    burst.looping = false;
    burst.stop();
    w.runner->IsInsideVelmor(true);
    w.runner->VelmorMaxY = 30.0f;
    w.game->Megaheadstart();
    ASSERT_TRUE(w.until([&] { return burst.isPlaying(); }, 120));
    EXPECT_FALSE(w.runner->IsInsideVelmor());
    EXPECT_GT(w.runner->GamePosition().y, 30.0f);
    // Still inside once more (a second covered stretch): the burst is not played again this flight.
    burst.stop(true, eng::StopBehavior::StopEmittingAndClear);
    w.runner->IsInsideVelmor(true);
    for (int i = 0; i < 30; ++i) w.frame();
    EXPECT_FALSE(burst.isPlaying());
}

TEST(JetpackState, ARevivedRunnerGetsItsCollisionsAndTheOriginBack) {
    FlightWorld w;
    int stops = 0;
    w.jetpack->OnStop.subscribe([&](bool) { ++stops; });
    w.game->PickupJetpack();
    for (int i = 0; i < 30; ++i) w.frame();
    ASSERT_TRUE(w.jetpack->isActive);
    ASSERT_FALSE(w.runner->CharacterController()->enabled());
    ASSERT_TRUE(NORVAK::Velmor::Level::GamePositionRoot::Get().IsLocked());
    // The slot goes to the running state over the flight's routine (a death, then a revive).
    w.game->gameRevive();
    EXPECT_FALSE(w.jetpack->isActive);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(w.runner->CharacterController()->enabled());
    EXPECT_FALSE(NORVAK::Velmor::Level::GamePositionRoot::Get().IsLocked());
    // The runner comes down and runs on.
    ASSERT_TRUE(w.until([&] { return w.runner->IsGrounded.Value(); }, 600));
    const float z = w.runner->GamePosition().z;
    for (int i = 0; i < 30; ++i) w.frame();
    EXPECT_GT(w.runner->GamePosition().z, z + 30.0f);
}

// A headstart lands into the running view, widened by a speed board on the runner. Each board is a case
// of its own (a headstart flown out), so ctest runs them side by side.
struct HeadstartLandingCase {
    const char* board;
    bool active, high, plain;
};

// ctest's name of the case shows this rather than the row's bytes.
void PrintTo(const HeadstartLandingCase& c, std::ostream* os) {
    *os << c.board;
}

class JetpackHeadstartLanding : public ::testing::TestWithParam<HeadstartLandingCase> {};

TEST_P(JetpackHeadstartLanding, ViewFollowsTheBoardOnTheRunner) {
    const HeadstartLandingCase& c = GetParam();
    FlightWorld w;
    RovurirediZtate& board = *w.runner->BoardState();
    board.isActive(c.active);
    board.IsHighSpeedBoard(c.high);
    board.IsSpeedBoard(c.plain);
    w.game->Megaheadstart();
    w.frame();
    ASSERT_TRUE(w.flying());
    ASSERT_TRUE(w.until([&] { return !w.flying(); }));
    for (int i = 0; i < 120; ++i) w.frame();
    const float extra = !c.active ? 0.0f : c.high ? w.game->HighSpeedFOV() : w.game->SpeedFOV();
    const eng::Camera& cam = w.game->Camera()->camera;
    EXPECT_FLOAT_EQ(cam.fieldOfView, (w.game->Running()->cameraFOV + extra) / cam.aspect());
    board.isActive(false);
}

INSTANTIATE_TEST_SUITE_P(JetpackState, JetpackHeadstartLanding,
                         ::testing::Values(HeadstartLandingCase{"None", false, false, false},
                                           HeadstartLandingCase{"HighSpeed", true, true, false},
                                           HeadstartLandingCase{"Speed", true, false, true},
                                           HeadstartLandingCase{"TakenOff", false, true, false}),
                         [](const auto& info) { return std::string(info.param.board); });

// The shipped scene gives the flight its end-of-flight template: a headstart leaves one pickup on each
// lane at its landing, three kinds in all.
TEST(JetpackState, TheShippedSceneLeavesThreePickupsAtAHeadstartsLanding) {
    FlightWorld w;
    const JetpackState* shipped = ShippedSceneState<JetpackState>(w.engine.world(), "JetpackState");
    ASSERT_NE(shipped, nullptr);
    w.jetpack->_endOfFlightPickupPrefabPath = shipped->_endOfFlightPickupPrefabPath;
    w.game->Megaheadstart();
    ASSERT_TRUE(w.until([&] {
        return w.jetpack->GetRatioRemainingForFlying() > 0.05f && w.runner->GamePosition().y == 95.0f;
    }));
    const float worldZ = NORVAK::Velmor::Level::GamePositionRoot::Get().GetWorldPositionZ(
        static_cast<float>(w.jetpack->TargetGamePositionZ()));
    std::vector<int> kinds;
    for (int i = 0; i < 3; ++i) {
        eng::Node* copy = w.jetpack->EndOfFlightPickup(i);
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(copy->isActiveInTree());
        const eng::Vec3 p = copy->xform().position();
        EXPECT_FLOAT_EQ(p.x, 20.0f * i - 20.0f);
        EXPECT_NEAR(p.z, worldZ, 1e-2f);
        const auto list = w.jetpack->EndOfFlightPickupList(i);
        ASSERT_EQ(list.size(), 3u);
        for (int j = 0; j < 3; ++j)
            if (list[j]->node().isActiveInTree() && list[j]->IsActive()) kinds.push_back(j);
    }
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2}));
}
