#include "run/pickups/coins/Coin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "../PickupFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/present/DrawList.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/activities/SpecificActivity.h"
#include "framework/pools/PoolManager.h"
#include "framework/scene/HierarchyUtility.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/character/modifiers/DoubleCoins.h"
#include "run/pickups/PickupRotate.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "run/routes/RoutePrefabs.h"

using namespace NORVAK::Velmor::Coins;

namespace {
// A coin the way the content builds it: coin first, then its presenter, a drawn model and a trigger.
Coin& MakeCoin(eng::World& w, eng::Vec3 pos) {
    eng::Node& root = w.create("Coin");
    root.xform().setPosition(pos);
    eng::Node& n = w.create("CoinModel", &root);
    n.setLayer(13);
    // Every component in place before the coin wakes, as a template gives them.
    n.activate(false);
    n.add<TrackObject>();
    n.add<Pickup>();
    Coin& c = n.add<Coin>();
    auto& r = n.add<eng::MeshRenderer>();
    n.add<PickupDefault>().meshRenderer = &r;
    n.add<eng::SphereCollider>().isTrigger = true;
    n.add<CoinRenderer>()._renderer = &r;
    c._coinRenderer = n.get<CoinRenderer>();
    c._collider = n.get<eng::SphereCollider>();
    n.activate(true);
    return c;
}
}  // namespace

TEST(Coin, ValueDoublesPerRuleAndCountsOneOnEachCounter) {
    PickupWorld w;
    CoinManager& m = w.engine.world().create("Coins").add<CoinManager>();
    struct Case {
        bool doubleCoins, owned;
        int value;
    };
    for (const Case& c :
         {Case{false, false, 1}, Case{true, false, 2}, Case{false, true, 2}, Case{true, true, 4}}) {
        GameStats::Instance()->Reset();
        // The lane counters outlive a run's reset: the coin adds one to them.
        const auto lanes = [] {
            const GameStats& st = *GameStats::Instance();
            return st.coinsCollectedOnLeftTrack() + st.coinsCollectedOnCenterTrack() +
                   st.coinsCollectedOnRightTrack();
        };
        const int lanesBefore = lanes();
        DoubleCoins::HasDoubleCoinsModifier = c.doubleCoins;
        PlayerInfo::Instance().Powerups().hasDoubleCoins(c.owned);
        Coin& coin = MakeCoin(w.engine.world(), {0, 0, 300});
        coin.Activate(false);
        m.UpdateCoins(0, 0, 0, false);  // drawn from the next update on
        coin.node().get<Pickup>()->NotifyPickup(nullptr);
        coin.node().get<Pickup>()->NotifyPickup(nullptr);  // out of play: ignored
        EXPECT_EQ(GameStats::Instance()->coins(), c.value);
        EXPECT_EQ(lanes() - lanesBefore, 1);
        EXPECT_FALSE(coin.InPlay());
    }
    DoubleCoins::HasDoubleCoinsModifier = false;
    PlayerInfo::Instance().Powerups().hasDoubleCoins(false);
}

TEST(Coin, APickedUpCoinLeavesTheCoinRankingToTheRunsEnd) {
    // The coin ranking takes the run's coins once, at the run's end: a coin counted on pickup as well
    // would reach the ranking's count and the profile's holiday total twice.
    PickupWorld w;
    CoinManager& m = w.engine.world().create("Coins").add<CoinManager>();
    SpecificActivity::ResetForTests();
    CollectGreatWallManager::ResetForTests();
    SpecificActivity::Instance().IsActivityFinished = false;
    SpecificActivitySystem ranking;
    ranking.sortId = 5;
    ranking.activityId = 5;
    SpecificActivity::listActivitySystem = {ranking};
    CollectGreatWallManager::Instance().IsNetworkConnected = true;
    Globals::hasSIM = true;
    ASSERT_TRUE(CollectGreatWallManager::IsCoinCollect());
    const int holidayTotal = PlayerInfo::Instance().Collect().TotalHolidayCollect();
    Coin& coin = MakeCoin(w.engine.world(), {0, 0, 300});
    coin.Activate(false);
    m.UpdateCoins(0, 0, 0, false);
    coin.node().get<Pickup>()->NotifyPickup(nullptr);
    EXPECT_EQ(GameStats::Instance()->coins(), 1);
    EXPECT_EQ(CollectGreatWallManager::Instance().GetCollectNum(), 0);
    EXPECT_EQ(PlayerInfo::Instance().Collect().TotalHolidayCollect(), holidayTotal);
    Globals::hasSIM.Unpin();
    CollectGreatWallManager::ResetForTests();
    SpecificActivity::ResetForTests();
}

