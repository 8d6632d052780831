/*
 * Checks small scene components that scroll textures, place and turn clouds, mirror decorations,
 * fill shader inputs and lean falling snow. Some do their work on waking or on their first frame,
 * so the order of filling in fields, switching on and running frames matters. Ownership matters as
 * well: some work on a private copy of a material, others write into the material or mesh they
 * were given. Random numbers and input are global state, which the tests that need them seed or
 * reset.
 */
#include "run/environment/visuals/ShaderBehaviours.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Rng.h"
#include "engine/platform/Input.h"
#include "engine/present/DrawList.h"
#include "engine/render/Camera.h"
#include "framework/EngineFixture.h"
#include "run/control/Game.h"
#include "run/routes/track/TrackObject.h"

namespace {

using ShaderBehavioursTest = EngineFixture;

std::shared_ptr<const eng::Material> Mat(const char* name) {
    auto m = std::make_shared<eng::Material>();
    m->name = name;
    return m;
}

TEST_F(ShaderBehavioursTest, ScrollUVWrapsEachComponentOncePerFrameOnItsOwnCopy) {
    eng::Node& n = world.create("River");
    auto& r = n.add<eng::MeshRenderer>();
    auto shared = Mat("water");
    r.setSharedMaterial(shared);
    auto& scroll = n.add<ScrollUV>();
    scroll._uvSpeed = {2.4f, -2.4f};  // 0.6 a frame of 0.25 s
    // Each step adds 0.6 and drops the whole part: 0.6, then 1.2 to 0.2, 0.8, and 1.4 to 0.4. A
    // negative offset keeps its sign when wrapped, so y runs -0.6, -0.2, -0.8, -0.4.
    const float want[] = {0.6f, 0.2f, 0.8f, 0.4f};
    for (float w : want) {
        frames(1, 0.25);
        EXPECT_NEAR(scroll._material->textureOffset.x, w, 1e-5f);
        EXPECT_NEAR(scroll._material->textureOffset.y, -w, 1e-5f);
    }
    EXPECT_EQ(shared->textureOffset, eng::Vec2::zero()) << "the shared material stays still";
}

TEST_F(ShaderBehavioursTest, CloudsStandAlongTheSkyRolledAboutTheForwardAxis) {
    eng::Node& cloud = world.create("CloudTemplate");
    // The template is switched off, yet its clones must come out active.
    cloud.activate(false);
    auto& clouds = world.create("Sky").add<Clouds>();
    clouds.cloudPrefabNode = &cloud;
    frames(1);
    ASSERT_EQ(clouds.Instances().size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        eng::Node* c = clouds.Instances()[i].get();
        ASSERT_NE(c, nullptr);
        const eng::Vec3 p = c->xform().position();
        // The ten clouds stand 170 apart, from z 0 to 1530, each 200 away from the z axis.
        EXPECT_NEAR(p.z, 170.0f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 200.0f, 1e-2f);
        // A roll of 45 degrees brings a cloud down to 200 * cos 45, about 141.4, the least height
        // accepted.
        EXPECT_GE(p.y, 200.0f * std::cos(45.0f * eng::mathf::Deg2Rad) - 1e-2f) << "rolled at most 45 degrees";
        EXPECT_EQ(c->xform().localScale(), (eng::Vec3{50, 50, 50}));
        EXPECT_EQ(c->parent(), nullptr);
        EXPECT_TRUE(c->isActiveInTree());
    }
}

TEST_F(ShaderBehavioursTest, MirrorFlipsItsChildrenOnEachActivationAtRandom) {
    eng::Node& deco = world.create("Deco");
    eng::Node& a = world.create("a", &deco);
    eng::Node& b = world.create("b", &deco);
    a.xform().setLocalPosition({5, 1, 2});
    b.xform().setLocalPosition({-3, 0, 0});
    deco.add<Mirror>();
    auto* track = deco.get<TrackObject>();
    ASSERT_NE(track, nullptr) << "added when missing";
    // The probe shares the global generator's seed and so foretells its draws. This holds only
    // while Mirror draws once per activation and nothing else draws in between.
    eng::Rng::global().seed(11);
    eng::Rng probe(11);
    float sign = 1;
    for (int i = 0; i < 6; ++i) {
        // A draw of 0 or 1 becomes -1 or 1. The flip acts on the current x, so signs build up: two
        // draws of 0 would take node a to -5 and back to 5.
        sign *= static_cast<float>(2 * probe.range(0, 2) - 1);
        track->Activate();
        track->Deactivate();
        EXPECT_FLOAT_EQ(a.xform().localPosition().x, 5 * sign);
        EXPECT_FLOAT_EQ(b.xform().localPosition().x, -3 * sign);
        EXPECT_FLOAT_EQ(a.xform().localPosition().y, 1);
    }
}

TEST_F(ShaderBehavioursTest, UVAnimMovesEveryMaterialAndNamesAMissingOne) {
    eng::Node& n = world.create("Sign");
    auto& anim = n.add<UVAnim>();
    auto m = Mat("sign");
    // Unlike ScrollUV, this component moves the listed material itself. Two frames of 0.25 s shift
    // it by 3 * 0.5 = 1.5 and -8 * 0.5 = -4, and the null entry is logged.
    anim.mUV_Mats = {m, nullptr};
    anim.mX_Speed = 3;
    anim.mY_Speed = -8;
    frames(2, 0.25);
    EXPECT_FLOAT_EQ(m->textureOffset.x, 1.5f) << "no wrapping";
    EXPECT_FLOAT_EQ(m->textureOffset.y, -4);
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "mUV_Mats [i] is null : Sign"));
}

