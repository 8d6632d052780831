#include "run/environment/MovingTrain.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "framework/EngineFixture.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/environment/MovingTrainUpdater.h"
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
        runner = &c.add<Character>();
        Character::Instance();
        eng::Node& cam = world.create("Main Camera");
        cam.setTag("MainCamera");
        cam.add<eng::Camera>();
    }
    MovingTrain& Train(float z, float speed = 1) {
        eng::Node& n = world.create("Train");
        n.activate(false);
        n.xform().setPosition({0, 0, z});
        world.create("Body", &n);
        n.add<TrackObject>();
        n.add<eng::BoxCollider>().size = {10, 30, 90};
        MovingTrain& t = n.add<MovingTrain>();
        t.speed = speed;
        t.trianPassClip = std::make_shared<eng::AudioClip>("pass", 2.5f);
        n.activate(true);
        return t;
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
    runner->node().xform().setPosition({0, 0, 40});
    frames(1);
    EXPECT_FLOAT_EQ(near.node().child(0)->xform().localPosition().z, 60);
    // Collider minimum z: 100 + 45.5 - 22.5 = 123 ahead of 40 (83 < 200); the far one 283 - 40 = 243.
    MovingTrain::ActivateAutoPilot();
    EXPECT_TRUE(near.AutoPilot());
    EXPECT_FALSE(near.Collider()->enabled());
    EXPECT_FALSE(far.AutoPilot());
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

}  // namespace
