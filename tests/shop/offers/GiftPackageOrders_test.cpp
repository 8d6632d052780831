// Buying a gift package on the real purchase road (the simulated phone, the ledger and the files on
// disk): each kind grants, notes and reports through the delivery of its own order only; the package
// seen when the order began is what is granted; a stop between payment and grant grants once after
// the restart. The tries, the seller lookups and button texts, the starter gift and the coin-back popup.
#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/platform/PlatformFixture.h"

#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/core/Resources.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/NoticeManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationCoinBackPopup.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizationPrizeItem.h"
#include "shop/offers/CustomizeTimeLabel.h"
#include "shop/offers/GiftManager.h"
#include "shop/offers/NewPlayerGiftPopup.h"
#include "shop/store/BuyHoverboardButton.h"
#include "testkit/GiftPackages.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"
#include "velmor_source_dir.h"

namespace {

using M = CustomizationDataManager;
using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;
using State = PurchaseOrder::State;
using Tovrik::Common::FileUtil;

// The product id that list(), pay() and fail() use by default. The notice test makes its second
// product by adding "2" to it.
const std::string kGift = "com.tovrik.velmorglidders.gift";

// Runs the cases against the managers' static state, so that state is cleared before and after
// each one. A case puts a package in the list with list(), buys it, then plays the store's part
// with pay() or fail(); restart() stands for the process ending and starting again.
class GiftOrders : public PlatformFixture {
  protected:
    // The base set-up comes first because the phone and the engine used below belong to it. Both
    // purchase calls are told to return null, so starting a purchase brings no result by itself:
    // an order stays pending until the case sends an answer.
    void SetUp() override {
        PlatformFixture::SetUp();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        reset();
        sdk = &phone();
        sdk->returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        receiver();
        engine.runFrame(1.0 / 60);
        InAppManager::Init();
    }
    // The write hook goes first: the one set by the stop test captures a local of that test by
    // reference, and the clean-up below must not write through it.
    void TearDown() override {
        FileUtil::SetWriteHook(nullptr);
        reset();
        PlatformFixture::TearDown();
    }
    // Clears the shop's statics but not the profile and not the disk. Table tests call it for
    // every row and must then reload PlayerInfo and call InAppManager::Init() again, as SetUp()
    // does, before they can buy.
    static void reset() {
        InAppManager::ResetForTests();
        M::ResetForTests();
        M::ColorBoardData.reset();
        M::currentShowTryBoardType = BT::normal;
        M::_currentCCH.reset();
        GiftManager::ResetForTests();
        OnlineSettings::SetForTests({});
        Globals::ThirddPayType = 0;
        BuyHoverboardButton::s_hoverBoardNum = 0;
    }
    // A package of the list, on sale.
    CustomizationDataStruct& list(int type, const std::string& product = kGift) {
        // The reference handed back is to the listed element itself, so fields a case sets
        // afterwards change the package on sale. No case goes back to an older reference after
        // adding another package. The price of 6 reappears in the expected line "UltimateGiftPrice
        // 6".
        M::mData.push_back(testkit::giftPackage(product, type));
        M::mData.back().name = "Pack";
        M::mData.back().price = 6.0f;
        return M::mData.back();
    }
    // The message carries the product id alone, with no order, so the manager has to find the
    // order by its product. Late answers are sent with the "WithOrder" messages instead, which add
    // the store's own order name after a comma.
    void pay(const std::string& product = kGift) { send("onPurchaseProductSuccess", product); }
    void fail(const std::string& product = kGift) { send("onPurchaseProductFail", product); }
    // Drops what is held in memory and reads the disk again. The profile is loaded before the
    // purchase manager starts because a claim still open in the ledger is paid into it: the stop
    // test finds its keys there as soon as this returns.
    void restart() {
        FileUtil::SetWriteHook(nullptr);
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        M::ResetForTests();  // the package list comes from the server again, later
        PlayerInfo::Instance().Init();
        InAppManager::Init();
    }
    PlayerInfo& player() { return PlayerInfo::Instance(); }
    // Analytics sent as "type key value extra".
    std::vector<std::string> analytics() const {
        // Starts at the mark in seen, so a case that sets it reads just its own lines. With the
        // mark left at 0, everything sent since the phone was set up counts.
        std::vector<std::string> out;
        const std::vector<native::Call> calls = sdk->callsOf("onEvent_SimpleStr");
        for (std::size_t i = seen; i < calls.size(); ++i) {
            const native::Call& c = calls[i];
            // Only string arguments are kept, joined by single spaces: "GiftUnlockCharacter",
            // "ninja" and "Pack" become "GiftUnlockCharacter ninja Pack". An argument of another
            // type is dropped without leaving a gap.
            std::string line;
            for (const auto& a : c.args)
                if (const auto* s = std::get_if<std::string>(&a)) line += (line.empty() ? "" : " ") + *s;
            out.push_back(line);
        }
        return out;
    }
    // Looks for the text anywhere in a line. A prefix such as "GiftUnlock" therefore covers the
    // character and the board lines together, which makes the negated check in the silent case a
    // wide one.
    bool reported(const std::string& line) const {
        for (const std::string& a : analytics())
            if (a.find(line) != std::string::npos) return true;
        return false;
    }
    native::Simulator* sdk = nullptr;
    std::size_t seen = 0;         // analytics sent before the case
    std::size_t flowsBefore = 0;  // money flows sent before the case
    // Taken just before a purchase in the table test. They are members so that the check functions
    // in its rows, which capture this, can compare with them.
    int keysBefore = 0;
    int boardsBefore = 0;
};

// Turns a theme's position on its board into the identifier that the profile keeps, then asks for
// both facts. Owned and active are separate: a try makes a theme active without writing it to the
// saved themes.
bool ThemeOwnedAndOn(BT board, int index) {
    HoverboardCustomizationData& themes = PlayerInfo::Instance().Boards().hoverboardCustomizationData();
    const auto id = HoverboardThemes::GetThemeIdentifier(board, index);
    return themes.IsThemeOwned(board, id) && themes.IsThemeActive(board, id);
}

}  // namespace

