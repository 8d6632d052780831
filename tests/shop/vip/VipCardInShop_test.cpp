// The VIP cards of the shops against the simulated phone, the purchase manager and the loopback VIP
// server: what each kind shows on each channel and in each state, collects that pay only on their own
// answer, purchases that announce only their own order, and the monthly re-buy that waits for a tap.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "VipFixture.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "online/social/SocialManager.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "shop/vip/VIPKinds.h"
#include "shop/vip/VipCardInShop.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using T = VipCardInShop::CardType;
const std::string kGoldProduct(InAppData::inAppTierVipGold);
const std::string kSuperGoldCUProduct(InAppData::inAppTierVipSuperGoldCU);

class ShopVipCards : public VipFixture {
  protected:
    void SetUp() override {
        VipFixture::SetUp();
        VipCardInShop::ResetForTests();
        UISlideInMonthCard::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
    }
    void TearDown() override {
        VipCardInShop::ResetForTests();
        UISlideInMonthCard::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        VipFixture::TearDown();
    }
    static void hold(VIP& card, int freeCollects) {
        card.HasBought(true);
        card.RemainingDays(12);
        card.RewardData.FreeCollectTimes = freeCollects;
    }
    static int monthCardBanners() {
        int n = 0;
        for (const auto& s : UIScreenController::detachedSlideIns)
            n += s.type() == UIScreenController::SlideInType::MonthCard;
        return n;
    }
    // The server's status after a spend: every card's record with what is left of today's collects.
    static std::string status(int goldLeft, int superGoldLeft) {
        return R"({"code":0,"data":{"4":{"freeGoods":{"101":)" + std::to_string(goldLeft) +
               R"(},"lastday":12},"7":{"freeGoods":{"101":)" + std::to_string(superGoldLeft) +
               R"(},"lastday":12}}})";
    }
};

}  // namespace

// Each kind's title, price line and look by channel and state.
TEST_F(ShopVipCards, EachKindShowsItsTitlePriceLineAndLookByChannelAndState) {
    using C = Corvala::Channel;
    struct Case {
        T type;
        C channel;
        int sim;
        int state;  // 0 not held, 1 a collect open, 2 collected
        const char* title;
        std::string priceLine;
        int clickState;
        bool waiting = false;
    };
    const std::string price10 = Strings::Get("MONTH_CARD_PRICE") + "10.00";
    const auto cuGold = [](int p) {
        return Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_CU_GOLD", {std::to_string(p)});
    };
    const std::vector<Case> cases = {
        {T::Gold, C::CHANNEL_FREE, 0, 0, "VIP_CARD_GOLD_TITLE", price10, 0},
        {T::Gold, C::CHANNEL_FREE, 0, 1, "VIP_CARD_GOLD_TITLE", price10, 1},
        {T::Gold, C::CHANNEL_FREE, 0, 2, "VIP_CARD_GOLD_TITLE", price10, -1},
        {T::Gold, C::CHANNEL_CU, 2, 0, "VIP_CARD_GOLD_TITLE", cuGold(10) + Strings::Get("INAPP_BUY2"), 0},
        {T::Gold, C::CHANNEL_GOOGLE, 0, 0, "VIP_CARD_GOLD_TITLE", "", 0, true},
        {T::SuperGold, C::CHANNEL_FREE, 2, 0, "VIP_CARD_SUPER_GOLD_TITLE_CU", cuGold(25), 0},
        {T::SuperGold, C::CHANNEL_CU, 2, 1, "VIP_CARD_SUPER_GOLD_TITLE_CU",
         cuGold(25) + Strings::Get("INAPP_BUY2"), 1},
        {T::SuperGold, C::CHANNEL_FREE, 3, 2, "VIP_CARD_SUPER_GOLD_TITLE", cuGold(25), -1},
        {T::DiamondCT, C::CHANNEL_CT, 3, 0, "VIP_CARD_DIAMOND_CT_TITLE", cuGold(25), 0},
        {T::DiamondCT, C::CHANNEL_CT, 3, 1, "VIP_CARD_DIAMOND_CT_TITLE", cuGold(25), 1},
        {T::SuperVip, C::CHANNEL_FREE, 0, 0, "VIP_CARD_SUPER_VIP_TITLE",
         Strings::Get("VIP_CARD_SUPER_VIP_BTN"), -1},
        {T::SuperVip, C::CHANNEL_CM, 1, 0, "SUPER_VIP_TITLE_2", Strings::Get("VIP_CARD_SUPER_VIP_BTN"), -1},
        {T::WhiteGold, C::CHANNEL_FREE, 0, 0, "VIP_CARD_WHITE_GOLD_TITLE",
         Strings::Get("MONTH_CARD_PRICE") + std::to_string(MonthCardManager::Instance().currentData().price) +
             ".00",
         0},
        {T::WhiteGold, C::CHANNEL_CU, 2, 2, "VIP_CARD_WHITE_GOLD_TITLE",
         Strings::Get("POPUP_MANAGER_CLICK_3",
                      {std::to_string(MonthCardManager::Instance().currentData().price)}),
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " on " +
                     std::to_string(static_cast<int>(c.channel)) + " in state " + std::to_string(c.state));
        VIPManager::ResetForTests();
        MonthCardManager::ResetForTests();
        Corvala::SetChannelForTests(c.channel);
        Corvala::SetSimCardTypeForTests(c.sim);
        // The states persist in the preference store: each case sets its own.
        MonthCardManager& m = MonthCardManager::Instance();
        const bool month = c.type == T::WhiteGold && c.state > 0;
        m.HasBoughtVip(month);
        m.RemainingDays(month ? 10 : -1);
        m.HasCollectedRewardToday = c.state == 2;
        for (VIP* card : VIPManager::Instance().Cards()) card->HasBought(false);
        if (c.type != T::WhiteGold && c.state > 0) hold(*VipCardInShop::CardOf(c.type), c.state == 1 ? 1 : 0);
        const VipCardInShop::Look look = VipCardInShop::LookOf(c.type);
        EXPECT_EQ(look.title, Strings::Get(c.title));
        EXPECT_EQ(look.priceLine, c.priceLine);
        EXPECT_EQ(look.state, c.type == T::SuperVip ? 0 : c.state);
        EXPECT_EQ(look.clickState, c.clickState);
        EXPECT_EQ(look.waiting, c.waiting);
        EXPECT_EQ(look.showRule, c.type == T::DiamondCT);
        EXPECT_EQ(look.touchable, c.clickState != -1 || c.type == T::SuperVip);
    }
}

