#include "run/pickups/PickupManager.h"

#include <gtest/gtest.h>

#include "PickupFixture.h"
#include "engine/core/Resources.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectItemPickup.h"
#include "events/collection/CollectManager.h"
#include "framework/pools/PoolManager.h"
#include "run/routes/RoutePrefabs.h"
#include "ui/ingame/GameOverScreen.h"

namespace {
using Kind = SpawnSetup::SpawnPrefabType;

struct ManagerWorld : PickupWorld {
    ManagerWorld() {
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
        eng::Node& n = engine.world().create("Pickups");
        n.activate(false);
        manager = &n.add<PickupManager>();
        SpawnSetup s;
        s.prefab = "Prefabs/Pickups/HuntToken";
        s.SPAWN_MINIMUM_TIME = 5;   // 550 units at the minimum speed 110
        s.SPAWN_MAXIMUM_TIME = 10;  // 1100
        s.SPAWN_PROBABILTY = 0;
        s.SPAWN_PREFAB_TYPE = Kind::HuntToken;
        manager->spawnSetups.push_back(s);
        WeeklyHuntManager::periodActive = true;
        WeeklyHuntManager::tokenTarget = 10;
        n.activate(true);
    }
    ~ManagerWorld() {
        engine.world().destroyAll();
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        eng::Resources::setContentRoot("");
        SpecificActivity::listActivitySystem.reset();
    }
    eng::Node& point(float z) {
        eng::Node& p = engine.world().create("PickupPoint");
        p.xform().setPosition({0, 0, z});
        return p;
    }
    SpawnSetup& setup() { return manager->spawnSetups.front(); }
    PickupManager* manager = nullptr;
};
}  // namespace

TEST(PickupManager, SpawnWindowNeverInsideTheMinimumAlwaysBeyondTheMaximum) {
    ManagerWorld w;
    ASSERT_TRUE(w.setup().canSpawn);
    w.manager->AddPoint(w.point(500));
    EXPECT_EQ(w.setup().ActiveCount(), 0);
    w.manager->AddPoint(w.point(150));  // too close to the runner: never offered
    EXPECT_EQ(w.setup().ActiveCount(), 0);
    w.manager->AddPoint(w.point(1200));
    EXPECT_EQ(w.setup().ActiveCount(), 1);
    EXPECT_EQ(w.setup().LastSpawnGamePosition(), 1200.0f);
    EXPECT_TRUE(w.logs.lines().empty());
}

TEST(PickupManager, APointBehindPlacedCopiesGetsOneCopyNotEveryFreePoint) {
    ManagerWorld w;
    for (float z : {300.0f, 400.0f, 450.0f}) w.manager->AddPoint(w.point(z));  // inside the window: free
    w.manager->AddPoint(w.point(1300));
    ASSERT_EQ(w.setup().ActiveCount(), 1);
    // The next point lies behind the copy at 1300 but beyond the window of its placement.
    w.setup().OnNewGameStarted();
    w.manager->AddPoint(w.point(1250));
    EXPECT_EQ(w.setup().ActiveCount(), 2);
    EXPECT_EQ(w.manager->UsedPointCount(), 2);
}

TEST(PickupManager, SixPlacedCopiesRecycleTheOldestAtTheNewPoint) {
    ManagerWorld w;
    for (int i = 1; i <= 6; ++i) w.manager->AddPoint(w.point(1200.0f * static_cast<float>(i)));
    ASSERT_EQ(w.setup().ActiveCount(), 6);
    eng::Node* oldest = w.setup().ActivePrefabs().front().get();
    w.manager->AddPoint(w.point(9000));
    EXPECT_EQ(w.setup().ActiveCount(), 6);
    EXPECT_EQ(w.setup().ActivePrefabs().back().get(), oldest);
    EXPECT_EQ(oldest->xform().position().z, 9000.0f);
    EXPECT_TRUE(oldest->get<PickupController>()->IsVisible());
    // Taken back by its point: hidden and parked 1000 below under the inactive root.
    w.setup().ResetAllPoints();
    EXPECT_FALSE(oldest->get<PickupController>()->IsVisible());
    EXPECT_EQ(oldest->xform().localPosition().z, -1000.0f);
    EXPECT_EQ(oldest->parent()->name(), "InactiveObjects");
}

