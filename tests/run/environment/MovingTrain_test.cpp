#include "run/environment/MovingTrain.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CapsuleMover.h"
#include "engine/render/Camera.h"
#include "framework/EngineFixture.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/environment/EnvironmentTypes.h"
#include "run/environment/MovingTrainUpdater.h"
#include "run/routes/RouteTypes.h"
#include "run/routes/track/TrackObject.h"

using NORVAK::Velmor::Level::MovingTrainUpdater;

namespace {

class MovingTrainTest : public EngineFixture {
  protected:
    MovingTrainTest() {
        eng::Node& g = world.create("Game");
        g.activate(false);
        game = &g.add<Game>();
        Game::Instance();
        eng::Node& c = world.create("Character");
        c.activate(false);
        c.add<eng::CapsuleMover>();
        runner = &c.add<Character>();
        runner->CharacterBase::Initialize();  // takes its character controller
        Character::Instance();
        eng::Node& cam = world.create("Main Camera");
        cam.setTag("MainCamera");
        cam.add<eng::Camera>();
    }
    MovingTrain& Train(float z, float speed = 1) {
        eng::Node& n = TrainNode(z, speed);
        n.activate(true);
        return *n.get<MovingTrain>();
    }
    // A train's node as a pool's prefab is: switched off, its scripts never woken.
    eng::Node& TrainNode(float z, float speed = 1) {
        eng::Node& n = world.create("Train");
        n.activate(false);
        n.xform().setPosition({0, 0, z});
        world.create("Body", &n);
        n.add<TrackObject>();
        n.add<eng::BoxCollider>().size = {10, 30, 90};
        MovingTrain& t = n.add<MovingTrain>();
        t.speed = speed;
        t.trianPassClip = std::make_shared<eng::AudioClip>("pass", 2.5f);
        return n;
    }
    // A copy held aside and entered as a pool enters one at its first spawn (ids as if cloned now).
    eng::Node& Admit(std::unique_ptr<eng::Node> held) {
        world.takeFreshIds(*held);
        return world.admit(std::move(held));
    }
    Game* game = nullptr;
    Character* runner = nullptr;
};

TEST_F(MovingTrainTest, ColliderIsSqueezedBySpeed) {
    struct Case {
        float speed, centerZ, sizeZ;
    } cases[] = {{1, 45.5f, 45}, {0, 91, 90}, {2, 91.0f / 3.0f, 30}};
    for (const Case& c : cases) {
        MovingTrain& t = Train(100, 1);
        if (c.speed != 1) t.Speed(c.speed);
        EXPECT_FLOAT_EQ(t.Collider()->center.z, c.centerZ) << c.speed;
        EXPECT_FLOAT_EQ(t.Collider()->size.z, c.sizeZ) << c.speed;
    }
}

TEST_F(MovingTrainTest, OnlyTheThreeNearestWithin300HaveVoicesAndDeactivationFreesOne) {
    std::vector<MovingTrain*> trains;
    for (float z : {100.f, 150.f, 200.f, 250.f, 300.f}) trains.push_back(&Train(z));
    for (MovingTrain* t : trains) t->node().get<TrackObject>()->Activate();
    frames(1);
    MovingTrainUpdater* u = MovingTrain::Updater();
    ASSERT_NE(u, nullptr);
    // The camera is at z 0: the trains at 100, 150, 200 hold the voices; 300 (exactly) would get none anyway.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(u->VoiceOf(*trains[static_cast<size_t>(i)]) != nullptr, i < 3) << i;
    trains[0]->node().get<TrackObject>()->Deactivate();
    frames(1);
    EXPECT_EQ(u->VoiceOf(*trains[0]), nullptr);
    EXPECT_NE(u->VoiceOf(*trains[3]), nullptr);
    EXPECT_EQ(u->VoiceOf(*trains[4]), nullptr);  // at 300
    trains[0]->node().get<TrackObject>()->Activate();
    frames(1);
    EXPECT_EQ(std::count_if(u->Trains().begin(), u->Trains().end(),
                            [&](const eng::Ref<MovingTrain>& t) { return t.get() == trains[0]; }),
              1);
}

TEST_F(MovingTrainTest, BodyFollowsTheRunnerAndAutoPilotTakesOnlyTrainsCloseAhead) {
    MovingTrain& near = Train(100);
    MovingTrain& far = Train(260);
    near.node().get<TrackObject>()->Activate();
    far.node().get<TrackObject>()->Activate();
    runner->SetGamePosition({0, 0, 40});
    frames(1);
    EXPECT_FLOAT_EQ(near.node().child(0)->xform().localPosition().z, 60);
    // Collider minimum z: 100 + 45.5 - 22.5 = 123 ahead of 40 (83 < 200); the far one 283 - 40 = 243.
    MovingTrain::ActivateAutoPilot();
    EXPECT_TRUE(near.AutoPilot());
    EXPECT_FALSE(near.Collider()->enabled());
    EXPECT_FALSE(far.AutoPilot());
    // On auto-pilot the body drives along the world's -z, however its anchor is turned.
    runner->SetCurrentSpeed(100);
    near.node().xform().setRotation(eng::Quat::euler(0, 90, 0));
    const eng::Vec3 before = near.GetTrainModelPosition();
    frames(1);
    const eng::Vec3 moved = near.GetTrainModelPosition() - before;
    EXPECT_LT(moved.z, 0);
    EXPECT_NEAR(moved.x, 0, 1e-4f);
}

// A train whose content lacks its body, collider or track object says so and leaves that part out.
TEST_F(MovingTrainTest, ATrainMissingItsPartsSaysSoAndWakesWithoutThem) {
    eng::Node& n = world.create("Bare");
    MovingTrain& t = n.add<MovingTrain>();
    EXPECT_EQ(t.Collider(), nullptr);
    EXPECT_EQ(n.get<TrackObject>(), nullptr) << "no track object is added";
    for (const char* line : {"MovingTrain without a body (first child)", "MovingTrain without a box collider",
                             "MovingTrain without a track object"})
        EXPECT_TRUE(logs.contains(line)) << line;
    frames(1);
}

// A runner without a character controller is not measured: the auto-pilot says so and goes on.
TEST_F(MovingTrainTest, AutoPilotWithoutTheRunnersControllerLogsAndSkips) {
    MovingTrain& t = Train(100);
    t.node().get<TrackObject>()->Activate();
    world.destroyNow(*runner->CharacterController());
    runner->CharacterBase::Initialize();
    MovingTrain::ActivateAutoPilot();
    EXPECT_FALSE(t.AutoPilot());
    EXPECT_TRUE(logs.contains("Reference to character controller NULL"));
}

TEST_F(MovingTrainTest, PauseHoldsTheOwnSoundAndResumeStartsItEvenWhenItWasSilent) {
    MovingTrain& t = Train(100);
    t.node().get<TrackObject>()->Activate();
    game->OnPauseChange(true);  // before the first frame: the own sound has not started yet
    game->OnPauseChange(false);
    EXPECT_TRUE(t.OwnSource()->isPlaying());
    game->OnPauseChange(true);
    EXPECT_FALSE(t.OwnSource()->isPlaying());
    game->OnPauseChange(false);
    EXPECT_TRUE(t.OwnSource()->isPlaying());
}

TEST_F(MovingTrainTest, ACopyMadeAheadTakesItsVoiceAtItsWakeAndPlaysAndPausesOverManySpawns) {
    EnvironmentTypes::Register();
    NORVAK::Velmor::Routes::RouteTypes::Register();
    eng::Node& prefab = TrainNode(100);
    std::vector<std::unique_ptr<eng::Node>> aside;
    for (int i = 0; i < 3; ++i) aside.push_back(world.cloneAside(prefab));
    for (std::unique_ptr<eng::Node>& held : aside) {
        eng::Node& n = Admit(std::move(held));
        const int scriptRoom = n.scriptCapacity();
        const int madeBefore = world.create("Before the wake").id();
        n.activate(true);
        const int madeAfter = world.create("After the wake").id();
        MovingTrain& t = *n.get<MovingTrain>();
        ASSERT_NE(t.OwnSource(), nullptr);
        EXPECT_EQ(n.get<eng::AudioSource>(), t.OwnSource());
        // The voice sorts among the world's objects as one made at the wake.
        EXPECT_GT(t.OwnSource()->id(), madeBefore);
        EXPECT_LT(t.OwnSource()->id(), madeAfter);
        // Its room in the script list came with the copy.
        EXPECT_EQ(n.scriptCapacity(), scriptRoom);
        EXPECT_EQ(t.OwnSource()->clip, t.trianPassClip);
        // Spawned, passed and parked again and again: each spawn plays the passing sound and follows
        // the pause as a fresh train does.
        for (int spawn = 0; spawn < 4; ++spawn) {
            SCOPED_TRACE(spawn);
            n.activate(true);
            n.get<TrackObject>()->Activate();
            frames(1);
            EXPECT_TRUE(t.OwnSource()->isPlaying());
            game->OnPauseChange(true);
            EXPECT_FALSE(t.OwnSource()->isPlaying());
            game->OnPauseChange(false);
            EXPECT_TRUE(t.OwnSource()->isPlaying());
            n.get<TrackObject>()->Deactivate();
            EXPECT_FALSE(t.OwnSource()->isPlaying());
            n.activate(false);
        }
        int voices = 0;
        for (int i = 0; i < n.scriptCount(); ++i)
            voices += dynamic_cast<eng::AudioSource*>(n.script(i)) ? 1 : 0;
        EXPECT_EQ(voices, 1);
    }
}

TEST_F(MovingTrainTest, EveryActiveTrainFollowsThePauseItself) {
    const int subscribers = game->OnPauseChange.count();
    std::vector<MovingTrain*> trains;
    for (int i = 0; i < 8; ++i) trains.push_back(&Train(100.0f + 40.0f * static_cast<float>(i)));
    // Each train hears the pause for its own sound, the updater for the passing voices.
    EXPECT_EQ(game->OnPauseChange.count(), subscribers + 1 + 8);
    for (int i = 0; i < 5; ++i) trains[static_cast<size_t>(i)]->node().get<TrackObject>()->Activate();
    frames(1);
    for (const bool pause : {true, false, true, false}) {
        SCOPED_TRACE(pause ? "paused" : "resumed");
        game->OnPauseChange(pause);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(trains[static_cast<size_t>(i)]->OwnSource()->isPlaying(), !pause && i < 5) << i;
        for (int v = 0; v < MovingTrainUpdater::MaxNumberOfTrainAudios; ++v)
            EXPECT_EQ(MovingTrain::Updater()->Voice(v).Source()->isPlaying(), !pause) << v;
    }
}

}  // namespace
