/*
 * Tests the merging of several renderers into one model, both in one call and as a routine
 * advanced step by step. The sources are small line meshes whose indices and x positions make it
 * easy to work out the merged buffers by hand. Results come back as an optional from the direct
 * call and through a callback from the routine. A combination that fails yields an empty optional
 * or leaves the callback uncalled.
 */
#include "run/environment/geometry/MeshUtil.h"

#include <gtest/gtest.h>

#include "framework/EngineFixture.h"
#include "run/environment/geometry/GeometryTestMeshes.h"

using NORVAK::Common::Utilities::MeshUtil;
using NORVAK::Common::Utilities::ModelInfo;
using namespace geometrytest;

namespace {

class MeshUtilTest : public EngineFixture {
  protected:
    std::shared_ptr<const eng::Material> A = MakeMaterial("A"), B = MakeMaterial("B");
    // Built from the base fixture's world, which exists before this member is initialised. Results
    // are expressed in this node's space.
    eng::Node& parent = world.create("parent");
};

}  // namespace

TEST_F(MeshUtilTest, MaterialsMergeInFirstUseOrderWithOffsetIndices) {
    std::vector<eng::MeshRenderer*> rs{&MakeRenderer(world, &parent, MakeMesh(3), {A}),
                                       &MakeRenderer(world, &parent, MakeMesh(6), {B}),
                                       &MakeRenderer(world, &parent, MakeMesh(3), {A})};
    auto model = MeshUtil::CombineMeshes(parent, rs);
    ASSERT_TRUE(model);
    ASSERT_EQ(model->Materials.size(), 2u);
    EXPECT_EQ(model->Materials[0], A);
    EXPECT_EQ(model->Materials[1], B);
    EXPECT_EQ(model->Mesh->vertexCount(), 12);
    // The sources hold 3, 6 and 3 vertices, so their indices are shifted by 0, 3 and 9. The first
    // and third share material A, which gives 0 to 2 and 9 to 11 in one sub-mesh.
    EXPECT_EQ(model->Mesh->triangles(0), (std::vector<std::uint16_t>{0, 1, 2, 9, 10, 11}));
    EXPECT_EQ(model->Mesh->triangles(1), (std::vector<std::uint16_t>{3, 4, 5, 6, 7, 8}));
}

TEST_F(MeshUtilTest, ResultLiesInTheParentSpaceWithRotatedNormals) {
    parent.xform().setPosition({100, 0, 0});
    // This renderer is not a child of the parent, so its vertices have to pass through world space
    // to reach the parent's.
    auto& r = MakeRenderer(world, nullptr, MakeMesh(3, 1, {.normals = false}), {A}, {0, 0, 50});
    r.node().xform().setLocalRotation(eng::Quat::euler(90, 0, 0));
    auto model = MeshUtil::CombineMeshes(parent, std::vector<eng::MeshRenderer*>{&r});
    ASSERT_TRUE(model);
    // Vertex 1 lies at x 1 and a turn about x leaves it there. In the world it is at (1, 0, 50),
    // and taking off the parent's 100 gives -99.
    EXPECT_EQ(model->Mesh->vertices()[1], eng::Vec3(-99, 0, 50));
    // The source has no normals, so up is filled in for it and then rotated like a real normal.
    EXPECT_EQ(model->Mesh->normals()[0], eng::Quat::euler(90, 0, 0) * eng::Vec3::up());
}

TEST_F(MeshUtilTest, TwoMaterialSlotsOverOneSubMeshUseOnlyTheFirst) {
    // The mesh has a single sub-mesh, so slot B has no triangles of its own and must not reach the
    // result.
    auto& r = MakeRenderer(world, &parent, MakeMesh(3), {A, B});
    auto model = MeshUtil::CombineMeshes(parent, std::vector<eng::MeshRenderer*>{&r});
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Materials, (std::vector<std::shared_ptr<const eng::Material>>{A}));
}

TEST_F(MeshUtilTest, VertexLimitIsInclusiveAndOverflowEndsSilently) {
    struct Case {
        int first, second;
        // The sums are 65534, which still combines, and 65535, which does not. The counts that are
        // not multiples of 3 leave one or two vertices outside any triangle, but those count
        // towards the limit too.
        bool combines;
    } cases[] = {{32766, 32768, true}, {32767, 32768, false}};
    for (const Case& c : cases) {
        // Cleared for each case so that a message can be tied to the case that logged it.
        logs.clear();
        std::vector<eng::MeshRenderer*> rs{&MakeRenderer(world, &parent, MakeMesh(c.first), {A}),
                                           &MakeRenderer(world, &parent, MakeMesh(c.second), {A})};
        auto model = MeshUtil::CombineMeshes(parent, rs);
        EXPECT_EQ(model.has_value(), c.combines) << c.first + c.second;
        EXPECT_TRUE(logs.lines().empty()) << "nothing is logged either way";
    }
}

