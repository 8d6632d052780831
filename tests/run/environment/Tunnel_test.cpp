/*
 * Sends colliders into tunnels and watches whether the camera holds a modifier collider. A tunnel
 * subscribes to the game's stage menu event as it wakes, hands its collider to the camera when the
 * player enters, and the menu event takes it away again. Game and camera must therefore exist
 * before a tunnel is made.
 */
#include "run/environment/Tunnel.h"

#include <gtest/gtest.h>

#include "engine/physics/Colliders.h"
#include "framework/EngineFixture.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"

namespace {

class TunnelTest : public EngineFixture {
  protected:
    TunnelTest() {
        eng::Node& g = world.create("Game");
        g.activate(false);
        game = &g.add<Game>();
        Game::Instance();
        eng::Node& c = world.create("CharacterCamera");
        c.activate(false);
        camera = &c.add<CharacterCamera>();
        CharacterCamera::Instance();
        runner = &world.create("Runner").add<eng::BoxCollider>();
        runner->node().setTag("Player");
    }
    Tunnel& MakeTunnel(float length) {
        Tunnel& t = world.create("Tunnel").add<Tunnel>();
        t._tunnelLength = length;
        return t;
    }
    Game* game = nullptr;
    CharacterCamera* camera = nullptr;
    eng::BoxCollider* runner = nullptr;
};

TEST_F(TunnelTest, RunnerBendsTheCameraAndTheStageMenuDropsIt) {
    Tunnel& a = MakeTunnel(300);
    MakeTunnel(200);
    // Two tunnels are already awake, so the rise by one belongs to the third alone.
    const int before = game->OnStageMenuSequence.count();
    MakeTunnel(100);
    EXPECT_EQ(game->OnStageMenuSequence.count(), before + 1) << "every tunnel that wakes adds the handler";
    a.onTriggerEnter(world.create("Guard").add<eng::BoxCollider>());
    EXPECT_FALSE(camera->HasCameraModifierCollider());
    a.onTriggerEnter(*runner);
    ASSERT_TRUE(camera->HasCameraModifierCollider());
    game->OnStageMenuSequence.invoke();
    EXPECT_FALSE(camera->HasCameraModifierCollider());
}

TEST_F(TunnelTest, RealTimeRaceLeavesTheCameraAlone) {
    // Set before the tunnel is made, because the tunnel decides on waking whether to subscribe. In
    // this mode entering has no effect on the camera either.
    game->type_ = GameType::RealPVP;
    Tunnel& t = MakeTunnel(300);
    EXPECT_EQ(game->OnStageMenuSequence.count(), 0);
    t.onTriggerEnter(*runner);
    EXPECT_FALSE(camera->HasCameraModifierCollider());
}

}  // namespace
