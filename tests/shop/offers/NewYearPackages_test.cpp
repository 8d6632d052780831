// The New Year packages on the real purchase road (the simulated phone, the ledger and its files): built
// once per run while their switch is on and skipped for what the player owns, their catalogue entries
// turned into gift-package unlocks; the popup sells the package it shows through its own order although
// the three packages share one product, grants nothing for a failure or another answer, survives a stop
// between payment and grant, and tries only after its own video.
#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "online/platform/PlatformFixture.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/FileUtil.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/NewYearButtonHelper.h"
#include "shop/offers/NewYearPopup.h"
#include "testkit/EventReports.h"
#include "testkit/VideoAds.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

using M = CustomizationDataManager;
using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;
using Tovrik::Common::FileUtil;
// The packages met here are 1001 (lionMan, lionBoard), 1002 (lvbu, horseBoard) and 1003 (xiaohu,
// harbinPig). An answer that carries just this id does not say which of them was bought, so the
// tests tell them apart by what the player owns afterwards.
const std::string kNewYearProduct(InAppData::inAppTierGiftThridPay_30_16);

// Fixture for the sale tests. A test switches the packages on, builds them, presses buy on a popup
// or list row, then plays the store by sending the answer itself and looks at ownership, the
// pending order and the popup queue.
class NewYearSale : public PlatformFixture {
  protected:
    // The base fixture comes first because the phone and the engine are its own. Saved state is
    // cleared before the manager starts, so Init does not run over what an earlier test left
    // behind.
    void SetUp() override {
        PlatformFixture::SetUp();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        reset();
        uiframework::registerTypes();
        playloop::registerTypes();
        sdk = &phone();
        // Both purchase calls return null, which is no answer: a press leaves its order open until
        // the test sends a success or a failure, or moves the clock past the time limit.
        sdk->returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        receiver();
        engine.runFrame(1.0 / 60);
        InAppManager::Init();
    }
    // Undoes what outlives a test in static state: the moved clock, a write hook that may refer to
    // a test's locals, the built packages and the content root.
    void TearDown() override {
        eng::WallClock::clearOverride();
        FileUtil::SetWriteHook(nullptr);
        reset();
        eng::Resources::setContentRoot("");
        PlatformFixture::TearDown();
    }
    // Clears the static state shared by the sale. The character and board tables belong here
    // because building packages changes their rows: without the two Reset calls, lvbu would still
    // be a giftPackage unlock in the next test. PlayerInfo is not touched, so what the player owns
    // stays.
    static void reset() {
        InAppManager::ResetForTests();
        M::ResetForTests();
        NewYearPopup::m_data.reset();
        OnlineSettings::SetForTests({});
        Characters::characterData.Reset();
        Rovurirediz::boardData.Reset();
    }
    // The switch on, the window from yesterday to ten days on (or dates that do not read).
    static void switchOn(bool datesRead = true) {
        // The window is counted from the profile clock's present time, so it is open on whatever
        // day the tests run.
        const Tovrik::DateTime now = ProfileClock::NowLocal();
        const auto day = [](Tovrik::DateTime d) {
            // Packs a date into one number, year, month and day: 9 January 2025 gives 20250000 +
            // 100 + 9 = 20250109. The factors keep the leading zeros of month and day.
            return std::to_string(d.Year() * 10000 + d.Month() * 100 + d.Day());
        };
        OnlineSettings::SetForTests(
            {{"NewYearPackageEnable", "true"},
             {"NewYearPackageStartTime", datesRead ? day(now - Tovrik::TimeSpan::FromDays(1)) : "0"},
             {"NewYearPackageEndTime", datesRead ? day(now + Tovrik::TimeSpan::FromDays(10)) : "0"}});
    }
    // Counts the built entries of one package type. A count, not a yes or no, lets a package built
    // twice show up as 2.
    static int listed(int type) {
        int n = 0;
        for (const CustomizationDataStruct& d : M::data()) n += d.packageType == type;
        return n;
    }
    // Puts a popup for one package on screen. The package must already be built, since the result
    // of GetGiftData is dereferenced unchecked. The data is set before the clone's Init, and the
    // popup is put in the queue before Show, so that tests can later read from the queue whether
    // it closed. The world holds the popup; the caller gets a reference.
    NewYearPopup& open(int type) {
        NewYearPopup::SetData(*M::GetGiftData(type));
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/NewYearPopup");
        EXPECT_NE(tpl, nullptr);
        auto& popup = *engine.world().clone(*tpl).get<NewYearPopup>();
        popup.Init();
        engine.runFrame(1.0 / 60);
        // On screen: the popup heads the queue of whichever navigation the test has.
        if (UIScreenController* c = UIScreenController::Instance())
            c->SetNavigationForTests({}, {"NewYearPopup"});
        else
            UIScreenController::popupQueue = {"NewYearPopup"};
        popup.Show();
        return popup;
    }
    // Plays the end of the process and a new start: the singletons are dropped and initialised
    // again, so what survives has to come from the files. The write hook goes first, or the new
    // run would fail on its own writes. The package list is empty afterwards, while the online
    // settings are left as they were.
    void restart() {
        FileUtil::SetWriteHook(nullptr);
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        M::ResetForTests();
        PlayerInfo::Instance().Init();
        InAppManager::Init();
    }
    // A character counts as owned once its collection is complete, a board once it is unlocked.
    // The two overloads let the tests ask for either item the same way.
    static bool owns(CT c) { return PlayerInfo::Instance().Collection().IsCollectionComplete(c); }
    static bool owns(BT b) { return PlayerInfo::Instance().Boards().isHoverboardUnlocked(b); }
    // Borrowed from the fixture's phone in SetUp; tests use it to change how the purchase calls
    // answer.
    native::Simulator* sdk = nullptr;
};

}  // namespace

