/*
 * Checks blending between meshes of equal vertex count and the one-off growth of a shared mesh's
 * bounds. A morph position counts in shapes: its whole part picks a pair and its fraction weighs
 * them, while animation turns elapsed time into such a position and wraps it. The device's
 * performance level and the record of grown meshes outlive a test, so the fixture's destructor
 * puts them back.
 */
#include "run/environment/visuals/MeshMorpher.h"

#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "framework/EngineFixture.h"
#include "run/environment/EnvironmentTypes.h"

using NORVAK::Common::Visuals::MeshMorpher;

namespace {

// Shapes differ only by a shift along x, so the x of the first vertex tells which blend is on
// show.
std::shared_ptr<const eng::Mesh> Shape(float x) {
    auto m = std::make_shared<eng::Mesh>();
    m->name = "Bird";
    m->setVertices({{x, 0, 0}, {x, 1, 0}, {x + 1, 0, 0}});
    m->setUV({{0, 0}, {0, 1}, {1, 0}});
    m->setTriangles(std::vector<std::uint16_t>{0, 1, 2});
    return m;
}

class MeshMorpherTest : public EngineFixture {
  protected:
    ~MeshMorpherTest() override {
        DeviceInfo::Instance().performanceLevel = saved;
        GrowMeshBounds::ClearGrown();
    }
    MeshMorpher& Morpher(float loop = 2, MeshMorpher::WrapMode wrap = MeshMorpher::WrapMode::Loop) {
        eng::Node& n = world.create("Birds");
        // The node stays off until the targets are set, because the morpher builds its mesh on
        // being switched on, before any frame.
        n.activate(false);
        renderer = &n.add<eng::MeshRenderer>();
        MeshMorpher& m = n.add<MeshMorpher>();
        m._targetMeshFilter = renderer;
        m._morphTargets = {Shape(0), Shape(10), Shape(30)};
        m._loopDuration = loop;
        m._wrapMode = wrap;
        n.activate(true);
        return m;
    }
    static float ShownX(const MeshMorpher& m) { return m.MorphedMesh()->vertices()[0].x; }
    DeviceInfo::PerformanceLevel saved = DeviceInfo::Instance().performanceLevel;
    eng::MeshRenderer* renderer = nullptr;
};

TEST_F(MeshMorpherTest, SetMorphBlendsTheTwoShapesAroundThePosition) {
    MeshMorpher& m = Morpher();
    ASSERT_EQ(renderer->sharedMesh.get(), m.MorphedMesh());
    EXPECT_EQ(m.MorphedMesh()->triangles(), (std::vector<std::uint16_t>{0, 1, 2}));
    // Position 1.25 lies a quarter of the way from shape 1 (x 10) to shape 2 (x 30), giving 15; -1
    // and 7 are held to the ends, 0 and 2.
    struct Case {
        float t, x;
    } cases[] = {{0, 0}, {0.5f, 5}, {1.25f, 15}, {2, 30}, {-1, 0}, {7, 30}};
    for (const Case& c : cases) {
        m.SetMorph(c.t);
        EXPECT_FLOAT_EQ(ShownX(m), c.x) << c.t;
    }
}

TEST(MeshMorpher, WrapPositionFollowsTheWrapMode) {
    using W = MeshMorpher::WrapMode;
    // With three shapes the last index is 2. Loop starts over there, so 2.5 gives 0.5; Once stops
    // there; PingPong turns back, so 2.5 gives 1.5, and 4.5 is 0.5 into a second round of length
    // 4.
    struct Case {
        float time;
        W mode;
        float want;
    } cases[] = {{1, W::Loop, 1},           {2, W::Loop, 0},         {2.5f, W::Loop, 0.5f},
                 {2.5f, W::Once, 2},        {-1, W::Once, 0},        {2.5f, W::PingPong, 1.5f},
                 {4.5f, W::PingPong, 0.5f}, {2.5f, W::Default, 0.5f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MeshMorpher::WrapPosition(c.time, 3, c.mode), c.want) << c.time << " " << int(c.mode);
}

TEST_F(MeshMorpherTest, AnimatesByTimeOnlyWhenOnAndOnACapableDevice) {
    MeshMorpher& m = Morpher();
    frames(4, 0.25);
    EXPECT_FLOAT_EQ(ShownX(m), 0);  // not animating
    m.Animate(true);
    frames(4, 0.25);  // one pass takes 2 s over three shapes: shape 1 after one second
    EXPECT_FLOAT_EQ(ShownX(m), 10);
    DeviceInfo::Instance().performanceLevel = DeviceInfo::PerformanceLevel::Low;
    m._minPerformanceLevel = DeviceInfo::PerformanceLevel::High;
    // Below the minimum level the animation time stands still too: had these 0.5 s counted, the
    // next second would end at position 0.5 (x 5) instead of 0.
    frames(2, 0.25);
    EXPECT_FLOAT_EQ(ShownX(m), 10);
    m._minPerformanceLevel = DeviceInfo::PerformanceLevel::Low;
    frames(4, 0.25);  // 2 s: wrapped back to the first shape
    EXPECT_FLOAT_EQ(ShownX(m), 0);
    m.Reset();
    EXPECT_FLOAT_EQ(m._animTime, 0);
    m.node().activate(false);
    EXPECT_EQ(renderer->sharedMesh, nullptr);
}

TEST_F(MeshMorpherTest, AShapeWithAnotherVertexCountIsNotBlended) {
    MeshMorpher& m = Morpher();
    auto odd = std::make_shared<eng::Mesh>();
    odd->setVertices({{99, 0, 0}});
    m._morphTargets[2] = odd;
    m.Initialize();
    // Position 1.5 would blend shapes 1 and 2, but shape 2 now has one vertex against three, so x
    // stays at the 0 of the first shape.
    m.SetMorph(1.5f);
    EXPECT_FLOAT_EQ(ShownX(m), 0);
}

TEST_F(MeshMorpherTest, GrowMeshBoundsGrowsASharedMeshOnce) {
    NORVAK::Velmor::Level::EnvironmentTypes::Register();
    ASSERT_NE(eng::TypeRegistry::find("GrowMeshBounds"), nullptr) << "object templates can carry it";
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = "Skyline";
    mesh->setVertices({{-1, -2, -3}, {1, 2, 3}, {0, 0, 0}});
    mesh->setBounds({});  // stale bounds are recomputed first
    std::vector<eng::MeshRenderer*> rs;
    for (int i = 0; i < 2; ++i) {
        eng::Node& n = world.create("Building");
        n.activate(false);
        eng::MeshRenderer& r = n.add<eng::MeshRenderer>();
        r.setMesh(mesh);
        n.add<GrowMeshBounds>();
        n.activate(true);
        rs.push_back(&r);
    }
    EXPECT_EQ(rs[0]->sharedMesh, mesh);
    EXPECT_EQ(rs[1]->sharedMesh, mesh);
    // The vertices give half sizes of 1, 2 and 3, grown here by 2.5. A second growth would give
    // 6.25, 12.5 and 18.75, so the other building must only log.
    EXPECT_EQ(mesh->bounds().extents, (eng::Vec3{2.5f, 5, 7.5f}))
        << "the shared mesh itself, for every object that draws it";
    EXPECT_TRUE(logs.has(eng::LogLevel::Info, "Skyline allready grown."));
    EXPECT_EQ(logs.count(eng::LogLevel::Info), 1);
}

}  // namespace