// ---- kinds of package through their own order ---------------------------------------------------------

TEST_F(GiftOrders, EachKindGrantsItsItemsNoteAndAnalyticsThroughTheDeliveryOfItsOrder) {
    // In each row, make() shapes the listed package before the purchase and check() runs after its
    // delivery. An empty reports list demands no line, so silence has to be tested in check().
    const struct {
        const char* what;
        std::function<void(CustomizationDataStruct&)> make;
        bool noted;
        std::vector<std::string> reports;  // analytics lines that must be sent
        std::function<void()> check;
    } cases[] = {
        {"coins, keys, hoverboards and a named character and board, selected",
         [](CustomizationDataStruct& d) {
             d.iGoldNum = 100;
             d.iKeyNum = 2;
             d.iHoverboardNum = 3;
             d.characterName = "ninja";
             d.boardName = "hotrod";
         },
         true,
         {"GiftUnlockCharacter ninja Pack", "GiftUnlockHoverboard hotrod Pack"},
         [this] {
             EXPECT_EQ(player().amountOfKeys(), keysBefore + 2);
             EXPECT_EQ(player().Powerups().GetUpgradeAmount(PowerupType::hoverboard), boardsBefore + 3);
             EXPECT_EQ(BuyHoverboardButton::s_hoverBoardNum, 3) << "the counters float +3";
             EXPECT_EQ(player().Collection().currentCharacter(), CT::ninja);
             EXPECT_EQ(player().Boards().currentHoverboard(), BT::hotrod);
         }},
        {"the try board, reported with its name",
         [](CustomizationDataStruct& d) {
             // list(0) made a package of kind 0, and the kind is changed here before the order
             // begins. The board to grant comes from currentShowTryBoardType, not from the
             // package, so it has to be set before the purchase too.
             d.packageType = 62;
             d.iHoverboardNum = 5;  // not this kind's content
             M::currentShowTryBoardType = BT::fireBoard;
         },
         false,
         {"succeedBuy", "6,,fireBoard"},
         [this] {
             // Delivery grants the board, selects it and turns its first theme on. The five
             // hoverboards of the package must leave both the stock and the floating counter as
             // they were.
             EXPECT_TRUE(M::OwnsBoard(BT::fireBoard));
             EXPECT_EQ(player().Boards().currentHoverboard(), BT::fireBoard);
             EXPECT_TRUE(ThemeOwnedAndOn(BT::fireBoard, 0));
             EXPECT_EQ(player().Powerups().GetUpgradeAmount(PowerupType::hoverboard), boardsBefore);
             EXPECT_EQ(BuyHoverboardButton::s_hoverBoardNum, 0);
         }},
        {"the colour board with both its colours owned and on",
         [](CustomizationDataStruct& d) {
             d.packageType = 64;
             d.boardName = "rioBoard03";
         },
         true,
         {"succeedBuy", "6,,mumbaiBoard02"},
         [] {
             // Both themes have to be active at the same time, so turning on the second must not
             // turn off the first.
             EXPECT_TRUE(M::OwnsBoard(BT::rioBoard03));
             EXPECT_TRUE(ThemeOwnedAndOn(BT::rioBoard03, 0));
             EXPECT_TRUE(ThemeOwnedAndOn(BT::rioBoard03, 1));
         }},
        {"every character not owned, reported by price",
         [](CustomizationDataStruct& d) { d.packageType = 41; },
         true,
         {"UltimateGift UltimateGiftPrice 6"},
         [] { EXPECT_TRUE(M::GetUltimateGiftDatas(41).empty()); }},
        {"every character and board, silently",
         [](CustomizationDataStruct& d) { d.packageType = 15; },
         true,
         {},
         [this] { EXPECT_FALSE(reported("GiftUnlock")); }},
        {"a character-and-board pair with coins and a treasure: the flow reported, the treasure shown",
         [](CustomizationDataStruct& d) {
             // This kind takes its character and board from _currentCCH. reset() cleared that for
             // the row, so the pair has to be chosen here, ahead of the purchase.
             d.packageType = 14;
             d.iGoldNum = 100;
             d.TreasureID = 42;
             M::_currentCCH = CharacterCombineHoverboard{CT::monkeyking, BT::dragon};
         },
         false,
         {},
         [this] {
             EXPECT_EQ(player().Collection().currentCharacter(), CT::monkeyking);
             EXPECT_EQ(sdk->callsOf("MoneyFlow").size(), flowsBefore + 1) << "the coins' flow";
             // The list was emptied just before the purchase, so a count of exactly one means that
             // this delivery queued the treasure once.
             const auto& shown = RewardManager::RewardsToUnlock();
             EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                                     [](const CelebrationReward& r) {
                                         return r.rewardType == CelebrationRewardType::treasure &&
                                                r.amount == 42;
                                     }),
                       1);
         }},
        {"the first recharge marks itself",
         [](CustomizationDataStruct& d) { d.packageType = 45; },
         true,
         {},
         [this] { EXPECT_TRUE(player().Purchases().HasBuyFirstRecharge()); }},
    };
    int version = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // restart() relies on the same Reset() and Init() pair to bring the saved profile back, so
        // a row may begin with goods granted by earlier rows. That is why the checks compare with
        // amounts taken below and do not expect fixed totals.
        reset();
        PlayerInfo::Reset();
        PlayerInfo::Instance().Init();
        InAppManager::Init();
        keysBefore = player().amountOfKeys();
        boardsBefore = player().Powerups().GetUpgradeAmount(PowerupType::hoverboard);
        const std::size_t notesBefore = player().Offers().customizationGetFlag().size();
        CustomizationDataStruct& d = list(0);
        d.priceType = ++version;  // a note of its own (notes are kept by price and price type)
        c.make(d);
        // The marks are set after the package is shaped and before the order begins, so lines and
        // flows sent by earlier rows cannot satisfy this one.
        seen = sdk->callsOf("onEvent_SimpleStr").size();
        flowsBefore = sdk->callsOf("MoneyFlow").size();
        RewardManager::ResetForTests();
        const PurchaseOrder order = M::BuyPackage(d, "test");
        ASSERT_EQ(order.state, State::Pending);
        // The copy of the package must exist as soon as the order is pending, before any answer,
        // because the delivery grants from that copy.
        ASSERT_TRUE(M::CapturedPackage(order.id));
        pay();
        // The local order is a copy from the moment of purchase and stays Pending, so the present
        // state has to be looked up again by id.
        EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, State::Delivered);
        c.check();
        // The seven rows use price types 1 to 7 at the same price. A row that notes its package
        // must therefore add exactly one entry, and one that does not must add none, even if
        // earlier notes are still in the profile.
        EXPECT_EQ(player().Offers().customizationGetFlag().size(), notesBefore + (c.noted ? 1u : 0u));
        for (const std::string& line : c.reports) EXPECT_TRUE(reported(line)) << line;
    }
}

