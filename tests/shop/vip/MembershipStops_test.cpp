// The paid memberships on the whole purchase road, with the process stopped at every write from the
// payment to the saved card and started again on what reached the disk: each card's order is granted
// exactly once (its goods, its held mark and its days), none is lost, and the store's repeated answer
// after the restart grants nothing more.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "VipFixture.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "testkit/StopAtWrite.h"

namespace {

using State = PurchaseOrder::State;

class MembershipStops : public VipFixture {
  protected:
    void SetUp() override {
        VipFixture::SetUp();
        stub.route("/vip/buy", {500, "down"});
        stub.route("/game/buyvip", {500, "down"});
        OnlineSettings::SetForTests({{"share_systime", "12/01/2026 08:30:00"}});
        phoneStore();
        sdk = native::Simulator::find(Corvala::SDK_CLASS);
        ASSERT_NE(sdk, nullptr);
    }
    std::size_t payments() const { return sdk->callsOf("PurchaseProduct").size(); }
    // The process starts again on the save folder: only what is on disk comes back.
    void restart() {
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        MembershipPurchases::ResetForTests();
        VIPManager::ResetForTests();
        MonthCardManager::ResetForTests();
        eng::Prefs::discard();
        eng::Prefs::reload();
        PlayerInfo::Instance().Init();
        InAppManager::Init();
        MembershipPurchases::Listen();
    }
    // A new player on a clean disk: no profile, no ledger, no preferences.
    void wipe() {
        std::vector<std::filesystem::path> saved;
        for (const auto& f : std::filesystem::recursive_directory_iterator(save())) {
            const std::string name = f.path().filename().string();
            if (f.is_regular_file() &&
                (name.find("playerdata") != std::string::npos ||
                 name.find("purchaseledger") != std::string::npos || name.find("prefs") != std::string::npos))
                saved.push_back(f.path());
        }
        for (const auto& path : saved) std::filesystem::remove(path);
        eng::Prefs::discard();
        restart();
    }
    // Everything a membership's order gives.
    static std::vector<int> goods() {
        PlayerInfo& p = PlayerInfo::Instance();
        std::vector<int> g{p.amountOfCoins(), p.amountOfKeys(), p.Treasures().treasureKey()};
        for (VIP* card : VIPManager::Instance().Cards()) g.push_back(card->HasBought() ? 1 : 0);
        MonthCardManager& month = MonthCardManager::Instance();
        g.push_back(month.HasBoughtVip() ? 1 : 0);
        g.push_back(month.HasBoughtVip() ? month.RemainingDays() : 0);
        g.push_back(ParentsModelManager::Instance().HasBought() ? 1 : 0);
        return g;
    }

    native::Simulator* sdk = nullptr;
};

}  // namespace

TEST_F(MembershipStops, EachCardsOrderIsGrantedOnceWhereverTheProcessStops) {
    const std::vector<std::string> products = {
        std::string(InAppData::inAppTierSuperVip),   std::string(InAppData::inAppTierVipGold),
        std::string(InAppData::inAppTierVipDiamond), std::string(InAppData::inAppTier17_2),
        std::string(InAppData::inAppTier32),
    };
    const std::vector<std::string> files = {"playerdata", "purchaseledger"};
    for (const std::string& product : products) {
        SCOPED_TRACE(product);
        // The writes of one whole purchase and what it gives, once without a stop.
        wipe();
        const std::vector<int> none = goods();
        int road = 0;
        {
            testkit::StopAtWrite count(1000, files);
            InAppManager::Instance().BuyInApp(product, "", 10.0f, false, nullptr, "test");
            send("onPurchaseProductSuccess", product);
            road = count.writes();
        }
        restart();
        const std::vector<int> once = goods();
        ASSERT_NE(once, none);
        ASSERT_GE(road, 4)
            << "the order, its claim, the goods with the card and its mark, the delivered mark";
        for (int at = 0; at <= road; ++at) {
            SCOPED_TRACE("stopped after " + std::to_string(at) + " writes");
            wipe();
            const std::size_t paymentsBefore = payments();
            std::string orderId;
            {
                testkit::StopAtWrite stop(at, files);
                orderId = InAppManager::Instance().BuyInApp(product, "", 10.0f, false, nullptr, "test").id;
                send("onPurchaseProductSuccess", product);
                stop.PutBackPrefs();
            }
            // no payment starts for an order that is not on disk
            const bool paid = payments() > paymentsBefore;
            restart();
            // the store says it again after the restart, for a payment it took
            if (paid) send("onPurchaseProductSuccess", product);
            restart();
            EXPECT_EQ(goods(), paid ? once : none) << "granted once, or nothing when no payment started";
            if (const auto o = InAppManager::Instance().Order(orderId); o && paid) {
                EXPECT_EQ(o->state, State::Delivered);
            }
        }
    }
}

// The card is bought inside the delivery, before its event, and reaches the disk in the delivery's own
// save: no listener of the delivered order is needed for it.
TEST_F(MembershipStops, TheDeliveryBuysTheCardBeforeItsEventInItsOwnSave) {
    struct Case {
        std::string product;
        eng::Event<const PurchaseOrder&>* event;  // none: family mode without its popup
        std::function<bool()> bought;
    };
    const std::vector<Case> cases = {
        {std::string(InAppData::inAppTierSuperVip), &InAppManager::buySuperVIPSuccessfullyEventHandle,
         [] { return VIPManager::Instance().SuperVIP().HasBought(); }},
        {std::string(InAppData::inAppTierVipSuperGold), &InAppManager::buySuperGoldSuccessfullyEventHandle,
         [] { return VIPManager::Instance().SuperGold().HasBought(); }},
        {std::string(InAppData::inAppTier17_1), &InAppManager::buyFirstPaySuccessfullyEventHandle,
         [] { return MonthCardManager::Instance().HasBoughtVip(); }},
        {std::string(InAppData::inAppTier32), nullptr,
         [] { return ParentsModelManager::Instance().HasBought(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        wipe();
        MembershipPurchases::ResetForTests();
        int heard = 0;
        eng::ScopedConnection listening;
        if (c.event)
            listening = c.event->subscribeScoped([&](const PurchaseOrder&) { heard += c.bought() ? 1 : -1; });
        InAppManager::Instance().BuyInApp(c.product, "", 10.0f, false, nullptr, "test");
        send("onPurchaseProductSuccess", c.product);
        EXPECT_EQ(heard, c.event ? 1 : 0) << "the event hears the card bought";
        EXPECT_TRUE(c.bought());
        listening.reset();
        restart();
        EXPECT_TRUE(c.bought()) << "the card is on disk";
        const std::vector<int> once = goods();
        restart();
        EXPECT_EQ(goods(), once) << "the start grants it no second time";
    }
}