TEST(PickupManager, LiveEventKindsAreOffOutsideNormalRunsAndGoldBoxesCountToFour) {
    ManagerWorld w;
    SpawnSetup box;
    box.SPAWN_PREFAB_TYPE = Kind::GoldBox;
    w.manager->spawnSetups.push_back(box);
    SpecificActivity first;
    first.sortId = 5;
    first.activityId = 4;
    SpecificActivity::listActivitySystem = std::vector<SpecificActivity>{first};
    struct Case {
        GameType type;
        int fromServer, collected;
        bool spawns;
    };
    for (const Case& c : {Case{GameType::Normal, 2, 1, true}, Case{GameType::Normal, 3, 1, false},
                          Case{GameType::Normal, 0, 0, false}, Case{GameType::PVP, 1, 0, false},
                          Case{GameType::RealPVP, 1, 0, false}}) {
        w.game->type_ = c.type;
        CollectGoldBoxManager::Instance().GoldBoxNumFromServer = c.fromServer;
        CollectGoldBoxManager::Instance().collectNum = c.collected;
        w.manager->SetCanSpawn();
        EXPECT_EQ(w.manager->FindSetup(Kind::GoldBox)->canSpawn, c.spawns)
            << c.fromServer << " + " << c.collected << " type " << static_cast<int>(c.type);
    }
    CollectGoldBoxManager::Instance().GoldBoxNumFromServer = 0;
    CollectGoldBoxManager::Instance().collectNum = 0;
}

TEST(PickupManager, GameOverScreenSendsPlacedCopiesBackToThePool) {
    ManagerWorld w;
    w.manager->AddPoint(w.point(1200));
    ASSERT_EQ(w.setup().ActiveCount(), 1);
    GameOverScreen::GameOverTriggered();
    EXPECT_EQ(w.setup().ActiveCount(), 0);
    EXPECT_EQ(w.setup().PooledCount(), 1);
}

// At run start the collect-item setup takes the current collect set's template with the current item;
// pooled copies of an earlier item are destroyed, so the track shows only the item collected now.
TEST(PickupManager, RunStartSwapsInTheCurrentCollectItemAndDropsCopiesOfOthers) {
    ManagerWorld w;
    w.setup().canSpawn = false;  // the hunt token setup stays out of the way
    SpawnSetup collect;
    collect.prefab = "Prefabs/Pickups/HuntToken";
    collect.SPAWN_PREFAB_TYPE = Kind::CollectItem;
    collect.SPAWN_MINIMUM_TIME = 0;
    collect.SPAWN_MAXIMUM_TIME = 0;
    w.manager->spawnSetups.push_back(collect);
    SpawnSetup& s = w.manager->spawnSetups.back();
    s.Initialize(*w.manager, *w.manager->node().findChild("ActiveObjects"),
                 *w.manager->node().findChild("InactiveObjects"));
    CollectManager::canPickupCollect = true;
    CollectManager::currentCollectItemPrefabGame = "Prefabs/Pickups/CollectItem";
    CollectManager::currentCollectItemIndex = 1;
    w.manager->SetCanSpawn();
    ASSERT_TRUE(s.canSpawn);
    EXPECT_EQ(s.prefab, "Prefabs/Pickups/CollectItem");
    w.manager->AddPoint(w.point(1200));
    ASSERT_EQ(s.ActiveCount(), 1);
    EXPECT_EQ(s.ActivePrefabs().front()->get<CollectItemPickup>()->ItemId, 1);
    w.manager->ResetAllPoints();
    ASSERT_EQ(s.PooledCount(), 1);
    CollectManager::currentCollectItemIndex = 2;
    w.manager->SetCanSpawn();
    EXPECT_EQ(s.PooledCount(), 0);
    w.manager->AddPoint(w.point(2400));
    ASSERT_EQ(s.ActiveCount(), 1);
    EXPECT_EQ(s.ActivePrefabs().front()->get<CollectItemPickup>()->ItemId, 2);
    // A template that is no collect item leaves the setup as it was.
    CollectManager::currentCollectItemPrefabGame = "Prefabs/Pickups/HuntToken";
    w.manager->SetCanSpawn();
    EXPECT_EQ(s.prefab, "Prefabs/Pickups/CollectItem");
    EXPECT_TRUE(w.logs.contains("no collect item template"));
    w.game->type_ = GameType::PVP;
    w.manager->SetCanSpawn();
    EXPECT_FALSE(s.canSpawn);
    CollectManager::canPickupCollect = false;
    CollectManager::currentCollectItemPrefabGame.clear();
    CollectManager::currentCollectItemIndex = 0;
}