TEST_F(NewYearSale, PackagesAreBuiltOncePerRunWhileTheSwitchIsOnAndSkipWhatThePlayerOwns) {
    M::CheckCreateNewYearPackage();
    EXPECT_FALSE(M::m_hasCreateNewYearPackage) << "the switch off marks nothing";
    // Collecting as many tokens as the character's price completes the collection, so lionMan is
    // owned before any package is built.
    PlayerInfo::Instance().Collection().CollectToken(
        CT::lionMan, Characters::characterData.Get(CT::lionMan).Price, false, false);
    // Kept from before the build, to show that a skipped package leaves its character's row as it
    // was.
    const auto lionUnlock = Characters::characterData.Get(CT::lionMan).unlockType;
    switchOn();
    M::CheckCreateNewYearPackage();
    // The second call must do nothing; if it built again, the counts below would be 2.
    M::CheckCreateNewYearPackage();
    EXPECT_EQ(listed(1001), 0) << "lionMan is owned";
    EXPECT_EQ(listed(1002), 1);
    EXPECT_EQ(listed(1003), 1);
    EXPECT_EQ(Characters::characterData.Get(CT::lionMan).unlockType, lionUnlock);
    EXPECT_EQ(Characters::characterData.Get(CT::lvbu).unlockType, Characters::UnlockType::giftPackage);
    EXPECT_EQ(Rovurirediz::boardData.Get(BT::harbinPig).unlockType, Rovurirediz::UnlockType::giftPackage);
    EXPECT_TRUE(Rovurirediz::boardData.Get(BT::horseBoard).hasOnlineTimeLimit);
    const CustomizationDataStruct& d = *M::GetGiftData(1002);
    EXPECT_EQ(d.productId, kNewYearProduct);
    EXPECT_EQ(d.characterName, "lvbu");
    EXPECT_EQ(d.boardName, "horseBoard");
    // A character of a built package gets the end of the activity as its default expiration date,
    // compared in ticks so that a difference of less than a day also fails.
    EXPECT_EQ(Characters::characterData.Get(CT::diaoChanCharacter).defaultExpirationDate.Ticks(),
              d.activityEndTime.Ticks());
    EXPECT_TRUE(M::IsPackageAvailable(1002));

    // Dates that do not read build nothing, and the run does not try again.
    reset();
    // Zero stands for both dates here. The switch itself is on, so the build is really attempted,
    // unlike the first call of this test.
    switchOn(false);
    testkit::LogCapture logs;
    M::CheckCreateNewYearPackage();
    EXPECT_TRUE(M::data().empty());
    // The run is marked although nothing was built. With the switch off the mark stays unset,
    // which is why the packages could still be built later in the same run above.
    EXPECT_TRUE(M::m_hasCreateNewYearPackage);
    EXPECT_EQ(Characters::characterData.Get(CT::xiaohu).unlockType,
              Characters::characterData.TryGet(CT::xiaohu)->unlockType);
    EXPECT_NE(Characters::characterData.Get(CT::xiaohu).unlockType, Characters::UnlockType::giftPackage);
}

