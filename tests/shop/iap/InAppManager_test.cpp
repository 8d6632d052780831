// The purchase manager on its ledger, against the simulated phone and the profile on disk: each order
// pays out once whether its success comes twice, late, or after a restart; answers that belong to no
// pending order grant nothing; family mode and a phone-less desktop fail the order at once.
#include <algorithm>
#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "online/platform/PlatformFixture.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WallClock.h"
#include "events/holiday/RedemptionCodeBtn.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/PurchaseLedgerFile.h"
#include "shop/iap/PurchaseSuccessPopup.h"
#include "shop/iap/PurchaseWait.h"
#include "shop/iap/TheUniquePayManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "testkit/LogCapture.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/CoinBoxSizer.h"

namespace {

using State = PurchaseOrder::State;

// A catalogue key pack and what one purchase of it gives.
const std::string kKeyPack = "com.tovrik.velmorglidders.keystier42";
constexpr int kKeysEach = 6;

class Purchases : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        resetShop();
        sdk = &phone();
        sdk->returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        receiver();
        engine.runFrame(1.0 / 60);
        delivered = InAppManager::OnPurchaseDelivered.subscribeScoped(
            [this](const PurchaseOrder& o) { deliveries.push_back(o.id); });
        failed = InAppManager::OnPurchaseFailed.subscribeScoped(
            [this](const PurchaseOrder& o) { failures.push_back(o.id); });
    }
    void TearDown() override {
        delivered.reset();
        failed.reset();
        eng::Prefs::setInt("HasBoughtParentsModel", 0);
        eng::Prefs::setInt("IsParentsModelOn", 0);
        resetShop();
        PlatformFixture::TearDown();
    }
    static void resetShop() {
        InAppManager::ResetForTests();
        InAppData::Build();  // the key pack the tests buy is a catalogue row
        ThirdPaymentManager::ResetForTests();
        TheUniquePayManager::ResetForTests();
        Globals::ThirddPayType = 0;
        RedemptionCodeBtn::Instance().useRedemptionCode = false;
        UIScreenController::detachedSlideIns.clear();
    }

    PurchaseOrder buy(const std::string& product, float price = 6.0f) {
        return InAppManager::Instance().BuyInApp(product, "", price, false);
    }
    State stateOf(const std::string& id) { return InAppManager::Instance().Order(id).value().state; }
    int keys() { return PlayerInfo::Instance().amountOfKeys(); }
    int platformPayments() { return static_cast<int>(sdk->callsOf("PurchaseProduct").size()); }
    // The process ends and starts again on the same save folder: the profile is read from disk and
    // the purchase manager starts afresh.
    void restart() {
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        deliveries.clear();
        PlayerInfo::Instance().Init();
        InAppManager::Init();
        delivered = InAppManager::OnPurchaseDelivered.subscribeScoped(
            [this](const PurchaseOrder& o) { deliveries.push_back(o.id); });
    }

    native::Simulator* sdk = nullptr;
    std::vector<std::string> deliveries, failures;
    eng::ScopedConnection delivered, failed;
};

