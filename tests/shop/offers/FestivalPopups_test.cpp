// The festival and themed sale popups on their shipped layouts, over the simulated phone, the real
// purchase road and a driven server clock: which popup opens for which owned items; every free grant
// paid once however often it is tapped; the Davur awards over several days; the Christmas pages and key
// purchases; the New Orleans slots; the intros' star cycle and models ending with the popup.
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/platform/PlatformFixture.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/account/clock/ServerTimeManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/BirthdayPopup.h"
#include "shop/offers/ChristmasPopup.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/DavurPackagePopup.h"
#include "shop/offers/FestivalPopupParts.h"
#include "shop/offers/NewOrleansCharacterAndBoardPopup.h"
#include "shop/offers/ThemedIntroPopups.h"
#include "testkit/GiftPackages.h"
#include "testkit/VideoAds.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "velmor_source_dir.h"

namespace {

using M = CustomizationDataManager;
using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;
using Tovrik::Common::FileUtil;
// A server time at 10:00 UTC of a day.
constexpr long long kDay0 = 1798000000LL / 86400 * 86400 + 10 * 3600;

// Each test opens a popup with open(), calls its click handlers as taps, and answers the store
// through pay(). Settings, popup queue, packs and intro flags are static state shared by the whole
// process, so reset() runs both before and after each test.
class FestivalSales : public PlatformFixture {
  protected:
    // The content root is set before anything is loaded from it, and the screen types are
    // registered before open() clones a template. The server time comes last, so every test starts
    // at kDay0, which works out to 1798020000 seconds.
    void SetUp() override {
        PlatformFixture::SetUp();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        reset();
        uiframework::registerTypes();
        playloop::registerTypes();
        // Borrowed from the base fixture and kept so a test can script the store's reply to a call
        // anew.
        sdk = &phone();
        // Both store calls answer null, which neither pays nor refuses. An order therefore stays
        // open after a tap until the test sends a result, and the tests can look at that state in
        // between.
        sdk->returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        receiver();
        engine.runFrame(1.0 / 60);
        InAppManager::Init();
        serverTime(kDay0);
    }
    // The pinned server time, the wall clock override and the content root outlive the fixture
    // object, so each is undone here or the next test would inherit it. The base fixture goes
    // last, after everything built on it has been put back.
    void TearDown() override {
        reset();
        ServerTimeManager::pinnedForTests.reset();
        eng::WallClock::clearOverride();
        eng::Resources::setContentRoot("");
        PlatformFixture::TearDown();
    }
    // Clears the static sale state only. The profile and the preferences are left alone, so a test
    // that runs several cases resets those itself. With the settings emptied, the sale stays off
    // until saleOn() is called.
    static void reset() {
        InAppManager::ResetForTests();
        M::ResetForTests();
        OnlineSettings::SetForTests({});
        CelebrationPopup::onClose = nullptr;
        // Each intro keeps its own static flags. Left set, they would stop that intro from opening
        // a second time in the same process, and one test's showing would decide another's result.
        for (auto* f :
             {&MonkeyKingPopup::flags, &NinjaPopup::flags, &GWWakeboardPopup::flags, &DragonPopup::flags})
            *f = {};
        (void)RewardManager::GetAndClearRewardsToUnlock();
    }
    // The server has told its time once; from then on the test holds the clock.
    void serverTime(long long t) {
        // The time goes through the handler for a real server reply, so whatever that handler
        // keeps is filled in too. The pin then fixes the value, so time moves only when a test
        // calls this again.
        GenericNetworkManager::NetworkResult reply;
        reply.resultCode = reply.contentCode = 0;
        reply.jsonData = MyJsonData::Parse(R"({"data":{"systime":)" + std::to_string(t) + "}}");
        ServerTimeManager::instance().OnRequestServerTime(reply);
        ServerTimeManager::pinnedForTests = t;
    }
    // The sale switch on and the sale items available.
    static void saleOn(bool switchOn = true) {
        // The setting is text, not a boolean. The wide date windows take in every time these tests
        // set, so the switch alone decides whether the sale is on.
        OnlineSettings::SetForTests({{"MultiCharAndBoardButton", switchOn ? "true" : "false"},
                                     {"character_starttime_elfnimble", "2020-01-01"},
                                     {"character_expiretime_elfnimble", "2099-12-31"},
                                     {"character_starttime_newOrleansCharacter01", "2020-01-01"},
                                     {"character_expiretime_newOrleansCharacter01", "2099-12-31"},
                                     {"hoverboard_starttime_jinliBoard", "2020-01-01"},
                                     {"hoverboard_expiretime_jinliBoard", "2099-12-31"}});
    }
    // Goes through a popup's life in order: clone, Init, one frame, then Show. The clone belongs
    // to the engine's world, and the caller gets only a reference. P must be the component the
    // named prefab carries, because the result of get is dereferenced directly.
    template <typename P>
    P& open(const char* name) {
        const auto tpl = eng::Resources::loadTemplate(std::string("Prefabs/Popups/") + name);
        // An ASSERT macro returns from the function without a value, so it cannot be used in a
        // helper that returns a reference.
        EXPECT_NE(tpl, nullptr) << name;
        auto& popup = *engine.world().clone(*tpl).get<P>();
        popup.Init();
        engine.runFrame(1.0 / 60);
        // Assigning replaces the whole queue, so this popup is the only one in it, whatever was
        // opened before.
        UIScreenController::popupQueue = {name};  // on screen
        popup.Show();
        return popup;
    }
    static PlayerInfo& player() { return PlayerInfo::Instance(); }
    // Ownership of a character means a complete token collection, so the full price in tokens is
    // handed over at once. Boards have a plain unlock instead.
    static void give(CT c) {
        player().Collection().CollectToken(c, Characters::characterData.Get(c).Price, false, false);
    }
    static void give(BT b) { player().Boards().UnlockHoverboard(b, false); }
    static bool owns(CT c) { return player().Collection().IsCollectionComplete(c); }
    static bool owns(BT b) { return player().Boards().isHoverboardUnlocked(b); }
    static bool shown(const eng::Node* n) { return festival::IsShown(n); }
    // Plays the store's success answer and runs one frame so the result can reach the popup. The
    // answer names only a product, so an order for that product must already be open; without one
    // nothing is granted.
    void pay(const std::string& product) {
        send("onPurchaseProductSuccess", product);
        engine.runFrame(1.0 / 60);
    }
    // The process ends and starts again on the same files.
    void restart() {
        // The write hook goes first, since one that still throws would break the files needed
        // here. Memory is dropped next, then the profile is loaded before the purchase manager,
        // because Init may deliver a paid order into it. Packs are not restored, so a test that
        // needs one adds it again. The pinned server time stays.
        FileUtil::SetWriteHook(nullptr);
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        M::ResetForTests();
        PlayerInfo::Instance().Init();
        InAppManager::Init();
    }
    native::Simulator* sdk = nullptr;
};

// One row of the table: setup runs on a blank profile, then check both returns its answer and
// queues the popup when that answer is yes.
struct ShowCase {
    const char* what;
    std::function<void()> setup;
    std::function<bool()> check;
    bool shows;
};

}  // namespace

