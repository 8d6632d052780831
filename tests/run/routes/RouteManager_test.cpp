#include "run/routes/RouteManager.h"
#include "velmor_source_dir.h"

#include <stdexcept>

#include "engine/core/Resources.h"
#include "engine/math/Rng.h"
#include "framework/EngineFixture.h"
#include "framework/core/SwitchDefaultException.h"
#include "framework/pools/PoolManager.h"
#include "meta/profile/PlayerInfo.h"
#include "run/environment/ThemeManager.h"
#include "run/environment/geometry/EnvironmentTransitionController.h"
#include "run/routes/PVPRoute.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/placeholders/PlaceholderPrefabProvider.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

using namespace NORVAK::Velmor::Routes;
using NORVAK::Components::Utilities::PoolManager;

namespace {
// The authored route manager and routes.
class RouteManagerTest : public EngineFixture {
  protected:
    RouteManagerTest() = default;
    ~RouteManagerTest() override {
        RouteManager::Destroy();
        world.destroyAll();
        RoutePrefabs::Clear();
        PoolManager::ResetForTests();
        eng::Resources::setContentRoot("");
        PlayerInfo::Reset();
    }
    RouteManager& manager = Made();

  private:
    // Runs before the members that use it: the content root first, then the manager.
    static RouteManager& Made() {
        PoolManager::ResetForTests();
        RoutePrefabs::Clear();
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
        PlayerInfo::Reset();
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
        NORVAK::Velmor::Placeholders::MultiplePlaceholderPrefabProvider::ClearSharedHistory();
        eng::Rng::global().seed(4);
        RouteManager::Instantiate();
        return RouteManager::Instance();
    }
};
struct Modifier {
    bool IsAllowedInAlternateRoutes = false;
};
}  // namespace

// A reset places a fresh main route at the origin with the runner in it, its first stretch laid; a
// second reset replaces it without exit reports.
TEST_F(RouteManagerTest, ResetStartsAFreshMainRouteWithTheRunnerInIt) {
    std::vector<CharacterRouteChangedEventArgs> changes;
    auto sub = manager.OnCharacterRouteChanged.subscribeScoped(
        [&](RouteManager&, const CharacterRouteChangedEventArgs& e) { changes.push_back(e); });
    manager.Reset();
    Route* first = manager.MainRoute();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<DefaultRoute*>(first), nullptr);
    EXPECT_EQ(manager.CharacterRoute(), first);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].HasFromRoute());
    EXPECT_EQ(first->node().xform().position().z, 0.0f);
    EXPECT_GE(first->Builder().SpawnedChunkCount(), 1);
    EXPECT_TRUE(first->CharacterEntered());

    int exits = 0;
    auto exit =
        first->OnCharacterExited.subscribeScoped([&](Route&, const CharacterExitedEventArgs&) { ++exits; });
    eng::Ref<eng::Node> oldNode(&first->node());
    manager.Reset();
    EXPECT_NE(manager.MainRoute(), first);
    EXPECT_EQ(manager.Routes().size(), 1u);
    EXPECT_EQ(exits, 0);
    frames(1);
    EXPECT_EQ(oldNode.get(), nullptr);
}

// A real-time race restarts on the race route, where modifiers not allowed in alternate routes are
// refused.
TEST_F(RouteManagerTest, RaceRestartsOnTheRaceRoute) {
    manager.Reset();
    EXPECT_TRUE(manager.IsModifierAllowedInCurrentRoute(Modifier{false}));
    manager.ReStart(RouteType::PVP);
    ASSERT_NE(dynamic_cast<PVPRoute*>(manager.MainRoute()), nullptr);
    EXPECT_EQ(manager.CharacterRoute(), manager.MainRoute());
    EXPECT_EQ(manager.Routes().size(), 1u);
    EXPECT_FALSE(manager.IsModifierAllowedInCurrentRoute(Modifier{false}));
    EXPECT_TRUE(manager.IsModifierAllowedInCurrentRoute(Modifier{true}));
}

