#include "meta/models/AvatarEyeAnimation.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/core/Xform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

// A head with a two-part mesh (skin and eyes), its bone, the eye switch and a focus in front of it.
struct Eyes : ::testing::Test {
    eng::Engine engine;
    eng::World& world = engine.world();
    eng::Node& headBone = world.create("HeadJoint");
    eng::Node& eyeSwitch = world.create("EyeSwitch");
    eng::Node& focus = world.create("Focus");
    eng::Node& controller = world.create("BlendShapeController");
    eng::MeshRenderer& head = world.create("Head").add<eng::MeshRenderer>();
    AvatarEyeAnimation& eyes = world.create("avatar").add<AvatarEyeAnimation>();

    void SetUp() override {
        auto mesh = std::make_shared<eng::Mesh>();
        mesh->setSubMeshCount(2);
        head.setMesh(mesh);
        head.sharedMaterials = {std::make_shared<eng::Material>(), std::make_shared<eng::Material>()};
        // The focus stands in front of the head: the direction from it to the head is the head's +z.
        focus.xform().setLocalPosition({0, 0, -2});
        eyes.blinkWaitTimeMin = eyes.blinkWaitTimeMax = 1.0f;
        eyes.blinkTime = 0.15f;
    }
    void init(int eyeMaterial = 1) {
        eyes.Initialize(&focus, &headBone, &eyeSwitch, nullptr, nullptr, &controller, &head, eyeMaterial);
        eyes.AnimateEyes();
    }
};

TEST_F(Eyes, BlinksAtTheirTimesAndNotWhilePaused) {
    init();
    eyes.Step(0.0f, 1);  // locking on the focus starts a blink at once
    EXPECT_TRUE(eyes.shiftToFocusBlink);
    struct Tick {
        float time, scale, lid;
    };
    const Tick ticks[] = {
        {0.10f, 1, 100}, {0.16f, 1, 0},  // first blink over; the next starts at 1.16
        {1.00f, 1, 0},   {1.17f, 1, 100}, {1.30f, 1, 100},
        {1.32f, 1, 0},   {2.35f, 0, 0},  // paused: the lids stay open through the blink
        {2.40f, 1, 100}, {2.50f, 1, 0},
    };
    for (const Tick& t : ticks) {
        eyes.Step(t.time, t.scale);
        EXPECT_EQ(eyes.lidWeight, t.lid) << "at " << t.time;
    }
    eyes.StopAnimatingEyes();
    eyes.lidWeight = 100;
    eyes.Step(3.0f, 1);
    EXPECT_EQ(eyes.lidWeight, 100) << "a stopped animation does nothing";
}

TEST_F(Eyes, GazeLetsGoOutsideTheLimitsAndLocksWithinTheSmallerOnes) {
    init();
    struct Case {
        float x;  // sideways position of the focus (its distance ahead is 2)
        bool following;
    };
    // atan2(x, 2): 0.5 rad is about x = 1.09, 0.4 rad about x = 0.85.
    const Case cases[] = {{0, true}, {1.0f, true}, {1.2f, false}, {0.95f, false}, {0.8f, true}};
    float t = 0;
    for (const Case& k : cases) {
        focus.xform().setLocalPosition({-k.x, 0, -2});
        const bool before = eyes.shiftToFocusBlink;
        t += 2;
        eyes.Step(t, 1);
        EXPECT_EQ(eyes.shiftToFocusBlink, k.following) << k.x;
        if (before != k.following) {
            EXPECT_FLOAT_EQ(eyes.blinkWaitEndTime, t) << "a switch blinks at " << k.x;
        }
    }
    EXPECT_NEAR(head.materials()[1]->getTextureOffset("_MainTex").x, eyes.offsetVector.x, 1e-6f);
    EXPECT_NE(eyes.offsetVector.x, 0.0f);
}

TEST_F(Eyes, EyeMaterialOutsideTheHeadsMaterialsIsSkipped) {
    for (int index : {-1, 2, 7}) {
        init(index);
        focus.xform().setLocalPosition({-0.5f, 0, -2});
        eyes.Step(0, 1);
        for (eng::Material* m : head.materials()) EXPECT_EQ(m->getTextureOffset("_MainTex").x, 0.0f) << index;
    }
}

}  // namespace