// Two collects in flight at once: each pays on its own answer alone, a refused one drops its grant, and
// a failed request of its kind may be sent again.
TEST_F(ShopVipCards, CollectsPayOnlyOnTheirOwnAnswers) {
    stub.route("/vip/update", [](const testkit::HttpStub::Request& r) {
        // The super gold collect is refused; the gold one answered only after a moment.
        if (r.field("type") == "7") return testkit::HttpStub::Reply{200, R"({"code":3})"};
        return testkit::HttpStub::Reply{200, R"({"code":0})", "text/plain", std::chrono::milliseconds(30)};
    });
    stub.route("/vip/read", {200, status(0, 1)});
    hold(VIPManager::Instance().Gold(), 1);
    hold(VIPManager::Instance().SuperGold(), 1);
    const int coins = PlayerInfo::Instance().amountOfCoins();
    const int boards = PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard);
    const VIPRewardData gold = VIPManager::Instance().Gold().RewardData;

    for (T t : {T::Gold, T::SuperGold}) {
        VipCardInShop card;
        card.Init(t);
        card.OnClick();
        card.OnClick();  // a second tap while the first waits sends nothing
        EXPECT_TRUE(VipCardInShop::CollectPending(t));
    }
    ASSERT_TRUE(pumpUntil([] {
        return !VipCardInShop::CollectPending(T::Gold) && !VipCardInShop::CollectPending(T::SuperGold);
    }));
    EXPECT_EQ(stub.requestCount("/vip/update"), 2u);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + gold.AmountOfCoinsPerDay);
    EXPECT_EQ(PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard),
              boards + gold.AmountOfRovuriredizPerDay)
        << "the refused super gold collect pays nothing";
    EXPECT_EQ(keys(), 0);
    EXPECT_EQ(monthCardBanners(), 1) << "one announcement, the gold card's";
    EXPECT_EQ(
        UIScreenController::CountWaitingSlideIns(UIScreenController::SlideInType::ErrorMessageRestoreData,
                                                 Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"),
                                                 Strings::Get("TOPRUN_OFFLINE_BUTTON_TEXT_TRY")),
        1);

    // A garbage and a silent answer pay nothing either; the next try sends a new request.
    for (const testkit::HttpStub::Reply& reply :
         {testkit::HttpStub::Reply{200, "<html>"}, testkit::HttpStub::Reply{502, ""}}) {
        stub.route("/vip/update", reply);
        const std::size_t sent = stub.requestCount("/vip/update");
        VipCardInShop card;
        card.Init(T::SuperGold);
        card.OnClick();
        ASSERT_TRUE(pumpUntil([] { return !VipCardInShop::CollectPending(T::SuperGold); }));
        EXPECT_EQ(stub.requestCount("/vip/update"), sent + 1);
        EXPECT_EQ(keys(), 0);
    }
}

