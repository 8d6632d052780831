// The purchase road end to end against the simulated phone, the real catalogue and the files on disk:
// a process killed at every step from the payment to the grant still grants each order once; each
// product family is delivered as its steps say; the billing service's texts move only their own order;
// the silent restore asks once per installation; the product query and the price tiers.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "online/platform/PlatformFixture.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WallClock.h"
#include "events/holiday/RedemptionCodeBtn.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/social/SocialManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppHelper.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/InAppManagerObject.h"
#include "shop/iap/InAppPurchaseHandler.h"
#include "shop/iap/KindleInAppManager.h"
#include "shop/iap/PurchaseLedgerFile.h"
#include "shop/iap/RRInappBillingCallback.h"
#include "shop/iap/ReviveRelayManager.h"
#include "shop/iap/TheUniquePayManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/Currencys.h"
#include "shop/store/ShopDiscountManager.h"
#include "shop/store/StoreDataManager.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/StopAtWrite.h"
#include "ui/framework/Strings.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/CharacterScreen.h"
#include "velmor_source_dir.h"

namespace {

using State = PurchaseOrder::State;
using Tovrik::Common::FileUtil;

// The two prefixes differ in one letter, and the catalogue uses both. A product joined to the
// wrong one is a different id, so copy the prefix together with the name.
const std::string P = "com.tovrik.velmorglidders.";
const std::string E = "com.tovrek.velmorglidders.";

// Runs the manager, the ledger file, the profile and the preferences together against a simulated
// phone. Most of what these tests touch is static, so it is reset before and after each test, and
// the helpers below imitate a store answer, a process restart or a new player.
class PurchaseRoad : public PlatformFixture {
  protected:
    // The order matters: old static state goes first, the phone's answers and the billing receiver
    // come next, and the manager starts last, because its first start already asks for the silent
    // restore.
    void SetUp() override {
        PlatformFixture::SetUp();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        reset();
        sdk = &phone();
        sdk->returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        receiver();
        engine.world().create("billing").add<RRInappBillingCallback>();
        engine.runFrame(1.0 / 60);
        InAppManager::Init();
    }
    // The write hook goes first, so a hook left by a failed test can neither block nor count the
    // writes of the clean-up.
    void TearDown() override {
        FileUtil::SetWriteHook(nullptr);
        reset();
        PlatformFixture::TearDown();
    }
    // Puts back the static state that tests change: the manager, the catalogue rows, the payment
    // bridges, the shop rows, the settings and the popup list. The profile and the preferences are
    // not touched here; fresh, wipe and restart deal with those.
    static void reset() {
        InAppManager::ResetForTests();
        InAppData::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        TheUniquePayManager::ResetForTests();
        RRInappBillingCallback::ResetForTests();
        StoreDataManager::cData.clear();
        OnlineSettings::SetForTests({});
        Globals::ThirddPayType = 0;
        RedemptionCodeBtn::Instance().useRedemptionCode = false;
        UIScreenController::detachedSlideIns.clear();
    }
    // Answers a copy of the order as it was when the purchase started. Its state does not follow
    // later answers, so tests keep the id and ask the manager's Order for the current state.
    PurchaseOrder buy(const std::string& product, float price = 6.0f) {
        return InAppManager::Instance().BuyInApp(product, "", price, false, nullptr, "test");
    }
    // The platform's plainest success: it names the product and no store order, so the manager has
    // to choose the order by product.
    void pay(const std::string& product) { send("onPurchaseProductSuccess", product); }
    // The billing service sends one of its messages to its receiver.
    void billing(const std::string& method, const std::string& text) {
        // The frame after the message gives it time to reach the receiver, so callers can check
        // the result at once.
        native::sendMessage(RRInappBillingCallback::GAME_OBJECT_NAME, method, text);
        engine.runFrame(1.0 / 60);
    }
    // The process ends and starts again on the same save folder: the preferences too come back as
    // their file has them.
    void restart() {
        // The simulated kill or full disk is over by now, so its hook goes before anything is
        // started again; the new start must be able to write.
        FileUtil::SetWriteHook(nullptr);
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        // Values held only in memory are thrown away and the file is read again. Without this,
        // goods kept in the preferences would seem to survive a kill that came before they were
        // written.
        eng::Prefs::discard();
        eng::Prefs::reload();
        TenTimesScoreButtonManager::Instance().Reload();
        // The profile is loaded before the manager starts, because the start grants orders that
        // were left Paid, and those goods must land in the loaded profile.
        PlayerInfo::Instance().Init();
        InAppManager::Init();
    }
    PlayerInfo& player() { return PlayerInfo::Instance(); }
    // A new player: a new profile and no ledger on disk.
    void fresh() {
        // Lighter than wipe: the saved profile and the preferences stay on disk, and PlayerInfo's
        // Init is not called, so the loaded starting goods are not part of the counts that follow.
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        // The ledger's files go before Init, which would otherwise read back the orders of the
        // previous case.
        for (const auto& f : FileUtil::GetFilesForPath(PurchaseLedgerFile::Path().string(), false))
            if (f.exists) std::filesystem::remove(f.fullPath);
        InAppManager::Init();
    }
    // A new player on a clean disk: no profile, no ledger and no preferences saved.
    void wipe() {
        FileUtil::SetWriteHook(nullptr);
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        // Paths are collected first and removed after the walk, so the folder does not change
        // under the iterator.
        std::vector<std::filesystem::path> saved;
        for (const auto& f : std::filesystem::recursive_directory_iterator(save())) {
            // Matching by part of the name also catches other files saved beside the profile and
            // the ledger under a longer name.
            const std::string name = f.path().filename().string();
            if (f.is_regular_file() && (name.find("playerdata") != std::string::npos ||
                                        name.find("purchaseledger") != std::string::npos))
                saved.push_back(f.path());
        }
        for (const auto& path : saved) std::filesystem::remove(path);
        eng::Prefs::deleteAll();
        // With an error code, a preferences file that cannot be removed does not throw out of the
        // helper.
        std::error_code ec;
        std::filesystem::remove(eng::Prefs::filePath(), ec);
        TenTimesScoreButtonManager::Instance().Reload();
        PlayerInfo::Instance().Init();
        InAppManager::Init();
    }

