#include "run/pickups/coins/Coin.h"

#include <gtest/gtest.h>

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
