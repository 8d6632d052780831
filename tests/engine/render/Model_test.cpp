/*
 * Checks how glTF data becomes nodes, meshes, materials, blend shapes and animations in the
 * engine's axes, and how renderers and clips reach them by reference. One small model is built in
 * memory as text with its buffer embedded; the tests parse it directly, edit it first, or write it
 * to a temporary folder and load it by path. The content root and the model cache are static, so
 * tests that load by path set or clear them before use and again at the end.
 */
#include "engine/render/Model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/codec/Base64.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

// Packs the floats as raw bytes in the machine's own order, which matches glTF's little-endian
// buffers only on a little-endian machine.
std::string floats(const std::vector<float>& v) {
    std::string out(v.size() * 4, '\0');
    std::memcpy(out.data(), v.data(), out.size());
    return out;
}

// A two-node glTF text file: "Root" (no mesh) with child "Arm" at (1, 2, 3) carrying one triangle in
// two primitives of two materials (a red textured one and a plain one), and an animation "wave"
// turning Arm about x from 0 to 90 degrees in 1 s.
std::string sampleGltf(const std::string& imageUri = "Tex/cloth.png") {
    // The byte offsets in the bufferViews below are written by hand from this order, so adding or
    // resizing a block means moving every offset after it.
    std::string bin;
    bin += floats({0, 0, 0, 1, 0, 0, 0, 1, 0});  // positions, 0..35
    bin += floats({0, 0, 1, 0, 0, 1, 0, 0, 1});  // normals, 36..71
    bin += floats({0, 0, 1, 0, 0, 1});           // uvs, 72..95
    // The fourth index is only padding: the view reads 6 bytes, but 8 are written so that the
    // float times start at 104, a multiple of 4.
    const std::uint16_t idx[4] = {0, 1, 2, 0};   // 96..103 (padded)
    bin.append(reinterpret_cast<const char*>(idx), 8);
    bin += floats({0, 1});  // times, 104..111
    // Sine and cosine of 45 degrees, half the turn: as (x, y, z, w) the quaternion (s, 0, 0, s) is
    // 90 degrees about x.
    const float s = 0.70710678f;
    bin += floats({0, 0, 0, 1, s, 0, 0, s});  // rotations, 112..143
    // A data URI keeps the buffer inside the text, so parsing needs no second file.
    const std::string uri = "data:application/octet-stream;base64," + codec::base64Encode(bin);
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
      "nodes":[{"name":"Root","children":[1]},{"name":"Arm","translation":[1,2,3],"mesh":0}],
      "meshes":[{"name":"Arm","primitives":[
        {"attributes":{"POSITION":0,"NORMAL":1,"TEXCOORD_0":2},"indices":3,"material":0},
        {"attributes":{"POSITION":0},"indices":3,"material":1}]}],
      "materials":[{"name":"Red","pbrMetallicRoughness":{"baseColorFactor":[1,0,0,1],"baseColorTexture":{"index":0}}},
                   {"name":"Plain"}],
      "textures":[{"source":0}],"images":[{"uri":")" +
           imageUri + R"("}],
      "buffers":[{"byteLength":)" +
           std::to_string(bin.size()) + R"(,"uri":")" + uri + R"("}],
      "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":36},
        {"buffer":0,"byteOffset":72,"byteLength":24},{"buffer":0,"byteOffset":96,"byteLength":6},
        {"buffer":0,"byteOffset":104,"byteLength":8},{"buffer":0,"byteOffset":112,"byteLength":32}],
      "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
        {"bufferView":1,"componentType":5126,"count":3,"type":"VEC3"},
        {"bufferView":2,"componentType":5126,"count":3,"type":"VEC2"},
        {"bufferView":3,"componentType":5123,"count":3,"type":"SCALAR"},
        {"bufferView":4,"componentType":5126,"count":2,"type":"SCALAR","min":[0],"max":[1]},
        {"bufferView":5,"componentType":5126,"count":2,"type":"VEC4"}],
      "animations":[{"name":"wave","samplers":[{"input":4,"output":5}],
        "channels":[{"sampler":0,"target":{"node":1,"path":"rotation"}}]}]})";
}