    // Points to the simulated phone of the platform fixture and does not own it; SetUp fills it
    // for each test.
    native::Simulator* sdk = nullptr;
};

// ---- a process killed on the road -----------------------------------------------------------------------

// The files a stop on the purchase road cuts off: the ledger and the profile; for goods kept in the
// preferences (the revive relay, the ten-times score), the preferences too.
const std::vector<std::string> kRoadFiles = {"purchaseledger", "playerdata"};
// StopAtWrite takes these names to choose the writes it counts. A family that sets prefsGoods
// needs the preferences in the list, or no kill would ever fall on the write of its goods.
const std::vector<std::string> kRoadFilesAndPrefs = {"purchaseledger", "playerdata", "prefs.json"};

// Each family is bought once undisturbed to learn how many writes the road has and what it gives.
// Then it is bought again from a clean disk for each possible stopping point, followed by two
// restarts with repeated answers. The goods must equal the undisturbed result, or the starting
// goods if no payment began.
TEST_F(PurchaseRoad, AProcessKilledAtEveryStepFromPaymentToGrantGrantsEachFamilyOnce) {
    // How a product family is bought and answered; `answer` is the store's answer, which the store
    // repeats after a restart for a payment it took.
    struct Family {
        // Also the trace label of the family. For the redeemed code it is nothing but a label; the
        // real product id is inside its two functions.
        std::string product;
        std::function<std::string()> start;  // opens the order, answers its id
        std::function<void()> answer;
        const char* payment = "PurchaseProduct";  // the platform's call that takes the money
        // With -1 the exact coins are not checked and the family is only compared with its own
        // undisturbed run.
        int coins = -1;                           // the coins one order pays, where the test names them
        bool prefsGoods = false;                  // its goods are kept in the preferences
    };
    InAppManager& m = InAppManager::Instance();
    // The product is captured by value, because the returned functions run long after these helper
    // calls have ended.
    const auto sdkBuy = [this](std::string product) { return [this, product] { return buy(product).id; }; };
    const auto sdkPays = [this](std::string product) { return [this, product] { pay(product); }; };
    const std::string board = "com.tovrik.velmorhoverboards09.soccer";
    const auto nimble = Characters::Find(Characters::CharacterType::nimble);
    ASSERT_TRUE(nimble.has_value());
    const std::string character = "com.tovrik.velmorcharacter12." + nimble->modelName;
    // The families also differ in how the answer comes: a plain success, a success with a store
    // order, a billing text, a direct call of PurchaseSucceeded or a redeem message. A new family
    // should use the route by which its product is really answered.
    const std::vector<Family> families = {
        {P + "keystier42", sdkBuy(P + "keystier42"), sdkPays(P + "keystier42")},
        {P + "coinstier45", sdkBuy(P + "coinstier45"),
         [this] { billing("PurchaseStatePurchased", "GPA.k1," + P + "coinstier45"); }},
        {P + "treasureKey30", sdkBuy(P + "treasureKey30"), sdkPays(P + "treasureKey30")},
        {P + "hoverboard10", sdkBuy(P + "hoverboard10"), sdkPays(P + "hoverboard10")},
        {P + "lotteryticket3", sdkBuy(P + "lotteryticket3"), sdkPays(P + "lotteryticket3")},
        {E + "FirstGift", sdkBuy(E + "FirstGift"), sdkPays(E + "FirstGift")},
        {P + "doublecoins25", sdkBuy(P + "doublecoins25"),
         [this] { send("onPurchaseProductSuccessWithOrder", P + "doublecoins25,GPA.d1"); }},
        {P + "customizationGift_ThirdPayment_1", sdkBuy(P + "customizationGift_ThirdPayment_1"),
         sdkPays(P + "customizationGift_ThirdPayment_1")},
        {board, [&m, board] { return m.BuyHoverboardWithInapp(board, 0.0f, nullptr, nullptr).id; },
         [board] { InAppManager::Instance().PurchaseSucceeded(board); }},
        {character, [&m, character] { return m.BuyExpiredLimitedCharacter(character, {}, 0.0f).id; },
         [this, character] { billing("PurchaseStatePurchased", "GPA.c1," + character); }},
        {P + "zeveCoin18", sdkBuy(P + "zeveCoin18"), sdkPays(P + "zeveCoin18")},
        {P + "keysandcoins", sdkBuy(P + "keysandcoins"), sdkPays(P + "keysandcoins")},
        {E + "ThanksGift", sdkBuy(E + "ThanksGift"), sdkPays(E + "ThanksGift")},
        {P + "redemptionCode", sdkBuy(P + "redemptionCode"), sdkPays(P + "redemptionCode")},
        {P + "restore", sdkBuy(P + "restore"), sdkPays(P + "restore")},
        // a redeemed code: the platform hands out its product
        {"redeem " + P + "keystier42", [&m] { return m.GetRedeemResult(P + "keystier42").id; },
         [this] { send("OnRedeemSuccess", P + "keystier42"); }, "getRedeemResult"},
        // goods kept in the preferences, not the profile
        {InAppData::reviveRelay(), sdkBuy(InAppData::reviveRelay()), sdkPays(InAppData::reviveRelay()),
         "PurchaseProduct", -1, true},
        {P + "TenTimesScore", sdkBuy(P + "TenTimesScore"), sdkPays(P + "TenTimesScore"), "PurchaseProduct",
         -1, true},
        {E + "effectskill1", sdkBuy(E + "effectskill1"), sdkPays(E + "effectskill1")},
        {E + "SuperGift", sdkBuy(E + "SuperGift"), sdkPays(E + "SuperGift")},
        // a double-up box whose popup is gone by the delivery: the order pays its award itself
        {P + "duMysteryBox",
         [&m] {
             // The award is a local that ends with this function, while its 500 coins are expected
             // after a later answer and even after a restart. They must therefore come from the
             // order itself.
             ItemData award;
             award.AddCurrency(Currencys::CurrencyType::coin, 500);
             return m.BuyInApp(P + "duMysteryBox", "", 6.0f, false, &award, "test").id;
         },
         sdkPays(P + "duMysteryBox"), "PurchaseProduct", 500},
        // the lucky reward gift, whose popup is gone by the delivery
        {P + "LuckyRewardGift", sdkBuy(P + "LuckyRewardGift"), sdkPays(P + "LuckyRewardGift"),
         "PurchaseProduct", 38888},
    };
    // What the player holds, every kind of goods the families above give.
    const auto goods = [this] {
        // One flat list lets a single comparison cover all goods, so a family that changes another
        // family's goods is caught too. Coins must stay first, since the coin check below reads
        // index 0. Goods of a new kind need an entry here, or losing them would go unnoticed.
        PlayerInfo& p = player();
        return std::vector<int>{
            p.amountOfCoins(),
            p.amountOfKeys(),
            p.Treasures().treasureKey(),
            p.Powerups().GetUpgradeAmount(PowerupType::hoverboard),
            p.Prizes().lotteryTickNum(),
            p.Powerups().hasDoubleCoins() ? 1 : 0,
            p.Boards().isHoverboardUnlocked(Rovurirediz::BoardType::londonBoard01) ? 1 : 0,
            p.Boards().isHoverboardUnlocked(Rovurirediz::BoardType::soccer) ? 1 : 0,
            p.amountOfZeveCoins(),
            p.HasUnlockedRestore() ? 1 : 0,
            p.Collection().IsCollectionComplete(Characters::CharacterType::nimble) ? 1 : 0,
            p.Purchases().inAppPurchaseCount(),
            p.Powerups().GetUpgradeAmount(PowerupType::headstart2000),
            p.Powerups().GetUpgradeAmount(PowerupType::scorebooster),
            p.Offers().canBuySuperGifts() ? 1 : 0,
            ReviveRelayManager::Instance().HasBoughtReviveRelay() ? 1 : 0,
            TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore() ? 1 : 0};
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.product);
        const std::vector<std::string>& files = f.prefsGoods ? kRoadFilesAndPrefs : kRoadFiles;
        // How many writes one whole purchase makes and what it gives, measured once without a kill.
        wipe();
        // Taken after the clean start, so it holds a new player's starting goods and need not be
        // all zeros.
        const std::vector<int> none = goods();
        int road = 0;
        {
            // The limit lies far above what one purchase writes, so nothing is cut off and the
            // object only counts. Its block ends before the restart, whose own writes must not be
            // part of the road.
            testkit::StopAtWrite count(1000, files);
            f.start();
            f.answer();
            road = count.writes();
        }
        const std::vector<int> given = goods();
        restart();
        // Read after a restart, so it shows what reached the disk, while the list above shows what
        // was in memory. Any difference means goods that were given but not saved.
        const std::vector<int> once = goods();
        // If the purchase changed nothing that goods lists, a granted order and a lost one would
        // look alike and the loop below would prove nothing.
        ASSERT_NE(once, none);
        if (f.coins >= 0) {
            EXPECT_EQ(once[0] - none[0], f.coins);
        }
        EXPECT_EQ(once, given) << "all the purchase gave is on disk once it is delivered";
        ASSERT_GE(road, 4) << "the order, its claim, the goods with the record, the delivered mark";
        // Both ends are included: at 0 not even the order is written, and at road every write gets
        // through. A road of 4 writes gives five runs.
        for (int at = 0; at <= road; ++at) {
            SCOPED_TRACE("killed after " + std::to_string(at) + " writes");
            wipe();
            // The simulator's list of calls grows over the whole test, so a payment of this run
            // shows only as an increase.
            const std::size_t paymentsBefore = sdk->callsOf(f.payment).size();
            std::string orderId;
            {
                testkit::StopAtWrite kill(at, files);
                orderId = f.start();
                f.answer();
                // Called inside the block because kill ends with it, and before restart, which
                // reads the preferences from their file.
                kill.PutBackPrefs();
            }
            // no payment starts for an order that is not on disk
            const bool started = sdk->callsOf(f.payment).size() > paymentsBefore;
            // This start sees whatever the stop left on disk. The answers after it must complete
            // an unfinished order, and must add nothing to one that was already granted.
            restart();
            // the store answers a payment it took again after a restart, and once more later
            if (started) f.answer();
            restart();
            if (started) f.answer();
            // With no payment the player must hold exactly the starting goods; a claim without
            // money would show here as clearly as a double grant.
            EXPECT_EQ(goods(), started ? once : none) << "granted once, or nothing when no payment started";
            // The order is looked up by id and may be absent, which is accepted. If it is there
            // and was paid for, it must have reached its last state.
            if (const auto o = InAppManager::Instance().Order(orderId); o && started) {
                EXPECT_EQ(o->state, State::Delivered);
            }
        }
    }
}

// A local server counts the backup requests. A failed purchase runs before the paid one, so a
// total of one request covers both halves of the claim.
TEST_F(PurchaseRoad, ADeliveredPurchaseSendsTheCloudBackupAndAFailedOneDoesNot) {
    testkit::HttpStub stub;
    stub.route("/backup/saveData", testkit::HttpStub::Reply{200, R"({"code":0})"});
    Globals::BaseUrlOverride = stub.url();
    SocialManager::Init();
    // Requests and their answers need frames as well as real time, so the loop runs a frame and
    // then sleeps briefly. It gives up after 20 seconds and reports the condition as it then
    // stands, so a missing request fails instead of hanging.
    const auto pumpUntil = [this](const std::function<bool()>& done) {
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             !done() && std::chrono::steady_clock::now() < until;) {
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    const std::string keys = P + "keystier42";
    buy(keys);
    send("onPurchaseProductFail", keys);
    buy(keys);
    pay(keys);
    ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/backup/saveData") >= 1; }));
    // The wait above ends at the first request. These extra frames give a second, unwanted one the
    // chance to arrive before the exact count is taken.
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(stub.requestCount("/backup/saveData"), 1u) << "the delivery's backup alone";
    // The address is global, so it is put back; a later test would otherwise call a server that
    // has stopped.
    Globals::BaseUrlOverride = testkit::kNoGameServer;
}

// ---- late, old and lost answers
// ----------------------------------------------------------------------------

// The clock of the purchase time-out, moved by the test and given back at its end.
struct Clock {
    // Setting the clock to its own current time freezes it there. From then on it moves only when
    // a test advances it, so slow runs cannot time an order out by accident.
    Clock() { eng::WallClock::setNowUtcMs(eng::WallClock::nowUtcMs()); }
    ~Clock() { eng::WallClock::clearOverride(); }
    void pastTimeOut() { eng::WallClock::advanceMs(InAppManager::kPurchaseTimeoutMs + 1000); }
};

// A time-out frees the player to buy again but does not refuse the money: the store's answer may
// still come. Each case sends its answer twice, so six keys prove one grant where twelve would
// show two.
TEST_F(PurchaseRoad, ATimedOutOrderIsStillPaidOnceByTheStoresLateAnswerForIt) {
    Clock clock;
    const std::string keys = P + "keystier42";  // six keys
    enum class Answer {
        WithOrder,    // the platform's success naming the store order it told before
        Billing,      // the billing service, with an order id the game never heard
        ProductOnly,  // the platform's plain success, naming the product alone
    };
    struct Case {
        const char* what;
        bool restartBetween;
        Answer answer;
        // A case without a number sends no order message, so its late answer can find the order
        // only by product.
        bool numbered = true;  // the platform told the order's store id before the time-out
    };
    for (const Case& c :
         {Case{"in the same run", false, Answer::WithOrder}, Case{"after a restart", true, Answer::WithOrder},
          Case{"the billing service, after a restart", true, Answer::Billing, false},
          Case{"a plain success in the same run", false, Answer::ProductOnly, false},
          Case{"a plain success after a restart", true, Answer::ProductOnly, false},
          Case{"a plain success for a numbered order", true, Answer::ProductOnly}}) {
        SCOPED_TRACE(c.what);
        fresh();
        int failures = 0;
        // Counted afresh for each case, and the scoped subscription ends with the case, so one
        // case's listener does not hear the next.
        auto failed =
            InAppManager::OnPurchaseFailed.subscribeScoped([&](const PurchaseOrder&) { ++failures; });
        const PurchaseOrder order = buy(keys);
        if (c.numbered) send("onPurchaseProductOrder", keys + ",GPA.late");
        clock.pastTimeOut();
        if (c.restartBetween) restart();
        // the time-out no longer holds the next purchase back
        EXPECT_FALSE(InAppManager::Instance().PurchaseRunning());
        // TimedOut differs from Failed: a timed-out order can still be paid by a late answer,
        // while a failed one takes no success.
        EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, State::TimedOut);
        // After a restart the screens of the earlier run are gone, so a notice to them is expected
        // only within the same run.
        if (!c.restartBetween) {
            EXPECT_EQ(failures, 1) << "its screens heard it stop waiting";
        }
        for (int i = 0; i < 2; ++i) {
            if (c.answer == Answer::Billing)
                billing("PurchaseStatePurchased", "GPA.late," + keys);
            else if (c.answer == Answer::WithOrder)
                send("onPurchaseProductSuccessWithOrder", keys + ",GPA.late");
            else
                pay(keys);
        }
        EXPECT_EQ(player().amountOfKeys(), 6) << "paid once";
        EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, State::Delivered);
        // an answer naming no waiting order is refused
        send("onPurchaseProductSuccessWithOrder", keys + ",GPA.other");
        billing("PurchaseStatePurchased", "GPA.other2," + keys);
        send("onPurchaseProductSuccess", keys);
        EXPECT_EQ(player().amountOfKeys(), 6);
    }

    // The plain answer takes only the newest order of the product: behind a newer order that was paid,
    // it is that order's repeated answer; a plain failure ends the timed-out order for good.
    fresh();
    // The timed-out order stays in the ledger while a newer one is paid. If the second plain
    // answer fell back to the older order, there would be 12 keys instead of 6.
    const PurchaseOrder older = buy(keys);
    clock.pastTimeOut();
    const PurchaseOrder newer = buy(keys);
    pay(keys);
    pay(keys);
    EXPECT_EQ(player().amountOfKeys(), 6);
    EXPECT_EQ(InAppManager::Instance().Order(newer.id)->state, State::Delivered);
    EXPECT_EQ(InAppManager::Instance().Order(older.id)->state, State::TimedOut);
    // The same timed-out state, but a failure comes before the success. The failure settles the
    // order, so the success after it finds nothing to pay.
    const PurchaseOrder last = buy(keys);
    clock.pastTimeOut();
    ASSERT_FALSE(InAppManager::Instance().PurchaseRunning());
    send("onPurchaseProductFail", keys);
    pay(keys);
    EXPECT_EQ(InAppManager::Instance().Order(last.id)->state, State::Failed);
    EXPECT_EQ(player().amountOfKeys(), 6);
}