// Runs every opening rule from a clean start and compares two things, the returned answer and what
// was really queued, because a check can get one right and the other wrong.
TEST_F(FestivalSales, EachPopupOpensByItsSwitchAvailabilityOwnedItemsAndOnceOnlyKey) {
    const auto christmas = [] { return ChristmasPopup::CheckShowPopup(); };
    const auto orleans = [] { return NewOrleansCharacterAndBoardPopup::CheckShowPopup(); };
    const auto birthday = [] { return BirthdayPopup::CheckShowPopup(); };
    const auto monkey = [] { return MonkeyKingPopup::ShowMonkeyKingPopUpIfNeeded(); };
    const auto board = [] { return GWWakeboardPopup::ShowGWWboardPopUpIfNeeded(); };
    // Gives everything in the Christmas sale except the pair of a character and northpoleBoard02.
    // The two cases that use it differ only in that board, so they show that owning the pair's
    // board counts as owning the pair.
    const auto allChristmas = [] {
        for (CT c : {CT::elfnimble, CT::londonCharacter02}) give(c);
        for (BT b : {BT::londonBoard03, BT::londonBoard01, BT::northpoleBoard01}) give(b);
    };
    const std::vector<ShowCase> cases{
        {"christmas, switch off", [] { saleOn(false); }, christmas, false},
        {"christmas, elfnimble not available",
         [] {
             OnlineSettings::SetForTests({{"MultiCharAndBoardButton", "true"}});
         },
         christmas, false},
        {"christmas, nothing owned", [] { saleOn(); }, christmas, true},
        {"christmas, all but the pair owned",
         [&] {
             saleOn();
             allChristmas();
         },
         christmas, true},
        {"christmas, all owned, the pair by its board",
         [&] {
             saleOn();
             allChristmas();
             give(BT::northpoleBoard02);
         },
         christmas, false},
        {"christmas, shown before",
         [] {
             saleOn();
             eng::Prefs::setInt(ChristmasPopup::HAS_SHOW_PREFS_KEY, 1);
         },
         christmas, false},
        {"new orleans, nothing owned", [] { saleOn(); }, orleans, true},
        {"new orleans, two of three owned",
         [] {
             saleOn();
             give(CT::newOrleansCharacter01);
             give(BT::halloweenBoard02);
         },
         orleans, true},
        {"new orleans, all owned",
         [] {
             // All three items are given here. The case before gives two of them and still opens,
             // so a single missing item is enough.
             saleOn();
             give(CT::newOrleansCharacter01);
             give(CT::zombiejory);
             give(BT::halloweenBoard02);
         },
         orleans, false},
        {"new orleans, switch off", [] { saleOn(false); }, orleans, false},
        {"birthday, jinli available", [] { saleOn(); }, birthday, true},
        {"birthday, shown before",
         [] {
             saleOn();
             eng::Prefs::setInt(BirthdayPopup::HAS_SHOW_PREFS_KEY, 1);
         },
         birthday, false},
        {"monkey king, before the first-play gift", [] { PlayerInfo::firstPlay = true; }, monkey, false},
        {"monkey king, not owned", [] { PlayerInfo::firstPlay = false; }, monkey, true},
        {"monkey king, owned",
         [] {
             PlayerInfo::firstPlay = false;
             give(CT::monkeyking);
         },
         monkey, false},
        {"great white board, owned",
         [] {
             PlayerInfo::firstPlay = false;
             give(BT::greatWhiteWakeboard);
         },
         board, false},
        {"great white board, not owned", [] { PlayerInfo::firstPlay = false; }, board, true},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The order of cases must not matter, so sale state, profile, preferences and queue are
        // all cleared before setup. A once-only key written by one case would otherwise keep the
        // popup shut in a later one.
        reset();
        PlayerInfo::Reset();
        eng::Prefs::discard();
        eng::Prefs::reload();
        testkit::ClearDetachedNavigation();
        c.setup();
        // The check is called exactly once, because a yes also queues the popup and uses up its
        // one showing.
        EXPECT_EQ(c.check(), c.shows);
        // The sum runs over all five names, so a check that answers no but queues something, or
        // answers yes and queues two popups, still fails.
        int shown = 0;
        for (const char* popup : {"ChristmasPopup", "NewOrleansCharacterAndBoardPopup", "BirthdayPopup",
                                  "MonkeyKingPopup", "GWWakeboardPopup"})
            shown += testkit::QueuedPopups(popup);
        EXPECT_EQ(shown, c.shows ? 1 : 0);
    }
    // An intro is queued once per run, whether or not the first is still on screen.
    reset();
    // The loop ends on the board intro, so the profile is blanked again to give the monkey king
    // one unspent showing.
    PlayerInfo::Reset();
    PlayerInfo::firstPlay = false;
    EXPECT_TRUE(monkey());
    EXPECT_FALSE(monkey());
    EXPECT_TRUE(player().DailyRecords().HasShownMonkeyKPopupToday());
    // The cases above leave this static at false. It is set back so the tests that follow do not
    // run with it changed.
    PlayerInfo::firstPlay = true;
}

