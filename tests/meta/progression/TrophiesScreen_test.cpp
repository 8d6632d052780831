/*
 * Loads the trophy prefabs from the content folder into a small engine world and checks the row
 * list, the star medal and the host of the smart medal. The fixture registers the script types and
 * sets the content root before a test clones a prefab. Award, profile and screen controller state
 * is shared, so it is reset on both sides of each test. Destroyed nodes can remain among their
 * parent's children, so the tests skip them when counting.
 */
#include "meta/progression/TrophiesScreen.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/events/Layers.h"
#include "meta/profile/ProfileFixture.h"
#include "meta/progression/AwardsManager.h"
#include "meta/progression/Statistics.h"
#include "meta/progression/TrophyMedal.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {
class TrophiesTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        AwardsManager::ResetForTests();
        PlayerInfo::Reset();
        eng::Prefs::deleteAll();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
    }
    void TearDown() override {
        // Nodes go first, while the controller, awards and profile they may refer to are still in
        // place; the engine member itself outlives this method.
        engine.world().destroyAll();
        UIScreenController::ResetForTests();
        eng::Resources::setContentRoot("");
        AwardsManager::ResetForTests();
        PlayerInfo::Reset();
        ProfileTest::TearDown();
    }
    eng::Node& load(const std::string& path) {
        const auto tpl = eng::Resources::loadTemplate(path);
        EXPECT_NE(tpl, nullptr) << path;
        return engine.world().clone(*tpl);
    }
    eng::Engine engine;
};
}  // namespace

TEST_F(TrophiesTest, TheScreenListsEightRowsThatShowWhatCanStillBeWon) {
    eng::Node& root = load("Prefabs/Screens/TrophiesScreen");
    auto* screen = root.get<TrophiesScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->gridGo, nullptr);
    // Init has to clear the grid before filling it. If this node survived, it would be the first
    // live child and fail the name check below.
    engine.world().create("left over", screen->gridGo);
    PlayerInfo::Instance();
    AwardsManager::Instance().InitTrophies();
    // Set after InitTrophies and before Init, so the rows are built from a goal that is already
    // reached.
    PlayerInfo::Instance()._stats->Set(Stat::Goldbar, 1);  // the gold bar's goal is reached
    screen->Init();
    std::vector<TrophyHelper*> rows;
    for (const auto& child : screen->gridGo->children()) {
        if (child->isDestroyed()) continue;
        char expected[16];
        // Names carry a zero-padded index, 000trophy to 007trophy, counted over live children.
        std::snprintf(expected, sizeof expected, "%03zutrophy", rows.size());
        EXPECT_EQ(child->name(), expected);
        rows.push_back(child->get<TrophyHelper>());
        ASSERT_NE(rows.back(), nullptr);
    }
    ASSERT_EQ(rows.size(), 8u);
    ASSERT_NE(rows[0]->image, nullptr);
    EXPECT_EQ(rows[0]->image->spriteName, "trophy_diamond") << "its award is in progress and its goal open";
    // A trophy that can no longer be won swaps its picture for the question mark but keeps its
    // title.
    EXPECT_EQ(rows[1]->image->spriteName, "icon_question");
    EXPECT_EQ(rows[1]->title->text, Strings::Get(std::string_view("TROPHY_GOLD_BAR")));
    EXPECT_FALSE(screen->titleLabel->text.empty());
}

TEST_F(TrophiesTest, TheMedalShowsTheConstellationOfItsStarCount) {
    eng::Node& root = load("Prefabs/UI/Trophies/TrophyMedal");
    auto* medal = root.get<TrophyMedal>();
    ASSERT_NE(medal, nullptr);
    ASSERT_EQ(medal->starConstellationRoots.size(), 5u);
    // Distinct meshes per slot show which index was picked. Both lists are ordered bronze, silver,
    // gold, so a gold medal takes @cylinder and a silver star takes @quad.
    medal->medalMeshes = {"@capsule", "@quad", "@cylinder"};
    medal->starMeshes = {"@plane", "@quad", "@box"};
    struct Case {
        int stars;
        MetalType medalMetal, starMetal;
        const char* medalMesh;
        int rootShown;  // -1: none
        const char* starMesh;
    };
    // Constellation n sits at index n - 1, so 3 stars show root 2. Counts outside 1 to 5, here 0
    // and 6, show no root, yet the medal still gets its metal.
    const Case cases[] = {{0, MetalType::GOLD, MetalType::SILVER, "@cylinder", -1, ""},
                          {3, MetalType::BRONZE, MetalType::SILVER, "@capsule", 2, "@quad"},
                          {5, MetalType::SILVER, MetalType::GOLD, "@quad", 4, "@box"},
                          {6, MetalType::GOLD, MetalType::BRONZE, "@cylinder", -1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        medal->Setup(c.stars, c.medalMetal, c.starMetal);
        EXPECT_EQ(medal->medal->mesh, c.medalMesh);
        // The same medal is set up again for each case, so the root shown by the previous case
        // must be switched off too.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(medal->starConstellationRoots[k]->isActiveSelf(), k == c.rootShown);
        // With no root shown, the index is -1 and there are no stars to look up.
        if (c.rootShown < 0) continue;
        ASSERT_EQ(medal->starConstellations[c.rootShown].size(), static_cast<std::size_t>(c.stars));
        for (eng::MeshRenderer* star : medal->starConstellations[c.rootShown])
            EXPECT_EQ(star->mesh, c.starMesh);
    }
}

TEST_F(TrophiesTest, TheSmartMedalsHostShowsNothing) {
    eng::Node& menu = engine.world().create("MenuUI");
    auto& controller = menu.add<UIScreenController>();
    // The host hangs its medal under this node, so it must exist before the screen is loaded and
    // activated.
    controller.MenuElements3D = &engine.world().create("MenuElements3D", &menu);
    eng::Node& root = load("Prefabs/Screens/TrophiesScreen");
    auto* host = root.findChild("Medal")->get<UITrophies>();
    ASSERT_NE(host, nullptr);
    // Counts live medals; a destroyed child may still be listed.
    const auto medals = [&] {
        int alive = 0;
        for (const auto& child : controller.MenuElements3D->children()) alive += !child->isDestroyed();
        return alive;
    };
    engine.runFrame();
    EXPECT_EQ(host->trophyMedalSmart(), nullptr) << "the smart medal removed itself";
    EXPECT_EQ(medals(), 0);
    // Shown again, it makes a medal again, which goes the same way.
    root.activate(false);
    root.activate(true);
    // The medal exists as soon as the screen is activated, before a frame runs. This is the moment
    // to check its parent, scale and position, since the next frame removes it.
    eng::Node* made = host->trophyMedalSmart();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), controller.MenuElements3D);
    EXPECT_FLOAT_EQ(made->xform().localScale().x, 10);
    EXPECT_FLOAT_EQ(made->xform().localPosition().y, 144);
    engine.runFrame();
    EXPECT_EQ(host->trophyMedalSmart(), nullptr);
    EXPECT_EQ(medals(), 0);
}
