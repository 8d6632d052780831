// A scripted run through the generated track feeds the missions and the lifetime statistics, and what it
// advanced survives a save and a reload of the profile.
#include <gtest/gtest.h>
#include "velmor_source_dir.h"

#include <filesystem>

#include "debug/DebugSystemManager.h"
#include "engine/core/Resources.h"
#include "engine/math/Rng.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Stopwatch.h"
#include "framework/events/Layers.h"
#include "framework/pools/PoolManager.h"
#include "framework/random/KRandom.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/ProfileServices.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/Statistics.h"
#include "run/control/RunFixture.h"
#include "run/pickups/PickupManager.h"
#include "run/pickups/PickupsRegistry.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/pickups/coins/CoinStats.h"
#include "run/routes/RouteManager.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/placeholders/PlaceholderPrefabProvider.h"
#include "testkit/TempDir.h"
#include "ui/celebration/RewardManager.h"
#include "ui/ingame/GameOverScreen.h"

using namespace NORVAK::Velmor;

// Shared state is cleared and the profile folders are redirected before the world exists, so the
// run starts from a known profile. The counters are compared with the run's own statistics first,
// and after the save with a second profile object.
TEST(RunMissions, ARunAdvancesTheSetAndTheCountersAndTheyOutliveAReload) {
    NORVAK::Components::Utilities::PoolManager::ResetForTests();
    Routes::RoutePrefabs::Clear();
    Placeholders::MultiplePlaceholderPrefabProvider::ClearSharedHistory();
    eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
    RewardManager::ResetForTests();
    Coins::CoinStats::New = {};
    // Each read moves the clock by 0.01, so work that is limited by elapsed time does the same
    // amount on a fast and on a slow machine.
    eng::Stopwatch::setSource([t = 0.0]() mutable { return t += 0.01; });
    // A destructor puts the normal source back, so the clock is restored even when a failed ASSERT
    // returns early.
    struct RestoreClock {
        ~RestoreClock() { eng::Stopwatch::setSource({}); }
    } restoreClock;
    // Declared outside the inner block so that the folder outlives the world and is there for both
    // the save and the reload.
    testkit::TempDir dir;
    ProfileServices::ResetForTests();
    ProfileServices::SetFolders(std::filesystem::path(dir.path()) / "save",
                                std::filesystem::path(dir.path()) / "data");
    std::filesystem::create_directories(std::filesystem::path(dir.path()) / "save");
    {
        // The shared generators too (sounds draw their pitch from one): the run is the same whatever ran
        // before.
        eng::Rng::global().seed(11);
        Tovrik::Common::Utility::KRandom::random().seed(11);
        RunWorld w(12);
        // Together with the ignored layer pair below, this keeps the run going past obstacles, so
        // that it lasts long enough to collect something.
        DebugSystemManager::NeverDie = true;
        eng::Physics::current().ignoreLayerCollision(Layers::Instance().Character, Layers::Instance().Hit);
        Pickups::RegisterPickupTypes();
        eng::Node& pickups = w.engine.world().create("Pickups");
        pickups.add<Coins::CoinManager>()._coinPrefab = "Prefabs/Pickups/Coin";
        pickups.add<PickupManager>();
        PlayerInfo& profile = PlayerInfo::Instance();
        MissionsManager& missions = MissionsManager::Instance();
        // Set 2: EarnCoin 500 (kept across runs); Roll 15; ScoreSingleRun 3000 (one run).
        profile.Missions().InitCurrentMissionSet(2, 3, true);
        w.bootGame();
        w.frame();
        w.game->StartNewRun(GameType::Normal);
        missions.inRun(true);  // what the in-run screen does as it shows
        // At most 1200 frames of a thirtieth of a second, which is 40 seconds of play.
        for (int i = 0; i < 60 * 20 && !w.game->isDead; ++i) w.frame(1.0f / 30.0f);
        GameStats& s = *GameStats::Instance();
        // Without coins and power-ups the equalities below could hold as zero against zero and
        // prove nothing.
        ASSERT_GT(s.coins(), 20) << "the run collected too few coins to say anything";
        ASSERT_GT(s.pickedUpPowerups(), 0) << "the run met no power-up";
        // Progress stops at the goal: 620 coins would read as 500, while 300 read as 300.
        EXPECT_EQ(missions.GetMissionInfo(0).progress, std::min(s.coins(), 500));
        // The mission may lag behind the score by one step: a score of 2400 needs progress of at
        // least 1900, and any score from 3000 up needs at least 2500.
        EXPECT_GE(missions.GetMissionInfo(2).progress, std::min(s.score(), 3000) - 500)
            << "the score mission follows the run in 500-point steps";
        EXPECT_EQ(profile.Rewards().StatCount(Stat::PickupPowerup), s.pickedUpPowerups());
        const int coins = s.coins();
        const int powerups = s.pickedUpPowerups();
        // Indices 0 to 2 are the missions of the set and the achievement follows at 3. It is not
        // cut off at 500, so it must equal the full coin count.
        const int achievementCoins = profile.Missions().GetCurrentMissionProgress(3);  // "Banker": EarnCoin
        EXPECT_EQ(achievementCoins, coins);

        // The end of the run also clears the in-run flag that was set by hand above.
        GameOverScreen::GameOverTriggered();
        EXPECT_FALSE(missions.inRun());
        profile.Save();
        // A separate object is loaded, so its values come from what was saved and not from the
        // live singleton.
        PlayerInfo back;
        back.Load();
        EXPECT_EQ(back.currentMissionSet(), 2);
        EXPECT_EQ(back.Missions().GetCurrentMissionProgress(0), std::min(coins, 500));
        EXPECT_EQ(back.Missions().GetCurrentMissionProgress(3), coins);
        EXPECT_EQ(back.Rewards().StatCount(Stat::PickupPowerup), powerups);
        // The route is torn down while the world that holds it still exists.
        Routes::RouteManager::Destroy();
    }
    DebugSystemManager::NeverDie = false;
    Routes::RoutePrefabs::Clear();
    NORVAK::Components::Utilities::PoolManager::ResetForTests();
    eng::Resources::setContentRoot("");
    RewardManager::ResetForTests();
    ProfileServices::ResetForTests();
}
