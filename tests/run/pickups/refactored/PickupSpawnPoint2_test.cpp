/*
 * Drives single spawn points in a scene with a real manager and checks when a point may be used,
 * what the runner's touch does to its pickup, and what switching its track object off and on
 * brings back. Catalogue entries are made before initialise() and points after it. Pickups are
 * spawned by calling DoSpawnAPickup() directly, so no picker, chance or weight takes part. The
 * runner, the track object and the events are the same ones the game uses, so a test acts on them
 * and then reads the point's state.
 */
#include "run/pickups/refactored/PickupSpawnPoint2.h"

#include <gtest/gtest.h>

#include "framework/events/Layers.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "PickupSystemFixture.h"
#include "engine/physics/Colliders.h"
#include "run/environment/animation/AnimationComponents.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "testkit/LogCapture.h"

using namespace sys;

TEST(PickupSpawnPoint2, DistanceRulesMeasureFromTheRunnerAndTheStartOfTheGame) {
    SystemWorld w;
    w.initialise();
    struct Case {
        float runnerZ, pointZ;
        bool available;
    };
    // 112.5 m ahead of the runner at least, and 360 m from game z 0 at least.
    const std::vector<Case> cases{
        {4000, 4000 + 100 * kUnitsPerMeter, false},    // 100 m ahead
        {4000, 4000 + 112.5f * kUnitsPerMeter, true},  // exactly 112.5 m
        {4000, 3900, false},                           // behind
        {0, 2800, false},                              // 350 m from the start
        {0, 2880, true},                               // 360 m
    };
    for (const Case& c : cases) {
        // The runner is moved before the point is created. Points of earlier rows stay in the
        // world, but each row asks only its own new point.
        w.runnerAt(c.runnerZ);
        PickupSpawnPoint2& p = w.point(c.pointZ);
        EXPECT_EQ(p.IsAvailableForSpawning(), c.available) << c.runnerZ << " -> " << c.pointZ;
    }
}

TEST(PickupSpawnPoint2, AForcedPogoPointIgnoresDistancesAndReturnsToItsSavedPlaceSnapped) {
    SystemWorld w;
    w.initialise();
    // The lambda runs while the node is still inactive, so the point wakes with these values
    // already in place.
    PickupSpawnPoint2& p = w.point(100, [](PickupSpawnPoint2& s) {
        s.__spawnPointMode = SpawnPointMode::WillForcePickupType;
        s._localPosition_Original = {0, 14, 96};  // snapped to the 10-unit grid: (x, 10, 100)
    });
    EXPECT_TRUE(p.IsAvailableForSpawning());  // 12.5 m ahead, 12.5 m from the start
    EXPECT_TRUE(p.WillIgnoreZPositionBeforeSpawn());
    // Moves the point away from its saved place, so that the reactivation has something to undo.
    p.SetLocalPosition({20, 50, 700});
    p.GetTrackObject()->Deactivate();
    p.GetTrackObject()->Activate();
    // Saved y 14 and z 96 replace 50 and 700 and snap to 10 and 100. The x of 20 is kept although
    // the saved x is 0.
    EXPECT_EQ(p.node().xform().localPosition(), eng::Vec3(20, 10, 100));
    p.GetTrackObject()->Deactivate();
    // Forcing skips the distance rules but not the check of the track object.
    EXPECT_FALSE(p.IsAvailableForSpawning());  // the track object is off
}