// The claim is saved before the goods, so there is a moment when the ledger says Paid and the
// profile on disk knows nothing of it. This test stops exactly there and lets the next start
// finish the grant.
TEST_F(PurchaseRoad, AnOrderWhoseGoodsWereNotSavedStaysPaidAndTheNextStartPaysItOnce) {
    const std::string keys = P + "keystier42";  // six keys
    wipe();  // a loaded new player, whose starting keys come back with every restart
    // The keys are compared as a difference, because the loaded player already starts with some.
    const int before = player().amountOfKeys();
    const PurchaseOrder order = buy(keys);
    // Only opening the profile for writing fails. The ledger can still be written, so the Paid
    // state reaches the disk while the goods do not.
    FileUtil::SetWriteHook([](FileUtil::WriteStep step, const std::string& target) {
        if (step == FileUtil::WriteStep::Open && target.find("playerdata") != std::string::npos)
            throw std::runtime_error("the disk is full");
    });
    pay(keys);
    FileUtil::SetWriteHook(nullptr);
    EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, State::Paid)
        << "not delivered while its goods are not on disk";
    restart();  // the process ends with the goods in memory only
    EXPECT_EQ(player().amountOfKeys(), before + 6);
    EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, State::Delivered);
    // The store repeats its answer once the start has already paid the order. It must change
    // nothing, in memory or after one more restart.
    pay(keys);
    restart();
    EXPECT_EQ(player().amountOfKeys(), before + 6);
}

TEST_F(PurchaseRoad, AStoreOrderSettledLongAgoPaysNothingAndTakesNoOtherOrder) {
    const std::string coins = P + "coinstier45";  // 12000 coins
    buy(coins);
    billing("PurchaseStatePurchased", "GPA.old," + coins);
    ASSERT_EQ(player().amountOfCoins(), 12000);
    // far more orders settle since than the ledger keeps whole
    for (std::size_t i = 0; i < PurchaseLedger::kKeptSettled + 4; ++i) {
        buy(coins);
        send("onPurchaseProductFail", coins);
    }
    restart();
    // The waiting order has the same product on purpose. Matching the old answer by product alone
    // would pay it and give 24000 coins here.
    const PurchaseOrder waiting = buy(coins);
    billing("PurchaseStatePurchased", "GPA.old," + coins);
    send("onPurchaseProductSuccessWithOrder", coins + ",GPA.old");
    EXPECT_EQ(player().amountOfCoins(), 12000) << "the old store order grants nothing";
    EXPECT_EQ(InAppManager::Instance().Order(waiting.id)->state, State::Pending) << "nor moves another order";
    billing("PurchaseStatePurchased", "GPA.new," + coins);
    // The waiting order is still usable after the two refused answers: 12000 coins from the first
    // order and 12000 from this one.
    EXPECT_EQ(player().amountOfCoins(), 24000) << "the waiting order's own answer pays it";
}

// A refund may come when its order is no longer in the ledger. It then has to find the purchase
// through the record kept for dropped deliveries.
TEST_F(PurchaseRoad, ARefundOfAnOrderDroppedAfterLaterOrdersTakesItsPurchaseBackOnce) {
    const std::string doubleCoins = P + "doublecoins25", coins = P + "coinstier45";
    buy(doubleCoins);
    billing("PurchaseStatePurchased", "GPA.dc," + doubleCoins);
    ASSERT_TRUE(player().Powerups().hasDoubleCoins());
    // Taken after the purchase, so the refund must lower it by exactly one; the failed orders that
    // follow do not count as purchases.
    const int count = player().Purchases().inAppPurchaseCount();
    // far more orders settle since than the ledger keeps whole
    for (std::size_t i = 0; i < PurchaseLedger::kKeptSettled + 4; ++i) {
        buy(coins);
        send("onPurchaseProductFail", coins);
    }
    restart();
    billing("PurchaseStateRefunded", "GPA.dc," + doubleCoins);
    EXPECT_FALSE(player().Powerups().hasDoubleCoins()) << "the refunded purchase is taken back";
    EXPECT_EQ(player().Purchases().inAppPurchaseCount(), count - 1);
    // The restart between the two refunds shows that the first one is remembered on disk and not
    // only in memory.
    restart();
    billing("PurchaseStateRefunded", "GPA.dc," + doubleCoins);
    EXPECT_EQ(player().Purchases().inAppPurchaseCount(), count - 1) << "a repeated refund counts once";
    EXPECT_FALSE(player().Powerups().hasDoubleCoins());
}

TEST_F(PurchaseRoad, AnOwnedPermanentProductWithoutAnOrderIsRestoredOnceWithItsProduct) {
    const std::string doubleCoins = P + "doublecoins25";
    std::vector<std::string> restored;
    // Subscribes anew at each call, because the second half of the test runs as a new process and
    // needs a listener of its own.
    const auto listen = [&] {
        return InAppManager::OnPurchaseRestored.subscribeScoped(
            [&](const std::string& product) { restored.push_back(product); });
    };
    auto heard = listen();
    // An old date is planted so that the change made by the restore can be seen; only the year is
    // compared, which keeps the check independent of the time of day.
    player().Purchases().LastBuySuccessDate(Tovrik::DateTime::FromParts(2001, 2, 3));
    // a new installation: the billing service's restore reports what the player owns
    billing("PurchaseStatePurchased", "GPA.dc," + doubleCoins);
    // The same report comes again. It may set the product once more, but the count and the list of
    // restored products must still show one.
    billing("PurchaseStatePurchased", "GPA.dc," + doubleCoins);
    EXPECT_TRUE(player().Powerups().hasDoubleCoins());
    EXPECT_EQ(player().Purchases().inAppPurchaseCount(), 1) << "counted once";
    EXPECT_NE(player().Purchases().LastBuySuccessDate().Year(), 2001) << "with the date of the purchase";
    EXPECT_EQ(restored, std::vector<std::string>{doubleCoins});
    restart();
    EXPECT_TRUE(player().Powerups().hasDoubleCoins()) << "saved";
    // its refund takes it back: the only double-coins purchase left the history
    billing("PurchaseStateRefunded", "GPA.dc," + doubleCoins);
    EXPECT_FALSE(player().Powerups().hasDoubleCoins());
    EXPECT_EQ(player().Purchases().inAppPurchaseCount(), 0);

    // an owned product bought through an order: a later report sets it back, and pays nothing more
    fresh();
    heard = listen();  // a new process: the earlier listener went with the old one
    buy(doubleCoins);
    billing("PurchaseStatePurchased", "GPA.dc2," + doubleCoins);
    const int count = player().Purchases().inAppPurchaseCount();
    // Switched off by hand, so the next report has something to put back. The purchase count must
    // not move, because the order was already counted.
    player().Powerups().hasDoubleCoins(false);
    billing("PurchaseStatePurchased", "GPA.dc2," + doubleCoins);
    EXPECT_TRUE(player().Powerups().hasDoubleCoins());
    EXPECT_EQ(player().Purchases().inAppPurchaseCount(), count);

    // the iOS store's restore passes the product on as well
    restored.clear();
    // This store's text holds a transaction id, a comma and the product; listeners get the product
    // alone.
    InAppManager::Instance().RestoreSuccess("T9," + doubleCoins);
    EXPECT_EQ(restored, std::vector<std::string>{doubleCoins});
}