TEST(Model, ReadsNodesMeshesMaterialsAndAnimationsInEngineAxes) {
    // The second argument is the folder that image paths are taken from, and the third is the name
    // that log messages use.
    auto m = eng::Model::fromBytes(sampleGltf(), "Models", "Models/Sample");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->nodes().size(), 2u);
    EXPECT_EQ(m->nodePath(1), "Root/Arm");
    // x is mirrored into the engine's left-handed axes.
    EXPECT_FLOAT_EQ(m->nodes()[1].position.x, -1.0f);
    EXPECT_FLOAT_EQ(m->nodes()[1].position.z, 3.0f);
    const auto* arm = m->mesh("Arm");
    ASSERT_NE(arm, nullptr);
    ASSERT_EQ(arm->mesh->subMeshCount(), 2);
    EXPECT_FLOAT_EQ(arm->mesh->vertices()[1].x, -1.0f);
    // The winding turns with the mirror, so the face still points the same way.
    EXPECT_EQ(arm->mesh->triangles(0), (std::vector<std::uint16_t>{0, 2, 1}));
    // The second primitive's vertices follow the first one's three, so its indices move up by 3:
    // 0, 2, 1 becomes 3, 5, 4.
    EXPECT_EQ(arm->mesh->triangles(1), (std::vector<std::uint16_t>{3, 5, 4}));
    ASSERT_EQ(arm->materials.size(), 2u);
    EXPECT_EQ(arm->materials[0]->color, (eng::Color{1, 0, 0, 1}));
    // The image path is joined to the model's folder and loses its extension: "Tex/cloth.png" in
    // "Models" gives "Models/Tex/cloth".
    EXPECT_EQ(arm->materials[0]->texture, "Models/Tex/cloth");
    EXPECT_EQ(arm->materials[1]->texture, "");
    const auto* wave = m->animation("wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->length, 1.0f);
    bool found = false;
    // The rotation keys arrive as one curve per Euler angle, addressed by node path. A turn about
    // x keeps its sign when x is mirrored, so the end value stays +90.
    for (const auto& c : wave->curves)
        if (c.path == "Root/Arm" && c.property == "localEulerAngles.x") {
            found = true;
            EXPECT_NEAR(c.curve.evaluate(1.0f), 90.0f, 0.01f);
            EXPECT_NEAR(c.curve.evaluate(0.5f), 45.0f, 0.01f);
        }
    EXPECT_TRUE(found);
}

TEST(Model, MorphTargetsBecomeNamedBlendShapes) {
    std::string g = sampleGltf();
    // The first primitive takes its normals' buffer (0, 0, 1 each) as position offsets; the second has none.
    const std::string prim = R"("indices":3,"material":0})";
    // The searched text must match sampleGltf() to the letter: if it is not found, replace()
    // throws std::out_of_range.
    g.replace(g.find(prim), prim.size(), R"("indices":3,"material":0,"targets":[{"POSITION":1}]})");
    const std::string mesh = R"("meshes":[{"name":"Arm",)";
    g.replace(g.find(mesh), mesh.size(), R"("meshes":[{"name":"Arm","extras":{"targetNames":["blink"]},)");
    auto m = eng::Model::fromBytes(g, "Models", "Models/Sample");
    ASSERT_NE(m, nullptr);
    const eng::Mesh& arm = *m->mesh("Arm")->mesh;
    ASSERT_EQ(arm.blendShapeCount(), 1);
    EXPECT_EQ(arm.blendShape(0)->name, "blink");
    // The offset points along z, which the mirroring of x leaves alone.
    EXPECT_EQ(arm.blendShape(0)->deltaVertices[0], (eng::Vec3{0, 0, 1}));
    // Vertices 3 to 5 come from the second primitive and are filled with zeros, because a shape
    // needs one offset for every vertex of the whole mesh.
    EXPECT_EQ(arm.blendShape(0)->deltaVertices[3], eng::Vec3::zero()) << "a primitive without the target";
    EXPECT_EQ(
        eng::Model::fromBytes(sampleGltf(), "Models", "Models/Sample")->mesh("Arm")->mesh->blendShapeCount(),
        0);
}

