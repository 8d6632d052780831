/*
 * Drives the eyes by handing Step a clock value and a time scale, then reads the outcome from the
 * lid weight, the eye material's texture offset and the focus node. The fixture's init binds the
 * nodes and starts the animation, and has to run before Step has anything to work on. Blinking,
 * following the focus and shifting it share the same clock, so the times passed to Step must rise
 * within a test that depends on them.
 */
#include "meta/models/AvatarEyeAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/core/Xform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "testkit/LogCapture.h"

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
        mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh->setTriangles(std::vector<std::uint16_t>{0, 1, 2}, 0);
        mesh->setTriangles(std::vector<std::uint16_t>{0, 2, 1}, 1);
        // At full weight the third vertex drops from y = 1 to y = 0, which gives the blink test a
        // visible position to check besides the weight.
        mesh->addBlendShape("blink", {{0, 0, 0}, {0, 0, 0}, {0, -1, 0}});
        head.setMesh(mesh);
        // One material for each part of the mesh, so 0 and 1 are the valid eye material indices.
        head.sharedMaterials = {std::make_shared<eng::Material>(), std::make_shared<eng::Material>()};
        // The focus stands in front of the head: the direction from it to the head is the head's +z.
        focus.xform().setLocalPosition({0, 0, -2});
        // Equal bounds take the chance out of the wait: it is exactly 1 second.
        eyes.blinkWaitTimeMin = eyes.blinkWaitTimeMax = 1.0f;
        eyes.blinkTime = 0.15f;
    }
    void init(int eyeMaterial = 1) {
        eyes.Initialize(&focus, &headBone, &eyeSwitch, nullptr, nullptr, &controller, &head, eyeMaterial);
        eyes.AnimateEyes(AvatarEyeAnimation::ModelScreen::GameOver);
    }
};

TEST_F(Eyes, BlinksAtTheirTimesAndNotWhilePaused) {
    init();
    eyes.Step(0.0f, 1);  // locking on the focus starts a blink at once
    EXPECT_TRUE(eyes.shiftToFocusBlink);
    struct Tick {
        float time, scale, lid;
    };
    // The wait counts from the step that finds a blink over. The step at 1.32 makes the next one
    // due at 2.32, and the step at 2.50 makes the one after due at 3.50. Changing one time here
    // moves the later ones.
    const Tick ticks[] = {
        {0.10f, 1, 100}, {0.16f, 1, 0},  // first blink over; the next starts at 1.16
        {1.00f, 1, 0},   {1.17f, 1, 100}, {1.30f, 1, 100},
        {1.32f, 1, 0},   {2.35f, 0, 0},  // paused: the lids stay open through the blink
        {2.40f, 1, 100}, {2.50f, 1, 0},
    };
    for (const Tick& t : ticks) {
        eyes.Step(t.time, t.scale);
        EXPECT_EQ(eyes.LidWeight(), t.lid) << "at " << t.time;
        EXPECT_EQ(head.renderedMesh()->vertices()[2].y, t.lid == 100 ? 0.0f : 1.0f) << "the lid shows";
    }
    eyes.Step(3.55f, 1);  // the next blink runs from 3.50
    // The lids must be shut at this point, or the check that stopping opens them would prove
    // nothing.
    ASSERT_EQ(eyes.LidWeight(), 100);
    eyes.StopAnimatingEyes();
    EXPECT_EQ(eyes.LidWeight(), 0) << "stopping opens the lids";
    // The weight is set by hand so that a Step which still did any work would overwrite it.
    head.setBlendShapeWeight(0, 100);
    eyes.Step(5.0f, 1);
    EXPECT_EQ(eyes.LidWeight(), 100) << "a stopped animation does nothing";
}

// The result depends on the state before as well as on the angle. x = 1.0 gives 0.46 rad and x =
// 0.95 gives 0.44, both between the two limits: the first keeps following, the second stays let
// go. The order of the cases therefore matters.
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
        // The sign is turned because the gaze is measured from the focus to the head, which makes
        // that direction (x, 0, 2).
        focus.xform().setLocalPosition({-k.x, 0, -2});
        const bool before = eyes.shiftToFocusBlink;
        // Two seconds outlast a blink and its wait, 1.15 together.
        t += 2;
        eyes.Step(t, 1);
        EXPECT_EQ(eyes.shiftToFocusBlink, k.following) << k.x;
        if (before != k.following) {
            EXPECT_FLOAT_EQ(eyes.blinkWaitEndTime, t) << "a switch blinks at " << k.x;
        }
    }
    EXPECT_NEAR(head.materials()[1]->getTextureOffset("_MainTex").x, eyes.offsetVector.x, 1e-6f);
    // The last case leaves the focus off to the side at 0.8, so a zero offset would mean that the
    // eyes never turned.
    EXPECT_NE(eyes.offsetVector.x, 0.0f);
}