TEST(PickupSpawnPoint2, TheRunnersTouchCollectsASpawnedPickupOnceReportingBeforeDespawning) {
    SystemWorld w;
    PickupData2& magnet = w.data(PickupType::CoinMagnet);
    w.initialise();
    PickupSpawnPoint2& p = w.point(SystemWorld::ahead(0));
    std::vector<std::string> seen;
    // The vector is declared before both handles and is therefore destroyed after them. The
    // handles are held to the end of the test, so both touches are observed.
    auto a = p.OnPickupCollected.subscribeScoped([&](PickupSpawnPoint2& s) {
        seen.push_back("collected");
        EXPECT_NE(s.SpawnedPickupIcon(), nullptr);  // the reward may still read the object
    });
    auto b = p.OnPickupDespawned.subscribeScoped([&](PickupSpawnPoint2&) { seen.push_back("despawned"); });
    // The runner's trigger handling answers a touch of the spawn point's own collider.
    eng::BoxCollider& touched = p.node().add<eng::BoxCollider>();
    touched.isTrigger = true;
    touched.node().setLayer(Layers::Instance().Pickup);  // spawn points stand on the pickup layer
    Character& runner = *Character::Instance();
    CharacterPickupParticles& particles = Character::Instance()->PickupParticles();
    // Taken before the touches, because the check below compares the increase and not the total.
    const int flashes = particles.PowerUpFlashes();
    w.game->IsInGame.Value(true);

    runner.onTriggerEnter(touched);  // nothing spawned: nothing to collect
    EXPECT_TRUE(seen.empty());
    p.DoSpawnAPickup(magnet, nullptr);
    ASSERT_TRUE(p.CanTriggerCollisionWithCharacter());
    eng::Node* icon = p.SpawnedPickupIcon();
    // An assertion that ends the test, since the next line dereferences the icon.
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->get<TrackObject>()->Active());  // passed on by the spawn point's track object
    runner.onTriggerEnter(touched);
    // The second touch finds the pickup already collected and must change nothing: no further
    // events, and one flash in total.
    runner.onTriggerEnter(touched);
    EXPECT_EQ(seen, (std::vector<std::string>{"collected", "despawned"}));
    EXPECT_EQ(p.GetSpawnPointState(), SpawnPointState::Despawned);
    EXPECT_EQ(particles.PowerUpFlashes(), flashes + 1);
    // The node fetched before the touch is read again here, so a despawn has to leave the node
    // itself alive and only end its spawned status.
    EXPECT_FALSE(PickupManager2::IsSpawned(*icon));
    w.game->IsInGame.Value(false);
}

// An entry without its object shows nothing, so nothing is spawned (a touch would pay for it):
// the point stays available for the next picker and the entry is reported.
TEST(PickupSpawnPoint2, AnEntryWithoutItsObjectSpawnsNothingAndIsReported) {
    SystemWorld w;
    PickupData2& bare = w.data(PickupType::CoinMagnet);
    // data() gives every entry an icon, so it is taken away again before initialise() reads the
    // catalogue.
    bare.PickupIconPrefab(nullptr);
    w.initialise();
    PickupSpawnPoint2& p = w.point(SystemWorld::ahead(0));
    bool spawned = false;
    auto s = p.OnPickupSpawned.subscribeScoped([&](PickupSpawnPoint2&, const PickerData2*) { spawned = true; });
    testkit::LogCapture logs;
    p.DoSpawnAPickup(bare, nullptr);
    EXPECT_FALSE(spawned);
    EXPECT_EQ(p.GetSpawnPointState(), SpawnPointState::UnspawnedAndAvailable);
    EXPECT_FALSE(p.CanTriggerCollisionWithCharacter());
    // Matches only the beginning of the entry's text, so the fields after it can change without
    // breaking this check.
    EXPECT_TRUE(logs.contains("PickupSpawnPoint2: pickup data without its object: [PickupData2"));
}

TEST(PickupSpawnPoint2, RetiringOutsideTheAvailableStateThrows) {
    SystemWorld w;
    w.initialise();
    PickupSpawnPoint2& p = w.point(SystemWorld::ahead(0));
    // The first call is legal because a fresh point is available. It moves the point to the
    // unavailable state, from which the second call must throw.
    p.DoMarkAsUnavailable();
    EXPECT_EQ(p.GetSpawnPointState(), SpawnPointState::UnspawnedAndUnavailable);
    try {
        p.DoMarkAsUnavailable();
        // FAIL() records the failure and returns from the test, so a missing exception cannot pass
        // unnoticed.
        FAIL() << "no throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "New value not acceptable. Don't call method in this situation.");
    }
}

TEST(PickupSpawnPoint2, ReactivationRestoresTheSavedValues) {
    SystemWorld w;
    w.initialise();
    // Medium and OnTrain differ from the Easy and OnGround of an unconfigured point, so the checks
    // below cannot pass by falling back to defaults.
    PickupSpawnPoint2& p = w.point(SystemWorld::ahead(0), [](PickupSpawnPoint2& s) {
        s._spawnPointDifficulty = SpawnPointDifficulty::Medium;
        s._spawnPointHeight = SpawnPointHeight::OnTrain;
    });
    // From here on the values are changed on a point that is already awake. Such changes last only
    // until the next activation.
    p.SetSpawnPointMode(SpawnPointMode::WillForcePickupType);
    p.ForceSpawnPickupType(PickupType::JetPack);
    p.DoMarkAsUnavailable();
    p.GetTrackObject()->Deactivate();
    p.GetTrackObject()->Activate();
    EXPECT_EQ(p.GetSpawnPointState(), SpawnPointState::UnspawnedAndAvailable);
    EXPECT_EQ(p.GetSpawnPointMode(), SpawnPointMode::Normal);
    // PogoStick is the value the point had before JetPack was forced; nothing in this test sets
    // it.
    EXPECT_EQ(p.ForceSpawnPickupType(), PickupType::PogoStick);
    EXPECT_EQ(p.GetSpawnPointDifficulty(), SpawnPointDifficulty::Medium);
    EXPECT_EQ(p.GetSpawnPointHeight(), SpawnPointHeight::OnTrain);
    EXPECT_TRUE(p.IsAvailableForSpawning());
}

