#include "run/pickups/PickupManager.h"
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include "testkit/LogCapture.h"
#include "testkit/WeeklyHunt.h"

#include <cstdint>

#include "PickupFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Resources.h"
#include "engine/platform/WallClock.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectItemPickup.h"
#include "events/collection/CollectManager.h"
#include "events/collection/CollectionRunHooks.h"
#include "events/collection/PickupActivityItem.h"
#include "events/collection/PickupHongBao.h"
#include "events/collection/PickupRorizDebris.h"
#include "events/collection/PickupYuanBao.h"
#include "framework/pools/PoolManager.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "run/routes/RoutePrefabs.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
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
        testkit::StartHuntPeriodOne(0);
        n.activate(true);
    }
    ~ManagerWorld() {
        engine.world().destroyAll();
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        eng::Resources::setContentRoot("");
        SpecificActivity::listActivitySystem.clear();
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
    // The catalogue the manager reads names its tokens from the text tables.
    Strings::SetLanguage("english");
    ManagerWorld w;
    ASSERT_TRUE(w.setup().canSpawn);
    w.manager->AddPoint(w.point(500));
    EXPECT_EQ(w.setup().ActiveCount(), 0);
    w.manager->AddPoint(w.point(150));  // too close to the runner: never offered
    EXPECT_EQ(w.setup().ActiveCount(), 0);
    w.manager->AddPoint(w.point(1200));
    EXPECT_EQ(w.setup().ActiveCount(), 1);
    EXPECT_EQ(w.setup().LastSpawnGamePosition(), 1200.0f);
    // This world runs no asset-bundle manager: the avatar says its character part is not found.
    for (const auto& l : w.logs.lines())
        if (l.text.find("Could not find character by the name") == std::string::npos) ADD_FAILURE() << l.text;
}