TEST_F(Purchases, ASuccessPaysOnceWhetherItComesTwiceLateOrAfterARestart) {
    // twice, and once more with an order id for the settled order
    const PurchaseOrder first = buy(kKeyPack);
    EXPECT_EQ(first.state, State::Pending);
    EXPECT_EQ(platformPayments(), 1);
    send("onPurchaseProductSuccess", kKeyPack);
    send("onPurchaseProductSuccess", kKeyPack);
    send("onPurchaseProductSuccessWithOrder", kKeyPack + ",GPA.1");
    EXPECT_EQ(keys(), kKeysEach);
    EXPECT_EQ(deliveries, std::vector<std::string>{first.id});
    EXPECT_EQ(stateOf(first.id), State::Delivered);

    // late: the screen stops waiting, the order stays pending, the late success pays once
    std::vector<PurchaseWait::Outcome> heard;
    PurchaseWait wait;
    const PurchaseOrder late = buy(kKeyPack);
    wait.Watch(
        late, [&](PurchaseWait::Outcome o, const PurchaseOrder&) { heard.push_back(o); }, 5.0);
    engine.runFor(4.0);
    EXPECT_TRUE(heard.empty());
    engine.runFor(2.0);
    EXPECT_EQ(heard, std::vector<PurchaseWait::Outcome>{PurchaseWait::Outcome::GaveUp});
    EXPECT_FALSE(wait.Waiting());
    EXPECT_EQ(stateOf(late.id), State::Pending);
    send("onPurchaseProductSuccess", kKeyPack);
    send("onPurchaseProductSuccess", kKeyPack);
    EXPECT_EQ(keys(), 2 * kKeysEach);
    EXPECT_EQ(heard.size(), 1u) << "nobody waits any more";

    // after a restart: the pending order was saved in the ledger's file
    const PurchaseOrder beforeStop = buy(kKeyPack);
    restart();
    EXPECT_EQ(keys(), 2 * kKeysEach);
    EXPECT_EQ(stateOf(beforeStop.id), State::Pending);
    send("onPurchaseProductSuccess", kKeyPack);
    EXPECT_EQ(keys(), 3 * kKeysEach);
    restart();
    send("onPurchaseProductSuccess", kKeyPack);
    EXPECT_EQ(keys(), 3 * kKeysEach) << "the delivered record was saved with the keys";
    EXPECT_EQ(stateOf(beforeStop.id), State::Delivered);

    // the process ended between the saved claim and its grant: the next start pays it, once
    const PurchaseOrder claimed = buy(kKeyPack);
    {
        PurchaseLedger onDisk = PurchaseLedgerFile::Load().ledger;
        ASSERT_TRUE(onDisk.Advance(claimed.id, State::Paid));
        ASSERT_TRUE(PurchaseLedgerFile::Save(onDisk));
    }
    restart();
    EXPECT_EQ(keys(), 4 * kKeysEach);
    EXPECT_EQ(deliveries, std::vector<std::string>{}) << "paid by Init, before this listener came back";
    EXPECT_EQ(stateOf(claimed.id), State::Delivered);
    restart();
    EXPECT_EQ(keys(), 4 * kKeysEach);

    // the process ended after the goods were saved but before the ledger marked the order delivered
    const PurchaseOrder granted = buy(kKeyPack);
    std::atomic<bool> profileSaved = false;
    const auto previousHook = Tovrik::Common::FileUtil::SetWriteHook(
        [&](Tovrik::Common::FileUtil::WriteStep, const std::string& target) {
            if (target.find("playerdata") != std::string::npos) profileSaved = true;
            if (profileSaved && target.find("purchaseledger") != std::string::npos)
                throw std::runtime_error("the process stops here");
        });
    send("onPurchaseProductSuccess", kKeyPack);
    Tovrik::Common::FileUtil::SetWriteHook(previousHook);
    EXPECT_EQ(keys(), 5 * kKeysEach);
    const PurchaseLedger onDisk = PurchaseLedgerFile::Load().ledger;
    ASSERT_NE(onDisk.Find(granted.id), nullptr);
    EXPECT_EQ(onDisk.Find(granted.id)->state, State::Paid) << "the delivered mark was lost with the process";
    restart();
    EXPECT_EQ(keys(), 5 * kKeysEach) << "the profile's delivered record says the goods are there";
    EXPECT_EQ(stateOf(granted.id), State::Delivered);
    EXPECT_TRUE(deliveries.empty());
}