// A collect the server took is paid once even when the status read after it fails: the card's count
// waits for a read, so a second tap asks again, the server refuses it, and nothing more is paid.
TEST_F(ShopVipCards, ACollectTakenByTheServerPaysOnceWhenTheReadAfterItFails) {
    std::atomic<int> spends{0};
    stub.route("/vip/update", [&](const testkit::HttpStub::Request&) {
        return testkit::HttpStub::Reply{200, ++spends == 1 ? R"({"code":0})" : R"({"code":1})"};
    });
    stub.route("/vip/read", {503, "down"});
    for (T t : {T::Gold, T::SuperGold, T::DiamondCT}) {
        SCOPED_TRACE(static_cast<int>(t));
        VIPManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        spends = 0;
        VIP& held = *VipCardInShop::CardOf(t);
        hold(held, 1);
        const VIPRewardData r = held.RewardData;
        const int coins = PlayerInfo::Instance().amountOfCoins(), keysBefore = keys();
        const std::size_t updates = stub.requestCount("/vip/update"), reads = stub.requestCount("/vip/read");
        VipCardInShop card;
        card.Init(t);
        card.OnClick();
        ASSERT_TRUE(pumpUntil(
            [&] { return !VipCardInShop::CollectPending(t) && stub.requestCount("/vip/read") > reads; }));
        pumpFor(40);  // the failed read comes back
        card.Init(t);
        card.OnClick();
        pumpFor(40);
        EXPECT_EQ(stub.requestCount("/vip/update"), updates + 2) << "the second tap asks, and is refused";
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + r.AmountOfCoinsPerDay);
        EXPECT_EQ(keys(), keysBefore + (t == T::Gold ? 0 : r.AmountOfKeysPerDay));
        EXPECT_EQ(monthCardBanners(), 1);
    }
}

// A month card collect tap while another entry's collect waits sends nothing, yet still disables the
// card and reports both click events.
TEST_F(ShopVipCards, AMonthCardTapWhileAnotherCollectWaitsStillDisablesTheCardAndReportsTheTap) {
    MonthCardManager& m = MonthCardManager::Instance();
    m.HasBoughtVip(true);
    m.RemainingDays(10);
    m.HasCollectedRewardToday = false;
    AnalyticsHooks& hooks = AnalyticsHooks::current();
    const auto saved = hooks.simpleStr;
    std::vector<std::string> clicks;
    hooks.simpleStr = [&](const std::string& type, const std::string&, const std::string& val,
                          const std::string&) {
        if (type == "ClickRate") clicks.push_back(val);
    };
    const int other = 0;
    ASSERT_TRUE(MonthCardCollect::Begin(&other));
    eng::Node& n = engine.world().create("Card");
    VipCardInShop& card = n.add<VipCardInShop>();
    card.touchArea = &engine.world().create("Touch", &n).add<ui::Button>();
    card.Init(T::WhiteGold);
    ASSERT_EQ(card.buttonClickState, 1);
    ASSERT_TRUE(card.touchArea->isEnabled());
    card.OnClick();
    hooks.simpleStr = saved;
    EXPECT_FALSE(card.touchArea->isEnabled());
    EXPECT_EQ(clicks, (std::vector<std::string>{EventLog::GetProduct(m.currentData().productsId),
                                                EventLog::GetProduct(kGoldProduct)}));
    EXPECT_TRUE(MonthCardCollect::End(&other)) << "the other entry's collect is left alone";
}

