#include "run/pickups/coins/Coin.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../PickupFixture.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Time.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/character/modifiers/DoubleCoins.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/rendering/CharacterPickupParticles.h"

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
        DoubleCoins::HasDoubleCoinsModifier = c.doubleCoins;
        PlayerInfo::Instance().Powerups().hasDoubleCoins(c.owned);
        Coin& coin = MakeCoin(w.engine.world(), {0, 0, 300});
        coin.Activate(false);
        m.UpdateCoins(0, 0, 0, false);  // drawn from the next update on
        coin.node().get<Pickup>()->NotifyPickup(nullptr);
        coin.node().get<Pickup>()->NotifyPickup(nullptr);  // out of play: ignored
        EXPECT_EQ(GameStats::Instance()->coins(), c.value);
        const GameStats& st = *GameStats::Instance();
        EXPECT_EQ(st.coinsCollectedOnLeftTrack() + st.coinsCollectedOnCenterTrack() +
                      st.coinsCollectedOnRightTrack(),
                  1);
        EXPECT_FALSE(coin.IsActive());
    }
    DoubleCoins::HasDoubleCoinsModifier = false;
    PlayerInfo::Instance().Powerups().hasDoubleCoins(false);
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
    EXPECT_FALSE(at10.IsActive());
    EXPECT_TRUE(at99.IsActive());
    EXPECT_EQ(m.ActiveCoinCount(), 1);
    at10.Deactivate();  // idempotent
    EXPECT_EQ(m.ActiveCoinCount(), 1);
}

TEST(Coin, MagnetFlightCollectsThroughTheSamePathAndCountsMagnetCoins) {
    PickupWorld w;
    CoinManager& m = w.engine.world().create("Coins").add<CoinManager>();
    Coin& pulled = MakeCoin(w.engine.world(), {0, 0, 60});
    Coin& sneakers = MakeCoin(w.engine.world(), {0, 0, 80});
    pulled.Activate(false);
    sneakers.Activate(false);
    m.UpdateCoins(0, 0, 0, false);
    pulled.MoveToMagnet(150);
    sneakers.MoveToSuperSneakers(200);
    EXPECT_FALSE(pulled._collider->enabled());
    for (int i = 0; i < 120 && (pulled.IsActive() || sneakers.IsActive()); ++i) {
        w.frame(1.0f / 30.0f);
        m.UpdateCoins(eng::Time::time(), 0, 0, false);
    }
    GameStats& s = *GameStats::Instance();
    EXPECT_EQ(s.coins(), 2);
    EXPECT_EQ(s.coinsCoinMagnet(), 1);
    EXPECT_EQ(w.game->GetCharacter()->PickupParticles().CoinSoundsPlayed(), 2);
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
    EXPECT_TRUE(t.coin.IsActive());
    eng::Node::settlePoseChanges();
    t.holder.xform().translate({0, 0, -250});
    m.UpdateCoins(0, 100.0f, 100.0f, false);
    EXPECT_FALSE(t.coin.IsActive());
}
