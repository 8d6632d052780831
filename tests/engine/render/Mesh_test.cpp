/*
 * Checks the limits a mesh keeps on its vertices, triangles and per-vertex data, its built-in
 * shapes, and the mixing of blend shapes into another mesh. Vertices are set first, because
 * triangles and blend shapes are checked against their count. A refused call returns false and
 * must leave the earlier data in place, so several tests go on using the same mesh after a
 * failure.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "testkit/LogCapture.h"

namespace {

// Lays the points out in rows of 100 on the z = 0 plane, so that all differ: point 250 is (50, 2,
// 0).
std::vector<eng::Vec3> points(int n) {
    std::vector<eng::Vec3> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[i] = {static_cast<float>(i % 100), static_cast<float>(i / 100), 0};
    return v;
}

TEST(Mesh, HoldsAtMost65534VerticesFor16BitIndices) {
    testkit::LogCapture log;
    eng::Mesh m;
    EXPECT_TRUE(m.setVertices(points(eng::Mesh::kMaxVertices)));
    EXPECT_EQ(m.vertexCount(), 65534);
    // The last vertex is reachable by a 16-bit index.
    EXPECT_TRUE(m.setTriangles(std::vector<int>{0, 1, 65533}));
    // One more vertex is refused and leaves the mesh as it was.
    EXPECT_FALSE(m.setVertices(points(eng::Mesh::kMaxVertices + 1)));
    // The refused call must keep the triangles as well as the vertices.
    EXPECT_EQ(m.vertexCount(), 65534);
    EXPECT_EQ(m.triangles().size(), 3u);
    EXPECT_GE(log.count(eng::LogLevel::Error), 1);
}

TEST(Mesh, RefusesTrianglesThatDoNotFit) {
    testkit::LogCapture log;
    eng::Mesh m;
    ASSERT_TRUE(m.setVertices(points(4)));
    struct Case {
        std::vector<int> indices;
        int subMesh;
        bool ok;
    };
    // The cases run in order on one mesh, so what the accepted ones set is still there for the
    // checks after the loop.
    const Case cases[] = {
        {{0, 1, 2, 2, 3, 0}, 0, true},
        {{0, 1, 3}, 2, true},       // grows the sub-mesh count
        {{0, 1}, 0, false},         // not whole triangles
        {{0, 1, 4}, 0, false},      // past the last vertex
        {{0, 1, -1}, 0, false},     // negative
        {{0, 1, 70000}, 0, false},  // wider than 16 bits
        {{0, 1, 2}, -1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(m.setTriangles(c.indices, c.subMesh), c.ok) << c.indices.back();
    // Setting sub-mesh 2 makes the count 3 and leaves sub-mesh 1 empty; all triangles together are
    // then 6 + 0 + 3 = 9 indices.
    EXPECT_EQ(m.subMeshCount(), 3);
    EXPECT_EQ(m.triangles(0).size(), 6u);  // the failed calls changed nothing
    EXPECT_TRUE(m.triangles(1).empty());
    EXPECT_EQ(m.allTriangles().size(), 9u);
    // Vertices may not shrink below what the triangles use; per-vertex arrays must match.
    EXPECT_FALSE(m.setVertices(points(3)));
    EXPECT_FALSE(m.setUV2(std::vector<eng::Vec2>(3)));
    EXPECT_TRUE(m.setUV2(std::vector<eng::Vec2>(4)));
}

TEST(Mesh, BuiltInMeshesByNameWithTheirBounds) {
    struct Case {
        const char* name;
        eng::Vec3 size;
    };
    const Case cases[] = {{"@box", {1, 1, 1}},     {"Cube", {1, 1, 1}},  {"@cylinder", {1, 2, 1}},
                          {"@capsule", {1, 2, 1}}, {"@quad", {1, 1, 0}}, {"@plane", {1, 0, 1}}};
    for (const Case& c : cases) {
        auto m = eng::Mesh::builtin(c.name);
        ASSERT_TRUE(m) << c.name;
        EXPECT_TRUE(m->bounds().size() == c.size) << c.name;
        EXPECT_TRUE(m->bounds().center == eng::Vec3::zero()) << c.name;
        EXPECT_EQ(m->normals().size(), m->vertices().size()) << c.name;
        EXPECT_FALSE(m->triangles().empty()) << c.name;
    }
    // Two names for one shape give the same shared instance, not two equal meshes.
    EXPECT_EQ(eng::Mesh::builtin("@box"), eng::Mesh::builtin("Cube"));
    EXPECT_FALSE(eng::Mesh::builtin("@sphere"));
}

TEST(Mesh, BlendShapesMixInByWeightAndFollowTheVertexCount) {
    testkit::LogCapture log;
    eng::Mesh m;
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.setTriangles(std::vector<std::uint16_t>{0, 1, 2});
    EXPECT_TRUE(m.addBlendShape("blink", {{0, 0, 0}, {0, 0, 0}, {0, -1, 0}}));
    EXPECT_TRUE(m.addBlendShape("smile", {{0, 0, 2}, {0, 0, 0}, {0, 0, 0}}));
    EXPECT_FALSE(m.addBlendShape("blink", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}})) << "a taken name";
    EXPECT_FALSE(m.addBlendShape("short", {{0, 0, 0}})) << "offsets not one per vertex";
    EXPECT_EQ(m.blendShapeCount(), 2);
    EXPECT_EQ(m.blendShapeIndex("smile"), 1);
    EXPECT_EQ(m.blendShapeIndex("frown"), -1);
    EXPECT_EQ(m.blendShape(2), nullptr);

    eng::Mesh baked;
    // Weights are percentages in shape order: 50 of the offset -1 takes y from 1 to 0.5, and 100
    // of the offset 2 takes z from 0 to 2.
    m.bakeBlendShapes({50, 100}, baked);
    EXPECT_FLOAT_EQ(baked.vertices()[2].y, 0.5f);
    EXPECT_FLOAT_EQ(baked.vertices()[0].z, 2.0f);
    EXPECT_EQ(baked.triangles(0), m.triangles(0));
    // The result has the shapes already mixed in and carries none itself, so they cannot be
    // applied twice.
    EXPECT_EQ(baked.blendShapeCount(), 0);
    EXPECT_FLOAT_EQ(baked.bounds().max().z, 2.0f);
    // Missing weights count as 0.
    m.bakeBlendShapes({100}, baked);
    EXPECT_FLOAT_EQ(baked.vertices()[2].y, 0.0f);
    EXPECT_FLOAT_EQ(baked.vertices()[0].z, 0.0f);

    // The stored offsets are one per vertex, three each, and would not fit four vertices.
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    EXPECT_EQ(m.blendShapeCount(), 0) << "shapes of another vertex count are dropped";
}

}  // namespace