// The class-keyed lookups compare the template's exact class: the deterministic route is of type
// Default too, but the authored default route is not one.
TEST_F(RouteManagerTest, TemplatesAreFoundByTheirExactClass) {
    EXPECT_EQ(manager.GetRoutePrefab<DefaultRoute>(), manager.DefaultRoute());
    EXPECT_EQ(manager.GetRoutePrefab<PVPRoute>(), manager.GetRoutePrefab(RouteType::PVP));
    EXPECT_NE(manager.GetRoutePrefab<PVPRoute>(), nullptr);
    EXPECT_EQ(manager.GetRoutePrefab<DeterministicRoute>(), nullptr);
    EXPECT_TRUE(manager.CanCreateRoute<PVPRoute>());
    EXPECT_FALSE(manager.CanCreateRoute<DeterministicRoute>());
    EXPECT_FALSE(manager.CanCreateRoute<AlternateRoute>()) << "a base class is no exact class";
}

// A route the runner passes without entering is told once; a route the runner moves into is entered,
// the one it leaves is told and builds on as visuals only.
TEST_F(RouteManagerTest, ReportsSkippedEnteredAndLeftRoutes) {
    manager.Reset();
    Route* main = manager.MainRoute();
    Route* above = manager.CreateRoute(RouteType::PVP, Builders::SectionSpawnMode::All,
                                       Builders::ChunkBuildMode::Normal, {0, 90, 400});
    ASSERT_NE(above, nullptr);
    int skipped = 0;
    auto s = above->OnCharacterEntrySkipped.subscribeScoped(
        [&](Route&, const CharacterEntrySkippedEventArgs&) { ++skipped; });
    for (float z = 0; z < 600; z += 20) {
        manager.Step({0, 1, z});
        frames(1);
    }
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(above->CharacterSkippedEntry());
    EXPECT_EQ(manager.CharacterRoute(), main);

    std::vector<std::string> seen;
    auto left = main->OnCharacterExited.subscribeScoped([&](Route&, const CharacterExitedEventArgs& e) {
        seen.push_back(e.ToRoute == above ? "left" : "?");
    });
    auto entered = above->OnCharacterEntered.subscribeScoped([&](Route&, const CharacterEnteredEventArgs& e) {
        seen.push_back(e.FromRoute == main ? "entered" : "?");
    });
    manager.Step({0, 120, 620});
    EXPECT_EQ(seen, (std::vector<std::string>{"left", "entered"}));
    EXPECT_EQ(manager.CharacterRoute(), above);
    EXPECT_EQ(main->Builder().GetChunkBuildMode(), Builders::ChunkBuildMode::VisualsOnly);
    EXPECT_FALSE(manager.IsModifierAllowedInCurrentRoute(Modifier{false}));
}

// An alternate route the runner passes by puts the next offer the repeated delay after it.
TEST_F(RouteManagerTest, APassedAlternateRouteSchedulesTheNextOfferAfterTheRepeatedDelay) {
    manager._alternateRouteFirstOfferTime = 60;
    manager._alternateRouteRepeatedOfferDelay = 30;
    manager._alternateRouteRepeatedOfferDelayIncrement = 0;
    manager.Reset();
    EXPECT_FLOAT_EQ(manager.AlternateRouteOfferDefaultRouteTimeNext(), 60.0f);
    Route* above = manager.CreateRoute(RouteType::PVP, Builders::SectionSpawnMode::All,
                                       Builders::ChunkBuildMode::Normal, {0, 90, 400});
    ASSERT_NE(above, nullptr);
    float inDefaultAtSkip = -1;
    auto s =
        above->OnCharacterEntrySkipped.subscribeScoped([&](Route&, const CharacterEntrySkippedEventArgs&) {
            inDefaultAtSkip = manager.TimeInDefaultRoute();
        });
    for (float z = 0; z < 600 && inDefaultAtSkip < 0; z += 20) {
        frames(1);
        manager.Step({0, 1, z});
    }
    ASSERT_GT(inDefaultAtSkip, 0.0f);
    // Behind the runner already: no travel time, the time run in default routes plus the delay.
    EXPECT_FLOAT_EQ(manager.AlternateRouteOfferDefaultRouteTimeNext(), inDefaultAtSkip + 30.0f);
    // A reset destroys the route with the rest; its schedule starts again from the first offer.
    manager.Reset();
    for (int i = 0; i < 3; ++i) {
        frames(1);
        manager.Step({0, 1, 20.0f * static_cast<float>(i)});
    }
    EXPECT_EQ(manager.Routes().size(), 1u);
    EXPECT_FLOAT_EQ(manager.AlternateRouteOfferDefaultRouteTimeNext(), 60.0f);
}