TEST_F(NewYearSale, TheFrontButtonOffersTheBuiltPackagesAndOpensThePopupWithTheOneShown) {
    switchOn();
    M::CheckCreateNewYearPackage();
    eng::Node& n = engine.world().create("NewYearButton");
    NewYearButtonHelper& button = n.add<NewYearButtonHelper>();
    button.CheckPackage();
    EXPECT_TRUE(n.isActiveSelf());
    EXPECT_EQ(NewYearButtonHelper::LastShowPackage(), 1003) << "the first of the fixed order";
    // harbinPig is the board of package 1003. Owning this one item is enough to end the offer,
    // although xiaohu is still missing, and the button moves on to 1002.
    PlayerInfo::Instance().Boards().UnlockHoverboard(BT::harbinPig, false);
    button.CheckPackage();
    EXPECT_EQ(NewYearButtonHelper::LastShowPackage(), 1002) << "the shown package stopped being offered";
    // The click hands the shown package over through the popup's static data and queues the popup,
    // so both are checked.
    button.OnClick();
    ASSERT_TRUE(NewYearPopup::m_data);
    EXPECT_EQ(NewYearPopup::m_data->packageType, 1002);
    EXPECT_EQ(testkit::QueuedPopups("NewYearPopup"), 1);
}

TEST_F(NewYearSale, ThePopupSellsItsOwnPackageOnceAmongPackagesSharingTheProduct) {
    switchOn();
    M::CheckCreateNewYearPackage();
    NewYearPopup& popup = open(1002);
    EXPECT_EQ(popup.m_nameLabel->text.find("+") != std::string::npos, true);
    EXPECT_TRUE(popup.m_particle->isActiveSelf()) << "the lvbu package shows its effect";
    EXPECT_TRUE(popup.m_tryButton->isActiveSelf());
    popup.OnClickBuy();
    // An empty order here would make the checks below meaningless, since a later answer would have
    // nothing to settle; hence the assert.
    ASSERT_FALSE(popup.pendingOrder().empty());
    // Another product's answer is not this popup's order.
    send("onPurchaseProductSuccess", std::string(InAppData::inAppRestorePurchase));
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(owns(CT::lvbu));
    // This answer names the shared product and no package. The popup's open order is what ties it
    // to 1002.
    send("onPurchaseProductSuccess", kNewYearProduct);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(owns(CT::lvbu));
    EXPECT_TRUE(owns(BT::horseBoard));
    EXPECT_FALSE(owns(CT::lionMan)) << "the other packages of the product are not granted";
    EXPECT_FALSE(owns(CT::xiaohu));
    EXPECT_TRUE(popup.pendingOrder().empty());
    EXPECT_EQ(testkit::QueuedPopups("NewYearPopup"), 0) << "the popup closed";
    // A repeated answer finds no open order and grants nothing.
    send("onPurchaseProductSuccess", kNewYearProduct);
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(owns(CT::lionMan));
    EXPECT_FALSE(owns(CT::xiaohu));
}