TEST(PickupManager, APointBehindPlacedCopiesDealsThemOntoEveryFreePoint) {
    ManagerWorld w;
    for (float z : {300.0f, 400.0f, 450.0f}) w.manager->AddPoint(w.point(z));  // inside the window: free
    w.manager->AddPoint(w.point(1300));
    ASSERT_EQ(w.setup().ActiveCount(), 1);
    eng::Node* first = w.setup().ActivePrefabs().front().get();
    // The next point lies behind the copy at 1300 but beyond the window of its placement: it takes a
    // copy, then every copy is taken down and one is dealt onto each free listed point.
    w.setup().OnNewGameStarted();
    w.manager->AddPoint(w.point(1250));
    EXPECT_EQ(w.manager->UsedPointCount(), 5);
    ASSERT_EQ(w.setup().ActiveCount(), 3);
    std::vector<float> placed;
    for (const auto& c : w.setup().ActivePrefabs()) {
        placed.push_back(c->xform().position().z);
        EXPECT_EQ(c->xform().position().y, 0.0f);
    }
    EXPECT_EQ(placed, (std::vector<float>{300, 400, 450}));
    EXPECT_EQ(first, w.setup().ActivePrefabs().front().get()) << "the taken-down copies are dealt first";
    EXPECT_EQ(w.setup().PooledCount(), 0);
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

TEST(PickupManager, TheVideoBoxCheckSaysWhatTheAdSlotAnswered) {
    ManagerWorld w;
    testkit::LogCapture logs;
    const bool answer = w.manager->IsVideoMysteryBoxAvailable();
    EXPECT_TRUE(logs.contains(std::string("IsVideoMysteryBoxAvailable: ") + (answer ? "True" : "False")));
}

TEST(PickupManager, LiveEventKindsAreOffOutsideNormalRunsAndGoldBoxesCountToFour) {
    ManagerWorld w;
    SpawnSetup box;
    box.SPAWN_PREFAB_TYPE = Kind::GoldBox;
    w.manager->spawnSetups.push_back(box);
    SpecificActivitySystem first;
    first.sortId = 5;
    first.activityId = 4;
    SpecificActivity::listActivitySystem = std::vector<SpecificActivitySystem>{first};
    SpecificActivity::Instance().IsActivityFinished = false;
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
    SpecificActivity::ResetForTests();
}

// The shipped game-over screen, shown by the screen controller as at the end of a run.
TEST(PickupManager, GameOverScreenSendsPlacedCopiesBackToThePool) {
    ManagerWorld w;
    UIScreenController::ResetForTests();
    uiframework::registerTypes();
    playloop::registerTypes();
    eng::Node& menu = w.engine.world().create("MenuUI");
    menu.add<MessageCenter>();
    UIScreenController& controller = menu.add<UIScreenController>();
    controller.screenAnchor = &w.engine.world().create("ScreenAnchor", &menu);
    controller.popupAnchor = &w.engine.world().create("PopupAnchor", &menu);
    controller.backgroundAnchor = &w.engine.world().create("BackgroundAnchor", &menu);
    w.manager->AddPoint(w.point(1200));
    ASSERT_EQ(w.setup().ActiveCount(), 1);
    UIScreenController::PushScreen("GameoverUI");
    ASSERT_EQ(UIScreenController::GetTopScreenName(), "GameoverUI");
    EXPECT_EQ(w.setup().ActiveCount(), 0);
    EXPECT_EQ(w.setup().PooledCount(), 1);
    UIScreenController::ResetForTests();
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
    // The collect sets show (the switch and a SIM card) and the first board is owned: the second set.
    OnlineSettings::SetForTests({{"Collect", "true"}});
    Globals::hasSIM = true;
    PlayerInfo::Instance().Boards().UnlockHoverboard(Rovurirediz::BoardType::charmBoard, false);
    w.manager->SetCanSpawn();
    ASSERT_TRUE(s.canSpawn);
    EXPECT_EQ(s.prefab, "Prefabs/Collect/chuangBoard01Item");
    w.manager->AddPoint(w.point(1200));
    ASSERT_EQ(s.ActiveCount(), 1);
    EXPECT_EQ(s.ActivePrefabs().front()->get<CollectItemPickup>()->ItemId, 1);
    w.manager->ResetAllPoints();
    ASSERT_EQ(s.PooledCount(), 1);
    PlayerInfo::Instance().Boards().UnlockHoverboard(Rovurirediz::BoardType::chuangBoard01, false);
    w.manager->SetCanSpawn();
    EXPECT_EQ(s.PooledCount(), 0);
    w.manager->AddPoint(w.point(2400));
    ASSERT_EQ(s.ActiveCount(), 1);
    EXPECT_EQ(s.ActivePrefabs().front()->get<CollectItemPickup>()->ItemId, 2);
    EXPECT_EQ(s.prefab, "Prefabs/Collect/piratesItem");
    w.game->type_ = GameType::PVP;
    w.manager->SetCanSpawn();
    EXPECT_FALSE(s.canSpawn);
    Globals::hasSIM.Unpin();
    OnlineSettings::SetForTests({});
}

namespace {
// A manager with one setup of each kind the collectibles report on, on a pinned calendar day, with the
// collect-activity setting on. The kinds' features are switched on by the tests.
struct SpawnCheckWorld : PickupWorld {
    SpawnCheckWorld() {
        eng::WallClock::setNowUtcMs(kDay);
        OnlineSettings::SetForTests({{"HasCollectActivityOn", "True"}});
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
        eng::Node& n = engine.world().create("Pickups");
        n.activate(false);
        manager = &n.add<PickupManager>();
        // Placed on every point offered (no window), the gold ingot first.
        for (Kind k : {Kind::YuanBao, Kind::HongBao, Kind::ACollect, Kind::RorizDebris}) {
            SpawnSetup s;
            s.SPAWN_PREFAB_TYPE = k;
            s.SPAWN_MAXIMUM_TIME = 0;
            manager->spawnSetups.push_back(s);
        }
        manager->spawnSetups.front().prefab = "Prefabs/Pickups/YuanBao";
        n.activate(true);
    }
    ~SpawnCheckWorld() {
        engine.world().destroyAll();
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        eng::Resources::setContentRoot("");
        OnlineSettings::SetForTests({});
        eng::WallClock::clearOverride();
        SpecificActivity::ResetForTests();
        ActivityData::ActivityPrize.fill({});
        RorizActivityManager::Instance().ResetForTests();
    }
    bool can(Kind k) { return manager->FindSetup(k)->canSpawn; }
    void firstActivity(int sortId) {
        SpecificActivitySystem a;
        a.sortId = sortId;
        SpecificActivity::listActivitySystem = std::vector<SpecificActivitySystem>{a};
        SpecificActivity::Instance().IsActivityFinished = false;
    }
    // Places the collectible (its controller arms it) and lets the runner touch it.
    template <typename T>
    void pickUp(T& item, bool arm = true) {
        if (arm) item.node().template get<PickupController>()->Activate();
        item.node().template get<PickupEvent>()->NotifyPickup(nullptr);
    }
    PlayerInfoCollect& collect() { return PlayerInfo::Instance().Collect(); }

    static constexpr std::int64_t kDay = 1'714'888'800'000;  // 2024-05-05 06:00 UTC
    PickupManager* manager = nullptr;
};
}  // namespace

// The day's allowance: the ingot or packet that reaches it switches its kind off; the next day's
// first check starts the counts again. The packets' allowance stops them again on that day; the
// ingots' check is heard once while the manager lives, so a later day's last ingot leaves them on.
TEST(PickupManager, GoldIngotsAndRedPacketsStopAtTheDaysAllowanceUntilTheNextDay) {
    SpawnCheckWorld w;
    eng::Node& point = w.engine.world().create("PickupPoint");
    point.xform().setPosition({0, 0, 1000});
    w.manager->AddPoint(point);
    SpawnSetup& ingots = w.manager->spawnSetups.front();
    ASSERT_EQ(ingots.ActiveCount(), 1);
    auto& ingot = *ingots.ActivePrefabs().front()->get<PickupYuanBao>();
    EXPECT_TRUE(ingot.CanPickup()) << "placing the copy arms it";
    auto& packet = w.eventPickup<PickupHongBao>("HongBao");
    PlayerInfoCollect& c = w.collect();
    ASSERT_TRUE(c.HasPickupYuanbaoToday()) << "the wake-up check stored today";
    for (int day = 0; day < 2; ++day) {
        c.curPickYuanBaoNum(c.canPickupYuanbaoNumber - 2);
        c.curPickHongBaoNum(c.canPickupHongbaoNumber - 1);
        w.manager->CheckSpawns();
        ASSERT_TRUE(w.can(Kind::YuanBao) && w.can(Kind::HongBao)) << "day " << day;
        w.pickUp(ingot, day > 0);
        w.pickUp(ingot, false);  // not placed again: counts nothing
        EXPECT_EQ(c.curPickYuanBaoNum(), c.canPickupYuanbaoNumber - 1);
        EXPECT_TRUE(w.can(Kind::YuanBao));
        w.pickUp(ingot);
        EXPECT_EQ(w.can(Kind::YuanBao), day > 0) << "day " << day;
        w.pickUp(packet);
        EXPECT_FALSE(w.can(Kind::HongBao)) << "day " << day;

        eng::WallClock::advanceMs(24LL * 3600 * 1000);
        EXPECT_FALSE(c.HasPickupYuanbaoToday());
        w.manager->CheckSpawns();
        EXPECT_EQ(c.curPickYuanBaoNum(), 0);
        EXPECT_EQ(c.curPickHongBaoNum(), 0);
        EXPECT_TRUE(c.HasPickupYuanbaoToday() && c.HasPickupHongbaoToday());
        EXPECT_TRUE(w.can(Kind::YuanBao) && w.can(Kind::HongBao));
    }
    // Without the collect-activity setting neither kind is placed, whatever the counts.
    OnlineSettings::SetForTests({});
    w.manager->CheckSpawns();
    EXPECT_FALSE(w.can(Kind::YuanBao) || w.can(Kind::HongBao));
}

TEST(PickupManager, TheActivityItemPastTheTotalAndTheDebrisCheckSwitchTheirKindsOff) {
    SpawnCheckWorld w;
    w.firstActivity(2);
    ActivityData::ActivityPrize = {{{1}, {1}, {1}, {1}, {2}}};
    w.manager->CheckSpawns();
    ASSERT_TRUE(w.can(Kind::ACollect));
    auto& item = w.eventPickup<PickupActivityItem>("ActivityItem");
    w.pickUp(item);
    w.pickUp(item);
    EXPECT_EQ(w.collect().curActivityItemNum(), 2);
    EXPECT_TRUE(w.can(Kind::ACollect)) << "reaching the total is not yet past it";
    w.pickUp(item);
    EXPECT_EQ(w.collect().curActivityItemNum(), 2);
    EXPECT_FALSE(w.can(Kind::ACollect));

    w.firstActivity(8);
    RorizActivityManager::Instance().LoadData(nlohmann::ordered_json{{"weight", 500}});
    w.manager->CheckSpawns();
    ASSERT_TRUE(w.can(Kind::RorizDebris));
    EXPECT_EQ(w.manager->FindSetup(Kind::RorizDebris)->SPAWN_PROBABILTY, 0.005f);
    // Debris has no cap: a piece counts for the run and leaves the kind on.
    auto& debris = w.eventPickup<PickupRorizDebris>("Debris");
    w.pickUp(debris);
    w.pickUp(debris, false);
    EXPECT_EQ(RorizActivityManager::Instance().GetCurrentRunCollectFragments(), 1);
    EXPECT_TRUE(w.can(Kind::RorizDebris));
    PickupRorizDebris::checkCanSpawnRorizDebris().invoke();
    EXPECT_FALSE(w.can(Kind::RorizDebris));
}

// Outside their activity the collect kinds keep the value they had.
TEST(PickupManager, CollectKindsOutsideTheirActivityKeepTheirValue) {
    SpawnCheckWorld w;
    SpawnSetup model;
    model.SPAWN_PREFAB_TYPE = Kind::CollectModel2;
    w.manager->spawnSetups.push_back(model);
    for (Kind k : {Kind::ACollect, Kind::RorizDebris, Kind::CollectModel2})
        w.manager->FindSetup(k)->canSpawn = true;
    w.firstActivity(15);
    w.manager->CheckSpawns();
    EXPECT_TRUE(w.can(Kind::ACollect));
    EXPECT_TRUE(w.can(Kind::RorizDebris));
    EXPECT_TRUE(w.can(Kind::CollectModel2));
}

TEST(PickupManager, SpawnChecksAreSubscribedOnceAndEndWithTheManager) {
    SpawnCheckWorld w;
    auto& ingots = PickupYuanBao::checkCanSpawnYuanBao();
    auto& packets = PickupHongBao::checkCanSpawnHongBao();
    auto& items = PickupActivityItem::checkCanSpawnActivityItem();
    auto& debris = PickupRorizDebris::checkCanSpawnRorizDebris();
    EXPECT_EQ(items.count(), 0) << "no activity item feature yet";
    EXPECT_EQ(debris.count(), 0);
    w.firstActivity(2);
    ActivityData::ActivityPrize = {{{1}, {1}, {2}, {2}, {3}}};
    for (int i = 0; i < 3; ++i) w.manager->CheckSpawns();
    w.firstActivity(8);
    for (int i = 0; i < 3; ++i) w.manager->CheckSpawns();
    EXPECT_EQ(ingots.count(), 1);
    EXPECT_EQ(packets.count(), 1);
    EXPECT_EQ(items.count(), 1);
    EXPECT_EQ(debris.count(), 1);
    EXPECT_FALSE(w.manager->canAddCheckCanSpawnActivityItemEvent);
    // The gold-ingot handler leaves after it ran and later checks do not subscribe it again.
    ingots.invoke();
    EXPECT_EQ(ingots.count(), 0);
    packets.invoke();
    EXPECT_EQ(packets.count(), 1);
    w.manager->CheckSpawns();
    w.manager->CheckSpawns();
    EXPECT_EQ(ingots.count(), 0);
    w.engine.world().destroyNow(w.manager->node());
    EXPECT_EQ(ingots.count() + packets.count() + items.count() + debris.count(), 0);
}

// The hunt's count is followed while the manager is enabled: the token that reaches the target
// switches tokens off at once.
// The Great Wall ranking brings its manager's server data: its arrival re-checks every kind.
TEST(PickupManager, TheGreatWallRankingRechecksTheKinds) {
    ManagerWorld w;
    WeeklyHuntManager::SetItemsCollected({10, 0, 0, 0});
    ASSERT_TRUE(w.setup().canSpawn);
    ActivityDataManager::instance().collectActivityConnectNetworkEventHandler.invoke();
    EXPECT_TRUE(w.setup().canSpawn) << "the collect activity's ranking re-checks nothing";
    ActivityDataManager::instance().greatwallGetRankEventHandler.invoke();
    EXPECT_FALSE(w.setup().canSpawn);
}

TEST(PickupManager, TheHuntTargetReachedSwitchesTokensOffWhileEnabled) {
    ManagerWorld w;
    WeeklyHuntManager::SetItemsCollected({7, 0, 0, 0});
    w.manager->setEnabled(false);
    WeeklyHuntManager::ItemPickedUp();
    WeeklyHuntManager::ItemPickedUp();
    EXPECT_TRUE(w.setup().canSpawn) << "a disabled manager does not follow the count";
    w.manager->setEnabled(true);
    WeeklyHuntManager::ItemPickedUp();
    EXPECT_FALSE(w.setup().canSpawn);
}

// Each debug switch turns its kinds to frequent spawns (the minimum kept, but for collect items) and,
// pressed again, back to the table's values.
TEST(PickupManager, DebugProbabilitySwitchesToggleTheirKinds) {
    ManagerWorld w;
    auto add = [&](Kind k, float min, float max, float p) {
        SpawnSetup s;
        s.SPAWN_PREFAB_TYPE = k;
        s.SPAWN_MINIMUM_TIME = min;
        s.SPAWN_MAXIMUM_TIME = max;
        s.SPAWN_PROBABILTY = p;
        w.manager->spawnSetups.push_back(s);
    };
    add(Kind::SuperMysteryBox, 30, 720, 0.0023f);
    add(Kind::VideoMysteryBox, 60, 720, 0.1f);
    add(Kind::GreatWall, 20, 240, 0.054f);
    add(Kind::GoldBox, 2, 240, 0.054f);
    add(Kind::CollectItem, 40, 300, 0.135f);
    using Switch = void (PickupManager::*)();
    struct Case {
        Switch toggle;
        Kind kind;
        float high, highMin, highMax, standard, standardMin, standardMax;
    };
    const Case cases[] = {
        {&PickupManager::DebgHuntTokenProbabilty, Kind::HuntToken, 1.0f, 5, 5, 0.027f, 5, 240},
        {&PickupManager::DebgSuperMysteryBoxProbabilty, Kind::SuperMysteryBox, 1.0f, 30, 5, 0.0023f, 30, 720},
        {&PickupManager::DebgVideoMysteryBoxProbabilty, Kind::VideoMysteryBox, 0.5f, 60, 20, 0.1f, 60, 720},
        {&PickupManager::DebgGreatWallProbabilty, Kind::GreatWall, 0.25f, 20, 5, 0.054f, 20, 240},
        {&PickupManager::DebgGreatWallProbabilty, Kind::GoldBox, 0.25f, 2, 5, 0.054f, 2, 240},
        {&PickupManager::DebgCollectItemProbabilty, Kind::CollectItem, 0.9f, 5, 5, 0.135f, 20, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        (w.manager->*c.toggle)();
        const SpawnSetup& s = *w.manager->FindSetup(c.kind);
        EXPECT_TRUE(w.manager->IsDebugProbabilityOn(c.kind));
        EXPECT_FLOAT_EQ(s.SPAWN_PROBABILTY, c.high);
        EXPECT_FLOAT_EQ(s.SPAWN_MINIMUM_TIME, c.highMin);
        EXPECT_FLOAT_EQ(s.SPAWN_MAXIMUM_TIME, c.highMax);
        (w.manager->*c.toggle)();
        EXPECT_FALSE(w.manager->IsDebugProbabilityOn(c.kind));
        EXPECT_FLOAT_EQ(s.SPAWN_PROBABILTY, c.standard);
        EXPECT_FLOAT_EQ(s.SPAWN_MINIMUM_TIME, c.standardMin);
        EXPECT_FLOAT_EQ(s.SPAWN_MAXIMUM_TIME, c.standardMax);
    }
    // One switch leaves the other kinds alone.
    w.manager->DebgCollectItemProbabilty();
    EXPECT_FLOAT_EQ(w.manager->FindSetup(Kind::GreatWall)->SPAWN_PROBABILTY, 0.054f);
}

// A point that leaves logs every placed copy at or behind it with the point, and takes the last.
TEST(PickupManager, ALeavingPointLogsTheCopiesAtOrBehindItAndTakesTheLast) {
    ManagerWorld w;
    w.manager->AddPoint(w.point(1200));
    ASSERT_EQ(w.setup().ActiveCount(), 1);
    w.manager->RemovePoint(w.point(1300));
    EXPECT_TRUE(w.logs.has(eng::LogLevel::Info, "(0.0, 0.0, 1200.0) == (0.0, 0.0, 1300.0)"));
    EXPECT_EQ(w.setup().ActiveCount(), 0);
}