// Two buy taps within 0.2 s open one order; the caller's step and the announcement wait for that very
// order and the server's confirmation, and a failed order drops them.
TEST_F(ShopVipCards, APurchaseAnnouncesOnlyItsOwnOrder) {
    stub.route("/vip/buy", {200, R"({"code":0})"});
    stub.route("/vip/read", {200, R"({"code":0,"data":{"7":{"freeGoods":{"101":1},"lastday":30}}})"});
    phoneStore();
    Corvala::SetSimCardTypeForTests(2);
    int done = 0;
    ASSERT_TRUE(VipCardInShop::BuySuperGold("t", [&] { ++done; }));
    EXPECT_FALSE(VipCardInShop::BuyGold("t", [&] { ++done; })) << "within 0.2 s of the last start";
    EXPECT_EQ(InAppManager::Instance().Ledger().orders().size(), 1u);
    // Another feature's status read confirms nothing of this order yet.
    VIPManager::eventBuyVIPCallback.invoke(0);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(VipCardInShop::BuyPending(T::SuperGold));
    send("onPurchaseProductSuccess", kSuperGoldCUProduct);
    ASSERT_TRUE(pumpUntil([&] { return done == 1; }));
    EXPECT_FALSE(VipCardInShop::BuyPending(T::SuperGold));
    EXPECT_EQ(monthCardBanners(), 1);

    // A refused purchase drops the waiting step: a later confirmation runs nothing.
    engine.runFrame(0.25);  // past the guard of 0.2 s
    int other = 0;
    ASSERT_TRUE(VipCardInShop::BuyGold("t", [&] { ++other; }));
    send("onPurchaseProductFail", kGoldProduct);
    EXPECT_FALSE(VipCardInShop::BuyPending(T::Gold));
    VIPManager::eventBuyVIPCallback.invoke(0);
    EXPECT_EQ(other, 0);
}

// After a collect in a later calendar month the card is offered again, not bought: no order opens until
// the player taps.
TEST_F(ShopVipCards, TheMonthlyReBuyIsAnOfferPaidOnATap) {
    phoneStore();
    VIP& gold = VIPManager::Instance().Gold();
    hold(gold, 0);
    gold.LastBuyTime(Tovrik::DateTime::FromParts(2026, 1, 31, 10));
    EXPECT_TRUE(VipCardInShop::ReBuy_Gold());
    EXPECT_FALSE(VipCardInShop::ReBuy_Gold()) << "once a month";
    EXPECT_TRUE(InAppManager::Instance().Ledger().orders().empty());
    // The offer outlives a restart on the saved preferences, with the month's offer date.
    eng::Prefs::save();
    eng::Prefs::discard();
    eng::Prefs::reload();
    VIPManager::ResetForTests();
    VipCardInShop::ResetForTests();
    hold(VIPManager::Instance().Gold(), 0);
    EXPECT_TRUE(VipCardInShop::ReBuyOffered(T::Gold));
    EXPECT_FALSE(VipCardInShop::ReBuy_Gold()) << "still once a month";
    VipCardInShop card;
    card.Init(T::Gold);
    EXPECT_EQ(card.buttonClickState, 0) << "the collected card shows its buy look";
    card.OnClick();
    ASSERT_EQ(InAppManager::Instance().Ledger().orders().size(), 1u);
    EXPECT_EQ(InAppManager::Instance().Ledger().orders().front().productId, kGoldProduct);
}