// Three offers stand on one popup: a board that is free once, a daily box, and a board for money.
// The test takes them in turn, and handlers are also called while their buttons are hidden, so
// each handler has to check for itself.
TEST_F(FestivalSales, BirthdayGrantsEachFreeOfferOnceHoweverOftenItIsTapped) {
    saleOn();
    BirthdayPopup& popup = open<BirthdayPopup>("BirthdayPopup");
    eng::Node* const box = popup.birthdayBox();
    ASSERT_NE(box, nullptr) << "the birthday box stands on its panel";
    ASSERT_TRUE(shown(popup.m_buyButton1));
    // No frame runs between the two taps, so the handler has to mark the claim before it returns.
    // A mark set on a later frame would let the second tap through.
    popup.OnClickBuyButton1();
    popup.OnClickBuyButton1();
    EXPECT_TRUE(owns(BT::birthdayBoard01));
    EXPECT_TRUE(player().Events().HasReceivedBirthdayBoard());
    EXPECT_FALSE(shown(popup.m_buyButton1)) << "hidden at once";
    EXPECT_TRUE(shown(popup.m_gotButton1));

    // The daily box: one a UTC day.
    ASSERT_TRUE(shown(popup.m_buyButton2));
    // Rewards from the first offer may still be waiting, so the box is measured against this count
    // and not against zero.
    const int before = RewardManager::rewardsToUnlockCount();
    popup.OnClickBuyButton2();
    popup.OnClickBuyButton2();
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), before + 1);
    EXPECT_EQ(player().Events().BirthdayBoxReceiveTime(), kDay0);
    // The limit follows the calendar day and not a span of 24 hours. The claim was made at 10:00,
    // so the box opens again only 14 hours later, and one second before that it is still closed.
    serverTime(kDay0 + 14 * 3600 - 1);  // 23:59:59 UTC of the same day
    popup.Show();
    EXPECT_FALSE(shown(popup.m_buyButton2));
    // The button is hidden here, yet the handler is called directly: the day check lives in the
    // handler too, not only in the drawing of the button.
    popup.OnClickBuyButton2();
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), before + 1);
    serverTime(kDay0 + 14 * 3600);  // 00:00 UTC of the next day
    popup.Show();
    EXPECT_TRUE(shown(popup.m_buyButton2));

    // With the board owned and a video ready: keys after the birthday slot's own video, once.
    PlayerInfo::Reset();
    (void)RewardManager::GetAndClearRewardsToUnlock();
    // The board is owned but the offer is not yet marked as received. That combination turns the
    // free board into keys for a video, so the plain claim button gives way to the video button.
    give(BT::birthdayBoard01);
    player().Prompts().IsTutorialCompleted(true);
    testkit::OfferVideos({Corvala::videoAd_09});
    popup.Show();
    ASSERT_TRUE(shown(popup.m_videoButton));
    EXPECT_FALSE(shown(popup.m_buyButton1));
    popup.OnClickVideoButton();
    popup.GivePrize(Corvala::videoAd_17);
    EXPECT_FALSE(player().Events().HasReceivedBirthdayBoard()) << "another slot's video grants nothing";
    popup.OnClickVideoButton();
    // The finish event is invoked twice for one viewing, and the claim button is tapped after it.
    // All three roads lead to the same offer, so only the first may add a reward, and the count
    // must be exactly one.
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_09);
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_09);
    popup.OnClickBuyButton1();
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].rewardType, CelebrationRewardType::keys);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].amount, BirthdayPopup::kKeysForOwnedBoard);
    // The jinli board is bought with its own board product, granted once its order is paid.
    const std::string jinli = festival::BoardProduct(BT::jinliBoard);
    EXPECT_EQ(jinli, std::string(InAppData::inScreenHoverboardPrefix[0]) + "jinliBoard");
    ASSERT_TRUE(shown(popup.m_buyButton3));
    EXPECT_FALSE(shown(popup.m_gotButton3));
    popup.OnClickBuyButton3();
    popup.OnClickBuyButton3();  // a second press while the order is open buys nothing more
    // Pressing the button only opens an order. The board arrives with the paid answer sent next.
    EXPECT_FALSE(owns(BT::jinliBoard));
    pay(jinli);
    EXPECT_TRUE(owns(BT::jinliBoard));
    EXPECT_FALSE(shown(popup.m_buyButton3));
    EXPECT_TRUE(shown(popup.m_gotButton3));
    // The box is made once: hidden with the popup, shown again with it.
    engine.runFrame(1.0 / 60);
    // The box needs a couple of frames after a show before it is checked as active. The later Show
    // has it active at once, with no frame run in between, because the same node is reused.
    engine.runFrame(1.0 / 60);
    ASSERT_TRUE(box->isActiveSelf());
    popup.Hide();
    EXPECT_EQ(popup.birthdayBox(), box);
    EXPECT_FALSE(box->isActiveSelf());
    popup.Show();
    EXPECT_EQ(popup.birthdayBox(), box);
    EXPECT_TRUE(box->isActiveSelf());
}

// The pack's buttons stand in a grid: the try button under the buy button when the pack can be
// tried; the layout's countdown slot stays empty.
TEST_F(FestivalSales, DavurLaysItsButtonsOutInItsGrid) {
    // The pack is filled in and added to the shared list before the popup opens, since the popup
    // takes its content from there. Both try fields are set so the try button appears.
    CustomizationDataStruct pack = testkit::giftPackage("com.tovrik.velmorglidders.gift", 54);
    pack.characterName = "summerHolidayCharacter01";
    pack.try_ = 1;
    pack.try_Num = 1;
    M::mData.push_back(pack);
    DavurPackagePopup& popup = open<DavurPackagePopup>("DavurPackagePopup");
    ASSERT_NE(popup.m_btnGrid, nullptr);
    ASSERT_NE(popup.m_timerAuthor, nullptr);
    EXPECT_EQ(popup.m_timerHelper, nullptr) << "no countdown is made";
    EXPECT_TRUE(popup.m_timerAuthor->children().empty());
    ASSERT_TRUE(shown(popup.m_tryBtn));
    const eng::Vec3 buy = popup.m_buyBtn->xform().localPosition();
    const eng::Vec3 tryAt = popup.m_tryBtn->xform().localPosition();
    // The y axis points up, so a button further down has the smaller y. With a cell height of 100
    // and the buy button at 0, the try button would stand at -100 and the difference would be 100.
    EXPECT_EQ(tryAt.x, buy.x);
    EXPECT_EQ(buy.y - tryAt.y, popup.m_btnGrid->cellHeight) << "one cell under the buy button";
}

