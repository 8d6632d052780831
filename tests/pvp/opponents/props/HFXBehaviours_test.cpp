/*
 * Drives two prop behaviours through a real engine and world: one starts a clip whenever its node
 * is shown, the other moves its node down until something stops it. Frames are run by hand with
 * fixed steps, so heights can be worked out exactly. Contacts are handed straight to the trigger
 * handler, so no colliders are needed.
 */
#include "pvp/opponents/props/HFXBehaviours.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "framework/events/Layers.h"

namespace {

class HFXBehaviourTest : public ::testing::Test {
  protected:
    eng::Engine engine;
    // Bound from the engine, so it must stay declared after it: members are initialised in
    // declaration order.
    eng::World& world = engine.world();
    // A script on a node of its own, standing for what a falling object lands on.
    eng::Script& thing(const char* name, const char* tag, int layer) {
        eng::Node& n = world.create(name);
        n.setTag(tag);
        n.setLayer(layer);
        return n.add<HFXFollow>();
    }
};

TEST_F(HFXBehaviourTest, ShownEffectsPlayTheirClip) {
    eng::Node& fx = world.create("Spark");
    // Hidden before the components are added, so the first show is the activation further down.
    fx.activate(false);
    eng::ClipPlayer& player = fx.add<eng::ClipPlayer>();
    // With automatic play off, a playing clip can only have been started by the behaviour under
    // test.
    player.playAutomatically = false;
    player.addClip(std::make_shared<eng::Clip>("Flash", 1.0f), "Flash");
    HFXAnimation& anim = fx.add<HFXAnimation>();
    anim._clipName = "Flash";
    EXPECT_FALSE(player.isPlaying("Flash"));
    fx.activate(true);
    EXPECT_TRUE(player.isPlaying("Flash")) << "each show plays the clip";
    // Without this stop, the last check could pass on the clip still playing from the first show.
    player.stop();
    fx.activate(false);
    fx.activate(true);
    EXPECT_TRUE(player.isPlaying("Flash"));
}

TEST_F(HFXBehaviourTest, AFallStopsOnWhatItLandsOnButARacer) {
    const int character = Layers::Instance().Character;
    const struct {
        const char* what;
        const char* tag;
        int layer;
        bool stops;
        float height;  // after the contact
    } cases[] = {{"a racer", "Player", character, false, 7.5f},
                 {"the ground", "Ground", 0, true, 0.0f},
                 {"a train roof", "Untagged", 0, true, 7.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Node& peel = world.create("Peel");
        HFXDrop& drop = peel.add<HFXDrop>();
        drop.StopDrop(nullptr);
        peel.xform().setPosition({3.0f, 10.0f, 7.0f});
        engine.runFrame(0.25);
        EXPECT_FLOAT_EQ(peel.xform().position().y, 10.0f) << "still until it is dropped";
        drop.StartDrop();
        EXPECT_TRUE(drop.isDropping());
        engine.runFrame(0.25);
        EXPECT_FLOAT_EQ(peel.xform().position().y, 7.5f) << "10 units a second";
        // No frame runs between the contact and the checks, so the height comes from the handler
        // alone: the ground moves 7.5 to 0, the roof leaves it at 7.5.
        drop.onTriggerEnter(thing("Other", c.tag, c.layer));
        EXPECT_EQ(drop.isDropping(), !c.stops);
        EXPECT_FLOAT_EQ(peel.xform().position().y, c.height);
        EXPECT_FLOAT_EQ(peel.xform().position().x, 3.0f);
        EXPECT_FLOAT_EQ(peel.xform().position().z, 7.0f);
        world.destroyAll();
    }
}

TEST_F(HFXBehaviourTest, AFallThatOvershootsTheGroundIsPutBackAtZero) {
    eng::Node& peel = world.create("Peel");
    HFXDrop& drop = peel.add<HFXDrop>();
    peel.xform().setPosition({0.0f, 2.0f, 0.0f});
    drop.StartDrop();
    // One step covers 10 * 0.25 = 2.5 units, so 2 becomes -0.5; the correction to 0 comes only
    // with the next frame.
    engine.runFrame(0.25);
    EXPECT_FLOAT_EQ(peel.xform().position().y, -0.5f);
    engine.runFrame(0.25);
    EXPECT_FLOAT_EQ(peel.xform().position().y, 0.0f);
    EXPECT_FALSE(drop.isDropping());
}

}  // namespace
