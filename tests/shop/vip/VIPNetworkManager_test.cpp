// A paid VIP card against the simulated phone store and the loopback game server: its order grants once
// (also when the process ended during the delivery), its buy record is sent and confirmed, every pending
// card is sent again at start, and each spend answers its own caller.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "VipFixture.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfoDailyRecords.h"

namespace {

// Used both to open an order and to send the store's answer, so the two carry the same product id.
const std::string kSuperVip(InAppData::inAppTierSuperVip);
const std::string kGold(InAppData::inAppTierVipGold);

class VipServer : public VipFixture {
  protected:
    // Stands for the end of the process and a new start. The preferences are saved first, then the
    // singletons are dropped, then discard and reload replace what is in memory, so that what
    // comes back is what had been saved. Listen follows because the reset of MembershipPurchases
    // removed its listener.
    void restart() {
        eng::Prefs::save();
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        MembershipPurchases::ResetForTests();
        VIPManager::ResetForTests();
        eng::Prefs::discard();
        eng::Prefs::reload();
        PlayerInfo::Instance().Init();
        InAppManager::Init();
        MembershipPurchases::Listen();
    }
};

}  // namespace

TEST_F(VipServer, APaidCardGrantsOnceAndTheServerConfirmsIt) {
    stub.route("/vip/buy", {200, R"({"code":0})"});
    stub.route("/vip/read", {200, R"({"code":0,"data":{"8":{"freeGoods":{"101":1},"lastday":30}}})"});
    phoneStore();
    const PurchaseOrder order =
        InAppManager::Instance().BuyInApp(kSuperVip, "", 18.0f, false, nullptr, "test");
    ASSERT_EQ(order.state, PurchaseOrder::State::Pending);
    send("onPurchaseProductSuccess", kSuperVip);
    send("onPurchaseProductSuccess", kSuperVip);  // a repeated answer
    // One grant gives 18 keys; a second one from the repeated answer would give 36.
    EXPECT_EQ(keys(), 18);
    EXPECT_EQ(eng::Prefs::getString("HasBoughtSuperVIP_2"), "True");
    // Held and still to be sent are both stored at the delivery, before the server has answered;
    // the second flag goes once the buy request and the read after it have come back.
    EXPECT_EQ(eng::Prefs::getString("NeedToCallBuySuperVIP_2"), "True");
    EXPECT_TRUE(PlayerInfo::Instance().DailyRecords().OpenSuperVIP());
    ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/vip/read") == 1; }));
    ASSERT_TRUE(pumpUntil([&] { return !VIPManager::Instance().SuperVIP().NeedToCallBuyVipApi(); }));
    EXPECT_EQ(stub.requestCount("/vip/buy"), 1u);
    for (const auto& r : stub.requests())
        if (r.path == "/vip/buy") {
            EXPECT_EQ(r.field("type"), "8");
            // The checksum covers the identifier, the user id and the type, joined in that order.
            EXPECT_EQ(r.field("checksum"),
                      SocialManager::GetChecksum(r.field("identifier") + Corvala::_userid() + "8"));
        }
    EXPECT_EQ(PlayerInfo::Instance().DailyRecords().SuperVIP(), 1);
    restart();
    EXPECT_EQ(keys(), 18) << "a restart grants nothing more";

    // A refused or cancelled payment grants no card.
    for (const char* answer : {"onPurchaseProductFail", "onPurchaseCancel"}) {
        SCOPED_TRACE(answer);
        const PurchaseOrder refused = InAppManager::Instance().BuyInApp(kGold, "", 10.0f, false);
        send(answer, kGold);
        // If the answer leaves the order pending, a failure settles it, so the checks below run on
        // a closed order.
        if (InAppManager::Instance().Order(refused.id)->state == PurchaseOrder::State::Pending)
            send("onPurchaseProductFail", kGold);
        EXPECT_FALSE(VIPManager::Instance().Gold().HasBought());
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 0);
    }
}