TEST_F(NewYearSale, TheGrantIsANormalUnlockOfBothItemsAndWritesNoObtainedNote) {
    switchOn();
    M::CheckCreateNewYearPackage();
    PlayerInfo& p = PlayerInfo::Instance();
    // A server package of the same price was bought before: its note must keep it sold.
    const CustomizationGetFlag note{30.0f, 0, 7, ProfileClock::NowLocal()};
    // The list must hold exactly this one note after the grant: a second entry would be a note
    // written by the sale, and a changed or missing one would have lost the earlier purchase.
    p.Offers().updateCusomizationFlag(note);
    // A remembered theme other than 0, so that the theme check after the grant can tell the
    // default theme from the one last selected.
    p.Collection().SetLastSelectedTheme(CT::lvbu, 2);
    std::vector<std::string> heard;
    p.Collection().OnTokenCollected.subscribe([&](CT c) { heard.push_back("token " + std::string(NameOf(c))); });
    p.Collection().OnCharacterUnlocked.subscribe([&](CT c) { heard.push_back("character " + std::string(NameOf(c))); });
    p.Boards().OnBoardUnlocked.subscribe([&](BT b) { heard.push_back("board " + std::string(NameOf(b))); });
    // The captures stand before the purchase so that reports made during the grant are heard.
    testkit::EventReports giftCharacter(EventLogType::GiftUnlockCharacter), giftBoard(EventLogType::GiftUnlockHoverboard),
        unlocked(EventLogType::UnlockCharacter);
    NewYearPopup& popup = open(1002);
    popup.OnClickBuy();
    ASSERT_FALSE(popup.pendingOrder().empty());
    send("onPurchaseProductSuccess", kNewYearProduct);
    engine.runFrame(1.0 / 60);
    ASSERT_TRUE(owns(CT::lvbu));
    EXPECT_TRUE(owns(BT::horseBoard));
    EXPECT_EQ(p.Offers().customizationGetFlag(), std::vector<CustomizationGetFlag>{note});
    // The whole list is compared, so order and number both count: the character is announced
    // before its token, the board comes last, and no event is heard twice.
    EXPECT_EQ(heard, (std::vector<std::string>{"character lvbu", "token lvbu", "board horseBoard"}));
    // One ordinary unlock report for the character, while both gift reports stay empty: the grant
    // goes the normal unlock way although the rows are marked giftPackage.
    EXPECT_EQ(unlocked.reports(), std::vector<std::string>{"UnlockNormal=lvbu"});
    EXPECT_TRUE(giftCharacter.reports().empty());
    EXPECT_TRUE(giftBoard.reports().empty());
    EXPECT_EQ(p.Collection().currentCharacter(), CT::lvbu);
    EXPECT_EQ(p.Collection().currentThemeIndex(), 0);
    EXPECT_EQ(p.Boards().currentHoverboard(), BT::horseBoard);
    // Delivered once: a repeated answer adds no tokens.
    const int tokens = p.Collection().GetCollectedTokens(CT::lvbu);
    send("onPurchaseProductSuccess", kNewYearProduct);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(p.Collection().GetCollectedTokens(CT::lvbu), tokens);
}

TEST_F(NewYearSale, ABuyPressWithNoAnswerIsHeldUntilItsOrderTimesOut) {
    switchOn();
    M::CheckCreateNewYearPackage();
    NewYearPopup& popup = open(1001);
    popup.OnClickBuy();
    // Copied, because the popup's pending order is replaced by the later press and the first id is
    // needed again at the end.
    const std::string first = popup.pendingOrder();
    ASSERT_FALSE(first.empty());
    popup.OnClickBuy();
    EXPECT_EQ(popup.pendingOrder(), first) << "one order at a time";
    // One second beyond the limit, so the check does not depend on how the exact boundary is
    // treated.
    eng::WallClock::advanceMs(InAppManager::kPurchaseTimeoutMs + 1000);
    popup.OnClickBuy();
    EXPECT_NE(popup.pendingOrder(), first) << "the timed-out order no longer holds the button";
    EXPECT_FALSE(popup.pendingOrder().empty());
    // The timed-out order is still found by its id. It is kept in that state and not erased, which
    // lets a late answer be matched to it.
    EXPECT_EQ(InAppManager::Instance().Order(first)->state, PurchaseOrder::State::TimedOut);
}