TEST(Coin, LeavesPlayExactlyTenBehindTheRunner) {
    PickupWorld w;
    CoinManager& m = w.engine.world().create("Coins").add<CoinManager>();
    Coin& at10 = MakeCoin(w.engine.world(), {0, 0, 90});
    Coin& at99 = MakeCoin(w.engine.world(), {0, 0, 90.1f});
    at10.Activate(false);
    at99.Activate(false);
    at99.Activate(false);  // idempotent
    ASSERT_EQ(m.ActiveCoinCount(), 2);
    m.UpdateCoins(0, 100.0f, 100.0f, false);
    EXPECT_FALSE(at10.InPlay());
    EXPECT_TRUE(at99.InPlay());
    EXPECT_EQ(m.ActiveCoinCount(), 1);
    at10.Deactivate();  // idempotent
    EXPECT_EQ(m.ActiveCoinCount(), 1);
}

TEST(Coin, MagnetFlightCollectsThroughTheSamePathAndCountsMagnetCoins) {
    // A pool's coins are copies made ahead and entered in play: they fly as coins made in place do.
    for (const bool copied : {false, true}) {
        SCOPED_TRACE(copied ? "copies made aside, then entered" : "made in place");
        PickupWorld w;
        GameStats::Instance()->Reset();
        eng::World& world = w.engine.world();
        CoinManager& m = world.create("Coins").add<CoinManager>();
        auto make = [&](eng::Vec3 pos) -> Coin& {
            Coin& made = MakeCoin(world, pos);
            if (!copied) return made;
            std::unique_ptr<eng::Node> aside = world.cloneAside(made.node().root());
            world.destroyNow(made.node().root());
            Coin* copy = world.admit(std::move(aside)).findInTree<Coin>();
            EXPECT_NE(copy, nullptr);
            return *copy;
        };
        Coin& pulled = make({0, 0, 60});
        Coin& sneakers = make({0, 0, 80});
        pulled.Activate(false);
        sneakers.Activate(false);
        m.UpdateCoins(0, 0, 0, false);
        pulled.MoveToMagnet(150);
        sneakers.MoveToSuperSneakers(200);
        EXPECT_FALSE(pulled._collider->enabled());
        EXPECT_TRUE(pulled.IsFlying());
        EXPECT_TRUE(sneakers.IsFlying());
        for (int i = 0; i < 120 && (pulled.InPlay() || sneakers.InPlay()); ++i) {
            w.frame(1.0f / 30.0f);
            m.UpdateCoins(eng::Time::time(), 0, 0, false);
        }
        GameStats& s = *GameStats::Instance();
        EXPECT_EQ(s.coins(), 2);
        EXPECT_EQ(s.coinsCoinMagnet(), 1);
        EXPECT_EQ(w.game->GetCharacter()->PickupParticles().CoinSoundsPlayed(), 2);
    }
}

namespace {
// A coin under a holder (a route chunk), and a second holder to move it to.
struct CoinZTree {
    PickupWorld w;
    eng::World& world = w.engine.world();
    eng::Node& holder = world.create("Chunk");
    eng::Node& other = world.create("Pool");
    Coin& coin = MakeCoinUnder(holder);
    static Coin& MakeCoinUnder(eng::Node& holder) {
        holder.xform().setPosition({1.5f, 0.25f, 300.1f});
        Coin& c = MakeCoin(holder.world(), {0.3f, 0, 0.7f});
        c.node().parent()->setParent(&holder, false);
        return c;
    }
    bool keptZIsTheWalkedOne() {
        const float kept = coin.WorldZ(), walked = coin.node().xform().position().z;
        return std::memcmp(&kept, &walked, sizeof kept) == 0;
    }
};
}  // namespace