TEST_F(Purchases, ADamagedLedgerIsKeptAsideAndNoDeliveredOrderIdIsHandedOutAgain) {
    const PurchaseOrder first = buy(kKeyPack);
    send("onPurchaseProductSuccess", kKeyPack);
    ASSERT_EQ(keys(), kKeysEach);
    const std::filesystem::path path = PurchaseLedgerFile::Path();
    int copies = 0;
    for (const auto& f : Tovrik::Common::FileUtil::GetFilesForPath(path.string(), false)) {
        if (!f.exists) continue;
        std::ofstream(f.fullPath, std::ios::binary | std::ios::trunc) << "not a ledger";
        ++copies;
    }
    ASSERT_GT(copies, 0);
    restart();
    EXPECT_TRUE(InAppManager::Instance().Ledger().orders().empty());
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        keptAside |=
            entry.is_directory() && entry.path().filename().string().rfind("purchaseledger-damaged-", 0) == 0;
    EXPECT_TRUE(keptAside) << "the damaged copies are not saved over";

    // the new ledger's first order must not be taken for the delivered one
    const PurchaseOrder next = buy(kKeyPack);
    EXPECT_NE(next.id, first.id);
    send("onPurchaseProductSuccess", kKeyPack);
    EXPECT_EQ(keys(), 2 * kKeysEach);
    restart();
    EXPECT_EQ(keys(), 2 * kKeysEach);
    EXPECT_EQ(stateOf(next.id), State::Delivered);
}

TEST_F(Purchases, AnswersThatBelongToNoPendingOrderGrantNothing) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::string>> answers;
        State after;
        int keysAfter;
    };
    const std::string other = "com.tovrik.velmorglidders.keystier2";
    const std::vector<Case> cases = {
        {"a success for another product", {{"onPurchaseProductSuccess", other}}, State::Pending, 0},
        {"a failure for another product", {{"onPurchaseProductFail", other}}, State::Pending, 0},
        {"a pair without an order id", {{"onPurchaseProductSuccessWithOrder", kKeyPack}}, State::Pending, 0},
        {"a pair without a product", {{"onPurchaseProductSuccessWithOrder", ",GPA.7"}}, State::Pending, 0},
        {"another order's id for this product",
         {{"onPurchaseProductOrder", kKeyPack + ",GPA.1"},
          {"onPurchaseProductSuccessWithOrder", kKeyPack + ",GPA.2"}},
         State::Pending,
         0},
        {"its own order id pays it",
         {{"onPurchaseProductOrder", kKeyPack + ",GPA.1"},
          {"onPurchaseProductSuccessWithOrder", kKeyPack + ",GPA.1"}},
         State::Delivered,
         kKeysEach},
        {"its order id named with another product",
         {{"onPurchaseProductOrder", kKeyPack + ",GPA.1"},
          {"onPurchaseProductSuccessWithOrder", other + ",GPA.1"}},
         State::Pending,
         0},
        {"a failure settles it, the success after it pays nothing",
         {{"onPurchaseProductFail", kKeyPack}, {"onPurchaseProductSuccess", kKeyPack}},
         State::Failed,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // each case on its own profile and ledger
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        const PurchaseOrder order = buy(kKeyPack);
        for (const auto& [method, text] : c.answers) send(method, text);
        EXPECT_EQ(stateOf(order.id), c.after);
        EXPECT_EQ(keys(), c.keysAfter);
    }
}

