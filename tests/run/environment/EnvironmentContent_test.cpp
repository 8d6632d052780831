// The environment's content loads: the train, car and car-event templates and the default theme.
#include <gtest/gtest.h>
#include "velmor_source_dir.h"

#include "engine/core/Resources.h"
#include "framework/EngineFixture.h"
#include "run/environment/Activities.h"
#include "run/environment/BackgroundObject.h"
#include "run/environment/EnvironmentBackground.h"
#include "run/environment/EnvironmentTypes.h"
#include "run/environment/MovingTrain.h"
#include "run/environment/TrackEvents.h"
#include "run/routes/RoutePrefabs.h"

using NORVAK::Velmor::Themes::Theme;

using namespace NORVAK::Velmor::Level;

namespace {

// The clone in the live world is checked, not the template, and each path brings its own test for
// the script it must carry.
TEST(EnvironmentContent, TemplatesLoadWithTheirComponents) {
    // Registration and the content root come before the first load, because the paths below are
    // relative to that root.
    EnvironmentTypes::Register();
    eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
    eng::Engine engine;
    struct Case {
        const char* path;
        bool (*has)(const eng::Node&);
    } cases[] = {
        {"Prefabs/Environment/MovingTrain",
         [](const eng::Node& n) { return n.get<MovingTrain>() != nullptr; }},
        // the trains the chunks lay pass with their own sound
        {"Prefabs/Obstacles/TrainMoving",
         [](const eng::Node& n) {
             // The null check comes first, so a clone without the script fails the case instead of
             // being dereferenced.
             const MovingTrain* t = n.get<MovingTrain>();
             return t && t->trianPassClip != nullptr;
         }},
        {"Prefabs/Environment/MovingCar",
         [](const eng::Node& n) { return n.get<TrackEvents::MovingCarActivity>() != nullptr; }},
        {"Prefabs/Environment/Background/SkylineBlock",
         [](const eng::Node& n) { return n.get<BackgroundObject>() != nullptr; }},
        {"Prefabs/Environment/Background/SkylineTower",
         [](const eng::Node& n) { return n.get<BackgroundObject>() != nullptr; }},
        {"Prefabs/Environment/MovingCarTrackEvent",
         [](const eng::Node& n) {
             auto* e = n.get<TrackEvents::MovingCarTrackEvent>();
             return e && e->Trigger() != nullptr;
         }},
    };
    for (const Case& c : cases) {
        // A template that did not load ends the test here, since the next step dereferences it. A
        // missing script is only an EXPECT, so the other paths are still tried.
        auto tpl = eng::Resources::loadTemplate(c.path);
        ASSERT_NE(tpl, nullptr) << c.path;
        eng::Node& n = engine.world().clone(*tpl);
        EXPECT_TRUE(c.has(n)) << c.path;
    }
    // The root is set through a static call and does not go away with the engine, so the test
    // changes it again itself.
    eng::Resources::setContentRoot("");
}

}  // namespace

namespace {

// Takes the default theme through its authored values first, then builds a background from it.
TEST(EnvironmentContent, DefaultThemeBuildsItsSkylineAndFogStartsBeforeItEnds) {
    EnvironmentTypes::Register();
    eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
    NORVAK::Velmor::Routes::RoutePrefabs::Clear();
    {
        // The inner block destroys the engine and the theme handle before the route prefabs are
        // cleared a second time.
        eng::Engine engine;
        auto theme = Theme::LoadCopy("Themes/Default");
        ASSERT_NE(theme, nullptr);
        // The comparison is strict, so equal start and end distances fail too.
        EXPECT_LT(theme->FogStartDistance(), theme->FogEndDistance());
        EXPECT_LT(theme->DistantFogStartDistance(), theme->DistantFogEndDistance());
        ASSERT_NE(theme->GameMusic(), nullptr);
        EXPECT_TRUE(theme->_roofedCullingEnabled);
        EXPECT_EQ(theme->_roofedCullingEnvironmentsHigh, std::vector<EnvironmentType>{EnvironmentType::Tube});
        auto& bg = engine.world().create("Background").add<EnvironmentBackground>();
        bg.ResetBackground(*theme);
        // Guards the index on the next line, which needs at least one layer.
        ASSERT_FALSE(bg.Layers().empty());
        EXPECT_GE(bg.Layers()[0]._movingSkylineFillObjects.size(), 10u);
    }
    NORVAK::Velmor::Routes::RoutePrefabs::Clear();
    eng::Resources::setContentRoot("");
}

}  // namespace