TEST_F(GiftOrders, APackagesTreasureIsGrantedAndCelebratedOnceWhateverRoomTheGridHas) {
    // The text is built through the same string table, with a line break as its argument, because
    // the waiting tips are counted by their exact text.
    const std::string tip = Strings::Get(std::string_view("GIFT_TREASURE_BOX_FULL"), {"\n"});
    // A cell holds the treasure id above its last four digits, and the integer division drops
    // those: 420001 / 10000 and 429999 / 10000 both give 42.
    const auto held = [this](int id) {
        const auto& cells = player().Treasures().treasureCollected();
        return std::count_if(cells.begin(), cells.end(), [id](int c) { return c / 10000 == id; });
    };
    const struct {
        const char* what;
        bool fillAll;  // the grid and its overflow cells, else all but three cells of the grid
        bool told;
    } cases[] = {{"room in the grid", false, false}, {"the grid and its overflow cells full", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // Waiting tips are static and reset() leaves them alone. A tip from the full grid would
        // otherwise be counted in another row.
        UIScreenController::detachedSlideIns.clear();
        RewardManager::ResetForTests();
        PlayerInfo::Reset();
        PlayerInfo::Instance().Init();
        InAppManager::Init();
        // The full row takes the size of the whole cell list, which includes the overflow cells.
        // The other row stops three short of the grid, so the new treasure still has a place.
        const int cells = c.fillAll ? static_cast<int>(player().Treasures().treasureCollected().size())
                                    : player().Treasures().treasureGridNum() - 3;
        // The filling uses treasure 7, so it can never be counted as the treasure 42 that the
        // package brings.
        for (int i = 0; i < cells; ++i) player().Treasures().CollectTreasure(7, 1);
        // Counted after the filling and compared as a difference, since the profile may still hold
        // a 42 granted in the row before.
        const long before = held(42);
        CustomizationDataStruct& d = list(0);
        d.TreasureID = 42;
        d.iKeyNum = 1;
        const PurchaseOrder order = M::BuyPackage(d, "test");
        pay();
        EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, State::Delivered);
        EXPECT_EQ(held(42), before + 1) << "the treasure is granted";
        const auto& shown = RewardManager::RewardsToUnlock();
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                                [](const CelebrationReward& r) {
                                    return r.rewardType == CelebrationRewardType::treasure && r.amount == 42;
                                }),
                  1)
            << "and celebrated";
        // A full grid must not stop the grant or the celebration checked above; it adds the one
        // tip. With room in the grid no tip may wait.
        EXPECT_EQ(UIScreenController::CountWaitingSlideIns(UIScreenController::SlideInType::TwoLineTip, tip),
                  c.told ? 1 : 0);
        pay();  // a repeated answer grants nothing
        EXPECT_EQ(held(42), before + 1);
    }
}

TEST_F(GiftOrders, TheAllCharactersAndBoardsProductPaysItsListWhenNoPopupWaits) {
    // With no package on sale, and the product bought directly instead of through BuyPackage(),
    // the delivery has to take its goods from the product's own lists of characters and boards.
    M::mData.clear();
    const std::string product(InAppData::inAppTier38);
    const PurchaseOrder order = InAppManager::Instance().BuyInApp(product, "", 25.0f, false, nullptr, "test");
    ASSERT_EQ(order.state, State::Pending);
    pay(product);
    // Both lists must have entries, or the loops below would pass without checking anything.
    ASSERT_FALSE(M::CustomizeNewPopupList_AllChars().empty());
    ASSERT_FALSE(M::CustomizeNewPopupList_AllBoards().empty());
    for (CT c : M::CustomizeNewPopupList_AllChars())
        EXPECT_TRUE(player().Collection().IsCollectionComplete(c)) << NameOf(c);
    for (BT b : M::CustomizeNewPopupList_AllBoards())
        EXPECT_TRUE(player().Boards().isHoverboardUnlocked(b)) << NameOf(b);
    EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, State::Delivered);
}

