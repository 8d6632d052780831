/*
 * Drives track events, their triggers and the cars they send out by calling the enter, activate,
 * turn and brake methods directly on nodes in a test world. The first tests take the pieces one at
 * a time: who fires a trigger, when an event launches, how a car turns and how it brakes.
 * CarEventTest then joins them into one scene in which activating the track object or entering the
 * pass trigger leads to a car from the pool. An event subscribes to its track object at start, so
 * a frame has to run between building the nodes and the first Activate().
 */
#include "run/environment/TrackEvents.h"

#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "framework/EngineFixture.h"
#include "framework/pools/PoolManager.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/environment/Activities.h"
#include "run/environment/CharacterTriggers.h"
#include "run/environment/EnvironmentTypes.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/track/TrackObject.h"

using namespace NORVAK::Velmor::Level;
using namespace NORVAK::Velmor::Level::TrackEvents;

namespace {

class TrackEventsTest : public EngineFixture {
  protected:
    TrackEventsTest() { EnvironmentTypes::Register(); }
    // Makes a new node at each call, so two calls with the same tag stand for two different
    // colliders. The tag is what the triggers under test tell visitors apart by.
    eng::BoxCollider& Collider(const char* tag) {
        eng::Node& n = world.create(tag);
        n.setTag(tag);
        return n.add<eng::BoxCollider>();
    }
};

TEST_F(TrackEventsTest, PassTriggerReportsOnlyThePlayerAndItsFarEnd) {
    eng::Node& n = world.create("Pass");
    n.xform().setPosition({0, 0, 100});
    eng::BoxCollider& box = n.add<eng::BoxCollider>();
    // The far end adds the node's position, the box centre and half the box length along z: 100 +
    // 5 + 20 / 2 = 115.
    box.center = {0, 0, 5};
    box.size = {1, 1, 20};
    CharacterPassTrigger& t = n.add<CharacterPassTrigger>();
    EXPECT_FLOAT_EQ(t.EndPosition(), 115);
    int hits = 0;
    auto conn = t.Triggered([&](CharacterPassTrigger&) { ++hits; });
    // The untagged visitor is ignored and both players count, which gives 2: the trigger does not
    // shut itself off after its first hit.
    t.onTriggerEnter(Collider("Untagged"));
    t.onTriggerEnter(Collider("Player"));
    t.onTriggerEnter(Collider("Player"));
    EXPECT_EQ(hits, 2);

    CharacterCollisionTrigger& c = world.create("Hit").add<CharacterCollisionTrigger>();
    int enters = 0;
    auto conn2 = c.OnCharacterEnter([&](CharacterCollisionTrigger&) { ++enters; });
    c.onTriggerEnter(Collider("Guard"));
    c.onTriggerEnter(Collider("Player"));
    EXPECT_EQ(enters, 1);
}

// A track event that counts its launches.
struct CountingEvent : TrackEvent {
    int launches = 0;
    void Launch() override { ++launches; }
};

// Activation draws once against the probability. Deactivation is what makes the event ready again,
// and it clears Launched().
TEST_F(TrackEventsTest, ActivationLaunchesByProbabilityOnceUntilDeactivated) {
    struct Case {
        float probability;
        // Probabilities 1 and 0 leave nothing to chance, and a negative one behaves like 0.
        int launches;
    } cases[] = {{1, 1}, {0, 0}, {-1, 0}};
    for (const Case& c : cases) {
        eng::Node& n = world.create("Event");
        TrackObject& to = n.add<TrackObject>();
        CountingEvent& e = n.add<CountingEvent>();
        e._probability = c.probability;
        frames(1);  // start: the event subscribes to its track object
        int launching = 0, stopped = 0;
        auto a = e.SubscribeLaunching([&] { ++launching; });
        auto b = e.SubscribeStopped([&] { ++stopped; });
        to.Activate();
        e.EvaluateAndLaunchEvent();  // already launched: nothing more
        EXPECT_EQ(e.launches, c.launches) << c.probability;
        EXPECT_EQ(launching, c.launches);
        to.Deactivate();
        // The stop is reported once in all three cases, also when the event never launched, so a
        // listener must not take it as proof of an earlier launch.
        EXPECT_EQ(stopped, 1);
        EXPECT_FALSE(e.Launched());
    }
}

// Progress is measured by how far the car has moved towards the target, not by time, so the test
// moves the car by hand and calls Turn() for each step.
TEST_F(TrackEventsTest, DeceleratedTurnRunsAtHalfSpeedMidwayAndSnapsAtTheEnd) {
    eng::Node& car = world.create("Car");
    car.add<eng::BoxCollider>().size = {2, 2, 4};
    auto& turn = car.add<CarActivities::DeceleratedLerpedTurn>();
    MovingCarActivity& activity = car.add<MovingCarActivity>();
    activity.Initialize();
    eng::Node& marker = world.create("Marker");
    marker.setTag("TrackEventTrigger");
    eng::BoxCollider& trigger = marker.add<eng::BoxCollider>();
    eng::Node& target = world.create("Target");
    target.xform().setPosition({10, 0, 10});
    target.xform().setRotation(eng::Quat::euler(0, 90, 0));
    marker.add<CarActivities::MovingCarDirectionChange>()._targetDirection = &target;

    activity.onTriggerEnter(trigger);
    ASSERT_TRUE(turn.Turning());
    activity.onTriggerEnter(trigger);  // the same marker again while turning: ignored
    // The car began at the origin and the target is at (10, 0, 10), so here half the way is done:
    // progress is 0.5 and the acceleration factor has dropped to 0.5.
    car.xform().setPosition({5, 0, 5});
    turn.Turn();
    EXPECT_FLOAT_EQ(turn.Progress(), 0.5f);
    EXPECT_FLOAT_EQ(activity.Acceleration, 0.5f);
    // About 0.07 units are left, which is near enough to finish. The rotation is then the target's
    // own, compared exactly, rather than a blend that stops just short of it.
    car.xform().setPosition({9.95f, 0, 9.95f});
    turn.Turn();
    EXPECT_FALSE(turn.Turning());
    EXPECT_EQ(car.xform().rotation(), target.xform().rotation());
}

// Prepares cars by hand: a parent, a speed, no chunk.
struct HandInitializer : IMoveObjectActivityInitializer {
    // Has to be set before the initializer is handed over, as Transform() dereferences it.
    eng::Node* parent = nullptr;
    float speed = 0;
    eng::Node& Transform() override { return *parent; }
    float Speed() override { return speed; }
    NORVAK::Velmor::Routes::RouteChunk* RouteChunk() override { return nullptr; }
};

TEST_F(TrackEventsTest, CarBrakesBehindTheCarAheadByTheGapAndStopsDeadBelowOneUnit) {
    eng::Node& road = world.create("Road");
    eng::Node& tpl = world.create("Car");
    tpl.add<eng::BoxCollider>().size = {2, 2, 4};
    tpl.add<MovingCarActivity>();
    tpl.activate(false);
    // Spawns a car from the pool, prepares it, places it and sets it running, in that order. The
    // initializer is local to this lambda, so a car may use it only during Prepare().
    auto car = [&](const char*, float z, float speed, float yaw) -> MovingCarActivity& {
        eng::Node& n = *NORVAK::Components::Utilities::PoolManager::Spawn(tpl);
        MovingCarActivity& a = *n.get<MovingCarActivity>();
        HandInitializer init;
        init.parent = &road;
        init.speed = speed;
        a.Prepare(init);
        n.xform().setPosition({0, 0, z});
        n.xform().setEulerAngles({0, yaw, 0});
        a.Run();
        return a;
    };
    struct Case {
        // The gap must come out the same whichever way the car ahead faces, so its end is taken on
        // the side nearer to the braking car and not at a fixed front or rear.
        float aheadYaw;
        const char* what;
    } cases[] = {{0, "same way"}, {180, "facing us"}};
    for (const Case& c : cases) {
        MovingCarActivity& me = car("Me", 0, 100, 0);
        MovingCarActivity& ahead = car("Ahead", 20, 40, c.aheadYaw);
        me.BrakingTrigger_OnEnter(*ahead.node().get<eng::BoxCollider>());
        ASSERT_TRUE(me.Braking()) << c.what;
        // gap start: own front (0.5 x (4 + 2)) at 3; gap end: 2 short of the car ahead's centre, at 18
        EXPECT_FLOAT_EQ(me.GapStartPoint().z, 3) << c.what;
        EXPECT_FLOAT_EQ(me.GapEndPoint().z, 18) << c.what;
        me.node().xform().setPosition({0, 0, 7.5f});  // half the starting gap of 15 is left
        me.Brake();
        // Speed is blended from the speed ahead to the own starting speed by the share of the gap
        // left: 40 + (100 - 40) x 0.5 = 70.
        EXPECT_FLOAT_EQ(me.Speed(), 70) << c.what;
        ahead.Stop();  // no longer running: braking ends, this step still runs
        me.Brake();
        EXPECT_FALSE(me.Braking()) << c.what;
    }
    MovingCarActivity& me = car("Me", 0, 100, 0);
    MovingCarActivity& parked = car("Parked", 20, 0, 0);
    me.BrakingTrigger_OnEnter(*parked.node().get<eng::BoxCollider>());
    me.node().xform().setPosition({0, 0, 14.9f});  // 0.1 left: lerp(0, 100, 0.1 / 15) is below 1
    // The blend gives about 0.67, so the speed is set to exactly 0 and braking ends; otherwise the
    // car would creep on ever more slowly.
    me.Brake();
    EXPECT_EQ(me.Speed(), 0);
    EXPECT_FALSE(me.Braking());
    me.BrakingTrigger_OnEnter(*me.node().get<eng::BoxCollider>());  // itself: ignored
    EXPECT_FALSE(me.Braking());
}

// Builds the whole chain for a car event: game speed, runner, chunk, track object, pass trigger
// and car template. The event sits under the chunk and the trigger under the event.
class CarEventTest : public TrackEventsTest {
  protected:
    CarEventTest() {
        eng::Node& g = world.create("Game");
        g.activate(false);
        game = &g.add<Game>();
        Game::Instance();
        game->speed = {100, 200, 10};
        game->SetCurrentLevelSpeed(100);
        eng::Node& r = world.create("Character");
        r.activate(false);
        runner = &r.add<Character>();
        Character::Instance();
        carTemplate = &world.create("CarTemplate");
        carTemplate->add<eng::BoxCollider>().size = {2, 2, 4};
        carTemplate->add<MovingCarActivity>();
        // Switched off once its parts are in place: it serves only as the pattern for spawned cars
        // and does not count as running.
        carTemplate->activate(false);
        chunk = &world.create("Chunk").add<NORVAK::Velmor::Routes::RouteChunk>();
        eng::Node& e = world.create("CarEvent", &chunk->node());
        track = &e.add<TrackObject>();
        pass = &world.create("Pass", &e).add<CharacterPassTrigger>();
        pass->node().add<eng::BoxCollider>().size = {10, 10, 20};
        pass->node().xform().setPosition({0, 0, 100});  // far end at 110
        event = &e.add<MovingCarTrackEvent>();
        event->_trigger = pass;
        event->_activityPrefab = carTemplate;
        event->_speed = 150;
        event->SetSpawnProbability(
            eng::Curve::linear(0, 1, 1, 0));  // sure at the lowest speed, never at the top
        // Lets the event start and subscribe before a test activates the track object.
        frames(1);
    }
    ~CarEventTest() override { world.destroyAll(); }
    // Counts over the whole world, so cars sent out by earlier activations are still included.
    // Tests therefore compare running totals, not new cars.
    int RunningCars() const {
        int n = 0;
        for (MovingCarActivity* a : world.findAll<MovingCarActivity>())
            if (a->Running()) ++n;
        return n;
    }
    // Caching straight after the move makes the new place visible to code that reads cached
    // positions, without a frame passing.
    void RunnerAt(float z) {
        runner->node().xform().setPosition({0, 0, z});
        runner->CachePositions();
    }
    Game* game = nullptr;
    Character* runner = nullptr;
    eng::Node* carTemplate = nullptr;
    NORVAK::Velmor::Routes::RouteChunk* chunk = nullptr;
    TrackObject* track = nullptr;
    CharacterPassTrigger* pass = nullptr;
    MovingCarTrackEvent* event = nullptr;
};

TEST_F(CarEventTest, LaunchesAtOnceBehindTheRunnerAndNeverIntoAnOccupiedSpawnArea) {
    eng::Node& runnerCollider = world.create("Runner");
    runnerCollider.setTag("Player");
    eng::BoxCollider& rc = runnerCollider.add<eng::BoxCollider>();

    RunnerAt(500);  // past the trigger's far end: the car comes without a draw
    track->Activate();
    EXPECT_EQ(RunningCars(), 1);
    EXPECT_FALSE(event->Launched());
    // Deactivating the track leaves the car on the road: the next count is still 1.
    track->Deactivate();

    RunnerAt(0);
    track->Activate();
    EXPECT_EQ(RunningCars(), 1);  // waits for the trigger
    eng::Node& parkedCar = world.create("Parked");
    // Something is now in the spawn area, so passing the trigger marks the event as launched
    // although no car comes.
    event->onTriggerEnter(parkedCar.add<eng::BoxCollider>());
    pass->onTriggerEnter(rc);
    EXPECT_TRUE(event->Launched());
    EXPECT_EQ(RunningCars(), 1);  // the spawn area is taken
    track->Deactivate();

    track->Activate();  // activation empties the spawn area
    // At level speed 100 the curve gives 1, so the draw is bound to succeed and the total rises to
    // 2.
    pass->onTriggerEnter(rc);
    ASSERT_EQ(RunningCars(), 2);
    for (MovingCarActivity* a : world.findAll<MovingCarActivity>()) {
        if (a->Running() && a->node().parent() == &event->node()) {
            EXPECT_FLOAT_EQ(a->Speed(), 150);
        }
    }
    track->Deactivate();

    game->SetCurrentLevelSpeed(200);  // the top speed: the curve gives 0
    track->Activate();
    pass->onTriggerEnter(rc);
    EXPECT_EQ(RunningCars(), 2);
    EXPECT_TRUE(event->ShouldSpawn() == false);
}

}  // namespace

