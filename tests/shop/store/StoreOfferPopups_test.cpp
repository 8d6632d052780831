// The bonus-point mall on its two sources (the duel's points spent by a real loopback server, the
// lucky roll's medals in the profile), the starter bundle advert past its last tier, and the
// treasure-key message's packs.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/net/NetClock.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "pvp/duel/PVPManager.h"
#include "shop/iap/InAppData.h"
#include "shop/store/StoreOfferPopups.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"

namespace {

using testkit::HttpStub;
using R = PointsMallData::RedeemType;

PointsMallData Board(Rovurirediz::BoardType b, int points) {
    PointsMallData d;
    d.Type = R::Hoverboard;
    d.BoardType = b;
    d.RequirePoints = points;
    return d;
}

class BonusMall : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PVPManager::ResetForTests();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u7");
        PVPManager::Instance().SeasonId = 6;
        BonusPointItem::pending_ = false;
    }
    void TearDown() override {
        stub.release();
        pump([] { return !BonusPointItem::pending_; });
        BonusPointItem::pending_ = false;
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Instance().corvalaUserId("");
        PVPManager::ResetForTests();
        PlayerInfo::Reset();
    }
    bool pump(const std::function<bool()>& done) {
        for (int i = 0; i < 6000; ++i) {
            if (done()) return true;
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    BonusPointItem& item(const PointsMallData& d) {
        BonusPointItem& i = engine.world().create("item").add<BonusPointItem>();
        i.SetData(d);
        return i;
    }
    std::size_t spends() {
        std::size_t n = 0;
        for (const auto& r : stub.requests()) n += r.path == "/pvp/updateScore";
        return n;
    }
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

}  // namespace

TEST_F(BonusMall, ADuelSpendIsAskedOnceAndAClickWhileItRunsIsIgnored) {
    BonusPointSource::IsFromLuckyRollToBonusPointShop = false;
    PVPManager::Instance().Points = 500;
    HttpStub::Reply held{200, R"({"code":0})", "application/json"};
    held.hold = true;
    stub.route("/pvp/updateScore", held);
    BonusPointItem& cherry = item(Board(Rovurirediz::BoardType::cherry, 300));
    BonusPointItem& other = item(Board(Rovurirediz::BoardType::halloweenBoard02, 100));
    bool after = false;
    cherry.Buy([&] { after = true; });
    ASSERT_TRUE(stub.waitForRequests(1, std::chrono::seconds(5)));
    other.Buy();
    cherry.Buy();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(spends(), 1u) << "one spend at a time";
    EXPECT_FALSE(PlayerInfo::Instance().Boards().isHoverboardUnlocked(Rovurirediz::BoardType::cherry));
    stub.release();
    ASSERT_TRUE(pump([] { return !BonusPointItem::pending_; }));
    EXPECT_TRUE(after);
    EXPECT_TRUE(PlayerInfo::Instance().Boards().isHoverboardUnlocked(Rovurirediz::BoardType::cherry));
    EXPECT_EQ(PVPManager::Instance().Points, 200);
    EXPECT_FALSE(
        PlayerInfo::Instance().Boards().isHoverboardUnlocked(Rovurirediz::BoardType::halloweenBoard02));
    EXPECT_EQ(spends(), 1u);
    cherry.Buy();  // redeemed: nothing is asked again
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(spends(), 1u);
}

TEST_F(BonusMall, ARefusedOrGarbledDuelSpendGrantsNothing) {
    BonusPointSource::IsFromLuckyRollToBonusPointShop = false;
    for (const char* body : {R"({"code":1})", "not json"}) {
        SCOPED_TRACE(body);
        stub.rearm();
        PVPManager::Instance().Points = 500;
        stub.route("/pvp/updateScore", HttpStub::Reply{200, body, "application/json"});
        bool after = false;
        item(Board(Rovurirediz::BoardType::cherry, 300)).Buy([&] { after = true; });
        ASSERT_TRUE(pump([] { return !BonusPointItem::pending_; }));
        EXPECT_FALSE(after);
        EXPECT_FALSE(PlayerInfo::Instance().Boards().isHoverboardUnlocked(Rovurirediz::BoardType::cherry));
        EXPECT_EQ(PVPManager::Instance().Points, 500);
    }
}

TEST_F(BonusMall, MedalsPayAtOnceAndTheBoardPackRedemptionsStopAtAHundred) {
    BonusPointSource::IsFromLuckyRollToBonusPointShop = true;
    PlayerInfoPrizes& prizes = PlayerInfo::Instance().Prizes();
    prizes.MedalNum(20);
    PointsMallData pack;
    pack.Type = R::HoverboardNum;
    pack.HoverboardNumber = 5;
    pack.RequirePoints = 20;
    item(pack).Buy();
    EXPECT_EQ(prizes.MedalNum(), 0) << "exactly the price";
    EXPECT_EQ(prizes.RedeemNum(), 1);
    item(pack).Buy();
    EXPECT_EQ(prizes.RedeemNum(), 1) << "too few medals";
    EXPECT_EQ(BonusPointShopPopup::GetDesc(pack).find("99") != std::string::npos, true);
    prizes.RedeemNum(100);
    prizes.MedalNum(1000);
    EXPECT_TRUE(BonusPointItem::HasBuy(pack));
    item(pack).Buy();
    EXPECT_EQ(prizes.MedalNum(), 1000);
}

TEST(StoreAdverts, TheBundleAdvertOffersTheNextTierAndNothingPastTheLast) {
    using T = InAppData::BundleTier;
    EXPECT_EQ(PackagePopupAd::GetBundleToSell(T::None), T::BundleTier1);
    EXPECT_EQ(PackagePopupAd::GetBundleToSell(T::BundleTier1), T::BundleTier2);
    EXPECT_EQ(PackagePopupAd::GetBundleToSell(T::BundleTier2), T::BundleTier3);
    for (T past : {T::BundleTier3, T::BundleTier4, T::BundleTier5, static_cast<T>(42)})
        EXPECT_EQ(PackagePopupAd::GetBundleToSell(past), T::None);
}

TEST(StoreAdverts, TheTreasureKeyMessagePicksItsPackByTheKeysNeeded) {
    InAppData::Build();
    eng::Engine engine;
    BuyMessage& message = engine.world().create("message").add<BuyMessage>();
    const struct {
        int need;
        BuyMessage::BuyLv level;
        int keys;
    } cases[] = {{6, BuyMessage::BuyLv::One, 6},
                 {7, BuyMessage::BuyLv::Two, 24},
                 {24, BuyMessage::BuyLv::Two, 24},
                 {25, BuyMessage::BuyLv::Three, 48},
                 {100, BuyMessage::BuyLv::Three, 48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.need);
        message.SetData(c.need, BuyMessage::BuyType::GoldKey);
        EXPECT_EQ(message.buyLv, c.level);
        EXPECT_EQ(message.offeredKeys(), c.keys);
        EXPECT_TRUE(message.node().isActiveInTree());
    }
    message.OnClickMessageboxClose();
    EXPECT_FALSE(message.node().isActiveInTree());
}