TEST_F(VipServer, ACardIsGrantedInItsDeliveryAndNotAgainAtTheNextStart) {
    // A server that fails keeps the buy unconfirmed, so each restart below finds both a granted
    // card and a pending send.
    stub.route("/vip/buy", {500, "down"});
    phoneStore();
    MembershipPurchases::ResetForTests();  // no listener of delivered orders: the delivery buys the card
    const int before = PlayerInfo::Instance().amountOfCoins();
    InAppManager::Instance().BuyInApp(kGold, "", 10.0f, false);
    send("onPurchaseProductSuccess", kGold);
    EXPECT_TRUE(VIPManager::Instance().Gold().HasBought());
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), before + 20000);
    // Two restarts, since a grant repeated at a start would add another 20000 coins each time.
    for (int start = 0; start < 2; ++start) {
        restart();
        EXPECT_TRUE(VIPManager::Instance().Gold().HasBought());
        EXPECT_TRUE(VIPManager::Instance().Gold().NeedToCallBuyVipApi()) << "the server has not heard it";
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), before + 20000);
    }
}

TEST_F(VipServer, EveryPendingCardIsSentAgainAtStart) {
    // Code 1 refuses the buy, so each of the seven sends ends in one -1, which the counter below
    // adds up.
    stub.route("/vip/buy", {200, R"({"code":1})"});
    stub.route("/vip/read", {200, R"({"code":0})"});
    for (VIP* card : VIPManager::Instance().Cards()) card->NeedToCallBuyVipApi(true);
    int failures = 0;
    const auto b = VIPManager::eventBuyVIPCallback.subscribeScoped([&](int o) { failures += o == -1; });
    VIPManager::Instance().AddEventWhenGameStarts();
    Corvala::getUserIdHandler().invoke();
    Corvala::getUserIdHandler().invoke();  // the check runs once per start
    ASSERT_TRUE(pumpUntil([&] { return failures == 7; }));
    std::multiset<std::string> types;
    for (const auto& r : stub.requests())
        if (r.path == "/vip/buy") types.insert(r.field("type"));
    // A multiset keeps duplicates, so a card sent twice because of the second handler call would
    // show here.
    EXPECT_EQ(types, (std::multiset<std::string>{"2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(stub.requestCount("/vip/read"), 1u);
    for (VIP* card : VIPManager::Instance().Cards())
        EXPECT_TRUE(card->NeedToCallBuyVipApi()) << card->VIPType;
}

TEST_F(VipServer, EachSpendAnswersItsOwnCaller) {
    // The reply depends on the goods id, so the two spends in flight get opposite answers: 102 is
    // confirmed and 101 is refused with code 3.
    stub.route("/vip/update", [](const testkit::HttpStub::Request& r) {
        return testkit::HttpStub::Reply{200, r.field("goodsId") == "102" ? R"({"code":0})" : R"({"code":3})"};
    });
    stub.route("/vip/read", {200, R"({"code":0,"data":{"2":{"freeGoods":{"102":0},"lastday":5}}})"});
    std::vector<int> revive, collect, events;
    const auto u = VIPManager::eventUpdateVIPCallback.subscribeScoped([&](int o) { events.push_back(o); });
    VIPNetworkManager::Instance().UpdateVIP(2, 102, [&](int o) { revive.push_back(o); });
    VIPNetworkManager::Instance().UpdateVIP(8, 101, [&](int o) { collect.push_back(o); });
    // Both callers are waited for, so the test does not depend on which answer comes first.
    ASSERT_TRUE(pumpUntil([&] { return revive.size() == 1 && collect.size() == 1; }));
    EXPECT_EQ(revive, std::vector<int>{0});
    EXPECT_EQ(collect, std::vector<int>{-1}) << "another spend's confirmation is not this one's";
    // Both spends raise the shared event, which carries just an outcome and does not say whose it
    // is; the callbacks tell the two apart.
    EXPECT_EQ(events.size(), 2u);
    for (const auto& r : stub.requests())
        if (r.path == "/vip/update" && r.field("type") == "8") {
            EXPECT_EQ(r.field("goodsId"), "101");
            // For a spend the goods id follows the type in the checksum.
            EXPECT_EQ(r.field("checksum"),
                      SocialManager::GetChecksum(r.field("identifier") + Corvala::_userid() + "8" + "101"));
        }
}