// Buying the unlock brings a gift, but restoring it must not, or each new installation would pay
// the gift again. The coins are compared for both stores.
TEST_F(PurchaseRoad, ARestoredUnlockOfTheDataRestoreUnlocksItOnceWithoutItsGift) {
    const std::string unlock = P + "restore";
    const int coins = player().amountOfCoins();
    // a new installation: the store's restore reports the unlock bought on the old one
    billing("PurchaseStatePurchased", "GPA.ru," + unlock);
    billing("PurchaseStatePurchased", "GPA.ru," + unlock);
    EXPECT_TRUE(player().HasUnlockedRestore());
    EXPECT_EQ(player().Purchases().inAppPurchaseCount(), 1) << "counted once";
    EXPECT_EQ(player().amountOfCoins(), coins) << "its gift came with the purchase, not again";
    restart();
    EXPECT_TRUE(player().HasUnlockedRestore()) << "saved";

    // the iOS store's restore of it on another new installation
    wipe();
    // Makes sure the second half starts without the unlock; otherwise the iOS restore would pass
    // without doing anything.
    ASSERT_FALSE(player().HasUnlockedRestore());
    InAppManager::Instance().RestoreSuccess("T.ru," + unlock);
    EXPECT_TRUE(player().HasUnlockedRestore());
    EXPECT_EQ(player().amountOfCoins(), coins);
    restart();
    EXPECT_TRUE(player().HasUnlockedRestore()) << "saved";
}

TEST_F(PurchaseRoad, AStartAsksTheStoreAboutTheOrdersAnEarlierRunLeftWaiting) {
    Clock clock;
    const std::string keys = P + "keystier42";  // six keys
    wipe();  // a loaded new player, whose starting keys come back with every restart
    const int before = player().amountOfKeys();
    sdk->returns("QueryPurchase", native::Null{});
    const PurchaseOrder bound = buy(keys);
    send("onPurchaseProductOrder", keys + ",GPA.q");
    // The order is already past its time-out when the process starts again. The start must still
    // ask the store first and keep the order Pending for a while, or a payment could be written
    // off before anyone asked about it.
    clock.pastTimeOut();
    restart();
    const auto asked = sdk->callsOf("QueryPurchase");
    // Exactly one question is asked for the one waiting order, with the product first and the
    // store's order id second.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(native::as<std::string>(asked[0].args.at(0)), keys);
    EXPECT_EQ(native::as<std::string>(asked[0].args.at(1)), "GPA.q");
    EXPECT_EQ(InAppManager::Instance().Order(bound.id)->state, State::Pending)
        << "it waits for the store's answer before it times out";
    send("onPurchaseProductSuccessWithOrder", keys + ",GPA.q");
    EXPECT_EQ(player().amountOfKeys(), before + 6);
    // no answer within the wait: it times out
    const PurchaseOrder unanswered = buy(keys);
    clock.pastTimeOut();
    restart();
    EXPECT_EQ(InAppManager::Instance().Order(unanswered.id)->state, State::Pending);
    // The clock is frozen, so moving it by exactly the wait shows that the limit itself is enough
    // to time the order out.
    eng::WallClock::advanceMs(InAppManager::kStoreAnswerWaitMs);
    EXPECT_FALSE(InAppManager::Instance().PurchaseRunning());
    EXPECT_EQ(InAppManager::Instance().Order(unanswered.id)->state, State::TimedOut);
}

// ---- delivery per product family --------------------------------------------------------------------------

TEST_F(PurchaseRoad, EachProductFamilyIsDeliveredAsItsStepsSay) {
    // The amounts a purchase must add, written by position: {0, 48} is 48 keys and {0, 0, 0, 10}
    // is ten boards. A new field belongs at the end, or the rows below would change their meaning.
    struct Goods {
        int coins = 0, keys = 0, treasureKeys = 0, boards = 0, zeveCoins = 0, tickets = 0;
    };
    // Fields left out expect nothing: zero goods are still checked to be zero, while a missing
    // function or event skips its check.
    struct Case {
        std::string product;
        Goods goods;
        std::function<bool()> also = nullptr;  // what else the product sets, when it sets anything
        eng::Event<const PurchaseOrder&>* event = nullptr;
    };
    const auto boards = [this] { return player().Powerups().GetUpgradeAmount(PowerupType::hoverboard); };
    // An expected amount written as a sum has two parts that are paid together, such as 8 keys and
    // a bonus of 2. An unknown product still counts as a purchase, and the box bought without an
    // award gives no goods, only its event.
    const std::vector<Case> cases = {
        {P + "coinstier45", {12000}, {}, &InAppManager::OnPlayerDidPurchaseReturnEventHandle},
        {P + "keystier5", {0, 48}, {}, &InAppManager::OnPlayerDidPurchaseReturnEventHandle},
        {P + "hoverboard10", {0, 0, 0, 10}},
        {P + "coinstier1", {3000}},
        {P + "keysandcoins", {30000, 30}},
        {P + "treasureKey30", {0, 0, 48}},
        {P + "treasureKey188", {0, 0, 360}},
        {P + "zeveCoin18", {0, 0, 0, 0, 240}},
        {P + "lotteryticket3", {0, 0, 0, 0, 0, 3}},
        {P + "keystier10", {0, 8 + 2}},       // a direct-payment tier without server rows: its bonus too
        {E + "xiaomiCoin8", {15000 + 3000}},  // a channel-store tier: its extra too
        {E + "ThanksGift", {2000, 2, 0, 5}, {}, &InAppManager::buyThanksGiftSuccessfullyEventHandler},
        {E + "FirstGift", {12000, 6, 0, 10}, {}, &InAppManager::buyBundleTiersSuccessfullyEventHandle},
        {P + "redemptionCode", {15000, 5, 0, 10}},
        {P + "restore",
         {},
         [this] { return player().HasUnlockedRestore(); },
         &InAppManager::eventBuyUnlockRestoreSuccessfully},
        {P + "doublecoins25",
         {},
         [this] { return player().Powerups().hasDoubleCoins(); },
         &InAppManager::buyFirstPaySuccessfullyEventHandle},
        {P + "customizationGift_ThirdPayment_1",
         {},
         [this] {
             // granted, and both wardrobe lists asked to rebuild
             return player().Boards().isHoverboardUnlocked(Rovurirediz::BoardType::londonBoard01) &&
                    CharacterScreen::foreRefreshCharacters &&
                    BoardScreenManager::Instance().forceRefreshOnBoardScreen;
         }},
        {P + "duMysteryBox", {}, {}, &InAppManager::buyDoubleUpBoxSuccessfullyEventHandle},
        {P + "noSuchProduct", {}, [this] { return player().Purchases().inAppPurchaseCount() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        fresh();
        // These two flags belong to the wardrobe screens and not to the profile, so fresh does not
        // clear them; a value left by an earlier row would let the gift's check pass by itself.
        CharacterScreen::foreRefreshCharacters = false;
        BoardScreenManager::Instance().forceRefreshOnBoardScreen = false;
        std::vector<std::string> heard;
        // The event is subscribed only when the row names one; an empty connection stands in
        // otherwise and has nothing to undo.
        auto listening =
            c.event ? c.event->subscribeScoped([&](const PurchaseOrder& o) { heard.push_back(o.id); })
                    : eng::ScopedConnection{};
        // Amounts are compared as differences, so whatever the new player already holds does not
        // matter.
        const Goods before{player().amountOfCoins(),           player().amountOfKeys(),
                           player().Treasures().treasureKey(), boards(),
                           player().amountOfZeveCoins(),       player().Prizes().lotteryTickNum()};
        const PurchaseOrder order = buy(c.product);
        ASSERT_EQ(order.state, State::Pending);
        pay(c.product);
        EXPECT_EQ(player().amountOfCoins() - before.coins, c.goods.coins);
        EXPECT_EQ(player().amountOfKeys() - before.keys, c.goods.keys);
        EXPECT_EQ(player().Treasures().treasureKey() - before.treasureKeys, c.goods.treasureKeys);
        EXPECT_EQ(boards() - before.boards, c.goods.boards);
        EXPECT_EQ(player().amountOfZeveCoins() - before.zeveCoins, c.goods.zeveCoins);
        EXPECT_EQ(player().Prizes().lotteryTickNum() - before.tickets, c.goods.tickets);
        if (c.also) {
            EXPECT_TRUE(c.also());
        }
        if (c.event) {
            EXPECT_EQ(heard, std::vector<std::string>{order.id}) << "the event carries its order";
        }
        EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, State::Delivered);
    }
}

TEST_F(PurchaseRoad, AFailureClosesItsPurchaseAndAHandlerHearsOnlyItsOwnOrder) {
    const std::string relay = InAppData::reviveRelay();
    std::vector<std::string> heard;
    auto firstPay = InAppManager::buyFirstPaySuccessfullyEventHandle.subscribeScoped(
        [&](const PurchaseOrder& o) { heard.push_back(o.id); });
    const PurchaseOrder a = buy(relay, 25.0f);
    // Only one purchase runs at a time. The second is refused at once with a Failed order, and
    // this refusal must not go through the normal failure path, which would drop the handlers of
    // the first.
    const PurchaseOrder refused = buy(P + "doublecoins25", 25.0f);
    EXPECT_EQ(refused.state, State::Failed);
    EXPECT_FALSE(InAppManager::buyFirstPaySuccessfullyEventHandle.empty())
        << "a refused second purchase leaves the running one's listeners";
    send("onPurchaseProductFail", relay);
    EXPECT_TRUE(InAppManager::buyFirstPaySuccessfullyEventHandle.empty()) << "a failure drops the handlers";
    EXPECT_EQ(InAppManager::Instance().Order(a.id)->state, State::Failed);
    // The failure has settled the order, so this success has no order to pay and no handler left
    // to call.
    pay(relay);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(player().amountOfCoins(), 0) << "a success after the failure pays nothing";

    // the failure handlers of the second confirmation and of the gift packages stay subscribed
    // through failures, and a delivery drops them without calling them
    const std::string gift = E + "SuperGift";
    // The event and the product are held as references; the count belongs to the loop's own copy
    // and starts at zero for each of the two events.
    struct Failures {
        eng::Event<const PurchaseOrder&>& event;
        const std::string& product;
        int heard = 0;
    };
    for (Failures f : {Failures{InAppManager::buyConfirmFailEventHandle, relay},
                       Failures{InAppManager::buyCustomizationFailEventHandle, gift}}) {
        SCOPED_TRACE(f.product);
        // This subscription is not scoped, and its handler refers to f, which ends with this turn
        // of the loop. The delivery below has to empty the event before then, which is checked.
        f.event.subscribe([&](const PurchaseOrder&) { ++f.heard; });
        for (int n = 0; n < 2; ++n) {
            // Two failures in a row show that the first did not remove the handler, since the
            // second is heard as well.
            buy(f.product, 8.0f);
            send("onPurchaseProductFail", f.product);
        }
        EXPECT_EQ(f.heard, 2);
        buy(f.product, 8.0f);
        pay(f.product);
        EXPECT_TRUE(f.event.empty());
        EXPECT_EQ(f.heard, 2);
    }
}

// A live order whose buyer went and one of an earlier run paid after a stop are both a player's ordinary
// path (no buyer is left), told at info; the bundle is delivered either way.
TEST_F(PurchaseRoad, ABundleNoScreenWaitsForIsDeliveredAndNamesTheMissingListener) {
    const std::string bundle = P + "bundletier8";
    struct Case {
        const char* what;
        bool restartBeforeTheAnswer;
        eng::LogLevel level;
    };
    for (const Case& c : {Case{"live", false, eng::LogLevel::Info},
                          Case{"answered after a restart", true, eng::LogLevel::Info}}) {
        SCOPED_TRACE(c.what);
        wipe();
        // Cleared after the wipe, so only lines written for this order can satisfy the checks on
        // the log.
        logs.clear();
        const int coins = player().amountOfCoins();
        const PurchaseOrder order = buy(bundle, 18.0f);
        if (c.restartBeforeTheAnswer) restart();
        pay(bundle);
        EXPECT_EQ(player().amountOfCoins(), coins + 36000);
        EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, State::Delivered);
        EXPECT_TRUE(logs.has(c.level, "buyBundleTiersSuccessfullyEventHandle: null"));
        // The same text is looked for at the other level too, so a line logged at both levels does
        // not pass.
        const eng::LogLevel other = c.level == eng::LogLevel::Info ? eng::LogLevel::Error : eng::LogLevel::Info;
        EXPECT_FALSE(logs.has(other, "buyBundleTiersSuccessfullyEventHandle: null"));
    }
}