TEST_F(Eyes, AClipOnTheEyeSwitchDrivesTheLids) {
    init();
    // Raising the switch to y = 1 hands the lids to the controller's x. Its size counts and not
    // its sign, times 100 and capped at 100, while 0.05 is small enough to count as 0.
    eyeSwitch.xform().setLocalPosition({0, 1, 0});
    const float cases[][2] = {{0.05f, 0}, {-0.5f, 50}, {2.0f, 100}};
    for (const auto& c : cases) {
        controller.xform().setLocalPosition({c[0], 0, 0});
        eyes.Step(0.5f, 1);
        EXPECT_FLOAT_EQ(eyes.LidWeight(), c[1]) << c[0];
    }
}

TEST_F(Eyes, EachScreenPlacesTheFocusAndJitterCentresOnIt) {
    init();
    struct Case {
        AvatarEyeAnimation::ModelScreen screen;
        eng::Vec3 at;
    };
    using S = AvatarEyeAnimation::ModelScreen;
    const Case cases[] = {{S::Character, eyes.characterMenuFocusPointOffset},
                          {S::CelebrationCharacterUnlock, eyes.characterMenuFocusPointOffset},
                          {S::Popup, eyes.popupMenuFocusPointOffset},
                          {S::LimitedBoardPopup, eyes.boardMenuFocusPointOffset},
                          {S::CelebrationTopRun, eyes.toprunFocusPointOffset}};
    for (const Case& c : cases) {
        // The focus is moved away first, so a position left by the previous screen cannot pass for
        // a new placement.
        focus.xform().setPosition({1, 2, 3});
        eyes.AnimateEyes(c.screen);
        EXPECT_TRUE(eyes.animate);
        ASSERT_TRUE(focus.parent());
        EXPECT_EQ(focus.parent()->name(), "_Root");
        EXPECT_EQ(focus.xform().position(), c.at);
        EXPECT_EQ(eyes.originalPosition, focus.xform().localPosition());
    }
    // Screens without a placement (and values outside the screens) leave the focus where it is.
    for (int v : {1, 7, 13, 14, -1}) {
        focus.xform().setPosition({1, 2, 3});
        eyes.AnimateEyes(static_cast<S>(v));
        EXPECT_EQ(focus.xform().position(), (eng::Vec3{1, 2, 3})) << v;
    }
    eng::Node& duelRoot = world.create("DuelRoot");
    // A root away from the origin tells local from world placement: the focus has to sit at (1, 1,
    // -5) relative to it.
    duelRoot.xform().setPosition({100, 0, 0});
    eyes.DuelsScreenAnimateEyes(&duelRoot, {1, 1, -5});
    EXPECT_EQ(focus.parent(), &duelRoot);
    EXPECT_EQ(focus.xform().localPosition(), (eng::Vec3{1, 1, -5}));

    // A jitter glides the focus within maxLookOffset of the placement, over timeToMoveFocus.
    eyes.maxLookOffset = {0.2f, 0.1f};
    // A shift time in the past makes the next Step start a shift and draw a new time, counted from
    // that step.
    eyes.endTimeToShift = 0;
    eyes.Step(1.0f, 1);
    EXPECT_GE(eyes.endTimeToShift, 1.0f + eyes.timeBetweenFocusShiftMin);
    EXPECT_LE(eyes.endTimeToShift, 1.0f + eyes.timeBetweenFocusShiftMax);
    // Step only begins the glide; these five frames give it 0.1 seconds to move the focus.
    for (int i = 0; i < 5; ++i) engine.runFrame(0.02);
    const eng::Vec3 moved = focus.xform().localPosition() - eng::Vec3{1, 1, -5};
    EXPECT_LE(std::fabs(moved.x), 0.2f + 1e-5f);
    EXPECT_LE(std::fabs(moved.y), 0.1f + 1e-5f);
    EXPECT_EQ(moved.z, 0.0f);
    EXPECT_NE(moved.x, 0.0f);
}

TEST_F(Eyes, WithoutAFocusTheyWarnAndPlaceNothing) {
    // The capture has to exist before Initialize, which gives the first of the two warnings.
    testkit::LogCapture log;
    eyes.Initialize(nullptr, &headBone, &eyeSwitch, nullptr, nullptr, &controller, &head, 1);
    eyes.AnimateEyes(AvatarEyeAnimation::ModelScreen::Character);
    EXPECT_TRUE(eyes.animate);
    int warned = 0;
    for (const auto& line : log.lines()) warned += line.text == "please add a gameobject in targetPosition";
    EXPECT_EQ(warned, 2) << "at binding and at the placement";
    // Stepping without a focus has to get through without a crash.
    eyes.Step(1.0f, 1);
}

TEST_F(Eyes, EyeMaterialOutsideTheHeadsMaterialsIsSkipped) {
    for (int index : {-1, 2, 7}) {
        init(index);
        // The focus stands to the side, where a valid index would give a sideways offset, so zero
        // on both materials shows that the write was skipped.
        focus.xform().setLocalPosition({-0.5f, 0, -2});
        eyes.Step(0, 1);
        for (eng::Material* m : head.materials()) EXPECT_EQ(m->getTextureOffset("_MainTex").x, 0.0f) << index;
    }
}

}  // namespace