TEST_F(NewYearSale, AFailedPurchaseGrantsNothingAndTheTryTakesOnlyItsOwnVideo) {
    switchOn();
    M::CheckCreateNewYearPackage();
    NewYearPopup& popup = open(1003);
    EXPECT_FALSE(popup.m_particle->isActiveSelf());
    popup.OnClickBuy();
    ASSERT_FALSE(popup.pendingOrder().empty());
    send("onPurchaseProductFail", kNewYearProduct);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(popup.pendingOrder().empty());
    EXPECT_FALSE(owns(CT::xiaohu));
    EXPECT_EQ(testkit::QueuedPopups("NewYearPopup"), 1) << "the popup stays";

    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
    // One video slot is offered before the popup is shown again, so the icon check sees a popup
    // shown with a video at hand.
    testkit::OfferVideos({Corvala::videoAd_17});
    popup.Show();
    EXPECT_TRUE(popup.m_videoIcon->isActiveSelf());
    popup.OnClickTry();
    // The first finished video after a press uses up the wait, whichever slot it comes from. Slot
    // 09 therefore ends this press without a try, slot 17 then finds nobody listening, and a new
    // press is needed before slot 17 can start the try.
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_09);
    EXPECT_FALSE(M::IsTryGames) << "another slot's video is no try";
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_17);
    EXPECT_FALSE(M::IsTryGames) << "the handler left with the first report";
    popup.OnClickTry();
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_17);
    EXPECT_TRUE(M::IsTryGames);
    EXPECT_EQ(PlayerInfo::Instance().Collection().currentCharacter(), CT::xiaohu)
        << "the try lends the character";
    M::ResetAll();
}

TEST_F(NewYearSale, AStopBetweenPaymentAndGrantGrantsTheShownPackageOnceAfterTheRestart) {
    // Starts from a PlayerInfo initialised the same way as after the stop, so both sides of the
    // stop go through the same start.
    restart();
    switchOn();
    M::CheckCreateNewYearPackage();
    NewYearPopup& popup = open(1001);
    popup.OnClickBuy();
    ASSERT_FALSE(popup.pendingOrder().empty());
    std::atomic<bool> dead = false;
    // Plays a process that dies in the middle of the grant. Writes to other files pass, and so do
    // ledger writes until the player data is first opened. From then on a step on either file
    // throws, so neither the items nor a finished order can be written after that moment.
    FileUtil::SetWriteHook([&](FileUtil::WriteStep step, const std::string& target) {
        if (target.find("purchaseledger") == std::string::npos &&
            target.find("playerdata") == std::string::npos)
            return;
        if (step == FileUtil::WriteStep::Open && target.find("playerdata") != std::string::npos) dead = true;
        if (dead) throw std::runtime_error("the process ended here");
    });
    send("onPurchaseProductSuccess", kNewYearProduct);
    // Taken off before the assert: a failing assert returns from the test, and the hook holds
    // references to this function's locals.
    FileUtil::SetWriteHook(nullptr);
    // Shows that the payment got as far as opening the player data. Otherwise no stop took place
    // and the restart would prove nothing.
    ASSERT_TRUE(dead);
    restart();  // no package is built yet in this run: the captured one pays the claim
    EXPECT_TRUE(owns(CT::lionMan));
    EXPECT_TRUE(owns(BT::lionBoard));
    EXPECT_FALSE(owns(CT::lvbu));
    // The claim was settled in the run before. Another start and a repeated answer must not find
    // it open again.
    restart();
    send("onPurchaseProductSuccess", kNewYearProduct);
    EXPECT_FALSE(owns(CT::lvbu)) << "nothing more for a repeated answer";
}