TEST_F(Purchases, ASecondPurchaseIsRefusedWhileOneWaitsAndLeavesTheWaitingOneAlone) {
    std::vector<std::string> firstPays;
    const PurchaseOrder older = buy(kKeyPack);
    send("onPurchaseProductOrder", kKeyPack + ",GPA.1");
    auto own = InAppManager::OnPurchaseDelivered.subscribeScoped([&](const PurchaseOrder& o) {
        if (o.id == older.id) firstPays.push_back(o.id);
    });
    const PurchaseOrder newer = buy(kKeyPack);
    EXPECT_EQ(newer.state, State::Failed) << "refused before BuyInApp returned";
    EXPECT_EQ(failures, std::vector<std::string>{newer.id});
    EXPECT_EQ(platformPayments(), 1) << "no second payment page";
    EXPECT_EQ(stateOf(older.id), State::Pending);
    send("onPurchaseProductSuccessWithOrder", kKeyPack + ",GPA.1");
    EXPECT_EQ(stateOf(older.id), State::Delivered);
    EXPECT_EQ(deliveries, std::vector<std::string>{older.id});
    EXPECT_EQ(firstPays, std::vector<std::string>{older.id});
    EXPECT_EQ(keys(), kKeysEach);
    // once the first is answered the next purchase runs
    EXPECT_EQ(buy(kKeyPack).state, State::Pending);
    EXPECT_EQ(platformPayments(), 2);

    // an order whose answer never came holds the next purchase back only until the time-out
    eng::WallClock::advanceMs(InAppManager::kPurchaseTimeoutMs);
    const PurchaseOrder after = buy(kKeyPack);
    EXPECT_EQ(after.state, State::Pending);
    send("onPurchaseProductSuccess", kKeyPack);
    EXPECT_EQ(stateOf(after.id), State::Delivered);
    EXPECT_EQ(keys(), 2 * kKeysEach) << "the timed-out order failed; its late answer has no order left";
    eng::WallClock::clearOverride();
}

TEST_F(Purchases, ADesktopWithoutPaymentFailsTheOrderBeforeBuyReturns) {
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    const PurchaseOrder order = buy(kKeyPack);
    EXPECT_EQ(order.state, State::Failed);
    EXPECT_EQ(failures, std::vector<std::string>{order.id}) << "one failure, before BuyInApp returned";
    EXPECT_EQ(platformPayments(), 0) << "no payment started";
    const auto told = UIScreenController::detachedSlideInPayloads();
    EXPECT_NE(std::find(told.begin(), told.end(), Strings::Get("PAY_NOT_AVAILABLE")), told.end())
        << "the banner stands in for the store's own answer";
    send("onPurchaseProductSuccess", kKeyPack);
    EXPECT_EQ(keys(), 0);
}

TEST_F(Purchases, FamilyModeParksTheProductForTheGateAndTheGateBuysItWithoutDirectPayment) {
    eng::Prefs::setInt("HasBoughtParentsModel", 1);
    eng::Prefs::setInt("IsParentsModelOn", 1);
    eng::Application::setPlatform(eng::PlatformKind::Android);
    HRealPVPRoomManager::instance().lastPurchaseEndTime = 7;
    int screenHeard = 0;
    auto screen = InAppManager::buyFirstPaySuccessfullyEventHandle.subscribeScoped(
        [&](const PurchaseOrder&) { ++screenHeard; });
    const PurchaseOrder parked = buy(kKeyPack);
    EXPECT_EQ(parked.state, State::Pending) << "whoever waits for the purchase waits through the gate";
    std::vector<PurchaseWait::Outcome> heard;
    PurchaseWait wait;
    wait.Watch(parked, [&](PurchaseWait::Outcome o, const PurchaseOrder&) { heard.push_back(o); });
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(failures.empty()) << "no failure path runs at the gate";
    EXPECT_EQ(InAppManager::buyFirstPaySuccessfullyEventHandle.count(), 1) << "a screen keeps its handler";
    EXPECT_EQ(HRealPVPRoomManager::instance().lastPurchaseEndTime, 7);
    EXPECT_EQ(platformPayments(), 0);
    EXPECT_EQ(InAppManager::familyModePurchaseId, kKeyPack);

    // the gate switches family mode off and buys the parked product without the direct payment the
    // other channels add
    eng::Prefs::setInt("IsParentsModelOn", 0);
    const auto bought = InAppManager::Instance().FamilyModeGatePassed();
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->id, parked.id) << "the gate pays the order kept for it";
    EXPECT_EQ(bought->state, State::Pending);
    EXPECT_FLOAT_EQ(bought->price, 6.0f) << "the price BuyInApp stored";
    const auto calls = sdk->callsOf("PurchaseProduct");
    ASSERT_EQ(calls.size(), 1u);
    const native::Args direct{std::string(kKeyPack), true};
    EXPECT_NE(calls.back().args, direct);
    send("onPurchaseProductSuccess", kKeyPack);
    EXPECT_EQ(keys(), kKeysEach);
    EXPECT_EQ(heard, std::vector<PurchaseWait::Outcome>{PurchaseWait::Outcome::Delivered});

    // a gate closed without passing ends the kept order, and its waiter hears it once
    eng::Prefs::setInt("IsParentsModelOn", 1);
    const PurchaseOrder second = buy(kKeyPack);
    ASSERT_EQ(second.state, State::Pending);
    heard.clear();
    wait.Watch(second, [&](PurchaseWait::Outcome o, const PurchaseOrder&) { heard.push_back(o); });
    InAppManager::Instance().FamilyModeGateClosed();
    InAppManager::Instance().FamilyModeGateClosed();
    EXPECT_EQ(stateOf(second.id), State::Failed);
    EXPECT_EQ(heard, std::vector<PurchaseWait::Outcome>{PurchaseWait::Outcome::Failed});
    EXPECT_TRUE(InAppManager::familyModePurchaseId.empty());
    EXPECT_FALSE(InAppManager::Instance().FamilyModeGatePassed());
    EXPECT_EQ(keys(), kKeysEach);
}