TEST_F(GiftOrders, TheGrantIsThePackageSeenWhenTheOrderBeganAndOnlyItsOwnOrderGrantsIt) {
    CustomizationDataStruct& d = list(0);
    d.iKeyNum = 5;
    d.boardName = "hotrod";
    const PurchaseOrder order = M::BuyPackage(d, "test");
    // The list is reloaded while the payment runs: the order still pays what the player saw.
    M::mData.front().iKeyNum = 50;
    M::mData.front().boardName = "miami";
    // An answer for another product belongs to no order of it; the gift's failure fails only its order.
    pay("com.tovrik.velmorglidders.other");
    // The other product's answer must leave the pending gift order untouched. Were it taken for
    // the gift's, 5 keys would be here already.
    EXPECT_EQ(player().amountOfKeys(), 0);
    pay();
    // 5 is the amount from before the reload. A grant that read the list at delivery would give 50
    // keys and the miami board.
    EXPECT_EQ(player().amountOfKeys(), 5);
    EXPECT_TRUE(M::OwnsBoard(BT::hotrod));
    EXPECT_FALSE(M::OwnsBoard(BT::miami));
    // A repeated or late answer grants nothing more.
    pay();
    // After the restart nothing in memory remembers the delivery, so the answer that follows can
    // be refused only because of what the ledger on disk says.
    restart();
    pay();
    EXPECT_EQ(player().amountOfKeys(), 5);
    EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, State::Delivered);

    // A failed gift order grants nothing, and a later purchase of keys never pays the package.
    CustomizationDataStruct& again = list(0);
    again.iKeyNum = 7;
    const PurchaseOrder failed = M::BuyPackage(again, "test");
    fail();
    EXPECT_EQ(InAppManager::Instance().Order(failed.id)->state, State::Failed);
    // The copy must go with the failed order. If it stayed, a later payment could still find the 7
    // keys of this package.
    EXPECT_FALSE(M::CapturedPackage(failed.id));
    const std::string keys = "com.tovrik.velmorglidders.keystier42";
    InAppManager::Instance().BuyInApp(keys, "", 6.0f, false, nullptr, "test");
    pay(keys);
    // The total is 11. Had the failed package been paid along with the keys product it would be
    // 18, and had it been paid in its place, 12.
    EXPECT_EQ(player().amountOfKeys(), 5 + 6) << "the keys product's own six, no package";
}

// A package offered by a news notice is bought on the same road: its own order's delivery grants it
// once, and the notice hears of that order only: after its own order failed, the same package bought
// from a gift popup neither closes a popup for the notice nor reports a notice purchase.
TEST_F(GiftOrders, APackageBoughtFromANoticeIsGrantedOnceByTheNoticesOwnOrder) {
    CustomizationDataStruct& d = list(0);
    d.iKeyNum = 5;
    // A package already bought would not be sold again, so this guards the start of the case.
    ASSERT_FALSE(NoticeManager::HasBuyProductId(kGift)) << "on sale";
    NoticeManager::ResetForTests();
    NoticeManager& notices = NoticeManager::Instance();
    int bought = 0;
    auto heard = notices.OnPurhcaseSucceed.subscribeScoped([&] { ++bought; });
    NoticeDetials offer;
    offer.id = "gift";
    offer.jumpType = NoticeJumpType::GameBlock;
    offer.jumpTarge = NoticeJumpTarget::ProductId;
    offer.productId = kGift;

    // The notice starts an order of its own, and that order fails on the next line. The purchase
    // after it uses the same product, so a notice that remembered the product instead of the order
    // would wrongly count the delivery as its own.
    notices.JumpTarget(&offer);
    fail();
    M::BuyPackage(d, "test");
    pay();
    EXPECT_EQ(player().amountOfKeys(), 5) << "the popup's order";
    EXPECT_EQ(bought, 0);
    EXPECT_FALSE(reported("NoticeBuyProductId"));

    // That package is sold out now; the notice of another one (another price) buys it.
    const std::string other = kGift + "2";
    CustomizationDataStruct& second = list(0, other);
    second.iKeyNum = 7;
    // Purchases are noted by price and price type, so at the first package's price of 6 this one
    // would already count as bought. The price of 12 sets the two apart.
    second.price = 12.0f;
    offer.productId = other;
    ASSERT_FALSE(NoticeManager::HasBuyProductId(other));
    notices.JumpTarget(&offer);
    pay(other);
    pay(other);  // a repeated answer
    // 5 keys from the popup's order and 7 from the notice's make 12. Paying the repeated answer as
    // well would make 19.
    EXPECT_EQ(player().amountOfKeys(), 12);
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(reported("NoticeBuyProductId " + other));
    // reset() does not cover the notice manager, so this case clears it before it starts listening
    // and again here.
    NoticeManager::ResetForTests();
}

// An order whose answer came after its time-out still pays its own package, once; one that then fails
// for good pays nothing.
TEST_F(GiftOrders, ALateAnswerAfterTheTimeOutPaysItsOwnPackageOnce) {
    CustomizationDataStruct& d = list(0);
    d.iKeyNum = 5;
    const PurchaseOrder order = M::BuyPackage(d, "test");
    // The clock jumps one second past the limit and no frame is run, so the order has to be found
    // timed out from the time alone when the next lines ask.
    eng::WallClock::advanceMs(InAppManager::kPurchaseTimeoutMs + 1000);
    EXPECT_FALSE(InAppManager::Instance().PurchaseRunning());
    ASSERT_EQ(InAppManager::Instance().Order(order.id)->state, State::TimedOut);
    // A time-out is not a final failure: the player may have paid, so the package must be kept
    // until the store says yes or no.
    EXPECT_TRUE(M::CapturedPackage(order.id)) << "kept for a late answer";
    // a late answer names the store's order
    send("onPurchaseProductSuccessWithOrder", kGift + ",GPA.late");
    EXPECT_EQ(player().amountOfKeys(), 5);
    EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, State::Delivered);
    // The same store order is named again, and then the process restarts. Neither may add another
    // 5 keys.
    send("onPurchaseProductSuccessWithOrder", kGift + ",GPA.late");
    restart();
    EXPECT_EQ(player().amountOfKeys(), 5);

    CustomizationDataStruct& again = list(0);
    again.iKeyNum = 7;
    const PurchaseOrder failed = M::BuyPackage(again, "test");
    eng::WallClock::advanceMs(InAppManager::kPurchaseTimeoutMs + 1000);
    EXPECT_FALSE(InAppManager::Instance().PurchaseRunning());
    // A refusal is final even for an order that has already timed out. It moves the order from
    // TimedOut to Failed and ends the wait for a late payment.
    send("onPurchaseProductFailWithOrder", kGift + ",GPA.refused");
    EXPECT_EQ(InAppManager::Instance().Order(failed.id)->state, State::Failed);
    EXPECT_FALSE(M::CapturedPackage(failed.id)) << "forgotten once the order failed for good";
    EXPECT_EQ(player().amountOfKeys(), 5);
    // The moved clock is shared by the whole process and reset() does not put it back, so the case
    // does so itself.
    eng::WallClock::clearOverride();
}

