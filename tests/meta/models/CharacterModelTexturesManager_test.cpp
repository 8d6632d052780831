/*
 * Checks how the manager indexes the avatar materials, strips their textures, puts high-resolution
 * ones on when they are asked for and takes them off on release. The usual path is Init, then
 * Load, LoadMaterial or LoadAll, then Release; Release and LoadAll before Init must do nothing.
 * The manager, the material cache and the content root are shared by the process, so the fixture
 * writes its own content folder, points the engine at it and resets everything around each test.
 * The last test uses the shipped materials instead.
 */
#include "meta/models/CharacterModelTexturesManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/present/DrawList.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "meta/models/CharacterVisibleListener.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

// A content folder with two textured avatar materials (one whose high-resolution texture is missing),
// one without a texture, and the high-resolution texture of the first.
struct AvatarTextures : ::testing::Test {
    testkit::TempDir content;
    CharacterModelTexturesManager& manager = CharacterModelTexturesManager::Instance();

    void write(const std::string& name, const std::string& bytes) {
        // An ofstream does not create missing folders and would fail without a word, so the parent
        // folder is made first.
        std::filesystem::create_directories(std::filesystem::path(content.file(name)).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it. Binary mode keeps the PNG bytes unchanged.
        std::ofstream(content.file(name), std::ios::binary) << bytes;
    }
    void SetUp() override {
        // Only the last part of the texture path is kept as the key: Textures/Avatars/slick_body
        // becomes slick_body, whose high-resolution file is Textures/avatarsHD/slick_body. No such
        // file is written for ghost_body.
        write("Materials/Avatars/body.mat.json", R"({"texture": "Textures/Avatars/slick_body"})");
        write("Materials/Avatars/ghost.mat.json", R"({"texture": "Textures/Avatars/ghost_body"})");
        write("Materials/Avatars/plain.mat.json", R"({"color": [1, 0, 0, 1]})");
        write("Textures/avatarsHD/slick_body.png", eng::Texture2D(2, 2).encodeToPNG());
        eng::Resources::setContentRoot(content.path());
        // Dropped after the root has changed, so that no material cached from another folder is
        // handed out; the manager is reset last and indexes nothing until a test calls Init.
        eng::Material::unloadCache();
        manager.Reset();
    }
    // Runs while the temporary folder still exists, since the fixture's members are destroyed only
    // after it.
    void TearDown() override {
        manager.Reset();
        eng::Material::unloadCache();
        eng::Resources::setContentRoot("");
    }
    // Makes a material that is separate from the indexed one even when it shares its name, as a
    // renderer's own copy is.
    static eng::Material named(const std::string& name, const std::string& texture = {}) {
        eng::Material m;
        m.name = name;
        m.texture = texture;
        return m;
    }
};

constexpr const char* kHighRes = "Textures/avatarsHD/slick_body";

TEST_F(AvatarTextures, IndexOnceStrippedAndReleaseBeforeIndexingDoesNothing) {
    manager.Release();
    EXPECT_FALSE(manager.hasInit);
    manager.Init();
    // The second call must change nothing: indexing again could list body and ghost twice, or find
    // them already stripped and lose their texture names.
    manager.Init();
    ASSERT_EQ(manager.characterMaterials.size(), 2u) << "the untextured material is not indexed";
    eng::Material* body = manager.Indexed("body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->texture, "") << "stripped after indexing";
    // The name is kept outside the material because stripping has removed it there, and the
    // high-resolution path is built from it later.
    EXPECT_EQ(manager.dictionaryMaterials[body], "slick_body");
    EXPECT_FALSE(manager.Indexed("plain"));
}

TEST_F(AvatarTextures, AVisibleRendererGetsItsHighResolutionTextureUntilTheNextRelease) {
    manager.Init();
    // The " (Instance)" suffix must be ignored when matching, so this copy finds the indexed
    // "body".
    eng::Material copy = named("body (Instance)"), other = named("shoes"), ghost = named("ghost");
    // The null entry must be passed over without disturbing the others.
    manager.Load({&copy, &other, &ghost, nullptr});
    EXPECT_EQ(copy.texture, kHighRes) << "a renderer's copy matches its indexed material";
    EXPECT_EQ(manager.Indexed("body")->texture, kHighRes);
    EXPECT_EQ(other.texture, "") << "not indexed: untouched";
    EXPECT_EQ(ghost.texture, "") << "a missing texture leaves the material without one";
    EXPECT_TRUE(manager.SelectLoadTexture("slick_body"));
    EXPECT_TRUE(manager.SelectLoadTexture("ghost_body")) << "the miss is remembered";

    // A texture the renderer already has is kept.
    eng::Material dressed = named("body", "Textures/Mine");
    manager.Load({&dressed});
    EXPECT_EQ(dressed.texture, "Textures/Mine");

    // Taken before the release, so that a load after it can be compared with this one.
    const auto shown = eng::Texture2D::load(kHighRes);
    ASSERT_NE(shown, nullptr);
    // Strips the indexed materials again and forgets which names were loaded; that is why a fresh
    // material below gets its texture a second time.
    manager.Release();
    EXPECT_EQ(manager.Indexed("body")->texture, "");
    EXPECT_FALSE(manager.SelectLoadTexture("slick_body"));
    EXPECT_NE(eng::Texture2D::load(kHighRes), shown) << "the texture itself is unloaded";
    eng::Material again = named("body");
    manager.Load({&again});
    EXPECT_EQ(again.texture, kHighRes) << "loaded anew after a release";
}

TEST_F(AvatarTextures, LoadMaterialHandsBackTheIndexedMaterialsAndLoadAllFillsEveryOne) {
    manager.LoadAll();  // before indexing: nothing
    manager.Init();
    eng::Material copy = named("body (Instance)"), other = named("shoes");
    testkit::LogCapture logs;
    const auto out = manager.LoadMaterial({&copy, &other});
    // An error-level line does not mean failure here: the material is found and handed back below.
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "materials[i].name:body (Instance)"));
    ASSERT_EQ(out.size(), 2u);
    // A match is replaced by the indexed material, while a material that is not indexed comes back
    // as the same pointer; both keep their place in the list.
    EXPECT_EQ(out[0], manager.Indexed("body"));
    EXPECT_EQ(out[1], &other);
    EXPECT_EQ(out[0]->texture, kHighRes);
    EXPECT_TRUE(manager.LoadMaterial({}).empty());
    // Released first, so that LoadAll has to fill body again and the check cannot pass on the
    // texture it already had.
    manager.Release();
    manager.LoadAll();
    EXPECT_EQ(manager.Indexed("body")->texture, kHighRes);
    EXPECT_EQ(manager.Indexed("ghost")->texture, "");
}

