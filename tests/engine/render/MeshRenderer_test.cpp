/*
 * Checks the box a renderer reports in world space, which fields a clone or a template hands on,
 * and how blend shape weights change the mesh it draws. Nodes are made in a fresh engine for each
 * test, and the expected boxes follow from the parent's scale and the node's own turn and
 * position. For blend shapes two renderers share one mesh, so a change that leaks into the mesh or
 * the other renderer is seen.
 */
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

using namespace eng;

TEST(MeshRenderer, WorldBoxFollowsPositionScaleAndRotation) {
    Engine engine;
    Node& parent = engine.world().create("parent");
    parent.xform().setLocalScale({2, 2, 2});
    Node& n = engine.world().create("box", &parent);
    // The parent's scale of 2 applies to this offset too, so the node stands at world x 2.
    n.xform().setLocalPosition({1, 0, 0});
    n.xform().setLocalEulerAngles({0, 90, 0});
    auto& r = n.add<MeshRenderer>();
    r.center = {0, 0, 1};
    // The quarter turn about y swaps the x and z extents: (1, 2, 4) becomes (4, 2, 1), and the
    // scale of 2 makes it (8, 4, 2).
    r.size = {1, 2, 4};
    Bounds b = r.bounds();
    // local box z in [-1, 3] turned onto x, scaled by 2, moved to world x 2
    EXPECT_NEAR(b.center.x, 4.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 8.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 4.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-4f);
}

TEST(MeshRenderer, LiveClonesAndTemplatesCarryTheBox) {
    Engine engine;
    MeshRenderer::registerType();
    Node& src = engine.world().create("src");
    src.add<MeshRenderer>().size = {3, 1, 5};
    Node& copy = engine.world().clone(src);
    ASSERT_NE(copy.get<MeshRenderer>(), nullptr);
    EXPECT_TRUE(copy.get<MeshRenderer>()->size.exactlyEquals({3, 1, 5}));
    auto tpl = Template::fromJson(
        nlohmann::json::parse(R"({"name": "Pillar", "components": [ { "type": "MeshRenderer",
            "fields": { "mesh": "Cylinder", "size": [1, 4, 1] } } ] })"),
        "inline");
    ASSERT_TRUE(tpl);
    Node& made = engine.world().clone(*tpl);
    ASSERT_NE(made.get<MeshRenderer>(), nullptr);
    EXPECT_EQ(made.get<MeshRenderer>()->mesh, "Cylinder");
    // The height comes from the size field given in the template.
    EXPECT_FLOAT_EQ(made.get<MeshRenderer>()->bounds().size().y, 4.0f);
}

TEST(MeshRenderer, BlendShapeWeightsShapeTheDrawnMeshOfThisRendererOnly) {
    Engine engine;
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->setTriangles(std::vector<std::uint16_t>{0, 1, 2});
    // Only the third vertex moves, down by 1 at full weight: 100 brings its y from 1 to 0, and 40
    // brings it to 0.6.
    mesh->addBlendShape("blink", {{0, 0, 0}, {0, 0, 0}, {0, -1, 0}});
    MeshRenderer& a = engine.world().create("a").add<MeshRenderer>();
    MeshRenderer& b = engine.world().create("b").add<MeshRenderer>();
    a.setMesh(mesh);
    b.setMesh(mesh);
    EXPECT_EQ(a.blendShapeCount(), 1);
    EXPECT_EQ(a.renderedMesh(), mesh.get()) << "no weight: the mesh itself";
    // With one shape the only valid index is 0; an index out of range is refused when set and
    // reads as weight 0.
    EXPECT_FALSE(a.setBlendShapeWeight(1, 50)) << "no such shape";
    EXPECT_FALSE(a.setBlendShapeWeight(-1, 50));
    EXPECT_EQ(a.getBlendShapeWeight(1), 0.0f);
    ASSERT_TRUE(a.setBlendShapeWeight(0, 100));
    EXPECT_EQ(a.getBlendShapeWeight(0), 100.0f);
    const Mesh* shut = a.renderedMesh();
    // A weight above 0 makes the renderer draw a mesh of its own, so the shared vertices need no
    // change.
    ASSERT_NE(shut, mesh.get());
    EXPECT_FLOAT_EQ(shut->vertices()[2].y, 0.0f);
    EXPECT_FLOAT_EQ(mesh->vertices()[2].y, 1.0f) << "the shared mesh stays as loaded";
    EXPECT_EQ(b.renderedMesh(), mesh.get());
    a.setBlendShapeWeight(0, 40);
    EXPECT_FLOAT_EQ(a.renderedMesh()->vertices()[2].y, 0.6f);
    a.setBlendShapeWeight(0, 0);
    // Back at weight 0 the renderer returns the shared mesh again, not a shaped copy with zero
    // offsets.
    EXPECT_EQ(a.renderedMesh(), mesh.get());
    // A renderer without shapes takes no weight.
    EXPECT_FALSE(engine.world().create("c").add<MeshRenderer>().setBlendShapeWeight(0, 10));
}