TEST_F(ShaderBehavioursTest, DistortAndMaterialCopiesAndAnimatorOffsetAreSetWhenTheyWake) {
    auto a = Mat("a"), b = Mat("b");
    eng::Node& n = world.create("World");
    n.activate(false);
    auto& d = n.add<Distort>();
    d.materials = {a, nullptr, b};
    // Each component is divided by 100 on its way into the shader vector, so -5 becomes -0.05. The
    // null between the two materials must not keep the second from being set.
    d.distortion = {-5, 3, 1};
    auto& r = n.add<eng::MeshRenderer>();
    auto original = Mat("chrome");
    auto& replace = n.add<HReplaceMaterial>();
    replace._material = original;
    auto& machine = n.add<eng::StateMachine>();
    machine.addState("Idle");
    n.add<OffsetAnimation>().animator = &machine;
    // The random offset lies between 0 and 1, so a -1 that survives shows that nothing was
    // written.
    machine.setFloat("offset", -1);
    n.activate(true);
    frames(1);
    EXPECT_EQ(a->getVector("_Distort"), (eng::Vec4{-0.05f, 0.03f, 0.01f, 0}));
    EXPECT_EQ(b->getVector("_Distort"), a->getVector("_Distort"));
    ASSERT_NE(r.sharedMaterial(), nullptr);
    EXPECT_NE(r.sharedMaterial(), original);
    EXPECT_EQ(r.sharedMaterial()->name, "chrome");
    // A preset animator is left alone; without one the object's own gets a random offset.
    EXPECT_EQ(machine.getFloat("offset"), -1.0f);
    eng::Node& own = world.create("Own");
    own.activate(false);
    auto& ownMachine = own.add<eng::StateMachine>();
    ownMachine.addState("Idle");
    ownMachine.setFloat("offset", -1);
    own.add<OffsetAnimation>();
    own.activate(true);
    frames(1);
    EXPECT_GE(ownMachine.getFloat("offset"), 0.0f);
    EXPECT_LE(ownMachine.getFloat("offset"), 1.0f);
}

// A cloud switches itself on while its renderer is drawn and off once it is not; while on it turns
// with the camera.
TEST_F(ShaderBehavioursTest, ACloudFollowsItsRenderersVisibility) {
    eng::Node& camNode = world.create("Main Camera");
    camNode.setTag("MainCamera");
    camNode.xform().setPosition({0, 0, -10});
    eng::Camera& cam = camNode.add<eng::Camera>();
    eng::Node& n = world.create("Cloud");
    n.setLayer(3);
    n.add<eng::MeshRenderer>();
    // Visibility is worked out while a draw list is built, so no frames are needed for these
    // checks. The cloud must hear of it even when disabled, or it could not switch itself back on.
    Cloud& cloud = n.add<Cloud>();
    (void)eng::DrawList::build(world, 320, 200);
    EXPECT_TRUE(cloud.enabled());
    cam.cullingMask = ~(1u << 3);  // the camera no longer draws the cloud's layer
    (void)eng::DrawList::build(world, 320, 200);
    EXPECT_FALSE(cloud.enabled());
    cam.cullingMask = ~0u;
    (void)eng::DrawList::build(world, 320, 200);
    EXPECT_TRUE(cloud.enabled());
    camNode.xform().setRotation(eng::Quat::euler(0, 30, 0));
    frames(1);
    EXPECT_EQ(n.xform().rotation(), camNode.xform().rotation());
}

