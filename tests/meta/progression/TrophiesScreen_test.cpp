#include "meta/progression/TrophiesScreen.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/ProfileFixture.h"
#include "meta/progression/AwardsManager.h"
#include "meta/progression/Statistics.h"

namespace {
class TrophiesTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        AwardsManager::ResetForTests();
        PlayerInfo::Reset();
        eng::Prefs::deleteAll();
    }
    void TearDown() override {
        engine.world().destroyAll();
        AwardsManager::ResetForTests();
        PlayerInfo::Reset();
    }
    eng::Engine engine;
};
}  // namespace

TEST_F(TrophiesTest, TheScreenListsEightRowsThatShowWhatCanStillBeWon) {
    eng::Node& grid = engine.world().create("Grid");
    engine.world().create("left over", &grid);
    auto& screen = engine.world().create("TrophiesScreen").add<TrophiesScreen>();
    screen.gridGo = &grid;
    PlayerInfo::Instance();
    AwardsManager::Instance().InitTrophies();
    PlayerInfo::Instance()._stats->Set(Stat::Goldbar, 1);  // the gold bar's goal is reached
    screen.Init();
    int rows = 0;
    for (const auto& child : grid.children()) {
        if (child->isDestroyed()) continue;
        char expected[16];
        std::snprintf(expected, sizeof expected, "%03dtrophy", rows);
        EXPECT_EQ(child->name(), expected);
        ++rows;
    }
    ASSERT_EQ(rows, 8);
    auto image = [&](int i) {
        for (const auto& child : grid.children())
            if (!child->isDestroyed() && child->name() == "00" + std::to_string(i) + "trophy")
                return child->get<TrophyHelper>()->image;
        return std::string();
    };
    EXPECT_EQ(image(0), "trophy_diamond") << "its award is in progress and its goal open";
    EXPECT_EQ(image(1), "icon_question");
}
