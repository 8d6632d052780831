/*
 * Requests avatar materials and checks which shader, detail level and texture come back. Request
 * picks a material from the shader type and the device's or a forced level, and hands it to a
 * callback that has already run when the call returns here. RequestMaterial takes the material
 * path directly. Textures are looked up by outfit name, from a bundle if one has it, and left
 * empty if nothing matches.
 */
#include "meta/models/CharacterMaterial.h"

#include <gtest/gtest.h>

#include "data/device/DeviceInfo.h"
#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "online/transport/AssetBundleManager.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {
using Level = DeviceInfo::PerformanceLevel;
using Shader = CharacterMaterial::CharacterMaterialShaderType;

// The avatar materials come from the game's own content folder.
struct CharacterMaterialTest : ::testing::Test {
    // Declared before the engine so that the data folder exists first and is removed last.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    void SetUp() override {
        DeviceInfo::ResetForTests();
        OnlineSettings::SetForTests({});
    }
    void TearDown() override { DeviceInfo::ResetForTests(); }
};
}  // namespace

// Low, Medium and High map to LOD0, LOD1 and LOD2. The unforced rows carry a different forced
// level to show that it is ignored: High with a forced Low still gives LOD2.
TEST_F(CharacterMaterialTest, PicksTheMaterialByShaderTypeAndLevel) {
    const struct {
        Level device;
        Shader shader;
        bool force;
        Level forced;
        const char* shaderName;
    } cases[] = {
        {Level::High, Shader::Shine, false, Level::Low, "Avatar/Shine LOD2"},
        {Level::Low, Shader::Additive, false, Level::High, "Avatar/Additive LOD0"},
        {Level::High, Shader::Default, true, Level::Medium, "Avatar/Default LOD1"},
        {Level::High, Shader::Shine, true, Level::Low, "Avatar/Default LOD0"},  // forced Shine falls back
    };
    for (const auto& c : cases) {
        DeviceInfo::Instance().performanceLevel = c.device;
        std::shared_ptr<eng::Material> got;
        CharacterMaterial::Request("outfit_7", c.shader, c.force, c.forced,
                                   [&](std::shared_ptr<eng::Material> m) { got = std::move(m); });
        ASSERT_TRUE(got) << c.shaderName;
        EXPECT_EQ(got->shader, c.shaderName);
        EXPECT_EQ(got->texture, "") << "no bundle and no loose texture of that name: none";
    }
    EXPECT_EQ(CharacterMaterial::GetMaterialPath(Shader::Shine, Level::High), "Materials/avatar_shine_LOD2");
    // A level value beyond High has no path, so the result is empty rather than a guess at a file.
    EXPECT_FALSE(CharacterMaterial::GetMaterialPath(Shader::Default, static_cast<Level>(3)));
}

TEST_F(CharacterMaterialTest, TheLowTextureComesFromItsAssetBundle) {
    // The shipped game's bundle manager, caching into this test's data folder.
    Tovrik::Plugins::DeviceUtility::DeviceUtility::Init();
    AssetBundleManager::ResetForTesting();
    AssetBundleManager::Instance();
    // The destructor resets the manager even when an ASSERT leaves the test early, so later tests
    // do not inherit it.
    struct Release {
        ~Release() { AssetBundleManager::ResetForTesting(); }
    } release;
    std::shared_ptr<eng::Material> got;
    CharacterMaterial::Request("slick_street_body", Shader::Default, false, Level::Low,
                               [&](std::shared_ptr<eng::Material> m) { got = std::move(m); });
    ASSERT_TRUE(got);
    // The material stores a path and not pixels, so the texture is loaded through that path to
    // show that it resolves.
    EXPECT_EQ(got->texture, "AssetBundles/slick_street_body_low");
    const auto tex = eng::Texture2D::load(got->texture);
    ASSERT_TRUE(tex) << "the bundle's copy is what the path shows";
    EXPECT_EQ(tex->width(), 16);
}

TEST_F(CharacterMaterialTest, HandsOutACopyAndNothingForAMissingMaterial) {
    std::shared_ptr<eng::Material> a, b;
    CharacterMaterial::RequestMaterial("x", "Materials/avatar_default_LOD0",
                                       [&](auto m) { a = std::move(m); });
    CharacterMaterial::RequestMaterial("y", "Materials/avatar_default_LOD0",
                                       [&](auto m) { b = std::move(m); });
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Each request writes its texture to its own copy. Writing to the shared material would leak
    // one outfit's texture into the others.
    EXPECT_EQ(eng::Material::load("Materials/avatar_default_LOD0")->texture, "")
        << "the shared one is untouched";

    testkit::LogCapture log;
    bool called = false;
    CharacterMaterial::RequestMaterial("x", "Materials/avatar_none", [&](auto) { called = true; });
    // On a missing material the callback is not run at all, so callers cannot count on being told
    // of the failure through it.
    EXPECT_FALSE(called);
}
