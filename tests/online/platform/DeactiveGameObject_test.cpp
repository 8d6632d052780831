#include "online/platform/DeactiveGameObject.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "online/platform/Corvala.h"

namespace {
struct DeactiveGameObjectTest : ::testing::Test {
    eng::Engine engine;
    void TearDown() override { Corvala::ResetForTests(); }
};
}  // namespace

TEST_F(DeactiveGameObjectTest, HidesOnlyInCarrierBuilds) {
    const struct {
        Corvala::Channel channel;
        bool active;
    } cases[] = {{Corvala::Channel::CHANNEL_CM, false},
                 {Corvala::Channel::CHANNEL_CU, false},
                 {Corvala::Channel::CHANNEL_WECHAT, true}};
    for (const auto& c : cases) {
        Corvala::SetChannelForTests(c.channel);
        eng::Node& n = eng::World::current().create("badge");
        n.add<DeactiveGameObject>();
        engine.runFrame();
        EXPECT_EQ(n.isActiveSelf(), c.active);
        eng::World::current().destroyNow(n);
    }
}
