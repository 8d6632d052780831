// A scripted run through the generated track: the runner collects the coins of its lane and the
// power-ups its lane's spawn points show, and the run statistics match what the feedback recorded.
#include <gtest/gtest.h>
#include "velmor_source_dir.h"

#include "debug/DebugSystemManager.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Stopwatch.h"
#include "framework/events/Layers.h"
#include "framework/pools/PoolManager.h"
#include "run/character/Character.h"
#include "run/control/RunFixture.h"
#include "run/pickups/PickupManager.h"
#include "run/pickups/PickupsRegistry.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/pickups/coins/CoinPool.h"
#include "run/pickups/coins/CoinStats.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "run/routes/RouteManager.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/placeholders/PlaceholderPrefabProvider.h"
#include "testkit/LogCapture.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"

using namespace NORVAK::Velmor;

TEST(PickupsEndToEnd, ARunThroughGeneratedContentCountsWhatWasCollected) {
    // The catalogue the run reads names its tokens from the text tables.
    Strings::SetLanguage("english");
    NORVAK::Components::Utilities::PoolManager::ResetForTests();
    Routes::RoutePrefabs::Clear();
    Placeholders::MultiplePlaceholderPrefabProvider::ClearSharedHistory();
    eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
    RewardManager::ResetForTests();
    Coins::CoinStats::New = {};
    // Work budgets read the stopwatch: a clock that moves a fixed step per read lays the same track per
    // frame whatever the machine's load.
    eng::Stopwatch::setSource([t = 0.0]() mutable { return t += 0.01; });
    struct RestoreClock {
        ~RestoreClock() { eng::Stopwatch::setSource({}); }
    } restoreClock;
    {
        RunWorld w(12);
        // A minute of collecting, not of dodging: as the debug switch does, crashes revive in place and
        // the runner passes through the fronts of trains and barriers (else it stands revived against one).
        DebugSystemManager::NeverDie = true;
        eng::Physics::current().ignoreLayerCollision(Layers::Instance().Character, Layers::Instance().Hit);
        testkit::LogCapture logs;
        Pickups::RegisterPickupTypes();
        eng::Node& pickups = w.engine.world().create("Pickups");
        pickups.add<Coins::CoinManager>()._coinPrefab = "Prefabs/Pickups/Coin";
        pickups.add<PickupManager>();
        w.bootGame();
        w.frame();
        w.game->StartNewRun(GameType::Normal);
        Character* runner = w.game->GetCharacter();
        ASSERT_NE(runner, nullptr);
        CharacterPickupParticles& fx = runner->PickupParticles();
        for (int i = 0; i < 60 * 30 && !w.game->isDead; ++i) w.frame(1.0f / 30.0f);
        ASSERT_GT(runner->GamePosition().z, 6000.0f) << "the runner did not get far";

        GameStats& s = *GameStats::Instance();
        EXPECT_GT(fx.CoinSoundsPlayed(), 20);
        // No double coins in this run: every coin is worth one, and it counted on the runner's lane.
        EXPECT_EQ(s.coins(), fx.CoinSoundsPlayed());
        EXPECT_EQ(
            s.coinsCollectedOnLeftTrack() + s.coinsCollectedOnCenterTrack() + s.coinsCollectedOnRightTrack(),
            fx.CoinSoundsPlayed());
        const int powerups = s.coinMagnetsPickups() + s.superSneakerPickups() + s.doubleMultiplierPickups() +
                             s.mysteryBoxPickups() + s.saveMeTokenPickup() + s.jetpackPickups() +
                             s.letterPickups();
        EXPECT_GT(fx.PowerUpSoundsPlayed(), 0) << "no power-up was met";
        // Mystery power-ups start a random modifier without a statistic of their own.
        EXPECT_GE(fx.PowerUpSoundsPlayed(), powerups);
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), s.mysteryBoxPickups());
        EXPECT_GT(Coins::CoinStats::New.ActivatedSpawnPoints, 0);
        // Information lines tell nothing wrong (the preference store's first read says where it looked).
        // This world runs no asset-bundle manager, so the runner's character part is not found (the
        // runner shows its template's own) and the avatar says so.
        for (const auto& l : logs.lines())
            if (l.level != eng::LogLevel::Info && l.text.find("Env Base") == std::string::npos &&
                l.text.find("MovingTrain") == std::string::npos &&
                l.text.find("Could not find character by the name") == std::string::npos)
                ADD_FAILURE() << "logged: " << l.text;
        Routes::RouteManager::Destroy();
    }
    DebugSystemManager::NeverDie = false;
    Routes::RoutePrefabs::Clear();
    NORVAK::Components::Utilities::PoolManager::ResetForTests();
    eng::Resources::setContentRoot("");
    RewardManager::ResetForTests();
}