// An order opened at the family-mode gate has no payment yet: no answer of the platform (an earlier
// order's repeated success, a stray one) reaches it before the gate starts its payment, and one still
// at the gate when the process ends is over at the next start.
TEST_F(Purchases, AnOrderAtTheFamilyModeGateTakesNoAnswerBeforeTheGateStartsItsPayment) {
    eng::Application::setPlatform(eng::PlatformKind::Android);
    buy(kKeyPack);
    send("onPurchaseProductSuccess", kKeyPack);
    ASSERT_EQ(keys(), kKeysEach);
    eng::Prefs::setInt("HasBoughtParentsModel", 1);
    eng::Prefs::setInt("IsParentsModelOn", 1);
    const PurchaseOrder parked = buy(kKeyPack);
    ASSERT_EQ(parked.state, State::Pending);
    for (const auto& [method, text] : std::vector<std::pair<const char*, std::string>>{
             {"onPurchaseProductSuccess", kKeyPack},
             {"onPurchaseProductOrder", kKeyPack + ",GPA.stray"},
             {"onPurchaseProductSuccessWithOrder", kKeyPack + ",GPA.stray"},
             {"onPurchaseProductFail", kKeyPack}}) {
        SCOPED_TRACE(method);
        send(method, text);
        EXPECT_EQ(stateOf(parked.id), State::Pending);
        EXPECT_EQ(keys(), kKeysEach) << "nothing granted without a payment";
    }
    // past the gate its own answer pays it once
    eng::Prefs::setInt("IsParentsModelOn", 0);
    ASSERT_TRUE(InAppManager::Instance().FamilyModeGatePassed());
    send("onPurchaseProductSuccess", kKeyPack);
    send("onPurchaseProductSuccess", kKeyPack);
    EXPECT_EQ(stateOf(parked.id), State::Delivered);
    EXPECT_EQ(keys(), 2 * kKeysEach);

    // timed out at the gate, it still takes no answer
    eng::Prefs::setInt("IsParentsModelOn", 1);
    const PurchaseOrder late = buy(kKeyPack);
    eng::WallClock::setNowUtcMs(eng::WallClock::nowUtcMs());
    eng::WallClock::advanceMs(InAppManager::kPurchaseTimeoutMs + 1000);
    EXPECT_FALSE(InAppManager::Instance().PurchaseRunning());
    EXPECT_EQ(stateOf(late.id), State::TimedOut);
    send("onPurchaseProductSuccess", kKeyPack);
    send("onPurchaseProductSuccessWithOrder", kKeyPack + ",GPA.late");
    EXPECT_EQ(keys(), 2 * kKeysEach);
    eng::WallClock::clearOverride();
    InAppManager::Instance().FamilyModeGateClosed();

    const PurchaseOrder left = buy(kKeyPack);
    ASSERT_EQ(left.state, State::Pending);
    restart();
    EXPECT_EQ(stateOf(left.id), State::Failed) << "the gate went with the process";
    send("onPurchaseProductSuccess", kKeyPack);
    EXPECT_EQ(keys(), 2 * kKeysEach);
}

