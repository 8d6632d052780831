/*
 * Tests how an object's look, or its existence, depends on the device's performance level. An
 * object can carry a model per level, which replaces its mesh and materials; below High, one
 * without a model takes material replacements from the current theme. A second component destroys
 * objects on devices under a minimum level. The tests set the level before the component runs,
 * either by activating its node, by calling SwapMaterials or by cloning a template.
 */
#include "run/environment/geometry/PerformanceLevelModelSwap.h"
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "framework/EngineFixture.h"
#include "run/environment/ThemeManager.h"
#include "run/environment/geometry/GeometryTestMeshes.h"
#include "run/environment/geometry/GeometryTypes.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

using NORVAK::Velmor::PerformanceLevelObjectDestroy;
using NORVAK::Velmor::Level::PerformanceLevelModelSwap;
using namespace geometrytest;
using Level = DeviceInfo::PerformanceLevel;

namespace {

class PerformanceSwapTest : public EngineFixture {
  protected:
    // The level belongs to a shared instance and would carry over into later tests.
    ~PerformanceSwapTest() override { DeviceInfo::Instance().performanceLevel = saved; }
    // Sets the level and builds an inactive object with a model for High only. The caller can
    // still change the component before it activates the node or calls SwapMaterials. Each call
    // points renderer at the newest object, so checks on an earlier one must come before the next
    // call.
    PerformanceLevelModelSwap& Swap(Level level) {
        DeviceInfo::Instance().performanceLevel = level;
        eng::Node& n = world.create("model");
        n.activate(false);
        renderer = &n.add<eng::MeshRenderer>();
        renderer->setMesh(own);
        renderer->sharedMaterials = {plain, other};
        auto& s = n.add<PerformanceLevelModelSwap>();
        s.performanceLevelModel.HighPerformance = {highMesh, {other}};
        return s;
    }
    Level saved = DeviceInfo::Instance().performanceLevel;
    std::shared_ptr<const eng::Mesh> own = MakeMesh(3), highMesh = MakeMesh(6);
    std::shared_ptr<const eng::Material> plain = MakeMaterial("plain"), other = MakeMaterial("other"),
                                         cheap = MakeMaterial("cheap");
    eng::MeshRenderer* renderer = nullptr;
};

}  // namespace

TEST_F(PerformanceSwapTest, HighDeviceTakesItsModelOrKeepsItsOwn) {
    PerformanceLevelModelSwap& s = Swap(Level::High);
    s.node().activate(true);
    frames(1);
    EXPECT_EQ(renderer->sharedMesh, highMesh);
    // The model's list replaces the whole old one: two materials become one, not just the first
    // slot.
    EXPECT_EQ(renderer->sharedMaterials, (std::vector<std::shared_ptr<const eng::Material>>{other}));

    PerformanceLevelModelSwap& t = Swap(Level::High);
    t.performanceLevelModel.HighPerformance = {};
    // Called directly on a node that is still inactive, so no activation or frame is needed for
    // the result.
    t.SwapMaterials();
    EXPECT_EQ(renderer->sharedMesh, own);
    EXPECT_EQ(renderer->sharedMaterials[0], plain) << "no theme replacement on High";
}

TEST_F(PerformanceSwapTest, LowerDevicesWithoutAModelGetTheThemesReplacementsOnce) {
    auto theme = std::make_shared<Theme>();
    // The entry names the material to look for, plain, followed by its replacements. Both are
    // cheap here, so the test does not depend on which one Medium picks.
    theme->_devicePerformanceRelativeMaterials.push_back({"group", plain, cheap, cheap});
    // The theme has to be in place before the swap, because the swap is evaluated once and a later
    // theme would come too late for this object.
    world.create("themes").add<ThemeManager>().SetTheme(theme);
    PerformanceLevelModelSwap& s = Swap(Level::Medium);
    s.SwapMaterials();
    EXPECT_EQ(renderer->sharedMaterials[0], cheap);
    // The theme has no entry for this material, so its slot stays as it was.
    EXPECT_EQ(renderer->sharedMaterials[1], other);
    // Put back by hand so that a second evaluation would show up as cheap again.
    renderer->sharedMaterials[0] = plain;
    s.SwapMaterials();
    EXPECT_EQ(renderer->sharedMaterials[0], plain) << "evaluated once";
}

TEST_F(PerformanceSwapTest, ObjectsBelowTheMinimumLevelAreDestroyed) {
    for (Level level : {Level::Low, Level::Medium, Level::High}) {
        DeviceInfo::Instance().performanceLevel = level;
        eng::Node& n = world.create("fx");
        n.activate(false);
        n.add<PerformanceLevelObjectDestroy>()._minDevicePerformance = Level::Medium;
        // The reference turns null when the node is destroyed, so the check below never touches a
        // dead node.
        eng::Ref<eng::Node> ref(n);
        n.activate(true);
        frames(1);
        // The minimum is inclusive: with Medium required, Medium and High keep the object and only
        // Low loses it.
        EXPECT_EQ(ref.get() != nullptr, level != Level::Low);
        if (ref) world.destroyNow(*ref);
    }
}

// Content gives an object its per-level models: the device's level takes the authored mesh and
// materials when it starts.
TEST_F(PerformanceSwapTest, ContentAuthorsTheModelOfEachLevel) {
    // The types must be registered before the template is parsed, since the JSON refers to the
    // component by name.
    NORVAK::Velmor::Level::GeometryTypes::Register();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    DeviceInfo::Instance().performanceLevel = Level::Low;
    // The renderer starts with the box, so seeing the quad later proves that the swap took place.
    // The High entry must be ignored on this Low device.
    const auto tpl = eng::Template::fromJson(nlohmann::json::parse(R"({"name": "Bench", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "@box"}},
        {"type": "PerformanceLevelModelSwap", "fields": {"performanceLevelModel": {
            "LowPerformance": {"Mesh": "@quad", "Materials": ["Materials/GlowGold"]},
            "HighPerformance": {"Mesh": "@capsule"}}}}]})"),
                                             "test");
    ASSERT_NE(tpl, nullptr);
    eng::Node& n = world.clone(*tpl);
    frames(1);
    const auto* r = n.get<eng::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sharedMesh, eng::Mesh::builtin("@quad"));
    ASSERT_EQ(r->sharedMaterials.size(), 1u);
    EXPECT_EQ(r->sharedMaterials[0], eng::Material::load("Materials/GlowGold"));
    const char* bad = R"({"name": "Bad", "components": [
        {"type": "PerformanceLevelModelSwap", "fields": {"performanceLevelModel": {"LowPerformance": {"Mesh": "@nothing"}}}}]})";
    // A mesh name that cannot be resolved rejects the whole template, so the mistake shows at load
    // time and not as an object without a mesh.
    EXPECT_EQ(eng::Template::fromJson(nlohmann::json::parse(bad), "bad"), nullptr);
    eng::Resources::setContentRoot("");
}