TEST(Model, RefusesWhatItCannotRead) {
    testkit::LogCapture log;
    EXPECT_EQ(eng::Model::fromBytes("not a model", "", "bad"), nullptr);
    // The binary format's opening mark without the rest of its header.
    EXPECT_EQ(eng::Model::fromBytes("glTF\x02\0\0\0", "", "short"), nullptr);
    // An image outside the model's folder is not taken as a texture path.
    auto m = eng::Model::fromBytes(sampleGltf("../../secret.png"), "Models", "Models/Sample");
    // Either outcome passes: the whole model is refused, or it loads with no texture on that
    // material.
    if (m) {
        EXPECT_EQ(m->mesh("Arm")->materials[0]->texture, "");
    }
    EXPECT_TRUE(log.contains("Model 'bad'"));
}

TEST(Model, RenderersDrawModelMeshesByReferenceAndClipsPlayTheirAnimations) {
    // Declared before the engine's scope, so the folder object outlives everything that loads from
    // it.
    testkit::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/Models");
    std::ofstream(dir.path() + "/Models/Sample.gltf") << sampleGltf();
    std::ofstream(dir.path() + "/Wave.clip.json")
        << R"({"length": 2, "wrap": "Loop", "animation": "Models/Sample#wave"})";
    eng::Resources::setContentRoot(dir.path());
    // Drops models that earlier tests may have loaded, so the load below reads the file just
    // written.
    eng::Model::unloadCache();
    {
        // The inner scope destroys the engine and its renderers before the cache is emptied and
        // the root is changed.
        eng::Engine engine;
        eng::World& world = engine.world();
        eng::Node& holder = world.create("Holder");
        auto model = eng::Model::load("Models/Sample");
        ASSERT_NE(model, nullptr);
        model->instantiate(world, &holder);
        eng::Node* arm = holder.findChild("Root/Arm");
        ASSERT_NE(arm, nullptr);
        auto* r = arm->get<eng::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        // A reference is the model's path, then '#', then the mesh name; the clip file above names
        // its animation in the same way.
        EXPECT_EQ(r->mesh, "Models/Sample#Arm");
        ASSERT_NE(r->drawnMesh(), nullptr);
        EXPECT_EQ(r->drawnMesh()->subMeshCount(), 2);
        ASSERT_NE(r->drawnMaterial(0), nullptr);
        EXPECT_EQ(r->drawnMaterial(0)->color, (eng::Color{1, 0, 0, 1}));
        // An own copy starts from the model's materials, every slot.
        EXPECT_EQ(r->materials().size(), 2u);
        EXPECT_EQ(r->material().color, (eng::Color{1, 0, 0, 1}));

        // The clip stretches the 1 s animation to its 2 s.
        auto clip = eng::Resources::loadClip("Wave");
        ASSERT_NE(clip, nullptr);
        // The player sits on the holder because the curves' path "Root/Arm" is followed from the
        // player's node.
        auto& player = holder.add<eng::ClipPlayer>();
        player.addClip(clip, "Wave");
        player.play("Wave");
        // One second is half of the 2 s clip, so the animation stands at 0.5 s and the arm at 45
        // degrees; the tolerance leaves room for the size of a frame.
        engine.runFor(1.0);
        EXPECT_NEAR(arm->xform().localEulerAngles().x, 45.0f, 3.0f);
    }
    eng::Model::unloadCache();
    eng::Resources::setContentRoot("");
}

TEST(Model, UnknownReferencesAreRefusedByTemplatesAndLoggedOnce) {
    testkit::LogCapture log;
    eng::Model::unloadCache();
    EXPECT_EQ(eng::Model::resolve("Models/Nowhere#Arm"), nullptr);
    // The second lookup must fail as well but add no further error, hence the count of 1.
    EXPECT_EQ(eng::Model::resolve("Models/Nowhere#Arm"), nullptr);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    // A built-in mesh name has no '#' part and is no model reference.
    EXPECT_EQ(eng::Model::resolve("@box"), nullptr);
    // A miss under one content root says nothing of another.
    testkit::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/Models");
    std::ofstream(dir.path() + "/Models/Nowhere.gltf") << sampleGltf();
    // Changing the root must be enough to forget the miss, so the cache is deliberately not
    // emptied here.
    eng::Resources::setContentRoot(dir.path());
    EXPECT_NE(eng::Model::resolve("Models/Nowhere#Arm"), nullptr);
    eng::Resources::setContentRoot("");
    eng::Model::unloadCache();
}

}  // namespace