namespace {
// A list row with the two nodes whose visibility tells buyable from owned. The world holds the
// nodes; the pointers here are borrowed.
struct Row {
    NewYearItem* item = nullptr;
    eng::Node* buy = nullptr;
    eng::Node* got = nullptr;
};
// Builds a row by hand in place of a prefab. The labels and buttons that the tests need are
// created as children and wired in before the caller runs Init.
Row makeRow(eng::World& w) {
    eng::Node& n = w.create("NewYearRow");
    Row r{&n.add<NewYearItem>(), &w.create("Buy", &n), &w.create("Got", &n)};
    r.item->m_nameLabel = &w.create("Name", &n).add<ui::Label>();
    r.item->m_priceLabel = &w.create("Price", &n).add<ui::Label>();
    r.item->m_buyButton = r.buy;
    r.item->m_gotButton = r.got;
    return r;
}
}  // namespace

TEST_F(NewYearSale, AListRowOffersAPackageTheSellingWayOrShowsItOwned) {
    switchOn();
    M::CheckCreateNewYearPackage();
    // A copy, because the same package is shown again in later rounds, after the player has come
    // to own parts of it.
    const CustomizationDataStruct lvbu = *M::GetGiftData(1002);
    struct Case {
        const char* owned;  // added to what the cases before owned
        bool buyable;
    };
    // Ownership adds up over the rounds: nothing, then horseBoard, then lvbu as well. The middle
    // round is the telling one: the board alone already turns the row from buy to got.
    for (const Case& c : {Case{"nothing", true}, Case{"the board", false}, Case{"the character", false}}) {
        SCOPED_TRACE(c.owned);
        if (std::string(c.owned) == "the character")
            PlayerInfo::Instance().Collection().CollectToken(CT::lvbu, 0, false, false);
        if (std::string(c.owned) == "the board")
            PlayerInfo::Instance().Boards().UnlockHoverboard(BT::horseBoard, false);
        // A new row each round, so its buttons reflect this Init and not one from an earlier
        // round.
        Row row = makeRow(engine.world());
        row.item->Init(lvbu);
        EXPECT_EQ(row.buy->isActiveSelf(), c.buyable);
        EXPECT_EQ(row.got->isActiveSelf(), !c.buyable);
        EXPECT_NE(row.item->m_nameLabel->text.find('+'), std::string::npos);
        if (c.buyable) {
            EXPECT_EQ(row.item->m_priceLabel->text,
                      Strings::Get("UI_COINBOX_CURRENT_PRICE", {ProfileClock::FormatDouble(lvbu.price)}));
        }
    }
}

TEST_F(NewYearSale, AListRowBuysItsOwnPackageOnceAndAFailureLeavesItBuyable) {
    switchOn();
    M::CheckCreateNewYearPackage();
    Row row = makeRow(engine.world());
    row.item->Init(*M::GetGiftData(1003));
    row.item->OnClickBuy();
    ASSERT_FALSE(row.item->pendingOrder().empty());
    send("onPurchaseProductFail", kNewYearProduct);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(row.item->pendingOrder().empty());
    EXPECT_FALSE(owns(CT::xiaohu));
    // After the failure the row is as it was before the press: no pending order, and the buy
    // button still there for the second attempt.
    EXPECT_TRUE(row.buy->isActiveSelf());

    // The failed order is over, so this press opens a new one, and the success below settles that.
    row.item->OnClickBuy();
    ASSERT_FALSE(row.item->pendingOrder().empty());
    send("onPurchaseProductSuccess", kNewYearProduct);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(owns(CT::xiaohu));
    EXPECT_TRUE(owns(BT::harbinPig));
    EXPECT_FALSE(owns(CT::lvbu)) << "only the row's own package of the shared product";
    EXPECT_TRUE(row.got->isActiveSelf());
    EXPECT_FALSE(row.buy->isActiveSelf());
    send("onPurchaseProductSuccess", kNewYearProduct);
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(owns(CT::lionMan));
}