TEST_F(GiftOrders, AStopBetweenPaymentAndGrantGrantsThePackageOnceAfterTheRestart) {
    // The claim reaches the disk; from the first write of the profile with the goods on, nothing does:
    // the process ended there.
    std::atomic<bool> dead = false;
    // Starts from a profile and a ledger read from disk, so the restart after the stop goes down
    // the same path as this one.
    restart();
    const int keys = player().amountOfKeys();
    CustomizationDataStruct& d = list(0);
    d.iKeyNum = 9;
    const PurchaseOrder order = M::BuyPackage(d, "test");
    // Writes to other files pass. The ledger's claim passes as well, since dead is still false
    // then; the first opening of the profile sets it, and from there every write to either file
    // throws. The disk is left with a claim and no goods.
    FileUtil::SetWriteHook([&](FileUtil::WriteStep step, const std::string& target) {
        if (target.find("purchaseledger") == std::string::npos &&
            target.find("playerdata") == std::string::npos)
            return;
        // Stopping at the Open step means that nothing of the new profile is written, so the old
        // one without the keys is what the restart reads.
        if (step == FileUtil::WriteStep::Open && target.find("playerdata") != std::string::npos) dead = true;
        if (dead) throw std::runtime_error("the process ended here");
    });
    pay();
    FileUtil::SetWriteHook(nullptr);
    // Shows that the delivery did reach the profile's write. Without it the case could pass on an
    // ordinary delivery that was never interrupted.
    ASSERT_TRUE(dead);
    restart();  // the package list is not loaded again yet: the captured package pays the claim
    EXPECT_EQ(player().amountOfKeys(), keys + 9);
    EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, State::Delivered);
    // The claim was paid in the restart before. Another restart and a repeated answer must both
    // find it settled, so the 9 keys stay a single grant.
    restart();
    pay();
    EXPECT_EQ(player().amountOfKeys(), keys + 9);
}

// ---- tries ------------------------------------------------------------------------------------------------

TEST_F(GiftOrders, ATryLendsItsItemsAndTheGameOverOrTheNextStartAfterACrashGivesTheOwnBack) {
    CustomizationDataStruct& d = list(62);
    d.try_ = 1;
    d.try_Num = 1;
    int reopened = 0;
    // The entry is kept by package kind. Its callback is what the game over calls to bring the
    // offer back, counted here to show that it runs once.
    GiftManager::frontCallbackDict()[62] = {"reopen", [&] { ++reopened; }};
    player().Boards().currentHoverboard(BT::normal);
    // The player's own character is one of theirs other than the first: a lost cache would give the first.
    player().Collection().CollectToken(CT::spike, Characters::characterData.Get(CT::spike).Price, false,
                                       false);
    ASSERT_TRUE(M::OwnsCharacter(CT::spike));
    player().Collection().currentCharacter(CT::spike);
    ASSERT_TRUE(M::IsShowTryObj(62));
    M::currentShowTryBoardType = BT::fireBoard;
    // Taken before anything is lent, so that the comparison after the try shows whether the lent
    // theme found its way into the text that gets saved.
    const std::string savedThemes = player().Boards().hoverboardCustomizationData().ToSerializedString();
    M::TryCharacterAndHoverboard(62, CT::ninja, BT::fireBoard, true);
    EXPECT_TRUE(M::IsTryGames);
    EXPECT_FALSE(M::IsShowTryObj(62)) << "one try a day";
    EXPECT_EQ(player().Boards().currentHoverboard(), BT::fireBoard);
    EXPECT_EQ(player().Collection().currentCharacter(), CT::ninja);
    const auto theme = HoverboardThemes::GetThemeIdentifier(BT::fireBoard, 0);
    // The lent theme has to be active for the run even though the saved text stays the same, so
    // the loan is held apart from the themes the player owns.
    EXPECT_TRUE(player().Boards().hoverboardCustomizationData().IsThemeActive(BT::fireBoard, theme));
    EXPECT_EQ(player().Boards().hoverboardCustomizationData().ToSerializedString(), savedThemes)
        << "a lent theme is never written";

    GiftManager::OnTryPopupGameOverAction();
    EXPECT_FALSE(M::IsTryGames);
    EXPECT_EQ(reopened, 1);
    EXPECT_EQ(player().Boards().currentHoverboard(), BT::normal);
    EXPECT_EQ(player().Collection().currentCharacter(), CT::spike);
    EXPECT_FALSE(player().Boards().hoverboardCustomizationData().IsThemeActive(BT::fireBoard, theme));
    EXPECT_EQ(player().Offers().nextShowHoverboardTryType(), BT::fireBoard) << "offered again next time";

    // A crash during the next try: the saved profile holds the tried items, the saved caches the own.
    M::TryCharacterAndHoverboard(62, CT::ninja, BT::fireBoard, true);
    // Puts the tried items on disk as the selected ones. The reload of the preferences below keeps
    // just what was already stored, so the player's own board and character survive only if the
    // try stored them when it began.
    player().Save();
    eng::Prefs::discard();
    eng::Prefs::reload();
    // A new process starts with this flag off. The give-back therefore cannot depend on it and has
    // to work from the stored caches.
    M::IsTryGames = false;
    restart();
    // Loading alone still shows the tried board, which proves that the crash was really staged and
    // that the next call is what gives the own one back.
    EXPECT_EQ(player().Boards().currentHoverboard(), BT::fireBoard);
    M::CheckResetCharacterAndBoardTry();  // what the kept manager does when it wakes at the start
    EXPECT_EQ(player().Boards().currentHoverboard(), BT::normal);
    EXPECT_EQ(player().Collection().currentCharacter(), CT::spike);
    EXPECT_FALSE(player().Boards().hoverboardCustomizationData().IsThemeActive(BT::fireBoard, theme));

    // The process stops right after a try's game over: the profile saved during the run held the tried
    // items, and the caches already point at nothing to give back.
    M::TryCharacterAndHoverboard(62, CT::ninja, BT::fireBoard, true);
    player().Save();
    // The game over empties the caches, so the own items must be on disk by then. Otherwise the
    // reloaded profile would still select fireBoard and ninja, with nothing left to say what to
    // give back.
    GiftManager::OnTryPopupGameOverAction();
    eng::Prefs::discard();
    eng::Prefs::reload();
    restart();
    M::CheckResetCharacterAndBoardTry();
    EXPECT_EQ(player().Boards().currentHoverboard(), BT::normal);
    EXPECT_EQ(player().Collection().currentCharacter(), CT::spike);
}