// A redeem order that ends without an answer (its time-out) or fails at once (no platform to ask) ends
// only itself: a purchase running beside it keeps its payment type, room guard and keep-awake.
TEST_F(Purchases, ARedeemOrderEndingWithoutAnAnswerLeavesThePurchaseBesideItAlone) {
    const int weixin = OnlineSettings::instance().WEIXINPAY;
    for (const bool timesOut : {true, false}) {
        SCOPED_TRACE(timesOut ? "its time-out" : "a failure at once");
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        eng::Application::setPlatform(eng::PlatformKind::Android);
        eng::WallClock::setNowUtcMs(eng::WallClock::nowUtcMs());
        PurchaseOrder redeem;
        if (timesOut) redeem = InAppManager::Instance().ShowRedeemView();
        eng::WallClock::advanceMs(InAppManager::kPurchaseTimeoutMs / 2);
        const PurchaseOrder purchase = buy(kKeyPack);
        ASSERT_EQ(purchase.state, State::Pending);
        Globals::ThirddPayType = weixin;
        if (timesOut) {
            eng::WallClock::advanceMs(InAppManager::kPurchaseTimeoutMs / 2 + 1000);
            EXPECT_TRUE(InAppManager::Instance().PurchaseRunning());
            EXPECT_EQ(stateOf(redeem.id), State::TimedOut);
        } else {
            eng::Application::setPlatform(eng::PlatformKind::Desktop);
            redeem = InAppManager::Instance().GetRedeemResult(kKeyPack);
            EXPECT_EQ(redeem.state, State::Failed);
            eng::Application::setPlatform(eng::PlatformKind::Android);
        }
        EXPECT_EQ(Globals::ThirddPayType, weixin);
        EXPECT_EQ(HRealPVPRoomManager::instance().lastPurchaseEndTime, INT32_MAX);
        EXPECT_TRUE(eng::Screen::keepAwake());
        send("onPurchaseProductSuccess", kKeyPack);
        EXPECT_EQ(stateOf(purchase.id), State::Delivered);
        EXPECT_EQ(PlayerInfo::Instance().Purchases().thirdLastPayType(), 1) << "booked as a WeChat payment";
        eng::WallClock::clearOverride();
        Globals::ThirddPayType = 0;
    }
}