TEST(PickupSpawnPoint2, AnEndOfFlightPickupBecomesAForcedRegisteredPoint) {
    SystemWorld w;
    w.initialise();
    eng::Node& old = w.engine.world().create("pogostick pickup");
    // The track object is left off, so the point is not registered yet and the conversion has to
    // do it.
    PickupSpawnPoint2& p = w.point(100, {}, false);
    p.SetLocalPosition({0, 4, 100});
    p.Migration_Replace2014SpawnPointWith2015SpawnPointForced(old, PickupType::PogoStick,
                                                              SpawnPointDifficulty::Easy, true, true);
    EXPECT_EQ(p.node().name(), "PickupSpawnPoint(DynamicPogoStick)");
    EXPECT_EQ(p.GetSpawnPointMode(), SpawnPointMode::WillForcePickupType);
    // Raised by 7 and that place saved; the activation's initialisation puts it there, snapped.
    EXPECT_EQ(p.LocalPositionOriginal(), eng::Vec3(0, 11, 100));
    EXPECT_EQ(p.node().xform().localPosition(), eng::Vec3(0, 10, 100));
    // Comparing the whole list shows that the point was registered once and not twice.
    EXPECT_EQ(w.manager->PickupSpawnPointList(), std::vector<PickupSpawnPoint2*>{&p});
    // At z 100 the point is only 12.5 m from the runner and the start, so it is available only
    // because it is forced.
    EXPECT_TRUE(p.IsAvailableForSpawning());
}

// The lanes an old end-of-flight pickup may take carry over to the spawn point that replaces it.
TEST(PickupSpawnPoint2, AConvertedPickupTakesTheOldObjectsAllowedLanes) {
    SystemWorld w;
    w.initialise();
    eng::Node& old = w.engine.world().create("jetpack pickup");
    RandomizeOffset& oldLanes = old.add<RandomizeOffset>();
    // With a single lane allowed the random choice has one possible result, so no seed is needed.
    oldLanes.randomOffsets = {false, false, true};
    PickupSpawnPoint2& p = w.point(100, {}, false);
    // The point needs a component of its own to receive the lanes, so it is added before the
    // conversion.
    RandomizeOffset& lanes = p.node().add<RandomizeOffset>();
    p.SetLocalPosition({0, 4, 100});
    p.Migration_Replace2014SpawnPointWith2015SpawnPointForced(old, PickupType::JetPack,
                                                              SpawnPointDifficulty::Easy, false, true);
    EXPECT_FALSE(lanes.RandomOffsets().left);
    EXPECT_FALSE(lanes.RandomOffsets().mid);
    EXPECT_TRUE(lanes.RandomOffsets().right);
    EXPECT_FLOAT_EQ(p.node().xform().localPosition().x, 20.0f) << "the only lane allowed";
}

TEST(PickupSpawnPoint2, TextNamesDifficultyHeightAndData) {
    SystemWorld w;
    PickupData2& magnet = w.data(PickupType::CoinMagnet);
    w.initialise();
    PickupSpawnPoint2& p = w.point(SystemWorld::ahead(0));
    EXPECT_EQ(p.ToString(), "[PickupSpawnPoint2: diff=Easy, height=OnGround, PickupData=]");
    p.DoSpawnAPickup(magnet, nullptr);
    // The entry's text is nested in the point's, hence the two closing brackets. The icon is
    // called CoinMagnet because the fixture names it after the pickup type.
    EXPECT_EQ(p.ToString(),
              "[PickupSpawnPoint2: diff=Easy, height=OnGround, PickupData=[PickupData2 "
              "(PickupType=CoinMagnet,PickupIconPrefab=CoinMagnet)]]");
}