// Follows one pack from purchase to its last award. Buying counts as drawing day one, and each
// later day needs both the day before drawn and enough server time passed.
TEST_F(FestivalSales, DavurPackIsGrantedThroughItsOrderAndEachAwardDayIsDrawnOnceWhenItsDayHasCome) {
    CustomizationDataStruct pack = testkit::giftPackage("com.tovrik.velmorglidders.gift", 54);
    pack.name = "达沃尔礼包";
    pack.price = 18;
    pack.characterName = "summerHolidayCharacter01";
    pack.discount = 0.85f;
    pack.clickTitle = 4;
    pack.costPrice = "30";
    // The key count is here to be ignored: the balance is compared after payment and must not have
    // moved by these three.
    pack.iKeyNum = 3;
    M::mData.push_back(pack);
    DavurPackagePopup& popup = open<DavurPackagePopup>("DavurPackagePopup");
    ASSERT_TRUE(popup.hasPackage());
    EXPECT_TRUE(shown(popup.m_discountContainer));
    // The discount is shown in tenths, so 0.85 reads as 8.5. Searching backwards from position 0
    // can match only at the start of the text, which leaves the wording after the number free.
    EXPECT_EQ(popup.m_discountLabel->text.rfind("8.5", 0), 0u);
    EXPECT_TRUE(shown(popup.m_priceContainer)) << "the struck-out full price";
    popup.ClickBuyHandler();
    EXPECT_TRUE(popup.pendingOrder().empty()) << "a package without a payment type buys nothing";
    // The last entry, 0, is the one that gets used. The global is set to 3 beforehand, so finding
    // 0 afterwards proves that the buy wrote it and that it was not simply the starting value.
    M::mData.back().payType = {5, 0};
    Globals::ThirddPayType = 3;
    popup.Show();
    popup.ClickBuyHandler();
    ASSERT_FALSE(popup.pendingOrder().empty());
    EXPECT_EQ(Globals::ThirddPayType, 0) << "the last payment type";
    const int keys = player().amountOfKeys();
    pay("com.tovrik.velmorglidders.gift");
    EXPECT_EQ(player().amountOfKeys(), keys) << "the pack grants its character only";
    EXPECT_TRUE(owns(CT::summerHolidayCharacter01));
    // The character is the first day's award, so the draw day is already 1 once the order is paid.
    // The draw time is the server's, and the later days are counted from it.
    EXPECT_EQ(player().Events().DavurPackageDrawDay(), 1);
    EXPECT_EQ(player().Events().DavurPackageDrawTime(), kDay0);
    // The award popup waits behind the celebration. Calling the callback by hand stands for the
    // player closing that celebration, and only then is the award popup queued.
    ASSERT_TRUE(CelebrationPopup::onClose);
    CelebrationPopup::onClose();
    EXPECT_EQ(testkit::QueuedPopups("DavurAwardPopup"), 1);

    DavurAwardPopup& award = open<DavurAwardPopup>("DavurAwardPopup");
    EXPECT_EQ(award.m_dayOneBtn->state(), DavurButtonState::HasDraw);
    EXPECT_EQ(award.m_dayTwoBtn->state(), DavurButtonState::NextDay);
    // A tap before its day must change nothing. The effect is checked as missing here so that
    // finding it after the next day's tap means something.
    award.ClickDayTwoHandler();
    EXPECT_FALSE(
        EffectSkillManager::HasBoughtEffectSkill1(static_cast<int>(EffectSkillManager::EffectsType::green)));
    // Exactly 86400 seconds after the purchase, the earliest moment tried for day two. Moving the
    // clock does not redraw the buttons, so Refresh is called before their states are read.
    serverTime(kDay0 + 86400);
    award.Refresh();
    EXPECT_EQ(award.m_dayTwoBtn->state(), DavurButtonState::CanDraw);
    EXPECT_EQ(award.m_dayThreeBtn->state(), DavurButtonState::NextDay);
    award.ClickDayTwoHandler();
    award.ClickDayTwoHandler();
    EXPECT_TRUE(
        EffectSkillManager::HasBoughtEffectSkill1(static_cast<int>(EffectSkillManager::EffectsType::green)));
    EXPECT_EQ(player().Events().DavurPackageDrawDay(), 2);
    EXPECT_EQ(award.m_dayTwoBtn->state(), DavurButtonState::HasDraw);
    // Earlier awards may still be waiting to be shown, so day three is measured as one more than
    // this count.
    const int waiting = RewardManager::rewardsToUnlockCount();
    award.ClickDayThreeHandler();
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), waiting) << "day three waits for its day";
    serverTime(kDay0 + 2 * 86400);
    // There is no Refresh after the clock moved, so the handler must read the time itself and not
    // trust the state last drawn on its button.
    award.ClickDayThreeHandler();
    award.ClickDayThreeHandler();
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), waiting + 1);
    EXPECT_EQ(RewardManager::RewardsToUnlock().back().rewardType, CelebrationRewardType::treasure);
    EXPECT_EQ(player().Events().DavurPackageDrawDay(), 3);
    // Days skipped: day three is not drawn before day two, and nothing before a purchase.
    EXPECT_EQ(DavurAwardPopup::DayState(3, 1, kDay0, kDay0 + 5 * 86400), DavurButtonState::NextDay);
    // The arguments are the day asked about, the last day drawn, the draw time and the present
    // time. A last drawn day of 0 means no purchase, so the state is Invalid and not merely too
    // early.
    EXPECT_EQ(DavurAwardPopup::DayState(2, 0, 0, kDay0), DavurButtonState::Invalid);
    // With no server time known the day stays closed. The device clock is not used in its place,
    // as a player could turn it forward.
    EXPECT_EQ(DavurAwardPopup::DayState(2, 1, kDay0, std::nullopt), DavurButtonState::NextDay);
}

// The award popup follows a paid pack also where the store answers inside the buy; a pack naming no
// character grants nothing and leads to no award popup.
TEST_F(FestivalSales, ADavurPackLeadsToItsAwardPopupOnlyWhenItsCharacterWasGranted) {
    // One row holds the character named by the pack, when the store answers, and whether the award
    // days should start.
    struct Case {
        const char* character;
        bool answersInsideTheBuy, awards;
    };
    // The last name differs from the first only in its capital S. Names are matched with case, so
    // that pack names no character and must not start the award days.
    for (const Case c : {Case{"summerHolidayCharacter01", true, true}, Case{"summerHolidayCharacter01", false, true},
                         Case{"SummerHolidayCharacter01", false, false}}) {
        SCOPED_TRACE(std::string(c.character) + (c.answersInsideTheBuy ? ", answered inside the buy" : ""));
        reset();
        PlayerInfo::Reset();
        const std::string product = "com.tovrik.velmorglidders.gift";
        // The simulated store keeps its script from one case to the next, so each case sets the
        // call again, whichever way it should answer.
        if (c.answersInsideTheBuy)
            sdk->on("PurchaseProduct", [this, product](const native::Call&) {
                // This runs while the popup is still inside its own buy call, so the success
                // arrives before that call has returned. The popup must still match it to its
                // purchase and arrange the award popup.
                receiver().onPurchaseProductSuccess(product);
                return native::Value(native::Null{});
            });
        else
            sdk->returns("PurchaseProduct", native::Null{});
        CustomizationDataStruct pack = testkit::giftPackage(product, 54);
        pack.characterName = c.character;
        pack.payType = {0};
        M::mData.push_back(pack);
        DavurPackagePopup& popup = open<DavurPackagePopup>("DavurPackagePopup");
        popup.ClickBuyHandler();
        if (!c.answersInsideTheBuy) pay(product);
        // The order is closed in all three cases, including the one where nothing was granted;
        // otherwise the popup would go on waiting for an answer that has already come.
        EXPECT_TRUE(popup.pendingOrder().empty());
        EXPECT_EQ(owns(CT::summerHolidayCharacter01), c.awards);
        EXPECT_EQ(player().Events().DavurPackageDrawDay(), c.awards ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(CelebrationPopup::onClose), c.awards) << "the award popup follows";
    }
}