TEST_F(Purchases, ARedeemedCodeIsDeliveredUnderItsOrderAndDoesNotCountAsPay) {
    send("OnRedeemSuccess", kKeyPack);
    EXPECT_EQ(keys(), 0) << "no redeem page was opened";

    const PurchaseOrder page = InAppManager::Instance().ShowRedeemView();
    EXPECT_EQ(page.kind, PurchaseOrder::Kind::Redeem);
    bool redeemDuringDelivery = false;
    auto watch = InAppManager::OnPurchaseDelivered.subscribeScoped(
        [&](const PurchaseOrder&) { redeemDuringDelivery = InAppManager::Instance().IsRedeemPurchase; });
    bool flagInGrant = false;
    auto keysWatch = PlayerInfo::Instance().onKeysChanged.subscribeScoped(
        [&] { flagInGrant = InAppManager::Instance().IsRedeemPurchase; });
    send("OnRedeemSuccess", kKeyPack);
    send("OnRedeemSuccess", kKeyPack);
    EXPECT_EQ(keys(), kKeysEach);
    EXPECT_TRUE(flagInGrant) << "the delivery knows it hands out a redeemed product";
    EXPECT_FALSE(redeemDuringDelivery);
    EXPECT_FALSE(InAppManager::Instance().IsRedeemPurchase);
    EXPECT_EQ(InAppManager::Instance().Order(page.id)->productId, kKeyPack);
    EXPECT_EQ(PlayerInfo::Instance().Purchases().TotalPay(), 0);
    EXPECT_FALSE(PlayerInfo::Instance().Purchases().hasPurchaseCoin());

    const PurchaseOrder code = InAppManager::Instance().GetRedeemResult(kKeyPack);
    EXPECT_EQ(sdk->callsOf("getRedeemResult").size(), 1u);
    // a code that did not redeem ends its order and clears the mark, and nothing of a purchase's end
    Globals::ThirddPayType = OnlineSettings::instance().WEIXINPAY;
    HRealPVPRoomManager::instance().lastPurchaseEndTime = 7;
    bool failureHeard = false;
    auto failWatch =
        InAppManager::OnPurchaseFailed.subscribeScoped([&](const PurchaseOrder&) { failureHeard = true; });
    send("OnRedeemFail", kKeyPack);
    EXPECT_EQ(stateOf(code.id), State::Failed);
    EXPECT_FALSE(RedemptionCodeBtn::Instance().useRedemptionCode);
    EXPECT_EQ(Globals::ThirddPayType, OnlineSettings::instance().WEIXINPAY);
    EXPECT_EQ(HRealPVPRoomManager::instance().lastPurchaseEndTime, 7);
    EXPECT_FALSE(failureHeard);
    Globals::ThirddPayType = 0;

    // a bought product counts toward the total pay
    buy(kKeyPack, 6.5f);
    send("onPurchaseProductSuccess", kKeyPack);
    EXPECT_EQ(PlayerInfo::Instance().Purchases().TotalPay(), 6) << "6.5 rounds to the even 6";
    EXPECT_TRUE(PlayerInfo::Instance().Purchases().hasPurchaseCoin());
}

// A redeemed product is thanked like a bought one, unless the redeem page marked the code: that gets
// its tip (waiting for a screen controller when there is none yet), and the mark is used up.
TEST_F(Purchases, ARedeemedProductShowsTheRedeemTipOrTheThanks) {
    OnlineSettings::SetForTests({{"isBuyConfirm", "true"}});
    const std::string preSale(InAppData::inAppTier75);
    const std::string tip = Strings::Get(std::string_view("INAPP_REDEEMED"));
    for (const bool pageMarked : {false, true}) {
        SCOPED_TRACE(pageMarked ? "marked by the redeem page" : "no mark");
        PurchaseSuccessPopup::IsPreSalePackage = false;
        UIScreenController::detachedSlideIns.clear();
        InAppManager::Instance().ShowRedeemView();
        RedemptionCodeBtn::Instance().useRedemptionCode = pageMarked;
        send("OnRedeemSuccess", preSale);
        const auto told = UIScreenController::detachedSlideInPayloads();
        EXPECT_EQ(std::count(told.begin(), told.end(), tip), pageMarked ? 1 : 0);
        EXPECT_EQ(PurchaseSuccessPopup::IsPreSalePackage, !pageMarked)
            << "the pre-sale thanks wait for their popup";
        EXPECT_FALSE(RedemptionCodeBtn::Instance().useRedemptionCode);
    }
    PurchaseSuccessPopup::IsPreSalePackage = false;
    OnlineSettings::SetForTests({});
}