TEST_F(PurchaseRoad, AnAwardNoScreenWaitsForIsPaidByTheManagerOnce) {
    const std::string box = P + "duMysteryBox";
    ItemData award;
    award.AddCurrency(Currencys::CurrencyType::coin, 500);
    // the popup that sold it is gone: the manager pays the award with the delivery
    InAppManager::Instance().BuyInApp(box, "", 6.0f, false, &award, "test");
    pay(box);
    pay(box);
    EXPECT_EQ(player().amountOfCoins(), 500);
    restart();
    EXPECT_EQ(player().amountOfCoins(), 500) << "saved with the order's record";
    // a screen that takes its order pays the award itself; the manager does not
    const PurchaseOrder heard = InAppManager::Instance().BuyInApp(box, "", 6.0f, false, &award, "test");
    std::vector<std::string> orders;
    std::string waitsFor = heard.id;
    // TakeOrder is how a screen says it will pay the award itself. This popup takes only the order
    // it waits for and pays nothing, so the unchanged 500 coins show that the manager kept out of
    // it.
    auto popup = InAppManager::buyDoubleUpBoxSuccessfullyEventHandle.subscribeScoped([&](const PurchaseOrder& o) {
        orders.push_back(o.id);
        if (o.id == waitsFor) InAppManager::TakeOrder(o);
    });
    pay(box);
    EXPECT_EQ(orders, std::vector<std::string>{heard.id});
    EXPECT_EQ(player().amountOfCoins(), 500);
    // a screen waiting for another order leaves this one to the manager
    const PurchaseOrder late = InAppManager::Instance().BuyInApp(box, "", 6.0f, false, &award, "test");
    // The handler still hears the event but does not take the order. Hearing alone must not stop
    // the manager, so the coins rise from 500 to 1000.
    waitsFor = "L-another";
    pay(box);
    EXPECT_EQ(orders.back(), late.id);
    EXPECT_EQ(player().amountOfCoins(), 1000);
}

// ---- the billing service's texts
// ----------------------------------------------------------------------------

// The manager is made by its first use, Instance as much as Init, with its scene object; a second Init
// makes no second object.
TEST_F(PurchaseRoad, TheFirstUseCreatesTheManagerAndItsSceneObjectOnce) {
    const auto objects = [this] { return engine.world().findAll<InAppManagerObject>(true).size(); };
    // SetUp has already made the object, so it is removed before the manager is reset; otherwise
    // the count would not start from zero.
    for (InAppManagerObject* o : engine.world().findAll<InAppManagerObject>(true))
        engine.world().destroyNow(o->node());
    InAppManager::ResetForTests();
    ASSERT_EQ(objects(), 0u);
    // IsInstanced must stay a plain question. The object count is read again after it, so creating
    // something by asking would show.
    EXPECT_FALSE(InAppManager::IsInstanced()) << "asking creates nothing";
    EXPECT_EQ(objects(), 0u);
    InAppManager::Instance();
    EXPECT_TRUE(InAppManager::IsInstanced());
    EXPECT_EQ(objects(), 1u);
    InAppManager::Init();
    InAppManager::Init();
    EXPECT_EQ(objects(), 1u);
    eng::Node* object = engine.world().findNode(InAppManager::GAME_OBJECT_NAME);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->get<InAppManagerObject>()->listening());
}

TEST_F(PurchaseRoad, TheManagersSceneObjectHearsTheBillingServiceOnlyWhileItIsActive) {
    using B = RRInappBillingCallback;
    // All nine text events are listed by address, so their handler counts can be read at any
    // moment. A handler left behind or added twice then shows as a 0 or a 2 in one comparison.
    const std::vector<B::TextEvent*> events = {
        &B::OnRequestSuccessful,      &B::OnRequestFailed,         &B::OnRequestCancelled,
        &B::OnPurchaseStatePurchased, &B::OnPurchaseStateCanceled, &B::OnPurchaseStateRefunded,
        &B::OnConfirmationFail,       &B::OnFinishedRestore,       &B::OnFailureRestore};
    const auto handlers = [&] {
        std::vector<int> n;
        for (const B::TextEvent* e : events) n.push_back(e->count());
        return n;
    };
    const std::vector<int> one(events.size(), 1), none(events.size(), 0);
    eng::Node* object = engine.world().findNode(InAppManager::GAME_OBJECT_NAME);
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->get<InAppManagerObject>(), nullptr);
    EXPECT_EQ(handlers(), one);

    const std::string coins = P + "coinstier45";  // 12000 coins
    const PurchaseOrder order = buy(coins);
    // Switching the object off removes its handlers, so a message sent now is lost and not kept
    // for later. The order stays Pending and can still be paid by a later text.
    object->activate(false);
    EXPECT_EQ(handlers(), none);
    billing("PurchaseStatePurchased", "GPA.off," + coins);
    EXPECT_EQ(player().amountOfCoins(), 0) << "a message while the object is off is not handled";
    EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, State::Pending);

    // Off and on again, twice, and a second start: one handler per event, and one object.
    object->activate(true);
    // Switching repeatedly and starting again are the ways in which a handler could be added
    // twice. A second one would bring no extra coins here, because the order pays once, so the
    // handler counts are checked directly.
    object->activate(false);
    object->activate(true);
    InAppManager::Init();
    restart();
    EXPECT_EQ(handlers(), one);
    EXPECT_EQ(engine.world().findAll<InAppManagerObject>(true).size(), 1u);
    billing("PurchaseStatePurchased", "GPA.on," + coins);
    EXPECT_EQ(player().amountOfCoins(), 12000) << "heard once it is on again";
}

TEST_F(PurchaseRoad, BillingTextsMoveOnlyTheirOwnOrderAndBadTextsAreIgnored) {
    const std::string coins = P + "coinstier45";
    struct Case {
        const char* what;
        std::string text;
        bool orderOpen;
        int coinsAfter;
    };
    // A valid text is exactly two parts split by one comma, a store order and a known product, and
    // it needs an order that waits for it. Each row but the first breaks one of these conditions.
    const std::vector<Case> cases = {
        {"its own order", "GPA.9," + coins, true, 12000},
        {"no open order", "GPA.9," + coins, false, 0},
        {"no comma", "GPA.9" + coins, true, 0},
        {"no order id", "," + coins, true, 0},
        {"no product", "GPA.9,", true, 0},
        {"an unknown product", "GPA.9," + P + "nothing", true, 0},
        {"three parts", "GPA.9," + coins + ",x", true, 0},
        {"a test purchase outside tests", "debug," + coins, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        if (c.orderOpen) buy(coins);
        billing("PurchaseStatePurchased", c.text);
        // Sent twice in each row, so the first row also shows that a repeated text does not pay
        // again.
        billing("PurchaseStatePurchased", c.text);
        EXPECT_EQ(player().amountOfCoins(), c.coinsAfter);
    }
    // a test build's test purchase grants by the product's kind, outside the ledger
    InAppManager::acceptDebugOrders = true;
    std::string told;
    // The callback writes to a local string, so it is removed right after the message that should
    // call it.
    InAppManager::Instance().onPurchaseSuccess = [&](const std::string& id) { told = id; };
    billing("PurchaseStatePurchased", "debug," + P + "keystier42");
    InAppManager::Instance().onPurchaseSuccess = nullptr;
    EXPECT_EQ(player().amountOfKeys(), 6);
    EXPECT_EQ(told, P + "keystier42") << "the buyer is told with the product";
    // the checks every transaction gets come first: the first coin tier's coins, then its kind's
    const InAppProfile* tier1 = InAppData::inAppData.get(P + "coinstier1");
    ASSERT_NE(tier1, nullptr);
    const int coinsBefore = player().amountOfCoins();
    billing("PurchaseStatePurchased", "debug," + P + "coinstier1");
    // The tier's coins are expected twice, since both steps named above pay them for this one
    // product.
    EXPECT_EQ(player().amountOfCoins(), coinsBefore + 2 * tier1->amountOfCoins);
    ASSERT_FALSE(player().HasUnlockedRestore());
    billing("PurchaseStatePurchased", "debug," + P + "restore");
    EXPECT_TRUE(player().HasUnlockedRestore());

    // a refund of the only double-coins order takes double coins back
    fresh();
    const PurchaseOrder dc = buy(P + "doublecoins25");
    billing("PurchaseStatePurchased", "GPA.5," + P + "doublecoins25");
    ASSERT_TRUE(player().Powerups().hasDoubleCoins());
    const int count = player().Purchases().inAppPurchaseCount();
    billing("PurchaseStateRefunded", "GPA.5," + P + "doublecoins25");
    EXPECT_FALSE(player().Powerups().hasDoubleCoins());
    EXPECT_EQ(player().Purchases().inAppPurchaseCount(), count - 1);
    // The refund also removes the order's id from the purchase history, not only the flag and the
    // count.
    EXPECT_FALSE(player().Purchases().IsTransactionInHistory(dc.id));
}

// Two things are kept apart here: the purchase on screen, which ends with these texts, and the
// order in the ledger, which waits for its own answer. If a foreign text left the screen state as
// it was, the phone would stay awake.
TEST_F(PurchaseRoad, EveryBillingPurchaseOrCancelEndsThePurchaseOnScreenEvenWithoutAnOrder) {
    const std::string coins = P + "coinstier45";
    const std::string keys = P + "keystier42";
    struct Case {
        const char* what;
        const char* method;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"a purchase of another product, which grants nothing", "PurchaseStatePurchased", "GPA.7," + keys},
        {"a cancel of another product", "PurchaseStateCanceled", "GPA.7," + keys},
        {"a cancel whose text does not read", "PurchaseStateCanceled", "GPA.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const PurchaseOrder order = buy(coins);
        ASSERT_TRUE(eng::Screen::keepAwake());
        // Set by hand, so that it can be seen to be emptied by a purchase text.
        InAppManager::Instance().itemRequested = "Keys popup";
        testkit::LogCapture log;
        billing(c.method, c.text);
        EXPECT_FALSE(eng::Screen::keepAwake()) << "the sleep setting is back";
        if (std::string(c.method) == "PurchaseStatePurchased")
            EXPECT_TRUE(InAppManager::Instance().itemRequested.empty());
        else
            EXPECT_TRUE(log.has(eng::LogLevel::Info, "InAppManager: purchase finished, not paid"));
        EXPECT_EQ(player().amountOfKeys(), 0);
        EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, State::Pending) << "not its answer";
    }
}

