/*
 * Clones a small avatar from JSON and follows one material through its life: made from the texture
 * name and the device's performance level, put on the renderers, then released with the component.
 * The level and the type registration come before the clone, because the material is read straight
 * after it.
 */
#include "meta/models/AssignTextureAndMaterial.h"

#include <gtest/gtest.h>

#include "data/device/DeviceInfo.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "testkit/TempDir.h"

namespace {
using Level = DeviceInfo::PerformanceLevel;

// The avatar materials come from the game's own content folder.
struct AvatarFixture : ::testing::Test {
    // Declared before the engine, so it is set up first and torn down last.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    void SetUp() override {
        // The test writes the performance level into a shared instance, so it is reset before and
        // after.
        DeviceInfo::ResetForTests();
        OnlineSettings::SetForTests({});
    }
    void TearDown() override { DeviceInfo::ResetForTests(); }
    eng::World& world() { return eng::World::current(); }
};
}  // namespace

using AssignTextureAndMaterialTest = AvatarFixture;

TEST_F(AssignTextureAndMaterialTest, PutsTheMaterialOnOwnOrAllActiveRenderers) {
    for (bool inChildren : {true, false}) {
        DeviceInfo::Instance().performanceLevel = Level::Medium;
        AssignTextureAndMaterial::registerType();
        const std::string text = R"({"name": "avatar", "components": [{"type": "MeshRenderer"},
            {"type": "AssignTextureAndMaterial", "fields": {"_textureName": "slick_base_body", "_replaceInChildren": )" +
                                 std::string(inChildren ? "true" : "false") + R"(}}],
            "children": [{"name": "head", "components": [{"type": "MeshRenderer"}]},
                         {"name": "hat", "active": false, "components": [{"type": "MeshRenderer"}]}]})";
        auto tpl = eng::Template::fromJson(nlohmann::json::parse(text), "inline");
        ASSERT_TRUE(tpl);
        eng::Node& root = world().clone(*tpl);
        auto& own = *root.get<eng::MeshRenderer>();
        auto& childR = *root.findChild("head")->get<eng::MeshRenderer>();
        auto& hiddenR = *root.findChild("hat")->get<eng::MeshRenderer>();
        auto& assign = *root.get<AssignTextureAndMaterial>();

        const auto m = assign.material();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->shader, "Avatar/Default LOD1") << "default shader type at the device's level";
        // Medium level shows twice: in the shader's LOD1 and in the low suffix added to the
        // texture name.
        EXPECT_EQ(m->texture, "AssetBundles/slick_base_body_low");
        EXPECT_EQ(own.sharedMaterial(), m);
        // Only this renderer depends on _replaceInChildren; the component's own gets the material
        // either way.
        EXPECT_EQ(childR.sharedMaterial() == m, inChildren);
        EXPECT_NE(hiddenR.sharedMaterial(), m) << "inactive descendants are skipped";

        // Destroying the component releases the texture and the material it owned.
        world().destroyNow(assign);
        // The test's own pointer keeps the material alive here, so the cleared texture can still
        // be seen.
        EXPECT_EQ(m->texture, "");
        EXPECT_EQ(own.sharedMaterial(), nullptr);
        EXPECT_EQ(m.use_count(), 1) << "only this test still holds it";
        world().destroyNow(root);
    }
}