// The manager's one-string callbacks hear the product of each delivery and failure.
TEST_F(Purchases, TheSuccessAndFailureCallbacksHearTheProduct) {
    std::vector<std::string> paid, failed;
    InAppManager& m = InAppManager::Instance();
    m.onPurchaseSuccess = [&](const std::string& id) { paid.push_back(id); };
    m.onPurchaseFailure = [&](const std::string& id) { failed.push_back(id); };
    buy(kKeyPack);
    send("onPurchaseProductSuccess", kKeyPack);
    EXPECT_EQ(paid, std::vector<std::string>{kKeyPack});
    EXPECT_TRUE(m.onPurchaseSuccess) << "it stays set";
    buy(kKeyPack);
    send("onPurchaseProductFail", kKeyPack);
    EXPECT_EQ(failed, std::vector<std::string>{kKeyPack});
    EXPECT_FALSE(m.onPurchaseSuccess) << "a failure clears it";

    // the iOS store's cancel and refusal: the failure hears their transaction text, once, with or
    // without an order of ours, and the purchase on screen ends once
    const std::string text = "T9," + kKeyPack;
    for (const bool withOrder : {true, false}) {
        for (const auto refuse : {&InAppManager::PurchaseCancelled, &InAppManager::PurchaseNotAllowed}) {
            SCOPED_TRACE(withOrder ? "its order waits" : "no order");
            failed.clear();
            const PurchaseOrder order = withOrder ? buy(kKeyPack) : PurchaseOrder{};
            testkit::LogCapture log;
            (m.*refuse)(text);
            EXPECT_EQ(failed, std::vector<std::string>{text});
            if (withOrder) {
                EXPECT_EQ(stateOf(order.id), State::Failed);
            }
            EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                                    [](const testkit::LogCapture::Line& l) {
                                        return l.text == "InAppManager: purchase finished, not paid";
                                    }),
                      1);
        }
    }
}

// A failed purchase keeps the chosen payment type for another try, unless the third-pay shop waited.
TEST_F(Purchases, AFailureKeepsThePaymentTypeUnlessTheThirdPayShopWaited) {
    const int weixin = OnlineSettings::instance().WEIXINPAY;
    for (const bool shopWaits : {false, true}) {
        SCOPED_TRACE(shopWaits ? "the third-pay shop waits" : "no third-pay shop");
        eng::ScopedConnection shop;
        if (shopWaits)
            shop = InAppManager::buyThirdPayShopsSuccessfullyEventHandle.subscribeScoped(
                [](const PurchaseOrder&) {});
        buy(kKeyPack);
        Globals::ThirddPayType = weixin;
        send("onPurchaseProductFail", kKeyPack);
        EXPECT_EQ(Globals::ThirddPayType, shopWaits ? OnlineSettings::instance().MESSAGEPAY : weixin);
        Globals::ThirddPayType = 0;
    }
}

TEST_F(Purchases, ARedeemedGiftCodeGrantsItsBundleOnce) {
    const std::string gift = "com.tovrik.velmorglidders.redeemCodeGift6Yuan";
    InAppManager::Instance().ShowRedeemView();
    const int coins = PlayerInfo::Instance().amountOfCoins();
    send("OnRedeemSuccess", gift);
    send("OnRedeemSuccess", gift);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 12000);
    EXPECT_EQ(keys(), 6);
    EXPECT_EQ(PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard), 10);
}

// The upgrade shop's coin box opens the redeem page too: its code is kept as an order on disk before the
// page opens, so a success that comes after a restart, past the time-out, or twice pays once.
TEST_F(Purchases, TheCoinBoxRedeemPaysOnceAcrossARestartALateAndARepeatedAnswer) {
    CoinBoxSizer::sources().openRedeemView();  // what its exchange button does
    EXPECT_EQ(sdk->callsOf("showRedeemView").size(), 1u);
    restart();
    eng::WallClock::advanceMs(InAppManager::kPurchaseTimeoutMs);
    restart();
    const int before = keys();
    send("OnRedeemSuccess", kKeyPack);
    send("OnRedeemSuccess", kKeyPack);
    restart();
    send("OnRedeemSuccess", kKeyPack);
    eng::WallClock::clearOverride();
    EXPECT_EQ(keys(), before + kKeysEach);
    EXPECT_EQ(PlayerInfo::Instance().Purchases().TotalPay(), 0);
}

}  // namespace
