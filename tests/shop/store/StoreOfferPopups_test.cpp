// The bonus-point mall on its two sources (the duel's points spent by a real loopback server, the
// lucky roll's medals in the profile), a stop between the duel server's yes and the grant's save and
// the shipped mall's list, the revive's not-enough-keys offer, the starter bundle advert past its last
// tier, and the treasure-key message's packs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "data/settings/OnlineSettings.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/net/NetClock.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Events.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/welfare/LuckyRollManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "pvp/duel/PVPManager.h"
#include "shop/giftpacks/FirstPurchaseBonusManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/TheUniquePayManager.h"
#include "shop/store/BundlePurchaseButton.h"
#include "shop/store/BuyHoverboardButton.h"
#include "shop/store/PointsMallClaims.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/ShopDiscountManager.h"
#include "shop/store/StoreDataManager.h"
#include "shop/store/StoreOfferPopups.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/SaveMeManager.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "velmor_source_dir.h"

namespace {

using testkit::HttpStub;
using R = PointsMallData::RedeemType;

// A mall entry for a single board at a price in points. The redemption tests use it where only the
// board and its price matter.
PointsMallData Board(Rovurirediz::BoardType b, int points) {
    PointsMallData d;
    d.Type = R::Hoverboard;
    d.BoardType = b;
    d.RequirePoints = points;
    return d;
}

class BonusMall : public ::testing::Test {
  protected:
    // The menu scene with the shipped layouts, so that popups open by name; undone when it goes.
    struct MenuScene {
        // The content root and the registered types must be in place before a layout is loaded by
        // name, and the screen controller is emptied before the new scene is built, so that it
        // holds no screen of an earlier one.
        explicit MenuScene(eng::Engine& e) {
            eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
            uiframework::registerTypes();
            playloop::registerTypes();
            UIScreenController::ResetForTests();
            testkit::MakeMenuScene(e);
        }
        ~MenuScene() {
            UIScreenController::ResetForTests();
            eng::Resources::setContentRoot("");
        }
        // A copy would run the destructor's clean-up a second time, while the first scene is still
        // in use.
        MenuScene(const MenuScene&) = delete;
        MenuScene& operator=(const MenuScene&) = delete;
    };
    // Profile, duel manager and the mall's callbacks are shared by the whole process, so each test
    // starts by emptying them. The season and the user id are set after the resets, which would
    // otherwise wipe them.
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PVPManager::ResetForTests();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u7");
        PVPManager::Instance().SeasonId = 6;
        // The static pay callback is set while a duel spend is running, and a click during that
        // time is ignored. One left over from another test would make the first Buy here do
        // nothing.
        BonusPointItem::payCallback_ = nullptr;
        BonusPointItem::buyCallback_ = nullptr;
    }
    void TearDown() override {
        // The order matters here. The write hook goes first, so that a spend still finishing can
        // save normally. The held reply is then released and the frames pumped until the spend has
        // ended, so that its answer doesn't arrive after the profile and the duel manager have
        // been reset.
        Tovrik::Common::FileUtil::SetWriteHook(nullptr);
        stub.release();
        pump([] { return !BonusPointItem::payCallback_; });
        BonusPointItem::payCallback_ = nullptr;
        BonusPointItem::buyCallback_ = nullptr;
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Instance().corvalaUserId("");
        PVPManager::ResetForTests();
        PlayerInfo::Reset();
    }
    // Up to 6000 frames, each followed by a real pause of half a millisecond, give the loopback
    // server at least 3 seconds to answer. The game itself sees 100 seconds pass at 60 frames a
    // second.
    bool pump(const std::function<bool()>& done) {
        for (int i = 0; i < 6000; ++i) {
            if (done()) return true;
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    // The entry sits on a bare node without its layout, so these tests cover the redemption and
    // not the picture. The world owns the node, and the reference holds as long as the node does.
    BonusPointItem& item(const PointsMallData& d) {
        BonusPointItem& i = engine.world().create("item").add<BonusPointItem>();
        i.SetData(d);
        return i;
    }
    // The game stops and starts again on the files it left.
    void restart() {
        // The hook is removed first, so that the new start can read and write its files without
        // being stopped. Reset drops the profile in memory and Init reads it back, so whatever a
        // test finds afterwards came from disk. The duel manager is not reset: its points and
        // season carry over.
        Tovrik::Common::FileUtil::SetWriteHook(nullptr);
        PlayerInfo::Reset();
        PlayerInfo::Instance().Init();
        PlayerInfo::Instance().corvalaUserId("u7");
    }
    // Counts the requests that reached the duel server's spending path since the stub's log began,
    // which shows that a click sent nothing or that a spend went out once.
    std::size_t spends() {
        std::size_t n = 0;
        for (const auto& r : stub.requests()) n += r.path == "/pvp/updateScore";
        return n;
    }
    // Members are destroyed in reverse order, so the data folder declared first outlives the
    // engine and the stub, and files touched while those two shut down still have their place.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

// The shop's other offer popups on the same profile and loopback set-up.
class ShopOffer : public BonusMall {};

}  // namespace

TEST_F(BonusMall, ADuelSpendIsAskedOnceAndAClickWhileItRunsIsIgnored) {
    LuckyRollManager::Instance().IsFromLuckyRollToBonusPointShop = false;
    PVPManager::Instance().Points = 500;
    HttpStub::Reply held{200, R"({"code":0})", "application/json"};
    // Holding the reply keeps the spend open for as long as the test needs, so the clicks below
    // fall inside it for certain and not by luck of timing.
    held.hold = true;
    stub.route("/pvp/updateScore", held);
    BonusPointItem& cherry = item(Board(Rovurirediz::BoardType::cherry, 300));
    BonusPointItem& other = item(Board(Rovurirediz::BoardType::halloweenBoard02, 100));
    bool after = false;
    cherry.Buy([&] { after = true; });
    // Waits until the server has the request. Without this, the next two clicks could come before
    // the spend has really left, and the count of 1 would prove less.
    ASSERT_TRUE(stub.waitForRequests(1, std::chrono::seconds(5)));
    // This entry costs 100 and the player still has 500 points, so only the running spend can be
    // the reason that it is turned away.
    other.Buy();
    cherry.Buy();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(spends(), 1u) << "one spend at a time";
    EXPECT_FALSE(PlayerInfo::Instance().Boards().isHoverboardUnlocked(Rovurirediz::BoardType::cherry));
    stub.release();
    ASSERT_TRUE(pump([] { return !BonusPointItem::payCallback_; }));
    EXPECT_TRUE(after);
    EXPECT_TRUE(PlayerInfo::Instance().Boards().isHoverboardUnlocked(Rovurirediz::BoardType::cherry));
    // The price is taken once, and only after the server's yes: 500 - 300 = 200. The two ignored
    // clicks neither spent anything nor waited in a queue, since the second board stays locked.
    EXPECT_EQ(PVPManager::Instance().Points, 200);
    EXPECT_FALSE(
        PlayerInfo::Instance().Boards().isHoverboardUnlocked(Rovurirediz::BoardType::halloweenBoard02));
    EXPECT_EQ(spends(), 1u);
    cherry.Buy();  // redeemed: nothing is asked again
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(spends(), 1u);
}

TEST_F(BonusMall, ARefusedOrGarbledDuelSpendGrantsNothing) {
    LuckyRollManager::Instance().IsFromLuckyRollToBonusPointShop = false;
    // A clear refusal and a body that isn't JSON must end alike: the spend is over, which the
    // cleared pay callback shows, but the caller's callback isn't run, the board stays locked and
    // the 500 points remain.
    for (const char* body : {R"({"code":1})", "not json"}) {
        SCOPED_TRACE(body);
        stub.rearm();
        PVPManager::Instance().Points = 500;
        stub.route("/pvp/updateScore", HttpStub::Reply{200, body, "application/json"});
        bool after = false;
        item(Board(Rovurirediz::BoardType::cherry, 300)).Buy([&] { after = true; });
        ASSERT_TRUE(pump([] { return !BonusPointItem::payCallback_; }));
        EXPECT_FALSE(after);
        EXPECT_FALSE(PlayerInfo::Instance().Boards().isHoverboardUnlocked(Rovurirediz::BoardType::cherry));
        EXPECT_EQ(PVPManager::Instance().Points, 500);
    }
}

TEST_F(BonusMall, ADuelRedemptionPaidBeforeAStopIsGrantedOnceAtTheNextStart) {
    using Tovrik::Common::FileUtil;
    LuckyRollManager::Instance().IsFromLuckyRollToBonusPointShop = false;
    stub.route("/pvp/updateScore", HttpStub::Reply{200, R"({"code":0})", "application/json"});
    PointsMallData pack;
    pack.Type = R::HoverboardNum;
    pack.HoverboardNumber = 5;
    pack.RequirePoints = 20;
    // Where the process ends: before the profile's save with the grant, or after it and before the
    // claim is settled.
    for (const bool afterTheGrant : {false, true}) {
        SCOPED_TRACE(afterTheGrant ? "stopped after the grant's save" : "stopped before the grant's save");
        restart();
        // Read afresh in each round and not assumed to be 0: the files are kept between the
        // rounds, so the second one starts with the redemption that the first one granted.
        const int before = PlayerInfo::Instance().Prizes().RedeemNum();
        PVPManager::Instance().Points = 500;
        // Once dead is set, each later write of the claims or of the profile fails, as if the
        // process had ended there. The other flag marks that the profile with the grant has
        // reached its rename, the step after which the save counts as done.
        std::atomic<bool> profileSaved = false, dead = false;
        FileUtil::SetWriteHook([&](FileUtil::WriteStep step, const std::string& target) {
            // The two files are told apart by their path. Writes of other files pass untouched,
            // even after the simulated end.
            const bool claims = target.find("pointsclaims") != std::string::npos;
            const bool profile = target.find("playerdata") != std::string::npos;
            if (!afterTheGrant && profile) dead = true;
            // After the grant's save: the next write of the claims (the settle) does not happen.
            if (afterTheGrant && claims && profileSaved) dead = true;
            if (dead && (claims || profile)) throw std::runtime_error("the process ended here");
            // Set only after the check above, so the profile's own rename still goes through.
            // Claim writes before this point also pass, and they are what leaves the paid claim on
            // disk for the next start.
            if (profile && step == FileUtil::WriteStep::Rename) profileSaved = true;
        });
        item(pack).Buy();
        ASSERT_TRUE(pump([] { return !BonusPointItem::payCallback_; }));
        // Makes sure that the simulated end really came. If the save order changed so that the
        // hook never fired, the rest would pass without testing a stop.
        ASSERT_TRUE(dead);
        restart();
        // Stopped before the grant's save, the disk has no trace of the grant and the count is
        // unchanged. Stopped after it, the grant is already counted, yet the claim still stands as
        // pending.
        EXPECT_EQ(PlayerInfo::Instance().Prizes().RedeemNum(), before + (afterTheGrant ? 1 : 0));
        ASSERT_EQ(PointsMallClaims::Pending().size(), 1u) << "the paid claim outlived the stop";
        // Must tell the two cases apart: the first claim is granted now, the second was granted
        // before the stop and is only settled. Both end at one redemption more than before, with
        // no claim pending.
        BonusPointSource::GrantSavedClaims();
        EXPECT_EQ(PlayerInfo::Instance().Prizes().RedeemNum(), before + 1);
        EXPECT_TRUE(PointsMallClaims::Pending().empty());
        // One more start and one more call show that the settled state was itself saved, since a
        // claim settled only in memory would be granted again here.
        restart();
        BonusPointSource::GrantSavedClaims();
        EXPECT_EQ(PlayerInfo::Instance().Prizes().RedeemNum(), before + 1) << "granted once";
    }
}

TEST_F(BonusMall, MedalsPayAtOnceAndTheBoardPackRedemptionsStopAtAHundred) {
    LuckyRollManager::Instance().IsFromLuckyRollToBonusPointShop = true;
    PlayerInfoPrizes& prizes = PlayerInfo::Instance().Prizes();
    // Exactly the price of one pack, so the first purchase tests the boundary (20 - 20 = 0) and
    // the second one meets an empty purse. Medals live in the profile, so the result can be read
    // right after Buy, without pumping frames.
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
    // The description counts down what is left of the hundred: after one redemption, 100 - 1 = 99.
    EXPECT_EQ(BonusPointShopPopup::GetDesc(pack).find("99") != std::string::npos, true);
    // At 100 redemptions the pack counts as bought. The 1000 medals rule out a lack of money as
    // the reason that the last Buy takes nothing.
    prizes.RedeemNum(100);
    prizes.MedalNum(1000);
    EXPECT_TRUE(BonusPointItem::HasBuy(pack));
    item(pack).Buy();
    EXPECT_EQ(prizes.MedalNum(), 1000);
}

TEST_F(BonusMall, TheDetailPopupsDirectGrantGivesTheEntrySpendingNothingAndSaves) {
    using BT = Rovurirediz::BoardType;
    using CT = Characters::CharacterType;
    // One case for each source of points and each kind of entry. The popup's static field names
    // the entry, so it must be set before GiveAward is called.
    const struct {
        const char* what;
        bool luckyRoll;
        std::function<void()> give;
        std::function<bool(PlayerInfo&)> owned;
    } cases[] = {
        {"the character from the lucky roll", true,
         [] {
             BonusPointCharacterPopup::character_ = CT::ninja;
             BonusPointCharacterPopup::GiveAward();
         },
         [](PlayerInfo& p) { return p.Collection().IsCollectionComplete(CT::ninja); }},
        {"the board from the duel", false,
         [] {
             BonusPointBoardPopup::board_ = BT::cherry;
             BonusPointBoardPopup::GiveAward();
         },
         [](PlayerInfo& p) { return p.Boards().isHoverboardUnlocked(BT::cherry); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        LuckyRollManager::Instance().IsFromLuckyRollToBonusPointShop = c.luckyRoll;
        // Both purses get 10, so a grant that spent from either one would show, whichever source
        // the case has chosen.
        PlayerInfo::Instance().Prizes().MedalNum(10);
        PVPManager::Instance().Points = 10;
        ASSERT_FALSE(c.owned(PlayerInfo::Instance()));
        c.give();
        EXPECT_EQ(PlayerInfo::Instance().Prizes().MedalNum(), 10) << "no points are spent";
        EXPECT_EQ(PVPManager::Instance().Points, 10);
        // The second restart reads the profile back from disk, so a grant that was made but not
        // saved would be missing here.
        restart();
        EXPECT_TRUE(c.owned(PlayerInfo::Instance())) << "granted and saved";
    }
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(spends(), 0u) << "the duel server is never asked";
}

// The board popup's buy button closes the popup and then redeems the board: the board screen still hears
// of the new board and rebuilds its list when it next opens.
TEST_F(BonusMall, ABoardRedeemedThroughItsPopupMakesTheBoardScreenRebuild) {
    using BT = Rovurirediz::BoardType;
    const MenuScene scene(engine);
    // Clears the shared refresh flag however the test ends, also when a failed assertion returns
    // early, so that later tests don't find it set.
    struct BoardFlag {
        ~BoardFlag() { BoardScreenManager::Instance().forceRefreshOnBoardScreen = false; }
    } flag;
    LuckyRollManager::Instance().IsFromLuckyRollToBonusPointShop = true;
    PlayerInfo::Instance().Prizes().MedalNum(300);
    // Cleared just before the redemption, so that a true value at the end can only come from this
    // purchase.
    BoardScreenManager::Instance().forceRefreshOnBoardScreen = false;
    BonusPointItem& entry = item(Board(BT::cherry, 300));
    entry.OnIconClick();
    engine.runFrame(1.0 / 60);
    ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "BonusPointBoardPopup");
    auto* popup =
        dynamic_cast<BonusPointBoardPopup*>(UIScreenController::GetScreenFromCache("BonusPointBoardPopup"));
    ASSERT_NE(popup, nullptr);
    // The popup closes itself before it redeems, so the news for the board screen must not depend
    // on the popup still being open. The purchase uses up the medals: 300 - 300 = 0.
    popup->OnBuyClick();
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(PlayerInfo::Instance().Boards().isHoverboardUnlocked(BT::cherry));
    EXPECT_EQ(PlayerInfo::Instance().Prizes().MedalNum(), 0);
    EXPECT_NE(UIScreenController::GetCurrentPopupName(), "BonusPointBoardPopup");
    EXPECT_TRUE(BoardScreenManager::Instance().forceRefreshOnBoardScreen);
}

// A redeemed entry's icon still opens its detail popup, which shows the entry as redeemed.
TEST_F(BonusMall, ARedeemedEntrysIconOpensItsDetailPopup) {
    using CT = Characters::CharacterType;
    const MenuScene scene(engine);
    LuckyRollManager::Instance().IsFromLuckyRollToBonusPointShop = true;
    // Handing over as many tokens as the character costs completes it in one call, which makes the
    // entry count as redeemed before it is given its data.
    PlayerInfo::Instance().Collection().CollectToken(CT::ninja, Characters::Find(CT::ninja)->Price, true,
                                                     false);
    ASSERT_TRUE(PlayerInfo::Instance().Collection().IsCollectionComplete(CT::ninja));
    PointsMallData ninja;
    ninja.Type = R::Character;
    ninja.CharacterType = CT::ninja;
    ninja.RequirePoints = 50;
    const auto tpl = eng::Resources::loadTemplate("Prefabs/UI/BonusPointItem");
    ASSERT_NE(tpl, nullptr);
    BonusPointItem& entry = *engine.world().clone(*tpl).get<BonusPointItem>();
    entry.SetData(ninja);
    ASSERT_NE(entry.IconSprite, nullptr);
    // A touch on the icon reaches its active, enabled event handlers, as the event system sends it.
    eng::Node& icon = entry.IconSprite->node();
    // The touch is sent only to scripts that are active and enabled, and directly to their
    // handlers. If a redeemed entry switched its icon's button off, nothing would be called and
    // the popup below would not open.
    for (int i = 0; i < icon.scriptCount(); ++i)
        if (eng::Script* sc = icon.script(i); sc && sc->isActiveAndEnabled())
            if (auto* h = dynamic_cast<ui::EventHandler*>(sc)) h->onClick();
    engine.runFrame(1.0 / 60);
    ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "BonusPointCharacterPopup");
    auto* popup = dynamic_cast<BonusPointCharacterPopup*>(
        UIScreenController::GetScreenFromCache("BonusPointCharacterPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->BoughtObj, nullptr);
    EXPECT_TRUE(popup->BoughtObj->isActiveSelf());
    EXPECT_FALSE(popup->NotBoughtObj->isActiveSelf());
}

TEST(StoreAdverts, TheBundleAdvertOffersTheNextTierAndNothingPastTheLast) {
    using T = InAppData::BundleTier;
    // The number 42 is no tier at all and stands for a damaged saved value: it must give None and
    // a logged error that carries the number. After BundleTier5 the answer is None as well, but
    // with a different line, so a log reader can tell the two apart.
    const struct {
        T last, next;
        const char* error;  // the line logged, or none
    } cases[] = {
        {T::None, T::BundleTier1, nullptr},
        {T::BundleTier1, T::BundleTier2, nullptr},
        {T::BundleTier2, T::BundleTier3, nullptr},
        {T::BundleTier3, T::BundleTier4, nullptr},
        {T::BundleTier4, T::BundleTier5, nullptr},
        {T::BundleTier5, T::None, "There are no more bundles to sell"},
        {static_cast<T>(42), T::None, "Unidetified bundle tier: 42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.last));
        // A fresh capture for each tier, so that the ordinary cases can demand that not one line
        // was logged.
        testkit::LogCapture log;
        EXPECT_EQ(PackagePopupAd::GetBundleToSell(c.last), c.next);
        if (c.error) {
            EXPECT_TRUE(log.has(eng::LogLevel::Error, c.error));
        } else {
            EXPECT_EQ(log.lines().size(), 0u);
        }
    }
}

TEST(StoreAdverts, TheTreasureKeyMessagePicksItsPackByTheKeysNeeded) {
    InAppData::Build();
    eng::Engine engine;
    BuyMessage& message = engine.world().create("message").add<BuyMessage>();
    // The needs lie on both sides of each step: 6 still fits the first pack and 7 takes the
    // second, 24 still fits the second and 25 takes the third. The third is also the ceiling, so a
    // need of 100 is offered 48 keys, fewer than it asks for.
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
        // SetData also shows the message, so the caller needs no separate step to open it.
        EXPECT_TRUE(message.node().isActiveInTree());
    }
    message.OnClickMessageboxClose();
    EXPECT_FALSE(message.node().isActiveInTree());
}

TEST(StoreAdverts, TheTreasureKeyMessageIsMadeOnceUnderItsHostFromItsTemplate) {
    InAppData::Build();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    eng::Engine engine;
    uiframework::registerTypes();
    playloop::registerTypes();
    eng::Node& host = engine.world().create("lottery page");
    // A need of 3 falls to the smallest pack, hence 6 keys. The message is built from its layout
    // here, which is why the content root and the types are set up above.
    BuyMessage* first = BuyMessage::Offer(host, 3);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->node().isActiveInTree());
    EXPECT_EQ(first->offeredKeys(), 6);
    ASSERT_NE(first->labelMessageBoxDes, nullptr) << "the template's own labels";
    first->OnClickMessageboxClose();
    // The closed message is only hidden, not destroyed. The second offer finds it under the same
    // host, gives it the new need (30 keys, so the pack of 48) and shows it again.
    EXPECT_EQ(BuyMessage::Offer(host, 30), first) << "the host's message is reused";
    EXPECT_EQ(first->offeredKeys(), 48);
    EXPECT_TRUE(first->node().isActiveInTree());
}

TEST_F(BonusMall, TheShippedMallListsItsEntriesInCellsFromTheTopOfTheList) {
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    uiframework::registerTypes();
    playloop::registerTypes();
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/BonusPointPopup");
    ASSERT_NE(tpl, nullptr);
    auto& mall = *engine.world().clone(*tpl).get<BonusPointShopPopup>();
    mall.Init();
    engine.runFrame(1.0 / 60);
    ASSERT_NE(mall.ScrollPanel, nullptr);
    ASSERT_NE(mall.ScrollView, nullptr);
    // The centre of the visible area, taken before the first showing because the scroller shifts
    // the clip offset later. The list's holder is placed relative to it.
    const float clipY = mall.ScrollPanel->clipRegion.y + mall.ScrollPanel->clipOffset().y;
    // The lucky roll's seven entries, the first character already owned.
    LuckyRollManager::Instance().IsFromLuckyRollToBonusPointShop = true;
    const std::vector<PointsMallData>& entries = LuckyRollManager::Instance().ListPointsMall();
    ASSERT_EQ(entries.size(), 7u);
    const auto owned = std::find_if(entries.begin(), entries.end(),
                                    [](const PointsMallData& d) { return d.Type == R::Character; });
    ASSERT_NE(owned, entries.end());
    PlayerInfo::Instance().Collection().CollectToken(owned->CharacterType, 1, true, false);
    PlayerInfo::Instance().Prizes().MedalNum(100);
    mall.Show();
    // The holder lies above the clip's centre by three lines of 32, 3 * 32 = 96, whatever the
    // layout's clip region is.
    EXPECT_FLOAT_EQ(mall.GridTransform->xform().localPosition().y, clipY + 96) << "three lines of 32";
    EXPECT_FLOAT_EQ(mall.GridTransform->xform().localPosition().x, 0);
    // Run after the first showing and again after the refresh, so both must lead to the same
    // picture. The row count is compared with the entries too, so rows of the earlier showing that
    // stayed behind would fail it.
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const auto& rows = mall.GridTransform->children();
        ASSERT_EQ(rows.size(), entries.size());
        // Positions go into a set, so two rows laid on the same spot shrink it below the number of
        // rows.
        std::set<std::pair<float, float>> cells;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const BonusPointItem* item = rows[i]->get<BonusPointItem>();
            ASSERT_NE(item, nullptr);
            const eng::Vec3 at = rows[i]->xform().localPosition();
            cells.insert({at.x, at.y});
            std::vector<ui::Button*> buttons;
            rows[i]->findAllInTree<ui::Button>(buttons, true);
            ASSERT_FALSE(buttons.empty());
            const bool redeemed = BonusPointItem::HasBuy(entries[i]);
            // A redeemed entry still answers a touch (its icon opens its detail popup).
            for (const ui::Button* b : buttons) EXPECT_TRUE(b->enabled()) << i;
            EXPECT_EQ(item->BuyedObj->isActiveSelf(), redeemed) << i;
            // No per-item pictures in the shipped atlas: the shared picture of the entry's kind.
            EXPECT_EQ(item->IconSprite->spriteName, entries[i].Type == R::Character ? "icon_random_character"
                                                    : entries[i].Type == R::Hoverboard ? "icon_random_board"
                                                                                       : "icon_hoverboard")
                << i;
        }
        EXPECT_EQ(cells.size(), rows.size()) << "every entry in a cell of its own";
        // The two columns stand either side of the list's centre.
        const float holderX = mall.GridTransform->parent()->xform().localPosition().x;
        // The set is ordered by x first, so its first cell lies in the left column and its last in
        // the right one. With the holder's own x added, the two must mirror each other around 0:
        // equal distance, opposite sign.
        EXPECT_FLOAT_EQ(cells.begin()->first + holderX, -(cells.rbegin()->first + holderX));
        // The list is back at its start: its first line at the top of the clip region.
        const ui::Panel& panel = *mall.ScrollPanel;
        // A clip region holds its centre in x and y and its size in z and w, so the upper edge is
        // the centre plus half the height.
        const float top = panel.clipRegion.y + panel.clipOffset().y + panel.clipRegion.w * 0.5f;
        EXPECT_NEAR(mall.ScrollView->contentBounds().max().y, top, 0.5f);
    };
    check("first showing");
    // Dragged down the list, then refreshed after a redemption: the new rows take their cells too.
    mall.ScrollView->moveRelative({0, 200, 0});
    // The list has just been moved 200 down, so this refresh must also bring the scroller back to
    // its start. Otherwise the check of the top edge would be off by that distance.
    mall.RefreshUI();
    check("refreshed");
    // The header by the source: the medal tip shown, the duel's kept but hidden; the list's top line.
    EXPECT_TRUE(mall.Tip->node().isActiveSelf());
    EXPECT_FLOAT_EQ(mall.ListAnchorsTop->xform().localPosition().y, 126);
    LuckyRollManager::Instance().IsFromLuckyRollToBonusPointShop = false;
    // Switching the source replaces the list and the header in the same popup: the tip is hidden
    // with its text still filled in, the list's upper anchor moves from 126 to 143.33, and the
    // rows are now the duel's.
    mall.RefreshUI();
    EXPECT_FALSE(mall.Tip->node().isActiveSelf());
    EXPECT_FALSE(mall.Tip->text.empty());
    EXPECT_FLOAT_EQ(mall.ListAnchorsTop->xform().localPosition().y, 143.33f);
    EXPECT_EQ(mall.GridTransform->children().size(), PVPManager::Instance().ListPointsMall().size());
}

TEST_F(ShopOffer, TheKeysOfferCoversTheShortfallOfTheWholeReviveWithItsBonusAndOneBanner) {
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    uiframework::registerTypes();
    playloop::registerTypes();
    InAppData::Build();
    ShopDiscountManager::ResetForTests();
    constexpr int64_t kNow = 1'800'000'000;
    // The discount clock stands still at a chosen moment, so that an activity ending 3600 later is
    // running for certain, whatever the real date is.
    ShopDiscountManager::instance().clock = [] { return kNow; };
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/NotEnoughKeysPopup");
    ASSERT_NE(tpl, nullptr);
    auto& popup = *engine.world().clone(*tpl).get<NotEnoughKeysPopup>();
    popup.Init();
    ASSERT_NE(popup.m_centerContent, nullptr);
    ASSERT_NE(popup.m_bgFill, nullptr);
    // Three keys and a revive of eight: five short.
    PlayerInfo::Instance().amountOfKeys(3);
    SaveMeManager::ReviveTimes = 3;
    popup.Show();
    // The popup passes the shortfall on to the confirmation: 8 - 3 = 5 keys, not the full price of
    // the revive.
    EXPECT_EQ(SecondConfirmManager::instance().notEnoughKeys, 5);
    const int pack = popup.offeredKeys();
    EXPECT_GE(pack, 5) << "the pack covers the shortfall";
    // The offered id must lead to a real key product with the same number of keys, so that what
    // the popup promises is what the product holds.
    const InAppProfile* product = InAppData::inAppData.get(popup.offeredProduct());
    ASSERT_NE(product, nullptr) << "a key product of the tier list carries the pack";
    EXPECT_EQ(product->type, InAppData::DataType::Key);
    EXPECT_EQ(product->amountOfKeys, pack);
    const std::string plain = popup.popupDescription->text;
    // The line names the keys' unit once ("Only 6 yuan for 6 keys").
    const std::string unit = Strings::Get("KEY", {""});
    ASSERT_FALSE(unit.empty());
    // The unit is looked for once from the start and once more behind the first hit. The second
    // search must find nothing, or the line would name the unit twice.
    const std::size_t first = plain.find(unit);
    EXPECT_NE(first, std::string::npos) << plain;
    EXPECT_EQ(plain.find(unit, first + unit.size()), std::string::npos) << plain;
    // A running bonus for that product's tier adds the online value to the keys, not to the price.
    ShopDiscountManager::SetActivity(5, static_cast<int32_t>(kNow + 3600), {{product->inAppTierName, 12}});
    // The extra keys come from the online setting under the product's tier name, so the offer
    // grows by 4 and not by the 12 listed with the activity.
    OnlineSettings::SetForTests({{product->inAppTierName, "4"}});
    popup.Show();
    EXPECT_EQ(popup.offeredKeys(), pack + 4);
    EXPECT_NE(popup.popupDescription->text, plain);
    EXPECT_NE(popup.popupDescription->text.find(std::to_string(pack + 4)), std::string::npos);
    // The online value is added as it is, a negative one too.
    OnlineSettings::SetForTests({{product->inAppTierName, "-2"}});
    popup.Show();
    EXPECT_EQ(popup.offeredKeys(), pack - 2);
    OnlineSettings::SetForTests({{product->inAppTierName, "4"}});
    popup.Show();
    // The first-purchase banner while the bonus runs: made once, however often the popup shows.
    ASSERT_TRUE(FirstPurchaseBonusManager::isFirstPurchaseBonusActive());
    ASSERT_NE(popup.banner(), nullptr);
    eng::Node* banner = popup.banner();
    popup.Show();
    EXPECT_EQ(popup.banner(), banner);
    // The popup has been shown several times by now, and a single child shows that no second
    // banner was added to the content.
    EXPECT_EQ(popup.m_centerContent->children().size(), 1u);
    EXPECT_EQ(popup.m_bgFill->height, 241);
    // Once the bonus has ended the banner goes.
    PlayerInfo::Instance().Purchases().hasPurchaseCoin(true);
    popup.Show();
    EXPECT_EQ(popup.banner(), nullptr);
    EXPECT_EQ(popup.m_bgFill->height, 171);
    // These values are shared by the whole process and not reset by the fixture, so the test puts
    // them back itself.
    SaveMeManager::ReviveTimes = 0;
    OnlineSettings::SetForTests({});
    ShopDiscountManager::ResetForTests();
}

// The price of the server's key row is written as the float it is.
TEST_F(ShopOffer, TheKeysOfferWritesItsPriceAsItsFloat) {
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    uiframework::registerTypes();
    playloop::registerTypes();
    InAppData::Build();
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/NotEnoughKeysPopup");
    ASSERT_NE(tpl, nullptr);
    auto& popup = *engine.world().clone(*tpl).get<NotEnoughKeysPopup>();
    popup.Init();
    // A phone player who pays through the direct channels, two keys short of the first revive.
    eng::Application::setPlatform(eng::PlatformKind::Android);
    TheUniquePayManager::haveData = true;
    PlayerInfo::Instance().Purchases().theUniquePayCode(1);
    PlayerInfo::Instance().amountOfKeys(0);
    SaveMeManager::ReviveTimes = 1;
    // The text must be the short form of the float: 8.0 is written without decimals, and 0.01,
    // which a float cannot hold exactly, must not come out as 0.0099999998.
    for (const auto& [price, text] :
         {std::pair{6.25f, "6.25"}, std::pair{0.01f, "0.01"}, std::pair{8.0f, "8"}}) {
        SCOPED_TRACE(text);
        CoinShopForThirdpay row;
        row.goodsType = 1;
        row.price = price;
        row.amount = 10;
        // The product id is given directly and not worked out from the price, so the test is free
        // to use prices that belong to no product.
        row.appDataId = "com.tovrik.velmorglidders.keystier10";
        StoreDataManager::cData = {row};
        popup.Show();
        const std::string& line = popup.popupDescription->text;
        // The price is searched together with the currency unit right behind it, so a number with
        // further digits after it, such as 6.250, would not match.
        EXPECT_NE(line.find(std::string(text) + Strings::Get("YUAN", {""})), std::string::npos) << line;
    }
    StoreDataManager::cData.clear();
    TheUniquePayManager::haveData = false;
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    SaveMeManager::ReviveTimes = 0;
}

TEST_F(ShopOffer, TheBundleAdvertShowsTheNextTiersContentsButtonAndBuyers) {
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    uiframework::registerTypes();
    playloop::registerTypes();
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/PackagePopupAd");
    ASSERT_NE(tpl, nullptr);
    auto& ad = *engine.world().clone(*tpl).get<PackagePopupAd>();
    ad.Init();
    using T = InAppData::BundleTier;
    // Each row starts from the tier bought last and lists what the advert for the next one shows.
    // A slot with an empty text must be hidden, so the first bundle has three slots and the third
    // has five.
    const struct {
        T last;
        // coins, boards, keys, head starts, score boosters ("" hidden)
        std::array<const char*, 5> slots;
        eng::Vec3 button;
        int factor;
        bool icon1, icon2, icon3;
    } cases[] = {
        {T::None,
         {"12000", "10", "6", "", ""},
         PackagePopupAd::VECTOR_POSITION_FIRST,
         4432,
         true,
         false,
         false},
        {T::BundleTier1,
         {"36000", "30", "18", "10", ""},
         PackagePopupAd::VECTOR_POSITION_TWO,
         3105,
         false,
         true,
         false},
        {T::BundleTier2,
         {"60000", "50", "30", "10", "10"},
         PackagePopupAd::VECTOR_POSITION_THIRD,
         2422,
         false,
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.last));
        // The advert reads its tier from the profile each time it is shown, so the value has to be
        // set before Show.
        PlayerInfo::Instance().Offers().lastPurchasedBundle(c.last);
        ad.Show();
        // The order must match the texts of the table: coins, boards, keys, head starts, score
        // boosters.
        const BundleContentSlot* slots[] = {ad.coinsSlot, ad.rovuriredizSlot, ad.keysSlot, ad.headstartSlot,
                                            ad.scoreboosterSlot};
        for (std::size_t i = 0; i < 5; ++i) {
            ASSERT_NE(slots[i], nullptr);
            const bool shown = *c.slots[i] != '\0';
            EXPECT_EQ(slots[i]->node().isActiveSelf(), shown) << i;
            if (shown) {
                EXPECT_EQ(slots[i]->amountField->text, c.slots[i]) << i;
            }
        }
        // Showing the advert also leaves its number of boards in a static field of the board
        // button, so the last advert shown decides the value: 10, 30 or 50.
        EXPECT_EQ(BuyHoverboardButton::s_hoverBoardNum, std::stoi(c.slots[1]));
        EXPECT_EQ(ad.packageButtonTF->xform().localPosition(), c.button);
        // The number of buyers is made up from the days passed times the tier's factor. After 10
        // days the first bundle would claim 10 * 4432 = 44320 buyers.
        EXPECT_NE(ad.peopleNumLbl->text.find(std::to_string(Globals::DaysPassed() * c.factor)),
                  std::string::npos)
            << ad.peopleNumLbl->text;
        EXPECT_EQ(ad.bundle1Icon->node().isActiveSelf(), c.icon1);
        EXPECT_EQ(ad.bundle2Icon->node().isActiveSelf(), c.icon2);
        EXPECT_EQ(ad.bundle3Icon->node().isActiveSelf(), c.icon3);
    }
    // Past the last tier the advert keeps what it showed and its button buys nothing.
    const std::string shown = ad.peopleNumLbl->text;
    // The tier rule above would still name BundleTier4 here, but the advert has no contents for
    // it. Show therefore changes nothing: the text of the third bundle and its fifth slot stay.
    PlayerInfo::Instance().Offers().lastPurchasedBundle(T::BundleTier3);
    ad.Show();
    EXPECT_EQ(ad.peopleNumLbl->text, shown);
    EXPECT_TRUE(ad.scoreboosterSlot->node().isActiveSelf());
    BuyHoverboardButton::s_hoverBoardNum = 0;
}