// A route whose builder is done and cleaned up leaves the collection and is destroyed.
TEST_F(RouteManagerTest, FinishedRoutesAreRetired) {
    manager.Reset();
    Route* extra = manager.CreateRoute(RouteType::PVP, Builders::SectionSpawnMode::All,
                                       Builders::ChunkBuildMode::None, {0, 90, 0});
    ASSERT_NE(extra, nullptr);
    manager.Step({0, 1, 0});
    EXPECT_EQ(manager.Routes().size(), 2u);
    extra->Builder().StopBuilding();
    EXPECT_EQ(RouteCollection::Compare(*extra, *manager.MainRoute()), 1) << "finished routes sort last";
    EXPECT_EQ(RouteCollection::Compare(*manager.MainRoute(), *extra), -1);
    eng::Ref<eng::Node> node(&extra->node());
    for (int i = 0; i < 3; ++i) {
        manager.Step({0, 1, 0});
        frames(1);
    }
    EXPECT_EQ(manager.Routes().size(), 1u);
    EXPECT_EQ(node.get(), nullptr);
}

TEST(RouteManagerOffsets, HeightsAreNinetyApart) {
    EXPECT_EQ(RouteManager::GetRoutePositionOffsetY(RouteHeight::Neg1), -90.0f);
    EXPECT_EQ(RouteManager::GetRoutePositionOffsetY(RouteHeight::Pos0), 0.0f);
    EXPECT_EQ(RouteManager::GetRoutePositionOffsetY(RouteHeight::Pos1), 90.0f);
    // The exception names the value as the enumeration prints it.
    for (const auto& [height, text] :
         {std::pair{RouteHeight::None, "None"}, std::pair{RouteHeight(7), "7"}}) {
        try {
            RouteManager::GetRoutePositionOffsetY(height);
            ADD_FAILURE() << text << " did not raise";
        } catch (const NORVAK::Common::Exceptions::SwitchDefaultException& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("SwitchDefaultException: Add case for '") + text + "'.");
        }
    }
}

// The manager's initialisation prepares the theme's environment transitions: their configurations
// drop entries without a template and the transition controller exists before the first route.
TEST(RouteManagerThemes, InitialisationPreparesTheThemesTransitions) {
    eng::Engine engine;
    PoolManager::ResetForTests();
    RoutePrefabs::Clear();
    eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
    PlayerInfo::Reset();
    auto theme = std::make_shared<Theme>();
    NORVAK::Velmor::Level::Environments::TransitionConfig config;
    config._transitionStart.Add(nullptr, 1, "no template");
    theme->_environmentTransitionConfigs = {config};
    engine.world().create("Themes").add<ThemeManager>().SetTheme(theme);
    ASSERT_FALSE(NORVAK::Velmor::Level::Environments::EnvironmentTransitionController::IsInstantiated());
    RouteManager::Instantiate();
    EXPECT_TRUE(NORVAK::Velmor::Level::Environments::EnvironmentTransitionController::IsInstantiated());
    EXPECT_EQ(theme->_environmentTransitionConfigs[0]._transitionStart.Count(), 0);
    RouteManager::Destroy();
    engine.world().destroyAll();
    RoutePrefabs::Clear();
    PoolManager::ResetForTests();
    eng::Resources::setContentRoot("");
    PlayerInfo::Reset();
}