// Every purchase-state text the billing service sends, and every delivery, is marked handled with the
// purchase handler, which says so on the engine log while purchases are not set up with it.
TEST_F(PurchaseRoad, EveryPurchaseStateTextAndEveryDeliveryIsMarkedHandled) {
    const std::string keys = P + "keystier42";
    for (const std::string method :
         {"PurchaseStatePurchased", "PurchaseStateCanceled", "PurchaseStateRefunded", "a delivery"}) {
        for (const bool ready : {false, true}) {
            SCOPED_TRACE(method + (ready ? " set up" : " not set up"));
            fresh();
            if (method == "a delivery") buy(keys);
            if (ready)
                InAppPurchaseHandler::initPurchase("InAppManager", "PurchaseSuccess", "PurchaseFailed");
            // Capturing starts after the order and the set-up, so a line they might write cannot
            // be taken for the one expected.
            testkit::LogCapture log;
            if (method == "a delivery")
                pay(keys);
            else
                billing(method, "GPA.8," + keys);
            // The set-up outlasts fresh, so it is undone here; the next kind of message has to
            // begin without it.
            InAppPurchaseHandler::resetForPurchase();
            EXPECT_EQ(log.has(eng::LogLevel::Info, "PurchaseHandler not initialized for purchase"), !ready);
            EXPECT_FALSE(log.has(eng::LogLevel::Error, "PurchaseHandler not initialized for purchase"));
        }
    }
    // Every turn starts with a new player, so these six keys come from the last delivery alone and
    // not from the sum of all turns.
    EXPECT_EQ(player().amountOfKeys(), 6);
}

// ---- restore and the product query ------------------------------------------------------------------------

TEST_F(PurchaseRoad, TheSilentRestoreAsksOncePerInstallationAndAUserRestoreTellsItsOutcome) {
    // The start in SetUp has already run the silent restore, and the stored 1 is what keeps later
    // starts from asking again.
    EXPECT_EQ(eng::Prefs::getInt("inapp_restore_transactions", 0), 1) << "the first start asked";
    EXPECT_FALSE(InAppManager::shouldShowRestoreSlideIn) << "the silent restore's outcome shows nothing";
    // a second start asks no more
    InAppManager::shouldShowRestoreSlideIn = true;
    restart();
    EXPECT_TRUE(InAppManager::shouldShowRestoreSlideIn);
    int finished = 0;
    InAppManager::Instance().StartRestoreAndroid([&] { ++finished; });
    billing("RestoreFailure", "");
    EXPECT_EQ(finished, 0) << "a failed restore never calls its delegate";
    // The delegate is given again, because the failure has ended the first restore; the count
    // afterwards belongs to this second attempt.
    InAppManager::Instance().StartRestoreAndroid([&] { ++finished; });
    UIScreenController* controller = UIScreenController::Instance();
    billing("RestoreFinished", "");
    EXPECT_EQ(finished, controller ? 1 : 0) << "told once, only where a screen controller shows it";

    // every restored transaction of the iOS store counts; its product is the part after the first comma
    const int before = player().Purchases().inAppPurchaseCount();
    InAppManager::Instance().RestoreSuccess("T1," + P + "doublecoins25");
    // The same transaction is reported twice and counts twice, unlike the billing service's
    // restore, where a repeated report counts once.
    InAppManager::Instance().RestoreSuccess("T1," + P + "doublecoins25");
    EXPECT_EQ(player().Purchases().inAppPurchaseCount(), before + 2);
    EXPECT_TRUE(player().Powerups().hasDoubleCoins());
    player().Powerups().hasDoubleCoins(false);
    // A third part after the product is ignored. The flag was switched off just before, so only
    // this call can have set it again.
    InAppManager::Instance().RestoreSuccess("T2," + P + "doublecoins25,more");
    EXPECT_TRUE(player().Powerups().hasDoubleCoins());
    EXPECT_EQ(player().Purchases().inAppPurchaseCount(), before + 3);
}

TEST_F(PurchaseRoad, TheProductQueryRunsOnceAndTakesThePairsItKnows) {
    InAppManager& m = InAppManager::Instance();
    // Asking also claims the query: the first call answers true and the next one false, until a
    // failure frees it again.
    EXPECT_TRUE(m.WillQueryInAppPurchases());
    EXPECT_FALSE(m.WillQueryInAppPurchases());
    m.ProductRequestFailure();
    EXPECT_TRUE(m.WillQueryInAppPurchases()) << "a failed query may run again";
    int told = 0;
    auto heard = InAppManager::onProductRequestSuccess.subscribeScoped([&] { ++told; });
    // Switched off first, so that finding it on afterwards can only come from the store's answer.
    InAppData::inAppData[P + "keystier42"].validInApp = false;
    // The answer is a list of product and price split by semicolons. The first pair is known and
    // taken, the second names an unknown product and must not create a row, and the last id has no
    // price after it.
    m.ProductRequestSuccess(P + "keystier42;¥6.00;" + P + "nothing;¥1;" + P + "coinstier45");
    EXPECT_TRUE(InAppData::inAppData[P + "keystier42"].validInApp);
    EXPECT_EQ(InAppData::inAppData[P + "keystier42"].price, "¥6.00");
    EXPECT_FALSE(InAppData::inAppData.contains(P + "nothing"));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(m.HasQueriedInAppPurchases());
    m.QueryInAppPurchases();
    EXPECT_TRUE(m.HasQueriedInAppPurchases()) << "a completed query never runs again";
}

// ---- catalogue and price tiers
// ------------------------------------------------------------------------------

TEST_F(PurchaseRoad, TheCatalogueKeepsItsOrderIdsAndTiers) {
    EXPECT_EQ(InAppData::InAppPurchaseCount(), 76);
    // Searching backwards from position 0 can match only at the start, so the comparison with 0
    // checks that the list begins with these products in this order.
    EXPECT_EQ(InAppData::CommaSeparatedProductIds().rfind(
                  P + "hoverboard10," + P + "hoverboard125," + P + "coinstier1,", 0),
              0u);
    EXPECT_NE(InAppData::CommaSeparatedProductIds().back(), ',');
    EXPECT_EQ(InAppData::getInAppTiersAndInAppTiersDiscount().size(), 13u);
    EXPECT_EQ(InAppData::GetBundleId(InAppData::BundleTier::BundleTier4), "TierNotFound");
    // An id in other letter case is turned into the spelling the catalogue uses.
    EXPECT_EQ(InAppData::CheckGoogleInAppTier("com.tovrek.velmorglidders.firstgift"), E + "FirstGift");
    EXPECT_TRUE(InAppData::IsGiftPackInAppId(P + "customizationGift_ThirdPayment_12_19"));
    EXPECT_FALSE(InAppData::InAppHoverboardPrefix("com.tovrik.velmorhoverboardtheme.x"));
    EXPECT_FALSE(InAppData::InAppHoverboardThemePrefix("com.tovrik.velmorhoverboards09.x"));
    // The number from the setting becomes the product's ending, here 3 for inAppTier63, while
    // inAppTier76 gives its name without one.
    OnlineSettings::SetForTests({{"inAppTier63", "3"}, {"inAppTier75", "0"}, {"inAppTier74", "5"}});
    EXPECT_EQ(InAppData::inAppTier63(), P + "customizationGift_ThirdPayment_3");
    EXPECT_EQ(InAppData::inAppTier76(), P + "customizationGift_ThirdPayment");

    InAppManager& m = InAppManager::Instance();
    struct Level {
        int level, coins, keys;
    };
    // There are no shop rows from the server yet, so the amounts come from the built-in table for
    // the level.
    for (const Level& l : {Level{0, 12000, 6}, Level{4, 272000, 180}}) {
        OnlineSettings::SetForTests({{"AppTierLevel", std::to_string(l.level)}});
        m.SetAppTierLevel();
        EXPECT_EQ(m.appLevelAmountOfCoin, l.coins) << l.level;
        EXPECT_EQ(m.appLevelAmountOfKey, l.keys) << l.level;
    }
    const auto row = [](std::string id, int goods, int amount, int extra = 0) {
        CoinShopForThirdpay r;
        r.appDataId = std::move(id);
        r.goodsType = goods;
        r.amount = amount;
        r.extraNum = extra;
        return r;
    };
    // Once rows exist, they decide instead. Level 0 takes the smallest coin amount, whatever the
    // order of the rows: 100 has no product and is passed over, and 500 is less than 15000.
    StoreDataManager::cData = std::vector<CoinShopForThirdpay>{row("", 2, 100), row(P + "a", 2, 15000, 3000),
                                                               row(P + "b", 2, 500), row(P + "k", 1, 6)};
    OnlineSettings::SetForTests({{"AppTierLevel", "0"}});
    m.SetAppTierLevel();
    EXPECT_EQ(m.appLevelAmountOfCoin, 500) << "a row without a product never counts";

    // the changed table costs 20, and switching twice changes nothing more
    m.ChangeInAppData();
    m.ChangeInAppData();
    EXPECT_EQ(InAppData::inAppData[P + "doublecoins25"].nPrice, 20.0f);
    EXPECT_EQ(InAppData::inPurchaseData[E + "reviveRelay25"].price, 20.0f);
    EXPECT_EQ(InAppData::InAppPurchaseCount(), 76);
}