// A month card purchase started from a card redraws that card at the next status read of the month
// card, once; a card gone by then is left alone.
TEST_F(ShopVipCards, AMonthCardPurchaseRedrawsItsCardAtTheNextStatusReadOnce) {
    phoneStore();
    eng::Node& n = engine.world().create("Card");
    VipCardInShop& card = n.add<VipCardInShop>();
    card.labelTitle = &engine.world().create("Title", &n).add<ui::Label>();
    card.Init(T::WhiteGold);
    card.BuyWhiteGold();
    ASSERT_EQ(InAppManager::Instance().Ledger().orders().size(), 1u);
    EXPECT_TRUE(VipCardInShop::MonthCardRedrawPending());
    card.labelTitle->text = "stale";
    SocialManager::checkCollectMonthCardRewardEventHandler.invoke();
    EXPECT_NE(card.labelTitle->text, "stale") << "redrawn";
    EXPECT_FALSE(VipCardInShop::MonthCardRedrawPending());
    card.labelTitle->text = "stale";
    SocialManager::checkCollectMonthCardRewardEventHandler.invoke();
    EXPECT_EQ(card.labelTitle->text, "stale") << "only the first read after the purchase";

    send("onPurchaseProductFail", InAppManager::Instance().Ledger().orders().front().productId);
    card.BuyWhiteGold();
    ASSERT_TRUE(VipCardInShop::MonthCardRedrawPending());
    engine.world().destroyNow(n);
    SocialManager::checkCollectMonthCardRewardEventHandler.invoke();
    EXPECT_FALSE(VipCardInShop::MonthCardRedrawPending());
}

// The card is redrawn, and the monthly re-buy judged, on the status read after a taken collect: the card
// then shows its collected look (a second tap sends nothing), or the re-buy offer when one is due.
TEST_F(ShopVipCards, ATakenCollectRedrawsTheCardOnTheReadAfterIt) {
    phoneStore();
    stub.route("/vip/update", {200, R"({"code":0})"});
    stub.route("/vip/read", {200, status(0, 1)});
    for (const bool reBuyDue : {false, true}) {
        SCOPED_TRACE(reBuyDue);
        VIPManager::ResetForTests();
        VipCardInShop::ResetForTests();
        VIP& gold = VIPManager::Instance().Gold();
        hold(gold, 1);
        gold.LastBuyTime(reBuyDue ? Tovrik::DateTime::FromParts(2026, 1, 31, 10) : ProfileClock::NowLocal());
        VipCardInShop card;
        card.Init(T::Gold);
        ASSERT_EQ(card.buttonClickState, 1);
        const std::size_t reads = stub.requestCount("/vip/read");
        card.OnClick();
        ASSERT_TRUE(pumpUntil([&] {
            return !VipCardInShop::CollectPending(T::Gold) && stub.requestCount("/vip/read") > reads;
        }));
        pumpFor(40);  // the read comes back
        if (reBuyDue) {
            EXPECT_TRUE(VipCardInShop::ReBuyOffered(T::Gold));
            EXPECT_EQ(card.buttonClickState, 0) << "the re-buy offer's buy look";
            continue;
        }
        EXPECT_FALSE(VipCardInShop::ReBuyOffered(T::Gold));
        EXPECT_EQ(card.buttonClickState, -1) << "collected";
        const std::size_t updates = stub.requestCount("/vip/update");
        card.OnClick();
        pumpFor(20);
        EXPECT_EQ(stub.requestCount("/vip/update"), updates) << "a second tap sends nothing";
    }
}

// The re-buy offer's mark goes with a purchase of the card delivered this month by any road.
TEST_F(ShopVipCards, AReBuyOfferEndsWithTheCardsPurchaseThisMonth) {
    phoneStore();
    const Tovrik::DateTime before = Tovrik::DateTime::FromParts(2026, 1, 31, 10);
    const struct {
        T type;
        bool (*offer)();
    } cases[] = {{T::Gold, &VipCardInShop::ReBuy_Gold},
                 {T::SuperGold, &VipCardInShop::ReBuy_SuperGold},
                 {T::DiamondCT, &VipCardInShop::ReBuy_DiamondCT},
                 {T::WhiteGold, &VipCardInShop::ReBuy_WhiteGold}};
    const auto bought = [](T t, const Tovrik::DateTime& at) {
        if (t == T::WhiteGold)
            MonthCardManager::Instance().LastBuyTime(at);
        else
            VipCardInShop::CardOf(t)->LastBuyTime(at);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        bought(c.type, before);
        ASSERT_TRUE(c.offer());
        ASSERT_TRUE(VipCardInShop::ReBuyOffered(c.type));
        bought(c.type, ProfileClock::NowLocal());  // paid this month, e.g. from the first-pay popup
        EXPECT_FALSE(VipCardInShop::ReBuyOffered(c.type));
        bought(c.type, before);
        EXPECT_FALSE(VipCardInShop::ReBuyOffered(c.type)) << "the saved mark itself is gone";
    }
}