TEST_F(ShaderBehavioursTest, FlagSetterWritesHeightAndDepthAsSecondCoordinatesOrLogs) {
    eng::Node& flag = world.create("Flag");
    auto mesh = std::make_shared<eng::Mesh>();
    // Each vertex's y and z become its second texture coordinates: (1, 2, 3) gives (2, 3).
    mesh->setVertices({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    auto& r = flag.add<eng::MeshRenderer>();
    r.setMesh(mesh);
    flag.add<NORVAK::Common::Templates::FlagShaderTexcoordSetter>();
    eng::Node& parent = world.create("Pole");
    world.create("Bare", &parent).add<NORVAK::Common::Templates::FlagShaderTexcoordSetter>();
    frames(1);
    EXPECT_EQ(mesh->uv2(), (std::vector<eng::Vec2>{{2, 3}, {5, 6}, {8, 9}}));
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "FlagShaderTexcoordSetter missing MeshFilter on Pole/Bare"));
}

TEST_F(ShaderBehavioursTest, SnowLeansWithTheTiltAndHidesDuringTheIntroRun) {
    eng::Node& g = world.create("Game");
    g.activate(false);
    Game& game = g.add<Game>();
    eng::Node& snow = world.create("Snow");
    auto& emitter = snow.add<eng::ParticleEmitter>();
    auto& animator = snow.add<eng::ParticleAnimator>();
    auto& renderer = snow.add<eng::ParticleRenderer>();
    auto& effect = snow.add<SnowEffect>();
    effect.particleAnimator = &animator;
    effect.particleRenderer = &renderer;
    eng::Input::setAcceleration({0.5f, -0.9f, 0});
    frames(1);  // 1/60 s: the step is capped at the whole way
    const eng::Vec3 lean = effect.currentAccel;
    // A length of sqrt(1.25) with x at half of -y means x 0.5 and y -1: the tilt's x comes
    // through, but y is not the reading's -0.9.
    EXPECT_NEAR(lean.magnitude(), std::sqrt(1.25f), 1e-4f);
    EXPECT_NEAR(lean.x / -lean.y, 0.5f, 1e-4f);
    EXPECT_EQ(animator.force, lean * 0.3f);

    game.OnIntroRun.invoke();
    EXPECT_FALSE(emitter.enabled());
    EXPECT_FALSE(renderer.enabled());
    EXPECT_FALSE(effect.enabled());
    // The effect has disabled itself by now, so its subscription must outlast being disabled for
    // this event to bring it back.
    game.OnStageMenuSequence.invoke();
    EXPECT_TRUE(emitter.enabled() && renderer.enabled() && effect.enabled());
    // A tilt left in the global input would carry over into later tests.
    eng::Input::reset();
}

TEST(SnowEffect, SlerpTurnsTheDirectionAndScalesTheLength) {
    // Halfway between lengths 1 and 2 is 1.5, and halfway through the right angle x equals y. The
    // last two cases have no angle to turn through: equal vectors stay as they are, and a zero
    // start gives half the target, (0, -1, 0).
    const eng::Vec3 half = SnowEffect::Slerp({1, 0, 0}, {0, 2, 0}, 0.5f);
    EXPECT_NEAR(half.magnitude(), 1.5f, 1e-5f);
    EXPECT_NEAR(half.x, half.y, 1e-5f);
    EXPECT_EQ(SnowEffect::Slerp({0, -1, 0}, {0, -1, 0}, 0.3f), (eng::Vec3{0, -1, 0}));
    EXPECT_EQ(SnowEffect::Slerp({0, 0, 0}, {0, -2, 0}, 0.5f), (eng::Vec3{0, -1, 0}));
}

}  // namespace