// A payment is noted in the purchase ledger first and granted into the profile after it. The test
// stops the process between the two and expects the next start to finish the job, once.
TEST_F(FestivalSales, ADavurOrderPaidBeforeAStopStartsItsAwardDaysOnceWhenItIsGrantedAfterTheRestart) {
    restart();
    CustomizationDataStruct pack = testkit::giftPackage("com.tovrik.velmorglidders.gift", 54);
    pack.characterName = "summerHolidayCharacter01";
    pack.payType = {0};
    M::mData.push_back(pack);
    DavurPackagePopup& popup = open<DavurPackagePopup>("DavurPackagePopup");
    popup.ClickBuyHandler();
    ASSERT_FALSE(popup.pendingOrder().empty());
    std::atomic<bool> dead = false;
    // Writes to other files pass untouched, and so do ledger writes until the profile is first
    // opened. From that moment every write to either file throws, so the disk holds the paid order
    // but no grant, as after a crash.
    FileUtil::SetWriteHook([&](FileUtil::WriteStep step, const std::string& target) {
        if (target.find("purchaseledger") == std::string::npos &&
            target.find("playerdata") == std::string::npos)
            return;
        if (step == FileUtil::WriteStep::Open && target.find("playerdata") != std::string::npos) dead = true;
        if (dead) throw std::runtime_error("the process ended here");
    });
    send("onPurchaseProductSuccess", "com.tovrik.velmorglidders.gift");
    FileUtil::SetWriteHook(nullptr);
    // Proves that the delivery did reach the profile write. Without this check the test could pass
    // with the stop never having happened.
    ASSERT_TRUE(dead);
    restart();  // no popup waits for the order now: the delivery grants the follow-up too
    EXPECT_TRUE(owns(CT::summerHolidayCharacter01));
    EXPECT_EQ(player().Events().DavurPackageDrawDay(), 1);
    EXPECT_EQ(player().Events().DavurPackageDrawTime(), kDay0);
    serverTime(kDay0 + 86400);
    // Moves the draw day on to 2, so that award days wrongly started again by the repeated answer
    // would show up as a draw day of 1.
    ASSERT_TRUE(DavurAwardPopup::Claim(2));
    restart();
    send("onPurchaseProductSuccess", "com.tovrik.velmorglidders.gift");
    EXPECT_EQ(player().Events().DavurPackageDrawDay(), 2) << "a repeated answer starts no award days again";
    EXPECT_EQ(player().Events().DavurPackageDrawTime(), kDay0);
}

// The phone's clock and the server's may differ by a day either way: a second Davur order still starts
// the award days again, and a repeated delivery of one order starts nothing.
TEST_F(FestivalSales, EachDavurOrderIsGrantedOnceWhateverTheDeviceClockSays) {
    const std::string product = "com.tovrik.velmorglidders.gift";
    // The lag is added to the server time to give the device time, so -86400 puts the phone a
    // whole day behind and 86400 a day ahead.
    for (const long long lag : {-86400LL, 86400LL}) {
        SCOPED_TRACE(lag < 0 ? "device clock behind the server's" : "device clock ahead of the server's");
        reset();
        PlayerInfo::Reset();
        CustomizationDataStruct pack = testkit::giftPackage(product, 54);
        pack.characterName = "summerHolidayCharacter01";
        pack.payType = {0};
        M::mData.push_back(pack);
        DavurPackagePopup& popup = open<DavurPackagePopup>("DavurPackagePopup");
        // Makes one purchase at a given server time. The order id is read before paying, because
        // the popup forgets it once the answer is in, and the order itself is then looked up by
        // that id.
        const auto buy = [&](long long serverNow) {
            serverTime(serverNow);
            // The wall clock counts in milliseconds while the server time counts in seconds, hence
            // the factor of 1000.
            eng::WallClock::setNowUtcMs((serverNow + lag) * 1000);
            popup.ClickBuyHandler();
            const std::string id = popup.pendingOrder();
            pay(product);
            return InAppManager::Instance().Order(id);
        };
        ASSERT_TRUE(buy(kDay0));
        EXPECT_TRUE(owns(CT::summerHolidayCharacter01));
        EXPECT_EQ(player().Events().DavurPackageDrawTime(), kDay0);
        // The character is already owned by now, so the only visible effect of the second order is
        // the new draw time, one hour after the first.
        const auto second = buy(kDay0 + 3600);
        ASSERT_TRUE(second && second->state == PurchaseOrder::State::Delivered);
        EXPECT_EQ(player().Events().DavurPackageDrawTime(), kDay0 + 3600) << "the second order is granted";
        restart();  // the mark was saved with the grant
        M::mData.push_back(pack);
        // The clock is an hour past the second order, so a delivery granted twice would show a
        // draw time of kDay0 + 7200 instead of kDay0 + 3600.
        serverTime(kDay0 + 7200);
        eng::WallClock::setNowUtcMs((kDay0 + 7200 + lag) * 1000);
        // Hands over the very same order again. The process has restarted since, so only a mark
        // kept in the saved profile can tell that it was already granted.
        M::DeliverOrder(*second);
        EXPECT_EQ(player().Events().DavurPackageDrawTime(), kDay0 + 3600)
            << "a repeated delivery grants nothing";
    }
}