TEST_F(GiftOrders, TheTryBoardRotatesOverTheLockedBoardsOfItsList) {
    const auto& list = M::TryRovuriredizList();
    // The rows below use positions 0, 1 and 2 of the list.
    ASSERT_GE(list.size(), 3u);
    const struct {
        const char* what;
        BT next;
        BT expected;
    } cases[] = {
        {"none yet: the first", BT::normal, list[0]},
        {"the last wraps round", list.back(), list[0]},
        {"one moves to the next", list[1], list[2]},
        {"an owned one starts over", BT::starboard, list[0]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo::Reset();
        PlayerInfo::Instance().Init();
        // Unlocked in its own row only, and before the rotation runs, because an owned board is
        // what makes the rotation begin again at the first entry.
        if (c.next == BT::starboard) player().Boards().UnlockHoverboard(BT::starboard, false);
        player().Offers().nextShowHoverboardTryType(c.next);
        M::SetNextTryBoard();
        EXPECT_EQ(player().Offers().nextShowHoverboardTryType(), c.expected);
    }
}

// ---- buttons and lookups ----------------------------------------------------------------------------------

TEST_F(GiftOrders, SellerLookupsCompareWholeCharacterNamesFindBoardsInTheirListAndHideAFormerPriceOfZero) {
    // Characters are parted by "|" and boards by ",". Kind 4 stands first and contains "nimble"
    // inside a longer name, so a plain text search would answer 4 where 7 is right.
    list(4, "a").charactersList = "elfnimble|frank";
    list(7, "b").characterName = "nimble";
    list(8, "c").boardsList = "hotrod,miami";
    EXPECT_EQ(M::GetPackageTypeByCharacterType(CT::nimble), 7) << "elfnimble is not nimble";
    EXPECT_EQ(M::GetPackageTypeByCharacterType(CT::frank), 4);
    // No package in this list sells Ayi or divizedBoard, yet both have a fixed kind as their
    // answer. A board without a seller, such as rome, gives -1.
    EXPECT_EQ(M::GetPackageTypeByCharacterType(CT::Ayi), 63);
    EXPECT_EQ(M::GetPackageTypeByBoardType(BT::miami), 8);
    EXPECT_EQ(M::GetPackageTypeByBoardType(BT::rome), -1);
    EXPECT_EQ(M::GetPackageTypeByBoardType(BT::divizedBoard), 56);

    // Zero is recognised by its text and not by its value: "0" hides the former price while "0.0"
    // shows it. Text that is no number and an empty text hide it too. A shown former price moves
    // the buy label from 0 to -9.
    const struct {
        std::string costPrice;
        bool formerShown;
        float y;
    } cases[] = {{"12", true, -9}, {"0", false, 0}, {"0.0", true, -9}, {"twelve", false, 0}, {"", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.costPrice);
        M::mData.clear();
        CustomizationDataStruct& d = list(9);
        d.clickTitle = 4;
        d.costPrice = c.costPrice;
        eng::Node& buy = engine.world().create("Buy");
        eng::Node& former = engine.world().create("Former");
        ui::Label& buyLabel = buy.add<ui::Label>();
        ui::Label& formerLabel = former.add<ui::Label>();
        M::SetConnectButtonLabel(&buyLabel, &formerLabel, 9);
        EXPECT_EQ(formerLabel.enabled(), c.formerShown);
        EXPECT_FLOAT_EQ(buy.xform().localPosition().y, c.y);
        if (c.formerShown) {
            // Searching backwards from position 0 can match only at the very start, so this
            // demands that the text begins with the "[s]" mark.
            EXPECT_EQ(formerLabel.text.rfind("[s]", 0), 0u);
        }
    }
    // Unlisted packages answer false and change nothing.
    EXPECT_FALSE(M::IsShowTryObj(99));
    eng::Node& close = engine.world().create("Close");
    ui::Sprite& sprite = close.add<ui::Sprite>();
    M::SetCloseButton(&sprite, 99);
    // The sprite is new and nothing here set its width, so 30 is the width it started with.
    EXPECT_EQ(sprite.width, 30);
}

// ---- the starter gift and the coin-back popup
// --------------------------------------------------------------

TEST_F(GiftOrders, TheStarterGiftPaysItsOutfitBoardAndThemeOnceAndTheCoinBackKindIsUsedOnce) {
    ASSERT_TRUE(NewPlayerGiftPopup::GiftWanted());
    eng::Node& n = engine.world().create("NewPlayerGiftPopup");
    NewPlayerGiftPopup& popup = n.add<NewPlayerGiftPopup>();
    // Called without showing the popup first: the payout must not depend on what is on the screen.
    popup.PayoutGift();
    EXPECT_TRUE(player().Collection().IsThemeUnlockedForCharacter(CT::slick, 1));
    EXPECT_EQ(player().Boards().currentHoverboard(), BT::starboard);
    EXPECT_TRUE(M::OwnsBoard(BT::starboard));
    // The theme is checked only if the board has custom themes; for a board without them there is
    // nothing to own.
    if (HoverboardThemes::TryGetCustomThemesForBoard(BT::starboard)) {
        EXPECT_TRUE(ThemeOwnedAndOn(BT::starboard, 0));
    }
    EXPECT_FALSE(NewPlayerGiftPopup::GiftWanted()) << "never offered again";

    eng::Node& c = engine.world().create("CustomizationCoinBackPopup");
    CustomizationCoinBackPopup& coinBack = c.add<CustomizationCoinBackPopup>();
    ui::Label& content = engine.world().create("Content").add<ui::Label>();
    // The node is built by hand and not from a template, so the label that Show() writes to has to
    // be connected here.
    coinBack.contentLbl = &content;
    // Show() uses this kind up. The first call writes the text with 15000 in it and sets the kind
    // to 0; the second finds 0 and must leave the text alone, which the marker "kept" makes
    // visible.
    M::customizationType = 1;
    coinBack.Show();
    const std::string first = content.text;
    EXPECT_NE(first.find("15000"), std::string::npos);
    content.text = "kept";
    coinBack.Show();
    EXPECT_EQ(content.text, "kept");
    EXPECT_EQ(M::customizationType, 0);
}

// ---- the countdown and the model placement ----------------------------------------------------------------

TEST_F(GiftOrders, TheStarterGiftShowsTheCharacterOnItsStageOverItsBackground) {
    const ShippedStringsIn chinese("chinese");
    // The types are registered before the template is loaded and cloned, because the popup's
    // components have to be known by then.
    uiframework::registerTypes();
    playloop::registerTypes();
    engine.world().create("Models").add<UIModelController>();
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/NewPlayerGiftPopup");
    ASSERT_NE(tpl, nullptr);
    NewPlayerGiftPopup& popup = *engine.world().clone(*tpl).get<NewPlayerGiftPopup>();
    popup.Init();
    engine.runFrame(1.0 / 60);
    popup.Show();
    ASSERT_NE(popup.modelStage, nullptr);
    ASSERT_NE(popup.CharacterModel.get(), nullptr);
    EXPECT_EQ(popup.modelStage->modelCount(), 1);
    EXPECT_FALSE(popup.CharacterModel->isActiveSelf()) << "hidden until placed";
    // Placing a model waits for the second end of frame, so the character cannot appear at once.
    // Three frames leave one to spare.
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
    EXPECT_TRUE(popup.CharacterModel->isActiveSelf());
    EXPECT_EQ(popup.characterName->text, "黑色装扮 + 星星");
    popup.Hide();
    EXPECT_EQ(popup.modelStage->modelCount(), 0);
    // The language changes while the popup is hidden. The same popup must show the new text, so
    // Show() has to fetch it each time and not keep what it fetched first.
    const ShippedStringsIn english("english");
    popup.Show();
    EXPECT_EQ(popup.characterName->text, "Black outfit + Star");
    popup.Hide();
}

TEST_F(GiftOrders, APrizeCellShowsItsCountOrItsBoxNameAndHidesBelowOne) {
    const ShippedStringsIn english("english");
    // The expected texts are joined from the same strings the cell uses. A count below one hides
    // the cell and leaves "before" in the label; positions 0 and 1 show a box name instead of the
    // number, and position 2 shows the number.
    const std::string superBox = Strings::Get(std::string_view("MYSTERY_SUPER_FIRSTTILE"));
    const struct {
        int num, index;
        bool shown;
        std::string text;
    } cases[] = {
        {0, 0, false, "before"},
        {-3, 2, false, "before"},
        {5, 2, true, "5"},
        {5, 0, true, superBox + Strings::Get(std::string_view("CHARACTER_RETURN_FIRSTTILE"))},
        {1, 1, true, superBox + Strings::Get(std::string_view("ME_FOOTER_BOARDS"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.num) + " at " + std::to_string(c.index));
        eng::Node& cell = engine.world().create("Cell");
        eng::Node& count = engine.world().create("Num", &cell);
        ui::Label& label = count.add<ui::Label>();
        label.text = "before";
        CustomizationPrizeItem& item = cell.add<CustomizationPrizeItem>();
        item.num = &label;
        // The cell starts in the opposite state, so setNum() has to switch it. Otherwise a call
        // that did nothing could pass.
        cell.activate(!c.shown);
        item.setNum(c.num, c.index);
        EXPECT_EQ(cell.isActiveSelf(), c.shown);
        EXPECT_EQ(label.text, c.text);
        item.enablePlusIcon(true);  // a cell without a plus icon ignores it
        eng::Node& plus = engine.world().create("Plus", &cell);
        item.plus = &plus;
        item.enablePlusIcon(false);
        EXPECT_FALSE(plus.isActiveSelf());
        item.enablePlusIcon(true);
        EXPECT_TRUE(plus.isActiveSelf());
    }
}

TEST_F(GiftOrders, TheCountdownShowsTheHoursOfTheDayAndRunsOnlyForPackagesThatCountDown) {
    using Tovrik::TimeSpan;
    // Only the hours within the day are shown: 26 hours, 3 minutes and 4 seconds lose a whole day
    // and read "02:03:04". A time already past is shown as zero and not with a minus sign.
    const struct {
        TimeSpan left;
        const char* shown;
    } times[] = {{TimeSpan::FromSeconds(26 * 3600 + 3 * 60 + 4), "02:03:04"},
                 {TimeSpan::FromSeconds(59), "00:00:59"},
                 {TimeSpan{}, "00:00:00"},
                 {TimeSpan::FromSeconds(-5), "00:00:00"}};
    for (const auto& t : times) EXPECT_EQ(CustomizeTimeLabel::Format(t.left), t.shown);

    // A package whose own icon may not show counts down; an ultimate gift's label is emptied and a
    // first recharge's left alone.
    const struct {
        int type;
        const char* shown;  // nullptr: a running countdown
    } kinds[] = {{41, ""}, {45, "before"}, {9, nullptr}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.type);
        M::mData.clear();
        // Another package of the kind shows its icon, this one does not: a countdown on a shown button.
        list(k.type, "shown").showIcon = 1;
        CustomizationDataStruct& d = list(k.type);
        d.showIcon = 0;
        eng::Node& button = engine.world().create("Button");
        eng::Node& time = engine.world().create("Time", &button);
        ui::Label& label = time.add<ui::Label>();
        label.text = "before";
        CustomizeTimeLabel& countdown = time.add<CustomizeTimeLabel>();
        countdown.SetCustomizationDataStruct(&d);
        engine.runFrame(1.0 / 60);
        if (k.shown) {
            EXPECT_EQ(label.text, k.shown);
        } else {
            EXPECT_TRUE(label.text == "00:00:00" || label.text == "23:59:59") << label.text;
            // A layout period of 0 refreshes every frame, one run per frame.
            countdown._timespanToRefreshTimeLabel = 0;
            // The package is handed over again after the period was changed, so that the countdown
            // starts anew with the period of 0.
            countdown.SetCustomizationDataStruct(&d);
            engine.runFrame(1.0 / 60);
            // Overwrites the label with a text no countdown writes. Two frames later it must be
            // gone, which proves that the countdown is still running and did not merely write
            // once.
            label.text = "before";
            engine.runFrame(1.0 / 60);
            engine.runFrame(1.0 / 60);
            EXPECT_NE(label.text, "before");
        }
    }
}

TEST_F(GiftOrders, APlacedModelMovesOverItsHostAfterTwoFramesAndNotAtAllWhenTheHostIsGone) {
    // The host is seen by the flat camera and the model by the deep one, so both must be connected
    // before a model can be moved from one view to the other.
    UIScreenController& screens = engine.world().create("UIScreenController").add<UIScreenController>();
    eng::Camera& flat = engine.world().create("Camera2D").add<eng::Camera>();
    flat.orthographic = true;
    eng::Camera& deep = engine.world().create("Camera3D").add<eng::Camera>();
    screens.Camera2DNormal = &flat;
    screens.Camera3D = &deep;
    M::Init();
    eng::Node& anchor = engine.world().create("Anchor");
    // The anchor stands at x = 10 and the hosts at x = 1, so a model left at its anchor cannot be
    // mistaken for one that was moved.
    anchor.xform().setPosition({10, 0, 0});
    for (const bool hostGone : {false, true}) {
        SCOPED_TRACE(hostGone ? "host gone" : "host kept");
        eng::Node& host = engine.world().create("Host");
        host.xform().setPosition({1, 2, 0});
        eng::Node& model = engine.world().create("Model");
        // The child shows that the layer is passed on below the model and not set on the model
        // alone.
        engine.world().create("Child", &model);
        M::PlaceModelUnderAnchor(model, anchor, 31);
        EXPECT_EQ(model.parent(), &anchor);
        EXPECT_EQ(model.layer(), 31);
        EXPECT_EQ(model.children().front()->layer(), 31);
        EXPECT_FLOAT_EQ(model.xform().localPosition().x, 0);
        int called = 0;
        M::PlaceModel(host, model, {0, 0, 0}, {2, 2, 2}, {0, 0, 0}, [&] { ++called; });
        engine.runFrame(1.0 / 60);
        EXPECT_EQ(called, 0) << "not before the second end of frame";
        // The host goes between the two frames, while the placement is still waiting. The waiting
        // step has to notice this: it may neither move the model nor call back.
        if (hostGone) engine.world().destroyNow(host);
        engine.runFrame(1.0 / 60);
        EXPECT_EQ(called, hostGone ? 0 : 1);
        if (hostGone) {
            EXPECT_FLOAT_EQ(model.xform().localPosition().x, 0) << "no move";
            continue;
        }
        // Works out the expected place separately: the host's point goes to the screen through the
        // flat camera, gets a depth of 3, and returns to the world through the deep one. World
        // positions are compared, since the model is still a child of the anchor at x = 10.
        eng::Vec3 screen = flat.worldToScreenPoint({1, 2, 0});
        screen.z = 3;
        const eng::Vec3 at = deep.screenToWorldPoint(screen);
        EXPECT_NEAR(model.xform().position().x, at.x, 1e-3);
        EXPECT_NEAR(model.xform().position().y, at.y, 1e-3);
        EXPECT_NEAR(model.xform().position().z, at.z, 1e-3);
        EXPECT_EQ(model.parent(), &anchor) << "keeps its parent";
        EXPECT_FLOAT_EQ(model.xform().localScale().x, 2);
    }
}