// A late answer for the press's earlier, timed-out order that arrives inside the next press's buy pays
// that earlier order once and is not the new press's answer: the new order still waits for its own.
TEST_F(NewYearSale, ALateAnswerForAnEarlierOrderInsideTheNextBuyIsNotThatBuysAnswer) {
    for (const bool fromRow : {false, true}) {
        SCOPED_TRACE(fromRow ? "list row" : "popup");
        // Each round starts afresh. PlayerInfo needs its own reset because reset() leaves it
        // alone: otherwise the row round would begin with the characters granted in the popup
        // round.
        reset();
        PlayerInfo::Reset();
        InAppManager::Init();
        // The store's answer is the product id, a comma and an order number. The numbers differ
        // between the rounds, so the row's answers cannot pass for repeats of the popup's.
        const std::string early = kNewYearProduct + (fromRow ? ",GPA.rowEarly" : ",GPA.early");
        const std::string next = kNewYearProduct + (fromRow ? ",GPA.rowNext" : ",GPA.next");
        switchOn();
        M::CheckCreateNewYearPackage();
        // Back to silent purchase calls: the first round leaves its late-answering handlers on the
        // phone, and the row's first press must get no answer.
        sdk->returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        testkit::EventReports reports(EventLogType::NewYearUI);
        Row row;
        NewYearPopup* popup = nullptr;
        if (fromRow) {
            row = makeRow(engine.world());
            row.item->Init(*M::GetGiftData(1001));
        } else {
            popup = &open(1001);
        }
        const auto press = [&] { fromRow ? row.item->OnClickBuy() : popup->OnClickBuy(); };
        const auto pending = [&] { return fromRow ? row.item->pendingOrder() : popup->pendingOrder(); };
        press();
        const std::string earlyOrder = pending();
        ASSERT_FALSE(earlyOrder.empty());
        // Gives the open order its store order number, so that a later answer carrying the same
        // number can be matched to it, even when a newer order for the same product is open.
        send("onPurchaseProductOrder", early);
        // Past the time limit, the first order no longer blocks the button and the next press can
        // open its own.
        eng::WallClock::advanceMs(InAppManager::kPurchaseTimeoutMs + 1000);
        // the next press, of another package of the same product, hears the early order's answer
        (fromRow ? row.item->m_data : NewYearPopup::m_data) = *M::GetGiftData(1002);
        // The early answer is captured by value because the handler stays on the phone after this
        // round's locals are gone.
        const auto late = [this, early](const native::Call&) {
            receiver().onPurchaseProductSuccessWithOrder(early);
            return native::Value(native::Null{});
        };
        sdk->on("PurchaseProduct", late).on("WeixinPayProduct", late);
        // During this call the phone delivers the success of the earlier order, while the press is
        // still waiting to learn its own order's id. Taking any success heard in that time as its
        // own would be the mistake this test catches.
        press();
        // Timing out did not end the claim: the paid order goes from timed out to delivered.
        EXPECT_EQ(InAppManager::Instance().Order(earlyOrder)->state, PurchaseOrder::State::Delivered);
        EXPECT_FALSE(pending().empty()) << "the new press still waits for its own order";
        EXPECT_NE(pending(), earlyOrder);
        if (fromRow) {
            EXPECT_TRUE(row.buy->isActiveSelf());
        } else {
            EXPECT_EQ(testkit::QueuedPopups("NewYearPopup"), 1) << "the popup stays";
            EXPECT_TRUE(reports.reports().end() ==
                        std::find(reports.reports().begin(), reports.reports().end(), "succeedBuy=lvbu,horseBoard"));
        }
        // This number has not been linked to an order before, and the new press's order is the one
        // still open, so it pays 1002.
        send("onPurchaseProductSuccessWithOrder", next);
        engine.runFrame(1.0 / 60);
        EXPECT_TRUE(owns(CT::lvbu));
        EXPECT_TRUE(pending().empty());
        if (fromRow) {
            EXPECT_TRUE(row.got->isActiveSelf());
        } else {
            EXPECT_EQ(testkit::QueuedPopups("NewYearPopup"), 0) << "its own answer closes the popup";
        }
        // Sums the tokens of the three packages' characters, so a second payment shows whichever
        // package it would go to.
        const auto tokens = [] {
            int n = 0;
            for (CT c : {CT::lionMan, CT::lvbu, CT::xiaohu}) n += PlayerInfo::Instance().Collection().GetCollectedTokens(c);
            return n;
        };
        const int before = tokens();
        // Both answers are repeated, the one for the timed-out order and the one for the normal
        // order; neither may raise the sum.
        send("onPurchaseProductSuccessWithOrder", early);
        send("onPurchaseProductSuccessWithOrder", next);
        EXPECT_EQ(tokens(), before) << "each order paid once";
    }
}

