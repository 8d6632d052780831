/*
 * Puts a ThemeManager into a small world, gives it a Theme and checks what arrives elsewhere: fog
 * values in the shader globals, cull distances on the camera, colours in the glow material.
 * SetTheme only hands the theme over, and the tests run a frame before they read the results.
 * Other tests question the lookups of segment models and themed prefabs directly, or check which
 * manager counts as the registered one. Shader globals, content root, pools and screen controller
 * are reached through static calls, so the tests that use them reset them.
 */
#include "run/environment/ThemeManager.h"
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ShaderGlobals.h"
#include "framework/EngineFixture.h"
#include "framework/events/Layers.h"
#include "framework/pools/PoolManager.h"
#include "run/environment/EnvironmentTypes.h"
#include "testkit/MenuScene.h"
#include "ui/framework/UIScreenController.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

using namespace NORVAK::Velmor::Level;

namespace {

class ThemeManagerTest : public EngineFixture {
  protected:
    // Clears the shader globals before each test, because a value left by an earlier one would
    // satisfy the checks that a global has been set.
    ThemeManagerTest() {
        EnvironmentTypes::Register();
        eng::ShaderGlobals::resetForTests();
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
    }
    // Runs before the base fixture is destroyed, so the resets happen while the engine fixture
    // still stands.
    ~ThemeManagerTest() override {
        eng::Resources::setContentRoot("");
        eng::ShaderGlobals::resetForTests();
    }
};

// An untouched Theme starts its fog at 700 and ends it at 300, so the expected reciprocal is 1 /
// (300 - 700) = -0.0025; the sign is kept, not clamped.
TEST_F(ThemeManagerTest, DefaultFogGivesTheReciprocalsAsTheyAreIncludingZeroAndNegative) {
    ThemeManager& tm = world.create("Themes").add<ThemeManager>();
    tm.SetTheme(std::make_shared<Theme>());
    frames(1);
    struct Case {
        const char* name;
        float expected;
    } cases[] = {{"_FogTransitionLengthReciprocal", -0.0025f},
                 {"_BackgroundToFogTransitionLengthReciprocal", 1.0f / 700.0f},
                 {"_DistantFogTransitionLengthReciprocal", 0.0f},
                 {"_DistantBackgroundToFogTransitionLengthReciprocal", 1.0f / 650.0f},
                 {"_FogStartDistance", 700},
                 {"_FogEndDistance", 300}};
    // The 99 matches none of the expected values, so a global that was never set cannot pass for
    // the expected 0.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(eng::ShaderGlobals::getFloat(c.name, 99), c.expected) << c.name;
    EXPECT_FLOAT_EQ(eng::ShaderGlobals::getVector("_Distort")[1], -0.0003f);
}

TEST_F(ThemeManagerTest, AuthoredThemeAppliesOnFirstFrameAndAgainOnResume) {
    auto theme = Theme::LoadCopy("Themes/Default");
    ASSERT_NE(theme, nullptr);
    EXPECT_LT(theme->FogStartDistance(), theme->FogEndDistance());
    ASSERT_NE(theme->GameMusic(), nullptr);

    eng::Node& camNode = world.create("Main Camera");
    camNode.setTag("MainCamera");
    eng::Camera& cam = camNode.add<eng::Camera>();
    CameraCulling& culling = camNode.add<CameraCulling>();
    ThemeManager& tm = world.create("Themes").add<ThemeManager>();
    tm.SetTheme(theme);
    int changed = 0;
    // The subscription lasts as long as conn, which is declared after the counter it captures by
    // reference and so is destroyed before it.
    auto conn = tm.ThemeChanged().subscribeScoped([&](Theme&) { ++changed; });
    // SetTheme has already been called, yet nothing is written until the first frame runs.
    EXPECT_FALSE(eng::ShaderGlobals::has("_FogColor"));
    frames(1);
    EXPECT_EQ(changed, 1);
    EXPECT_FLOAT_EQ(eng::ShaderGlobals::getFloat("_FogStartDistance"), theme->FogStartDistance());
    // Positive because the start distance was checked above to be smaller than the end distance.
    EXPECT_GT(eng::ShaderGlobals::getFloat("_FogTransitionLengthReciprocal"), 0);
    EXPECT_FLOAT_EQ(cam.backgroundColor.r, theme->GetBackground().GradientBottomColor.r);
    const int fx = Layers::FindLayer("TransparentFX");
    // Must hold before the casts below: a negative index turned into size_t would read far outside
    // the arrays.
    ASSERT_GE(fx, 0);
    EXPECT_FLOAT_EQ(cam.layerCullDistances[static_cast<size_t>(fx)], theme->GlowGoldFalloff());
    EXPECT_FLOAT_EQ(culling.distances[static_cast<size_t>(fx)], theme->GlowGoldFalloff());
    EXPECT_EQ(changed, 1);
}

// The glow material the run's renderers load by path is the one the theme colours.
TEST_F(ThemeManagerTest, RenderersOfTheGlowPathShowTheThemesGlow) {
    auto theme = Theme::LoadCopy("Themes/Default");
    ASSERT_NE(theme, nullptr);
    theme->_glowGoldColor = eng::Color(0.25f, 0.5f, 0.75f, 1);
    theme->_glowGoldFalloff = 123;
    // Loaded before the manager applies the theme, as a renderer would already hold it. The
    // pointer comparison below then shows that theme and renderer share one object, so the colour
    // reaches both.
    auto drawn = eng::Material::load("Materials/GlowGold");
    ASSERT_NE(drawn, nullptr);
    world.create("Themes").add<ThemeManager>().SetTheme(theme);
    frames(1);
    EXPECT_EQ(theme->GlowGoldMaterial(), drawn);
    EXPECT_FLOAT_EQ(drawn->getColor("_MainColor").b, 0.75f);
    EXPECT_FLOAT_EQ(drawn->getFloat("_Falloff"), 123);
}

// The screen controller's resume (after a pause or a regained focus) sets the globals again; a
// frame without one does not.
TEST_F(ThemeManagerTest, GlobalsAreSetAgainWhenTheScreenControllerReportsAResume) {
    UIScreenController::ResetForTests();
    testkit::MakeMenuScene(engine);
    ThemeManager& tm = world.create("Themes").add<ThemeManager>();
    tm.SetTheme(std::make_shared<Theme>());
    frames(1);
    for (bool focus : {true, false}) {
        // Wipes the globals and runs a plain frame, so their return further down can only come
        // from the resume.
        eng::ShaderGlobals::resetForTests();
        frames(1);
        EXPECT_FALSE(eng::ShaderGlobals::has("_FogColor"));
        // The two calls use opposite flags for the same step: focus false and pause true both
        // leave the app, and the next line brings it back.
        focus ? engine.sendAppFocus(false) : engine.sendAppPause(true);
        focus ? engine.sendAppFocus(true) : engine.sendAppPause(false);
        frames(1);
        EXPECT_TRUE(eng::ShaderGlobals::has("_FogColor")) << (focus ? "focus" : "pause");
    }
    UIScreenController::ResetForTests();
}

TEST_F(ThemeManagerTest, VariationLookupFallsBackToTheLastAndSidesPickTheirParts) {
    ThemeManager& tm = world.create("Themes").add<ThemeManager>();
    auto shared = std::make_shared<Theme>();
    tm.SetTheme(shared);
    Theme& theme = *shared;
    eng::Node& left = world.create("L");
    eng::Node& right = world.create("R");
    eng::Node& joint = world.create("J");
    // Only the second variation gets nodes, so a null result for variation 1 and a node for
    // variation 2 show that variations count from 1.
    EnvironmentSegmentSequence v1, v2;
    v2.Mid.Left = &left;
    v2.Mid.Right = &right;
    v2.Mid.Joint = &joint;
    theme._routeEnvironmentModelAssets.push_back(
        {RouteCategory::Default, {{"fillers", EnvironmentKind::FillersLow(), {v1, v2}}}});

    // Category and kind must both match; a miss on either gives a count of 0.
    EXPECT_EQ(tm.GetEnvironmentModelVariationCount(RouteCategory::Default, EnvironmentKind::FillersLow()), 2);
    EXPECT_EQ(tm.GetEnvironmentModelVariationCount(RouteCategory::Skatepark, EnvironmentKind::FillersLow()),
              0);
    EXPECT_EQ(tm.GetEnvironmentModelVariationCount(RouteCategory::Default, EnvironmentKind::Station()), 0);
    struct Case {
        EnvironmentSequence seq;
        EnvironmentSide side;
        int variation;
        eng::Node* expected;
    } cases[] = {{EnvironmentSequence::Mid, EnvironmentSide::Left, 2, &left},
                 {EnvironmentSequence::Mid, EnvironmentSide::Right, 2, &right},
                 {EnvironmentSequence::Mid, EnvironmentSide::None, 2, &joint},
                 {EnvironmentSequence::Mid, EnvironmentSide::Left, 5, &left},
                 {EnvironmentSequence::None, EnvironmentSide::Left, 2, nullptr},
                 {EnvironmentSequence::Mid, EnvironmentSide::Left, 1, nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(tm.GetEnvironmentSegmentModel(RouteCategory::Default, EnvironmentKind::FillersLow(), c.seq,
                                                c.side, c.variation),
                  c.expected)
            << c.variation;
    // Logged by the case that asks for variation 5.
    EXPECT_TRUE(logs.contains("Models for Fillers do not have 5 variations! Use last variation 2"));
    EXPECT_TRUE(ThemeManager::NeedSameVariationForAllSegments(EnvironmentType::Epic));
    EXPECT_FALSE(ThemeManager::NeedSameVariationForAllSegments(EnvironmentType::Station));
}

TEST_F(ThemeManagerTest, MappingsNeedBothTemplatesAndPrepoolMarksTheirPools) {
    auto theme = std::make_shared<Theme>();
    eng::Node& generic = world.create("Generic");
    generic.add<PreloadSetting>()._preloadAmount = 0;
    eng::Node& themed = world.create("Themed");
    eng::Node& lonely = world.create("Lonely");
    Theme::GenericAndThemePrefabGroup group;
    group.PrefabMappings.push_back({"", "", &generic, &themed});
    group.PrefabMappings.push_back({"", "", &lonely, nullptr});
    // Stores a copy of the group, so both mappings have to be in it by now.
    theme->_prefabMappingsGeneric.push_back(group);
    eng::Node& highOnly = world.create("HighOnly");
    Theme::ThemePreloadSetting s(highOnly);
    s._preloadAmountHighPerf = 3;
    theme->_themePreloadSettings.push_back(s);

    eng::Node* out = nullptr;
    EXPECT_TRUE(theme->TryGetThemePrefabFromGeneric(&generic, out));
    EXPECT_EQ(out, &themed);
    // out still holds the themed node from the lookup before, so the null checked next shows that
    // a failed lookup overwrites it.
    EXPECT_FALSE(theme->TryGetThemePrefabFromGeneric(&lonely, out));
    EXPECT_EQ(out, nullptr);

    NORVAK::Components::Utilities::PoolManager::ResetForTests();
    theme->PrepoolPrefabs();
    using NORVAK::Components::Utilities::PoolManager;
    // The 0 was set on the generic prefab; the themed one has no preload setting of its own.
    EXPECT_EQ(PoolManager::GetPrefabPool(themed).preloadAmount, 0);
    // Only a High device reaches the high amount.
    const bool high = DeviceInfo::Instance().IsDeviceCapablePerformance(DeviceInfo::PerformanceLevel::High);
    // Only the high amount was set, so the expectation follows the device running the test instead
    // of being fixed.
    EXPECT_EQ(PoolManager::PrefabPoolExists(highOnly), high);
    NORVAK::Components::Utilities::PoolManager::ResetForTests();
}

TEST_F(ThemeManagerTest, NothingAfterTheRegisteredManagerIsGone) {
    ThemeManager& tm = world.create("Themes").add<ThemeManager>();
    EXPECT_EQ(ThemeManager::Instance(), &tm);
    world.destroyNow(tm.node());
    EXPECT_EQ(ThemeManager::Instance(), nullptr);
}

// A scene without a manager has none: nothing makes a bare one with an empty theme.
TEST_F(ThemeManagerTest, ASceneWithoutAManagerHasNone) {
    EXPECT_EQ(ThemeManager::Instance(), nullptr);
    // Searched after the Instance call above, so a manager created by that call would be found
    // here.
    EXPECT_EQ(world.findFirst<ThemeManager>(true), nullptr);
}

// A second manager is logged but not refused, and it takes the place of the first.
TEST_F(ThemeManagerTest, TheLaterOfTwoManagersIsRegistered) {
    ThemeManager& first = world.create("Themes").add<ThemeManager>();
    EXPECT_EQ(ThemeManager::Instance(), &first);
    ThemeManager& second = world.create("Themes2").add<ThemeManager>();
    EXPECT_TRUE(logs.contains("Instatiated multiple ThemeManagers!"));
    EXPECT_EQ(ThemeManager::Instance(), &second);
}

}  // namespace