TEST_F(MeshUtilTest, MissingChannelsAreFilledWhereOtherSourcesHaveThem) {
    std::vector<eng::MeshRenderer*> rs{
        &MakeRenderer(world, &parent, MakeMesh(3, 1, {.colors = true, .uv = true}), {A}),
        &MakeRenderer(world, &parent, MakeMesh(6, 1, {.uv2 = true}), {A})};
    auto model = MeshUtil::CombineMeshes(parent, rs);
    ASSERT_TRUE(model);
    const eng::Mesh& m = *model->Mesh;
    ASSERT_EQ(m.colors().size(), 9u);
    ASSERT_EQ(m.uv().size(), 9u);
    ASSERT_EQ(m.uv2().size(), 9u);
    EXPECT_EQ(m.colors()[0].r, 1);
    // Vertex 5 comes from the second source, which has no colors, so it gets the fill value 255
    // and not the 1 used by MakeMesh.
    EXPECT_EQ(m.colors()[5].r, 255);
    EXPECT_EQ(m.uv()[4], eng::Vec2::zero());
    EXPECT_EQ(m.uv2()[0], eng::Vec2::zero());
    EXPECT_EQ(m.uv2()[8], eng::Vec2(1, 1));
}

TEST_F(MeshUtilTest, NoUsableMeshOrNoCallbackGivesNothing) {
    auto& r = MakeRenderer(world, &parent, nullptr, {A});
    r.mesh.clear();
    bool called = false;
    eng::Routine job =
        MeshUtil::CombineMeshesAsync(eng::Ref<eng::Node>(parent), MeshUtil::GetMeshInfos({&r}),
                                     MeshUtil::MeshReceiveCallback([&](ModelInfo) { called = true; }));
    while (job.step()) {
    }
    EXPECT_FALSE(called);

    // An empty callback is reported in the log, unlike the missing mesh above.
    eng::Routine noCallback =
        MeshUtil::CombineMeshesAsync(eng::Ref<eng::Node>(parent), {}, MeshUtil::MeshReceiveCallback());
    while (noCallback.step()) {
    }
    EXPECT_TRUE(logs.contains("No callback specified to receive combined mesh"));
}

TEST_F(MeshUtilTest, AsyncMergesOneSourcePerStep) {
    std::vector<eng::MeshRenderer*> rs{&MakeRenderer(world, &parent, MakeMesh(3), {A}),
                                       &MakeRenderer(world, &parent, MakeMesh(3), {B})};
    std::optional<ModelInfo> got;
    eng::Routine job =
        MeshUtil::CombineMeshesAsync(eng::Ref<eng::Node>(parent), MeshUtil::GetMeshInfos(rs),
                                     MeshUtil::MeshReceiveCallback([&](ModelInfo m) { got = m; }));
    // The first step merges only the first source, which leaves room to change the second before
    // its turn.
    ASSERT_TRUE(job.step());
    // The second source's materials change while the combination is spread over frames: it merges
    // with those it has when its step comes.
    rs[1]->sharedMaterials = {A};
    // Starts at 1 for the step already taken above; the final call that returns false is not
    // counted.
    int steps = 1;
    while (job.step()) ++steps;
    EXPECT_EQ(steps, 2);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Mesh->subMeshCount(), 1);
    // Had the materials been captured by GetMeshInfos, B would still be here as a second entry.
    EXPECT_EQ(got->Materials, (std::vector<std::shared_ptr<const eng::Material>>{A}));
}

TEST_F(MeshUtilTest, CombiningAnObjectDisablesItsChildRenderersEvenWithoutResult) {
    auto& own = MakeRenderer(world, nullptr, MakeMesh(40000), {A});
    auto& child = MakeRenderer(world, &own.node(), MakeMesh(30000), {A});
    // Together the two hold 70000 vertices, over the limit, so no model comes back. The child is
    // disabled all the same, so a caller that gets nothing has to enable the children again if
    // they should be seen.
    EXPECT_FALSE(MeshUtil::CombineMeshes(own.node()));
    EXPECT_FALSE(child.enabled());
    EXPECT_TRUE(own.enabled());
}

TEST_F(MeshUtilTest, PerMaterialVariantCopiesOnlyUsedVertices) {
    auto mesh = MakeMesh(9, 3);
    std::vector<eng::MeshRenderer*> rs{&MakeRenderer(world, &parent, mesh, {A, B, A})};
    std::vector<ModelInfo> got;
    eng::Routine job = MeshUtil::CombineMeshesAsync(
        eng::Ref<eng::Node>(parent), MeshUtil::GetMeshInfos(rs),
        MeshUtil::MeshArrayReceiveCallback([&](std::vector<ModelInfo> m) { got = m; }));
    while (job.step()) {
    }
    ASSERT_EQ(got.size(), 2u);
    // A uses sub-meshes 0 and 2, that is source vertices 0 to 2 and 6 to 8. They are packed into
    // six and renumbered from 0, so new vertex 3 is old vertex 6, at x 6.
    EXPECT_EQ(got[0].Mesh->vertexCount(), 6);
    EXPECT_EQ(got[0].Mesh->triangles(0), (std::vector<std::uint16_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(got[0].Mesh->vertices()[3], eng::Vec3(6, 0, 0));
    EXPECT_EQ(got[1].Materials[0], B);
}