// A store that answers inside the buy delivers the order before its id comes back to the press: the
// popup still logs its success and closes, the row shows the package owned, and each is granted once.
TEST_F(NewYearSale, AStoreAnsweringInsideTheBuyStillEndsThePressOfItsOwnOrder) {
    // Answers success from within the purchase call, so the order is delivered before the call
    // returns. It is set on both purchase calls, so the test holds whichever of them the buy uses.
    const auto answer = [this](const native::Call&) {
        receiver().onPurchaseProductSuccess(kNewYearProduct);
        return native::Value(native::Null{});
    };
    sdk->on("PurchaseProduct", answer).on("WeixinPayProduct", answer);
    switchOn();
    M::CheckCreateNewYearPackage();
    // The popup and the row buy different packages, so the second round's character is not already
    // owned. The success text is read for the popup alone, hence the null for the row.
    struct Case {
        bool fromRow;
        int type;
        CT character;
        const char* succeed;
    };
    for (const Case& c : {Case{false, 1002, CT::lvbu, "succeedBuy=lvbu,horseBoard"},
                          Case{true, 1003, CT::xiaohu, nullptr}}) {
        SCOPED_TRACE(c.fromRow ? "list row" : "popup");
        testkit::EventReports reports(EventLogType::NewYearUI);
        Row row;
        if (c.fromRow) {
            row = makeRow(engine.world());
            row.item->Init(*M::GetGiftData(c.type));
            row.item->OnClickBuy();
            // Checked right after the press, with no frame run: the order that ended inside the
            // call must not be left as pending, or the button would stay held until the time
            // limit.
            EXPECT_TRUE(row.item->pendingOrder().empty());
            EXPECT_TRUE(row.got->isActiveSelf());
            EXPECT_FALSE(row.buy->isActiveSelf());
        } else {
            NewYearPopup& popup = open(c.type);
            popup.OnClickBuy();
            EXPECT_TRUE(popup.pendingOrder().empty());
            // The success report has to name this package's two items, although the answer arrived
            // before the popup knew its order id.
            EXPECT_NE(std::find(reports.reports().begin(), reports.reports().end(), c.succeed),
                      reports.reports().end());
            EXPECT_EQ(testkit::QueuedPopups("NewYearPopup"), 0) << "the popup closed";
        }
        engine.runFrame(1.0 / 60);
        EXPECT_TRUE(owns(c.character));
        EXPECT_FALSE(owns(CT::lionMan)) << "only the press's own package of the shared product";
        // Taken after the grant, so the repeated answer below must leave the number unchanged.
        const int tokens = PlayerInfo::Instance().Collection().GetCollectedTokens(c.character);
        send("onPurchaseProductSuccess", kNewYearProduct);
        engine.runFrame(1.0 / 60);
        EXPECT_EQ(PlayerInfo::Instance().Collection().GetCollectedTokens(c.character), tokens) << "granted once";
        EXPECT_FALSE(owns(CT::lionMan));
    }
}