TEST_F(PurchaseRoad, TheChannelSetBeforeTheCatalogueIsBuiltChoosesTheBundleTexts) {
    struct Case {
        const char* channel;  // empty: off the phone
        const char *first, *second;
    };
    for (const Case& c : {Case{"CHANNEL_CM", "NEW_GIFT_1_IN_SHOP", "NEW_GIFT_2_IN_SHOP"},
                          Case{"CHANNEL_HW", "INAPP_DATA_BUNDLE_TIER_ONE", "INAPP_DATA_BUNDLE_TIER_TWO"},
                          Case{"", "INAPP_DATA_BUNDLE_TIER_ONE", "INAPP_DATA_BUNDLE_TIER_TWO"}}) {
        SCOPED_TRACE(c.channel);
        // Manager, catalogue and channel are all dropped, then the channel is set, and only then
        // does Init build the catalogue. The texts are chosen while it is built, so a channel set
        // later would come too late for them.
        InAppManager::ResetForTests();
        InAppData::ResetForTests();
        Corvala::ResetForTests();
        if (*c.channel) {
            phone().returns("getChannel", std::string(c.channel)).returns("HideSplash", native::Null{});
            Corvala::SwitchChannel();
        } else {
            // The empty channel stands for a desktop run, which has no phone to ask and therefore
            // starts by Init instead of a channel switch.
            eng::Application::setPlatform(eng::PlatformKind::Desktop);
            Corvala::Init();
        }
        InAppManager::Init();
        EXPECT_EQ(InAppData::inPurchaseData[E + "FirstGift"].desc, Strings::Get(c.first));
        EXPECT_EQ(InAppData::inPurchaseData[P + "bundletier8"].desc, Strings::Get(c.second));
        EXPECT_EQ(InAppData::inPurchaseData[P + "bundletier15"].desc, Strings::Get("NEW_GIFT_3_IN_SHOP"));
    }
}

TEST_F(PurchaseRoad, ALaterSettingsDownloadKeepsWhatTheStoreWroteOnTheChangedRows) {
    testkit::HttpStub stub;
    const std::string doc = "[isChangeInAppData]True";
    // The reply is a checksum line followed by the document. The game's own function computes it,
    // so the text can be changed here without touching anything else.
    stub.route("/game/onlinesettings", {200, SocialManager::GetChecksum(doc) + "\n" + doc});
    Globals::BaseUrlOverride = stub.url();
    // Starts a download and runs frames until it is over or 20 seconds have passed. One more frame
    // follows, so that work left for after the download is done before the checks.
    const auto download = [&] {
        OnlineSettings& settings = OnlineSettings::instance();
        settings.DownloadNow();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (settings.isDownloading() && std::chrono::steady_clock::now() < deadline) {
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        engine.runFrame(1.0 / 60);
    };
    const std::string doubleCoins = P + "doublecoins25", relay = E + "reviveRelay25";
    download();
    ASSERT_EQ(InAppData::inAppData[doubleCoins].nPrice, 20.0f) << "the first download switches the rows";
    InAppManager& m = InAppManager::Instance();
    // The store's answer below names only the double coins, so this product stays switched off
    // unless something rebuilds the rows.
    InAppData::inAppData[relay].validInApp = false;
    m.ProductRequestSuccess(doubleCoins + ";¥20.00");
    // The same document arrives again and asks for the same switch. Building the changed rows anew
    // would wipe the store's price text and turn the other product back on.
    download();
    EXPECT_EQ(InAppData::inAppData[doubleCoins].price, "¥20.00") << "the store's price text stays";
    EXPECT_FALSE(InAppData::inAppData[relay].validInApp) << "a product the store did not report stays off";
    EXPECT_EQ(InAppData::inPurchaseData[doubleCoins].price, 20.0f);
    Globals::BaseUrlOverride = testkit::kNoGameServer;
}

// ---- the Amazon store bridge ------------------------------------------------------------------------------

TEST_F(PurchaseRoad, TheAmazonBridgeInitialisesOnceOnAndroidAndStaysIdleElsewhere) {
    native::Simulator& kindle = native::Simulator::forClass(KindleInAppManager::JAVA_CLASS);
    const native::Object manager = native::Object::construct(KindleInAppManager::JAVA_CLASS);
    // Instance hands the bridge an object to talk to, and InitiatePurchase answers a request id,
    // so both calls can be counted on the simulated class.
    kindle.returns("Instance", manager.ref()).returns("InitiatePurchase", std::string("R1"));
    KindleInAppManager::RequestBuyProduct(P + "keystier42");
    KindleInAppManager::RequestBuyProduct(P + "keystier42");
    EXPECT_EQ(kindle.callsOf("Instance").size(), 1u) << "initialised once";
    EXPECT_EQ(kindle.callsOf("InitiatePurchase").size(), 2u);
    EXPECT_NE(engine.world().findNode(KindleInAppCallback::GAME_OBJECT_NAME), nullptr);
    int failed = 0;
    auto heard = KindleInAppCallback::onPurchaseFailed.subscribeScoped([&] { ++failed; });
    native::sendMessage(KindleInAppCallback::GAME_OBJECT_NAME, "productPurchaseFailed", "");
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(failed, 1);
    // Without this the bridge would still count as initialised from the Android half, and the
    // check that the desktop request does nothing would be meaningless.
    KindleInAppManager::ResetForTests();
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    KindleInAppManager::RequestBuyProduct(P + "keystier42");
    EXPECT_FALSE(KindleInAppManager::IsInitialized()) << "off Android a request does nothing";
    EXPECT_EQ(kindle.callsOf("Instance").size(), 1u);
}

}  // namespace

// ---- single characters and boards bought for money

TEST_F(PurchaseRoad, ASingleItemIsGrantedOnceAndOnlyItsOwnCallerHearsTheAnswer) {
    InAppManager& m = InAppManager::Instance();
    const auto model = Characters::Find(Characters::CharacterType::nimble);
    ASSERT_TRUE(model.has_value());
    const std::string character = "com.tovrik.velmorcharacter12." + model->modelName;
    ASSERT_FALSE(player().Collection().IsCollectionComplete(Characters::CharacterType::nimble));
    int succeeded = 0, failed = 0;
    // Both answers are counted in locals. Together they show who was told, so a buyer called for
    // someone else's order changes the sum.
    const InAppManager::CharacterBuyer buyer{[&](const std::string&) { ++succeeded; }, [&] { ++failed; }};

    // the character's tokens arrive once, its buyer hears its success once, the 12 yuan are booked;
    // the order holds the price given
    const PurchaseOrder first = m.BuyExpiredLimitedCharacter(character, buyer, 0.0f);
    EXPECT_FLOAT_EQ(first.price, 0.0f);
    billing("PurchaseStatePurchased", "GPA.1," + character);
    billing("PurchaseStatePurchased", "GPA.1," + character);
    EXPECT_EQ(succeeded, 1);
    EXPECT_TRUE(player().Collection().IsCollectionComplete(Characters::CharacterType::nimble));
    EXPECT_EQ(player().Purchases().inAppPurchaseRMB(), 12);

    // owned already: the reports only, its buyer is not told
    m.BuyExpiredLimitedCharacter(character, buyer, 12.0f);
    pay(character);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(player().Purchases().inAppPurchaseRMB(), 24);

    // a refund takes the tokens back and tells no buyer: one waiting hears its own order's answer only
    m.BuyExpiredLimitedCharacter(character, buyer, 12.0f);
    billing("PurchaseStatePurchased", "GPA.3," + character);
    // A second order is left waiting while the first is refunded. The sum stays at 1, the very
    // first success, and only the failure sent afterwards reaches the waiting buyer.
    m.BuyExpiredLimitedCharacter(character, buyer, 12.0f);
    billing("PurchaseStateRefunded", "GPA.3," + character);
    EXPECT_FALSE(player().Collection().IsCollectionComplete(Characters::CharacterType::nimble));
    EXPECT_EQ(succeeded + failed, 1);
    send("onPurchaseProductFail", character);
    EXPECT_EQ(failed, 1);

    // a name that is no character grants nothing and tells nothing; no product id starts nothing
    const std::string nobody = "com.tovrik.velmorcharacter12.nobody";
    // Opening an order does not check that the name exists, so this one starts as Pending. Only
    // the delivery finds no character, and it then gives nothing and calls nobody. An empty id is
    // refused at once.
    EXPECT_EQ(m.BuyExpiredLimitedCharacter(nobody, buyer, 12.0f).state, State::Pending);
    pay(nobody);
    EXPECT_EQ(m.BuyExpiredLimitedCharacter("", buyer, 12.0f).state, State::Failed);
    const std::string noOutfit = std::string(InAppData::inAppCharacterThemePrefix[0]) + "nobody3";
    EXPECT_EQ(m.BuyExpiredLimitedCharacter(noOutfit, buyer, 12.0f).state, State::Pending);
    pay(noOutfit);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 1);

    // a board paid after a restart, with no caller left, is unlocked by the delivery itself
    const std::string board = "com.tovrik.velmorhoverboards09.soccer";
    int boardAnswers = 0;
    // Both callbacks raise the same counter, so a zero after the restart shows that neither
    // survived it and that the unlock did not depend on them.
    const PurchaseOrder paid = m.BuyHoverboardWithInapp(
        board, 0.0f, [&](Rovurirediz::BoardType) { ++boardAnswers; }, [&] { ++boardAnswers; });
    EXPECT_EQ(paid.state, State::Pending);
    restart();
    InAppManager::Instance().PurchaseSucceeded(board);
    EXPECT_EQ(boardAnswers, 0);
    EXPECT_TRUE(player().Boards().isHoverboardUnlocked(Rovurirediz::BoardType::soccer));
}