TEST(Coin, KeptWorldZFollowsEveryMoveOfTheCoinOrItsParents) {
    struct Case {
        const char* what;
        void (*change)(CoinZTree& t);
    };
    const Case cases[] = {
        {"nothing moved", [](CoinZTree&) {}},
        {"its holder moved",
         [](CoinZTree& t) {
             t.holder.xform().translate({0, 0, -40.3f});
         }},
        {"its holder moved again after a reading, before a settle",
         [](CoinZTree& t) {
             t.holder.xform().translate({0, 0, -40.3f});
             (void)t.coin.WorldZ();
             t.holder.xform().translate({0, 0, -7.9f});
         }},
        {"the origin shifted back under its holder",
         [](CoinZTree& t) {
             t.holder.xform().setPosition(t.holder.xform().position() - eng::Vec3{0, 0, 256});
         }},
        {"its holder turned and scaled",
         [](CoinZTree& t) {
             t.holder.xform().setLocalEulerAngles({0, 33, 0});
             (void)t.coin.WorldZ();
             t.holder.xform().setLocalScale({1, 1, 1.7f});
         }},
        {"the coin spun on its own node",
         [](CoinZTree& t) {
             t.coin.node().xform().setLocalEulerAngles({0, 71, 0});
         }},
        {"the coin's own node moved",
         [](CoinZTree& t) {
             t.coin.node().xform().setLocalPosition({0, 0, 3.3f});
         }},
        {"moved to another holder",
         [](CoinZTree& t) {
             t.other.xform().setPosition({0, 0, -12.6f});
             t.coin.node().parent()->setParent(&t.other, false);
         }},
        {"pooled: put away, moved while away and placed again",
         [](CoinZTree& t) {
             eng::Node& top = *t.coin.node().parent();
             top.activate(false);
             top.setParent(&t.other, false);
             t.other.xform().translate({0, 0, 90.2f});
             eng::Node::settlePoseChanges();
             t.other.xform().translate({0, 0, 1.1f});
             top.setParent(&t.holder, false);
             top.activate(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CoinZTree t;
        ASSERT_TRUE(t.keptZIsTheWalkedOne());
        eng::Node::settlePoseChanges();
        c.change(t);
        EXPECT_TRUE(t.keptZIsTheWalkedOne());
        // Read twice in one settle, then after it: the next move is heard all the same.
        EXPECT_TRUE(t.keptZIsTheWalkedOne());
        eng::Node::settlePoseChanges();
        EXPECT_TRUE(t.keptZIsTheWalkedOne());
        t.holder.xform().translate({0, 0, 5.5f});
        EXPECT_TRUE(t.keptZIsTheWalkedOne());
    }
}

TEST(Coin, LeavesPlayBehindTheRunnerWhenItsChunkIsMovedBack) {
    CoinZTree t;
    CoinManager& m = t.world.create("Coins").add<CoinManager>();
    t.coin.Activate(false);
    m.UpdateCoins(0, 100.0f, 100.0f, false);
    EXPECT_TRUE(t.coin.InPlay());
    eng::Node::settlePoseChanges();
    t.holder.xform().translate({0, 0, -250});
    m.UpdateCoins(0, 100.0f, 100.0f, false);
    EXPECT_FALSE(t.coin.InPlay());
}

namespace {
// A spinner that turns every frame, beside a coin of the shipped template placed at
// the same z: what the coin shows when drawn must be what the spinner shows, to the bit.
struct CoinSpinTwin {
    PickupWorld w;
    CoinManager* manager = nullptr;
    Coin* coin = nullptr;
    PickupRotate* twin = nullptr;
    const eng::Vec3 kAt{0, 0, 731.5f};

    CoinSpinTwin() {
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
        manager = &w.engine.world().create("Coins").add<CoinManager>();
        manager->_coinPrefab = "Prefabs/Pickups/Coin";
        eng::Node& t = w.engine.world().create("Twin");
        t.xform().setPosition(kAt);
        twin = &t.add<PickupRotate>();
        twin->_target = &t;
        twin->Activate();
    }
    void spawn() {
        coin = manager->SpawnCoin(kAt, nullptr);
        ASSERT_NE(coin, nullptr);
        ASSERT_NE(coin->_pickupRotate, nullptr);
    }
    // One frame's coin update at that time; the twin turns whenever the drawn coin turned.
    void update(float time) {
        const bool turns = coin->_coinRenderer->ActualRendering();
        manager->UpdateCoins(time, 0.0f, 0.0f, false);
        if (turns && coin->InPlay()) twin->PhasedRotate(time);
    }
    bool drawnAsTwin() {
        (void)eng::DrawList::build(w.engine.world(), 64, 64);
        const eng::Quat got = coin->node().xform().localRotation();
        const eng::Quat want = twin->node().xform().localRotation();
        return std::memcmp(&got, &want, sizeof got) == 0;
    }
};
}  // namespace

// Coins spawned in play (a jetpack's line, one a frame) come from coins held aside at the scene's start:
// the hundred or so of them are taken without a coin being copied.
TEST(CoinManager, HoldsItsCoinsAsideFromTheScenesStartForTheCoinsSpawnedInPlay) {
    CoinSpinTwin s;
    s.w.engine.runFrame();
    eng::Node* coinTemplate = NORVAK::Velmor::Routes::RoutePrefabs::Load(s.manager->_coinPrefab);
    ASSERT_NE(coinTemplate, nullptr);
    auto& pool = NORVAK::Components::Utilities::PoolManager::GetPrefabPool(*coinTemplate);
    const int made = pool.totalCount() + pool.reservedCount();
    EXPECT_GE(made, 100);
    const int aside = pool.reservedCount();
    EXPECT_GE(aside, 90);
    for (int i = 0; i < aside; ++i) ASSERT_NE(s.manager->SpawnCoin(s.kAt, nullptr), nullptr);
    EXPECT_EQ(pool.totalCount() + pool.reservedCount(), made) << "a coin was copied in play";
}

TEST(CoinRenderer, ADrawnCoinShowsTheAngleItsEveryFrameTurnWouldHaveGiven) {
    struct Case {
        const char* what;
        int drawEvery;  // frames between draws; 0: none until the end
    };
    for (const Case& c : {Case{"drawn every frame", 1}, Case{"drawn every seventh frame", 7},
                          Case{"drawn only after a long undrawn stretch", 0}}) {
        SCOPED_TRACE(c.what);
        CoinSpinTwin s;
        s.spawn();
        for (int frame = 0; frame < 60; ++frame) {
            s.update(-2.0f + 0.0331f * static_cast<float>(frame * frame));
            if (c.drawEvery > 0 && frame % c.drawEvery == 0) {
                ASSERT_TRUE(s.drawnAsTwin()) << frame;
            }
        }
        EXPECT_TRUE(s.drawnAsTwin());
    }
}

TEST(CoinRenderer, APooledCoinShownAgainStartsFromTheAngleItLastTurnedTo) {
    CoinSpinTwin s;
    s.spawn();
    for (int frame = 0; frame < 12; ++frame) s.update(0.25f * static_cast<float>(frame));
    // Left play and went back to the pool; a draw meanwhile shows nothing of the coin.
    Coin* first = s.coin;
    first->Deactivate();
    EXPECT_TRUE(s.drawnAsTwin());
    s.spawn();
    ASSERT_EQ(s.coin, first) << "the pool hands the same coin out again";
    // Its first frame back shows it where it stopped; from the next it turns again.
    s.update(40.0f);
    EXPECT_TRUE(s.drawnAsTwin());
    s.update(40.5f);
    EXPECT_TRUE(s.drawnAsTwin());
}

// The coin manager moves its object under the scene's dynamic managers when it starts.
TEST(Coin, TheManagerMovesUnderTheDynamicManagersWhenItStarts) {
    PickupWorld w;
    CoinManager& m = w.engine.world().create("Coins").add<CoinManager>();
    w.startPending();
    using NORVAK::Common::Utilities::HierarchyPathType;
    using NORVAK::Common::Utilities::HierarchyUtility;
    eng::Node* root = HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::DynamicManagers);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(m.node().parent(), root);
}

TEST(Coin, TheCoinListKeepersStandUnderTheDynamicManagers) {
    PickupWorld w;
    using NORVAK::Common::Utilities::HierarchyPathType;
    using NORVAK::Common::Utilities::HierarchyUtility;
    eng::Node* root = HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::DynamicManagers);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(CoinSingleManager::Instance().node().parent(), root);
    EXPECT_EQ(CoinJumpCurveManager::Instance().node().parent(), root);
}

// The manager's reward handler pays what a touched coin pays and tells the collected-coin listeners;
// its stage-menu handler takes every coin in play out of it.
TEST(CoinManager, TheRewardAndStageMenuHandlersPayOnceAndClearThePlay) {
    PickupWorld w;
    CoinManager& m = w.engine.world().create("Coins").add<CoinManager>();
    int told = 0;
    eng::ScopedConnection c = m.SubscribeCoinCollected([&] { ++told; });
    GameStats::Instance()->Reset();
    DoubleCoins::HasDoubleCoinsModifier = true;
    m.Coin_OnCoinPickedUp();
    DoubleCoins::HasDoubleCoinsModifier = false;
    EXPECT_EQ(GameStats::Instance()->coins(), 2);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(m.RewardCoin(), 1);
    EXPECT_EQ(GameStats::Instance()->coins(), 3);
    EXPECT_EQ(told, 1);

    Coin& a = MakeCoin(w.engine.world(), {0, 0, 300});
    Coin& b = MakeCoin(w.engine.world(), {0, 0, 330});
    a.Activate(false);
    b.Activate(false);
    ASSERT_EQ(m.ActiveCoinCount(), 2);
    m.Game_OnStageMenuSequence();
    EXPECT_FALSE(a.InPlay());
    EXPECT_FALSE(b.InPlay());
    EXPECT_EQ(m.ActiveCoinCount(), 0);
}