namespace {

// Content may give the spawn curve's slopes; keys without them follow their neighbours.
TEST(MovingCarTrackEventContent, TheSpawnCurveKeepsAuthoredSlopes) {
    EnvironmentTypes::Register();
    struct Case {
        const char* keys;
        // Slopes of 1 at both ends make a straight line, so 0.25 gives 0.25. Without slopes the
        // curve is flat at both ends: 3 x 0.25² - 2 x 0.25³ = 0.15625.
        float at25;
    } cases[] = {{"[[0, 0, 1, 1], [1, 1, 1, 1]]", 0.25f}, {"[[0, 0], [1, 1]]", 0.15625f}};
    eng::Engine engine;
    for (const Case& c : cases) {
        const auto tpl = eng::Template::fromJson(
            nlohmann::json::parse(std::string(R"({"name": "Event", "components": [{"type": "TrackObject"},
                {"type": "MovingCarTrackEvent", "fields": {"spawnProbability": )") +
                                  c.keys + "}}]}"),
            "test");
        ASSERT_NE(tpl, nullptr) << c.keys;
        eng::Node& n = engine.world().clone(*tpl);
        EXPECT_NEAR(n.get<MovingCarTrackEvent>()->spawnProbability.evaluate(0.25f), c.at25, 1e-5f) << c.keys;
    }
}

}  // namespace