TEST_F(PurchaseRoad, TheNextBundleTierFollowsTheLastOneBought) {
    using B = InAppData::BundleTier;
    struct Case {
        B last;
        bool tier1, tier2, tier3;
        B next;
    };
    // The last bundle and the bought flags decide together: after tier 1 the next is tier 2,
    // unless tier 2 is bought already, and then it is tier 3. After tier 3, or a tier outside the
    // row of three, nothing is offered.
    const std::vector<Case> cases = {
        {B::None, false, false, false, B::BundleTier1},
        {B::BundleTier1, true, true, false, B::BundleTier3},
        {B::BundleTier1, true, false, false, B::BundleTier2},
        {B::BundleTier3, true, true, true, B::None},
        {B::BundleTier4, false, false, false, B::None},
    };
    for (const Case& c : cases) {
        // All rows use the same player, so each sets the last bundle and all three flags; nothing
        // from the row before remains.
        PlayerInfoOffers& o = player().Offers();
        o.lastPurchasedBundle(c.last);
        o.singaporeIsTier1Buyed().Value(c.tier1);
        o.singaporeIsTier2Buyed().Value(c.tier2);
        o.singaporeIsTier3Buyed().Value(c.tier3);
        EXPECT_EQ(InAppManager::GetBundleToNow(), c.next) << static_cast<int>(c.last);
    }
}

TEST_F(PurchaseRoad, AShopBonusIsPaidOnceWithItsTierAndTellsTheRechargeButtonsInsteadOfTheKeyShop) {
    // a bonus activity that runs for the whole test, listing a coin, a key and a treasure-key tier
    ShopDiscountManager& shop = ShopDiscountManager::instance();
    // Feeds the shop a server reply made by hand. The fixed clock stands 600 seconds before the
    // activity's end, so it cannot run out during the test, and each call resets the shop so that
    // the bonus is unused again.
    const auto activity = [&shop] {
        ShopDiscountManager::ResetForTests();
        shop.clock = [] { return std::int64_t{1'800'000'000}; };
        GenericNetworkManager::NetworkResult r;
        r.jsonData = MyJsonData::Parse(
            R"({"code":0,"data":{"list":{"id":4,"endtime":1800000600,"goodsGift":[{"discount_pay":"0-99",)"
            R"("goodsSend":"[in_app_tier_45]500[in_app_tier_15]7[in_App_TreasureKey_Tier_83]9"}]}}})");
        r.resultCode = 0;
        r.contentCode = 0;
        shop.OnRequestDiscount(r);
    };
    struct Case {
        std::string product;
        int coins, keys, treasureKeys;  // the first purchase's goods, the bonus included
        int shopHeard;                  // the coin shop's "bought" event over both purchases
    };
    const std::vector<Case> cases = {
        {P + "coinstier45", 12000 + 500, 0, 0, 2},  // a coin tier tells it either way
        {P + "keystier5", 0, 48 + 7, 0, 1},         // a key tier tells one of the two events
        {P + "treasureKey30", 0, 0, 48 + 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        fresh();
        activity();
        int recharge = 0, bought = 0;
        auto r = InAppManager::buyRechargeReturnEventHandle.subscribeScoped(
            [&](const PurchaseOrder&) { ++recharge; });
        auto b = InAppManager::OnPlayerDidPurchaseReturnEventHandle.subscribeScoped(
            [&](const PurchaseOrder&) { ++bought; });
        // Two equal purchases in one activity: the first brings tier and bonus, the second the
        // tier alone.
        for (int purchase = 0; purchase < 2; ++purchase) {
            const int coins = player().amountOfCoins(), keys = player().amountOfKeys(),
                      treasureKeys = player().Treasures().treasureKey();
            ASSERT_EQ(buy(c.product).state, State::Pending);
            pay(c.product);
            // the second purchase of the activity brings the tier's goods alone
            const int bonusCoins = purchase == 0 ? c.coins : std::min(c.coins, 12000);
            const int bonusKeys = purchase == 0 ? c.keys : std::min(c.keys, 48);
            const int bonusTreasure = purchase == 0 ? c.treasureKeys : std::min(c.treasureKeys, 48);
            EXPECT_EQ(player().amountOfCoins() - coins, bonusCoins) << purchase;
            EXPECT_EQ(player().amountOfKeys() - keys, bonusKeys) << purchase;
            EXPECT_EQ(player().Treasures().treasureKey() - treasureKeys, bonusTreasure) << purchase;
            EXPECT_EQ(recharge, 1) << "raised for the purchase that took the bonus only, " << purchase;
        }
        // Over both purchases the coin tier tells the shop twice, and the key tier only for the
        // purchase without a bonus, since the first one told the recharge buttons instead.
        EXPECT_EQ(bought, c.shopHeard);
        // The fixture's reset does not cover the discount shop, so the activity and its fixed
        // clock are removed here.
        ShopDiscountManager::ResetForTests();
    }
}

TEST_F(PurchaseRoad, ADateNumberReadsAsItsDayAndAnythingElseAsTheEpoch) {
    struct Case {
        double number;
        int year, month, day;
    };
    // The digits are year, month and day, so 20240229 is 29 February 2024. 20230229 is refused
    // because 2023 has no such day; month 13, a fraction, a negative number and too few or too
    // many digits also give 1 January 1970.
    const std::vector<Case> cases = {
        {20240229, 2024, 2, 29}, {19991231, 1999, 12, 31}, {20230229, 1970, 1, 1},  {123, 1970, 1, 1},
        {20241301, 1970, 1, 1},  {20240101.5, 1970, 1, 1}, {-20240101, 1970, 1, 1}, {202401011, 1970, 1, 1},
    };
    for (const Case& c : cases) {
        const Tovrik::DateTime d = InAppManager::ChangeToDateTime(c.number);
        EXPECT_EQ(std::vector<int>({d.Year(), d.Month(), d.Day()}),
                  std::vector<int>({c.year, c.month, c.day}))
            << c.number;
    }
}

TEST_F(PurchaseRoad, ASpecialProductAndAGiftsUnlockReportTheirSuccessfulBuyToTheAnalytics) {
    struct Case {
        std::string product;
        std::string type, key, value;  // the report's first three parts
    };
    const std::string place = EventLog::GetPackagePlace();
    const std::vector<Case> cases = {
        {InAppData::inAppDoubleCoins(), "succeedBuy", place,
         InAppManager::GetSubProductId(InAppData::inAppDoubleCoins())},
        {P + "TenTimesScore", "succeedBuy", place, "TenTimesScore"},
        {InAppData::reviveRelay(), "succeedBuy", place,
         InAppManager::GetSubProductId(InAppData::reviveRelay())},
        {P + "vip_diamond", "succeedBuy", place, "vip_diamond"},
        {P + "zeveCoin18", "MysteriousMall", "MysteriousMall_RMB", P + "zeveCoin18"},
        {P + "lotteryticket3", "Lottery", "LotteryBuy3TicketClickSuccess", ProfileClock::TodayText()},
        {P + "lotteryticket1", "Lottery", "LotteryBuy1TicketClickSuccess", ProfileClock::TodayText()},
        // a gift's character or board, unlocked by the purchase
        {P + "customizationGift_ThirdPayment_18", "UnlockCharacter", "UnlockByPurchase", "londonCharacter02"},
        {P + "customizationGift_ThirdPayment_1", "UnlockHoverboard", "UnlockByPurchase", "londonBoard01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        fresh();
        // Counts the reports whose first three parts match. The size is checked before the parts
        // are read, so a shorter report is passed over and not read past its end.
        const auto matching = [&] {
            int n = 0;
            for (const auto& call : sdk->callsOf("onEvent_SimpleStr"))
                n += call.args.size() >= 3 && call.args[0] == native::Value{c.type} &&
                     call.args[1] == native::Value{c.key} && call.args[2] == native::Value{c.value};
            return n;
        };
        // The phone keeps its calls from earlier rows, so only the increase counts; it must be
        // exactly one, which also catches a report sent twice.
        const int before = matching();
        ASSERT_EQ(buy(c.product).state, State::Pending);
        pay(c.product);
        EXPECT_EQ(matching() - before, 1);
    }
}

TEST_F(PurchaseRoad, AStoreTierPlaysTheScenesPurchaseSoundAndOtherProductsDoNot) {
    eng::Node& scene = engine.world().create("menu");
    InAppHelper& helper = scene.add<InAppHelper>();
    helper.purchaseSuccessSound = std::make_shared<const eng::AudioClip>("bought", 0.5f);
    // The frame lets the helper pass its sound to the manager, which the next line makes sure of
    // before any purchase relies on it.
    engine.runFrame(1.0 / 60);
    ASSERT_EQ(InAppManager::Instance().purchaseSuccessSound, helper.purchaseSuccessSound) << "handed over";
    struct Case {
        std::string product;
        int plays;
    };
    const std::vector<Case> cases = {
        {P + "coinstier45", 1}, {P + "keystier5", 1}, {P + "treasureKey30", 0}, {E + "ThanksGift", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        fresh();
        // The audio source may not exist before something has played, so it is looked up again
        // each time and may be null. Clearing its calls keeps the sound of an earlier row out of
        // the count.
        if (eng::AudioSource* source = scene.get<eng::AudioSource>()) source->clearCalls();
        ASSERT_EQ(buy(c.product).state, State::Pending);
        pay(c.product);
        const eng::AudioSource* source = scene.get<eng::AudioSource>();
        const auto played = source ? std::count(source->calls().begin(), source->calls().end(),
                                                std::string("playOneShot bought"))
                                   : 0;
        EXPECT_EQ(played, c.plays);
    }
    // Removes the helper together with the scene, so the last purchase runs where there is nothing
    // to play the sound. The order must still reach Delivered.
    engine.world().destroyNow(scene);
    fresh();
    const PurchaseOrder order = buy(P + "coinstier45");
    pay(P + "coinstier45");  // no helper in the scene: nothing plays, nothing breaks
    EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, State::Delivered);
    // The manager shares ownership of the clip, so it is let go here and not carried into a later
    // test.
    InAppManager::Instance().purchaseSuccessSound.reset();
}