// The listener on a character mesh: a mesh seen by a camera asks for its textures, of both renderers
// on its object; one never drawn, or without renderers, asks for nothing.
TEST_F(AvatarTextures, AMeshSeenByACameraAsksForItsTexturesOfBothRenderers) {
    manager.Init();
    eng::Engine engine;
    eng::World& world = engine.world();
    world.create("Cam").add<eng::Camera>();
    eng::Node& mesh = world.create("Body");
    auto& skinned = mesh.add<eng::MeshRenderer>();
    auto& plain = mesh.add<eng::MeshRenderer>();
    mesh.add<CharacterVisibleListener>();
    world.create("Bare").add<CharacterVisibleListener>();
    auto body = std::make_shared<eng::Material>(named("body"));
    skinned.setSharedMaterial(body);
    // A second material object of the same name, so each renderer has to be filled in its own
    // right.
    plain.setSharedMaterial(std::make_shared<eng::Material>(named("body")));
    // A frame alone draws nothing. The request comes when DrawList::build works out what the
    // camera sees, and the list it returns is not needed.
    engine.runFrame();
    EXPECT_EQ(skinned.material().texture, "") << "not drawn yet";
    EXPECT_FALSE(manager.SelectLoadTexture("slick_body"));

    (void)eng::DrawList::build(world, 64, 64);
    EXPECT_EQ(skinned.material().texture, kHighRes);
    EXPECT_EQ(plain.material().texture, kHighRes);
    EXPECT_EQ(manager.Indexed("body")->texture, kHighRes);

    // Released while shown: nothing more until the mesh is seen again.
    manager.Release();
    // Cleared by hand so that the next check can tell whether drawing filled it again.
    skinned.material().texture.clear();
    (void)eng::DrawList::build(world, 64, 64);
    EXPECT_EQ(skinned.material().texture, "");
    // Switching the object off and on makes the next draw count as being seen anew; a release
    // alone does not.
    mesh.activate(false);
    mesh.activate(true);
    (void)eng::DrawList::build(world, 64, 64);
    EXPECT_EQ(skinned.material().texture, kHighRes);
}

}  // namespace

// The shipped avatar materials are indexed, and each has its high-resolution texture.
TEST(ShippedAvatarTextures, EveryIndexedMaterialHasItsHighResolutionTexture) {
    CharacterModelTexturesManager& manager = CharacterModelTexturesManager::Instance();
    manager.Reset();
    manager.Init();
    // A lower bound, so that further avatar materials do not break the test.
    EXPECT_GE(manager.characterMaterials.size(), 6u);
    manager.LoadAll();
    for (const auto& m : manager.characterMaterials) {
        // Folder and name are joined without a separator, so the folder constant has to end in
        // one.
        EXPECT_EQ(m->texture, std::string(CharacterModelTexturesManager::HighResFolder) +
                                  manager.dictionaryMaterials[m.get()])
            << m->name;
        EXPECT_TRUE(eng::Texture2D::load(m->texture)) << m->texture;
    }
    manager.Reset();
}