// A free claim's mark and its prize reach the profile in one write: the process ends right after the
// first profile write the claim makes, and the restarted game holds both or neither.
TEST_F(FestivalSales, AFreeClaimStoppedAfterItsFirstProfileWriteKeepsItsMarkAndPrizeTogether) {
    // Counts the waiting rewards of one kind in the profile itself. Unlike the list held in
    // memory, these come back after a restart, which is what this test needs.
    const auto pending = [](CelebrationRewardType t) {
        int n = 0;
        for (const CelebrationReward& r : player()._pendingRewards) n += r.rewardType == t;
        return n;
    };
    const auto treasures = [&] { return pending(CelebrationRewardType::treasure); };
    const auto green = [] {
        return EffectSkillManager::HasBoughtEffectSkill1(
            static_cast<int>(EffectSkillManager::EffectsType::green));
    };
    // Exactly one of button and day is set in a row, and the other is 0. The two checks are run on
    // the profile as loaded after the restart.
    struct Case {
        const char* name;
        std::function<void()> before;  // the profile as saved before the claim
        int button, day;  // the birthday button tapped, or else the Davur day claimed
        std::function<bool()> marked, paid;
    };
    const std::vector<Case> cases = {
        {"the birthday board", [] {},
         1, 0,
         [] { return player().Events().HasReceivedBirthdayBoard(); }, [] { return owns(BT::birthdayBoard01); }},
        {"keys for an owned birthday board", [] { give(BT::birthdayBoard01); },
         1, 0,
         [] { return player().Events().HasReceivedBirthdayBoard(); },
         [&] { return pending(CelebrationRewardType::keys) == 1; }},
        {"the daily birthday box", [] {},
         2, 0,
         [] { return player().Events().BirthdayBoxReceiveTime() == kDay0; },
         [] { return !player()._pendingRewards.empty(); }},
        {"Davur day two",
         [] {
             // Puts the profile where a purchase exactly one day earlier would have left it, so
             // day two has just opened. The row for day three does the same with two days.
             player().Events().DavurPackageDrawDay(1);
             player().Events().DavurPackageDrawTime(static_cast<int>(kDay0 - 86400));
         },
         0, 2,
         [] { return player().Events().DavurPackageDrawDay() == 2; }, green},
        {"Davur day three",
         [] {
             player().Events().DavurPackageDrawDay(2);
             player().Events().DavurPackageDrawTime(static_cast<int>(kDay0 - 2 * 86400));
         },
         0, 3,
         [] { return player().Events().DavurPackageDrawDay() == 3; }, [&] { return treasures() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo::Reset();  // a new profile, saved below over the last case's
        (void)RewardManager::GetAndClearRewardsToUnlock();
        saleOn();
        c.before();
        // The starting profile has to be on disk before the hook goes in. That way the only
        // profile writes counted are those made by the claim, and the restart does not load the
        // case before.
        player().SetDirty();
        player().Save();
        int written = 0;
        // A rename completes a file, so it counts as one finished write, and the next attempt to
        // open the profile throws. If the mark and the prize were saved in two steps, the second
        // would be lost here. The popup is opened under the hook too, so a profile write during
        // opening would use up the single one allowed.
        FileUtil::SetWriteHook([&](FileUtil::WriteStep step, const std::string& target) {
            if (target.find("playerdata") == std::string::npos) return;
            if (step == FileUtil::WriteStep::Open && written > 0) throw std::runtime_error("the process ended here");
            if (step == FileUtil::WriteStep::Rename) ++written;
        });
        if (c.button == 1) open<BirthdayPopup>("BirthdayPopup").OnClickBuyButton1();
        if (c.button == 2) open<BirthdayPopup>("BirthdayPopup").OnClickBuyButton2();
        // The claim needs no popup on screen, so the Davur rows call it directly.
        if (c.day) DavurAwardPopup::Claim(c.day);
        FileUtil::SetWriteHook(nullptr);
        // A claim that never wrote the profile would not have been stopped at all, so the case
        // would prove nothing.
        ASSERT_GT(written, 0);
        restart();
        EXPECT_TRUE(c.marked()) << "the claim reached the profile";
        EXPECT_TRUE(c.paid()) << "and its prize with it";
    }
}

// Covers paging and both ways of paying on the shipped layout, where six items stand in rows of
// three to a page.
TEST_F(FestivalSales, ChristmasPagesAreWholeAndEachItemIsSoldOnceForKeysOrItsOwnProduct) {
    // Only full pages count, as in whole number division: 6 items by 3 give 2 pages, while 6 by 4
    // give 1 and leave two items out. The rows on a page must therefore divide the number of
    // items.
    EXPECT_EQ(ChristmasPopup::PageCount(6, 3), 2);
    EXPECT_EQ(ChristmasPopup::PageCount(6, 4), 1) << "a partial last page is never reached";
    EXPECT_EQ(ChristmasPopup::PageCount(6, 6), 1);
    ChristmasPopup& popup = open<ChristmasPopup>("ChristmasPopup");
    ASSERT_EQ(popup.m_itemList.size(), 3u);
    EXPECT_FALSE(shown(popup.m_prePageBtn));
    EXPECT_TRUE(shown(popup.m_nextPageBtn));
    EXPECT_TRUE(shown(popup.m_nextPageRed));
    // A money row buys its own single-character product.
    ChristmasItem& elf = *popup.m_itemList[0];
    elf.OnClickBuy();
    const std::string product = elf.pendingProduct();
    ASSERT_EQ(product, festival::CharacterProduct(CT::elfnimble));
    // Pays for a product nobody ordered while another order is open. The open order must stay as
    // it is, and the answer must not be taken for it.
    pay(festival::CharacterProduct(CT::londonCharacter02));
    EXPECT_FALSE(owns(CT::londonCharacter02)) << "no order of that product is open";
    pay(product);
    EXPECT_TRUE(owns(CT::elfnimble));
    EXPECT_TRUE(elf.pendingProduct().empty());
    EXPECT_TRUE(shown(elf.m_gotButton));
    // The pair for keys: too few keys charge and grant nothing.
    player().amountOfKeys(10);
    popup.m_itemList[2]->OnClickBuy();
    EXPECT_EQ(player().amountOfKeys(), 10);
    EXPECT_FALSE(owns(CT::holidayCharacter2016));

    // Turning the page puts new data into the rows, so a row's item is read again after the turn
    // and not remembered from the first page.
    popup.OnClickNextPage();
    EXPECT_EQ(popup.curPage(), 1);
    EXPECT_TRUE(shown(popup.m_prePageBtn));
    EXPECT_FALSE(shown(popup.m_nextPageBtn));
    EXPECT_FALSE(shown(popup.m_nextPageRed));
    EXPECT_TRUE(ChristmasPopup::HasClickNextPage());
    ChristmasItem& london = *popup.m_itemList[0];
    ASSERT_EQ(london.data().boardType, BT::londonBoard03);
    // Forty keys are exactly the price, so the first tap must bring the balance to zero and the
    // second must neither charge nor grant again.
    player().amountOfKeys(40);
    london.OnClickBuy();
    london.OnClickBuy();
    EXPECT_TRUE(owns(BT::londonBoard03));
    EXPECT_EQ(player().amountOfKeys(), 0) << "exactly the price, charged once";
}

// Compares the text the player sees with the price in the order that is really opened, row by row
// over both pages.
TEST_F(FestivalSales, AChristmasMoneyRowChargesThePriceItShows) {
    ChristmasPopup& popup = open<ChristmasPopup>("ChristmasPopup");
    int moneyRows = 0;
    for (int page : {0, 1}) {
        if (page == 1) popup.OnClickNextPage();
        for (ChristmasItem* row : popup.m_itemList) {
            if (row->data().priceType != ChristmasPackageData::PriceType::RMB) continue;
            SCOPED_TRACE(row->data().LogText());
            ++moneyRows;
            // Copied before the press, so the comparison uses what stood on the row when the
            // player decided to buy.
            const std::string shown = row->m_priceLabel->text;
            row->OnClickBuy();
            const auto order = InAppManager::Instance().pending();
            ASSERT_TRUE(order);
            EXPECT_EQ(order->productId, row->pendingProduct());
            EXPECT_EQ(shown, Strings::Get("UI_COINBOX_CURRENT_PRICE", {festival::PriceText(order->price)}));
            // Failing the order closes it. Otherwise the next row's press would meet an open
            // order, and the pending order read there would be the wrong one.
            send("onPurchaseProductFail", order->productId);
            engine.runFrame(1.0 / 60);
            EXPECT_TRUE(row->pendingProduct().empty());
        }
    }
    // Of the six rows, the pair on page one and londonBoard03 on page two cost keys, which leaves
    // four. The count also shows that the loop did not skip everything.
    EXPECT_EQ(moneyRows, 4);
}

TEST_F(FestivalSales, TheChristmasBuddyDancesItsFourStepsAndTheOtherCharactersTheirIdles) {
    ChristmasPopup& popup = open<ChristmasPopup>("ChristmasPopup");
    const std::vector<std::shared_ptr<const eng::Clip>> steps = {popup.buddyAnim1, popup.buddyAnim2,
                                                                 popup.buddyAnim3, popup.buddyAnim4};
    for (const auto& clip : steps) {
        ASSERT_NE(clip, nullptr) << "the four dance clips load";
        EXPECT_GT(clip->length(), 0.5f);
    }
    ASSERT_EQ(popup.m_itemList[1]->data().characterType, CT::londonCharacter02);
    // Lets the models be placed and their animations begin. Eight frames are about 0.13 seconds,
    // and each dance clip was just checked to be longer than 0.5, so the dancer must still be in
    // its first step.
    for (int i = 0; i < 8; ++i) engine.runFrame(1.0 / 60);
    int dancing = 0;
    for (const auto& model : popup.modelStage->stage->children()) {
        // Destroyed nodes may still be listed among the children, and not every child carries a
        // character, so each link of the chain is checked before the next one is used.
        CharacterModel* rider = model->isDestroyed() ? nullptr : model->findInTree<CharacterModel>(true);
        eng::ClipPlayer* animation = rider ? rider->CharacterAnimation() : nullptr;
        if (animation && animation->isPlaying(steps.front()->name())) ++dancing;
    }
    EXPECT_EQ(dancing, 1) << "the buddy alone, from its first step";
}

TEST_F(FestivalSales, ChristmasBoardRowsAreRiddenByThePlayersOwnCharacter) {
    // Chosen before the popup opens, so that the riders made for the board rows can be this
    // character.
    player().Collection().currentCharacter(CT::lucy);
    ChristmasPopup& popup = open<ChristmasPopup>("ChristmasPopup");
    popup.OnClickNextPage();
    ASSERT_EQ(popup.curPage(), 1);
    std::vector<BT> boards;
    for (ChristmasItem* row : popup.m_itemList) {
        ASSERT_NE(row, nullptr);
        // The character field is optional and empty for a row that sells a board alone, so the
        // rider has to come from the player's profile and not from the row.
        EXPECT_FALSE(row->data().characterType) << "the second page sells boards alone";
        if (row->data().boardType) boards.push_back(*row->data().boardType);
    }
    EXPECT_EQ(boards, (std::vector<BT>{BT::londonBoard03, BT::northpoleBoard01, BT::londonBoard01}));
    ASSERT_NE(popup.modelStage, nullptr);
    ASSERT_EQ(popup.modelStage->modelCount(), 3) << "one model a row";
    int riders = 0;
    // The model count alone would also be three for boards standing by themselves, so each model
    // is searched for a character.
    for (const auto& model : popup.modelStage->stage->children())
        if (!model->isDestroyed() && model->findInTree<CharacterModel>(true)) ++riders;
    EXPECT_EQ(riders, 3) << "each board stands under the player's character, not alone";
}

TEST_F(FestivalSales, NewOrleansBuysItsOwnCharacterProductAndRedrawsItsSlots) {
    saleOn();
    NewOrleansCharacterAndBoardPopup& popup =
        open<NewOrleansCharacterAndBoardPopup>("NewOrleansCharacterAndBoardPopup");
    // Showing the popup sets its once-only key, with no purchase needed.
    EXPECT_EQ(eng::Prefs::getInt(NewOrleansCharacterAndBoardPopup::HAS_SHOW_PREFS_KEY, 0), 1);
    ASSERT_TRUE(shown(popup.m_buyButton1));
    EXPECT_FALSE(shown(popup.m_gotButton1));
    popup.OnClickBuyButton1();
    ASSERT_FALSE(popup.pendingProduct().empty());
    pay(popup.pendingProduct());
    EXPECT_TRUE(owns(CT::newOrleansCharacter01));
    EXPECT_FALSE(shown(popup.m_buyButton1)) << "the slots are drawn again after a purchase";
    EXPECT_TRUE(shown(popup.m_gotButton1));
    EXPECT_TRUE(shown(popup.m_buyButton2));
    player().amountOfCoins(70000);
    // This slot costs coins, so the board is owned as soon as the handler returns, with no order
    // and no store answer. The coins left must be the start amount less the price in the board
    // table.
    popup.OnClickBuyButton3();
    EXPECT_TRUE(owns(BT::halloweenBoard02));
    EXPECT_TRUE(shown(popup.m_gotButton3));
    EXPECT_EQ(player().amountOfCoins(), 70000 - Rovurirediz::boardData.Get(BT::halloweenBoard02).price);
    // The models stand once the layout has settled, two frames into a show.
    popup.Hide();
    popup.Show();
    // The camera is a child of the stage as well, so it is left out along with destroyed nodes;
    // otherwise it would be counted as a model. The plain pointers stay usable because the popup
    // is not hidden again before they are read.
    std::vector<eng::Node*> models;
    for (const auto& c : popup.modelStage->stage->children())
        if (!c->isDestroyed() && c.get() != &popup.modelStage->modelCamera->node()) models.push_back(c.get());
    ASSERT_GE(models.size(), 2u) << "the two characters at least (the board where its model ships)";
    const auto standing = [&] {
        int n = 0;
        for (eng::Node* m : models) n += m->isActiveSelf();
        return n;
    };
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(standing(), 0);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(standing(), static_cast<int>(models.size()));
}

// A showing forgets the purchase an earlier one started: its late answer still pays the character
// through its order, but neither selects nor celebrates it on the popup now on screen.
TEST_F(FestivalSales, NewOrleansLeavesAnEarlierShowingsLateAnswerToItsOrder) {
    saleOn();
    NewOrleansCharacterAndBoardPopup& popup =
        open<NewOrleansCharacterAndBoardPopup>("NewOrleansCharacterAndBoardPopup");
    // Remembered so that a change of the selected character can be noticed. The assertion after it
    // makes sure the bought character is not already the selected one.
    const CT before = player().Collection().currentCharacter();
    ASSERT_NE(before, CT::newOrleansCharacter01);
    popup.OnClickBuyButton1();
    const std::string product = popup.pendingProduct();
    ASSERT_FALSE(product.empty());
    // Hiding and showing drops the popup's own note of the purchase, but the purchase manager
    // keeps the order open. The answer that follows is therefore delivered without the popup
    // taking part.
    popup.Hide();
    popup.Show();
    EXPECT_TRUE(popup.pendingProduct().empty()) << "the new showing waits for no purchase";
    pay(product);
    EXPECT_TRUE(owns(CT::newOrleansCharacter01)) << "the order delivers its character";
    EXPECT_EQ(player().Collection().currentCharacter(), before) << "nothing is selected on the new showing";
    EXPECT_TRUE(RewardManager::GetAndClearRewardsToUnlock().empty()) << "and nothing celebrated";
}

TEST_F(FestivalSales, AnIntroCyclesItsStarsOnceMoreForEachShowingAndEndsItsModelWhenHidden) {
    // Opening already counts as the first showing and starts the first star cycle, so the Show
    // further down starts the second.
    MonkeyKingPopup& popup = open<MonkeyKingPopup>("MonkeyKingPopup");
    EXPECT_EQ(popup.container5Rays[0]->width, 91);
    EXPECT_EQ(popup.container5Rays[0]->height, 117);
    // The name hangs from its anchor by the full-screen offset; the small one moves it by the difference.
    auto* name = popup.container5Line2->node().get<ui::Anchor>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->pixelOffset, (eng::Vec2{46, 27}));
    const eng::Vec3 full = popup.container5Line2->node().xform().position();
    popup.SetupCharacterTitle(false);
    EXPECT_EQ(name->pixelOffset, (eng::Vec2{0, 5}));
    const eng::Vec3 small = popup.container5Line2->node().xform().position();
    ASSERT_GT(full.y - small.y, 0);
    // Positions in the world are scaled from pixels by a factor the test does not know. Dividing
    // the two moves cancels it: (46 - 0) / (27 - 5) is 46 / 22, about 2.09, at any scale.
    EXPECT_NEAR((full.x - small.x) / (full.y - small.y), 46.0f / 22.0f, 1e-3) << "moved 46 across, 22 up";
    popup.SetupCharacterTitle(true);
    // Advances the engine in frames of a fiftieth of a second and may run slightly over: 1.05
    // seconds take 53 frames, which is 1.06.
    const auto step = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 50) engine.runFrame(1.0 / 50);
    };
    step(1.05);
    EXPECT_TRUE(shown(popup.stars1));
    step(0.7);
    EXPECT_TRUE(shown(popup.stars2));
    EXPECT_FALSE(shown(popup.stars1));
    // Showing again starts a second cycle beside the first: over two steps' time the stars move four
    // steps (one cycle alone would move them two).
    popup.Show();
    // The extra half interval puts the reading midway between two star steps, so a frame falling
    // slightly early or late cannot change the phase that is read.
    step(1.0 + ThemedIntroPopup::kStarsInterval / 2);
    const int phase = popup.setStar();
    step(2 * ThemedIntroPopup::kStarsInterval);
    EXPECT_EQ(popup.setStar(), phase) << "four steps bring the stars round";
    popup.Hide();
    // Hiding ends the model and clears the popup's pointer to it, so nothing may keep a model
    // taken from here past a hide.
    EXPECT_EQ(popup.container5Model(), nullptr);
    EXPECT_EQ(popup.modelStage->modelCount(), 0);
}

// A hide ends no star cycle: showing again after a hide runs two cycles side by side, on the board
// popup as on the character ones.
TEST_F(FestivalSales, AnIntrosStarCycleOutlivesAHide) {
    GWWakeboardPopup& popup = open<GWWakeboardPopup>("GWWakeboardPopup");
    // Hidden right after its first show, before any frame has run since, so both cycles begin
    // together and take their steps at the same moments.
    popup.Hide();
    popup.Show();
    const auto step = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 50) engine.runFrame(1.0 / 50);
    };
    // By now the starting delay has passed and half an interval more, so each running cycle has
    // stepped once. Two cycles give a phase of 2; had the hide ended the first, it would be 1.
    step(ThemedIntroPopup::kStarsDelay + ThemedIntroPopup::kStarsInterval / 2);
    EXPECT_EQ(popup.setStar(), 2) << "both cycles took their first step";
    const int phase = popup.setStar();
    step(2 * ThemedIntroPopup::kStarsInterval);
    EXPECT_EQ(popup.setStar(), phase) << "four steps bring the stars round";
}
