// The shop's money rows on the purchase ledger with the simulated phone platform: the ten-times score
// (its switch, its own order, a cancelled payment), buy-all (levels granted by the delivery of its own
// order, also with the button gone), the super gift (its sale, its pack read whole, its delivery), the
// level bar, and the premium shop's rows in their order on its shipped layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widget.h"
#include "framework/text/CDateTime.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/DoubleCoinUpgradeHelper.h"
#include "meta/progression/UpgradeHelper.h"
#include "meta/progression/Upgrades.h"
#include "online/platform/PlatformFixture.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/InAppProducts.h"
#include "shop/iap/RRInappBillingCallback.h"
#include "shop/iap/TheUniquePayManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/BuyButtonIngame.h"
#include "shop/store/ListTitleComponentHelper.h"
#include "shop/store/StoreDataManager.h"
#include "shop/store/StoreOfferPopups.h"
#include "shop/store/SuperGiftButton.h"
#include "shop/store/TenTimesScoreButton.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/store/ThanksGiftButton.h"
#include "shop/vip/VipCardInShop.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/ReviveRelayButton.h"
#include "testkit/EventReports.h"
#include "ui/framework/UIScreenController.h"
#include "velmor_source_dir.h"

namespace {

const std::string kTenTimes = "com.tovrik.velmorglidders.TenTimesScore";
const std::string kBuyAll = "com.tovrek.velmorglidders.buyAllButton";
const std::string kSuperGift = "com.tovrek.velmorglidders.SuperGift";

// A test clicks a shop row, which opens an order and calls the phone, then plays the phone's
// answer with pay() or fail(). Nothing is granted by the click itself. Payments started are
// counted as recorded calls of PurchaseProduct, so a test compares the count before and after a
// click.
class StoreRows : public PlatformFixture {
  protected:
    void SetUp() override {
        // The base fixture goes first, because the phone and the engine used below come from it.
        // The two purchase calls return Null, so a payment's outcome reaches the shop only through
        // the messages that a test sends.
        PlatformFixture::SetUp();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        reset();
        sdk = &phone();
        sdk->returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        receiver();
        engine.world().create("billing").add<RRInappBillingCallback>();
        // One frame lets the billing receiver run its start step before the manager starts and the
        // first answer is sent.
        engine.runFrame(1.0 / 60);
        InAppManager::Init();
    }
    void TearDown() override {
        reset();
        PlatformFixture::TearDown();
    }
    // These are statics and singletons, which outlive a test in the same process. SetUp and
    // TearDown both call this, so a test neither inherits state nor leaves it behind. The gift
    // amounts set at the end are the defaults that the super gift test expects to find after a
    // damaged pack.
    static void reset() {
        InAppManager::ResetForTests();
        InAppData::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        TheUniquePayManager::ResetForTests();
        RRInappBillingCallback::ResetForTests();
        StoreDataManager::ResetForTests();
        OnlineSettings::SetForTests({});
        Globals::ThirddPayType = 0;
        TenTimesScoreButtonManager::Instance().Reload();
        SuperGiftButton::superGiftCoins = 12000;
        SuperGiftButton::superGiftKeys = 10;
        SuperGiftButton::superGiftBoards = 10;
    }
    // Sends the answer without looking for an open order, so tests can also use it for repeated
    // answers, late answers and answers after a restart.
    void pay(const std::string& product) { send("onPurchaseProductSuccess", product); }
    // The premium shop popup made from its shipped layout; none when the layout is missing.
    AdvanceShopPopup* premiumShop() {
        // The types are registered before the layout is loaded and cloned, so that its components
        // can be built. The world owns the clone, and the pointer is only borrowed. Callers check
        // it for null before use.
        uiframework::registerTypes();
        playloop::registerTypes();
        Globals::hasSIM = true;
        const auto layout = eng::Resources::loadTemplate("Prefabs/Popups/AdvanceShopPopup");
        return layout ? engine.world().clone(*layout, nullptr).findInTree<AdvanceShopPopup>(true) : nullptr;
    }
    // The process ends and starts again on the same save folder.
    void restart() {
        // The write hook goes first, so that the new process can write again. Both singletons then
        // drop what they hold in memory, and their Init calls start from what the save folder
        // holds, the profile before the ledger.
        Tovrik::Common::FileUtil::SetWriteHook(nullptr);
        PlayerInfo::Reset();
        InAppManager::ResetForTests();
        PlayerInfo::Instance().Init();
        InAppManager::Init();
    }
    void fail(const std::string& product) { send("onPurchaseProductFail", product); }
    PlayerInfo& player() { return PlayerInfo::Instance(); }

    native::Simulator* sdk = nullptr;
};

// From its nth write of the ledger or the profile on, nothing more reaches the disk: the process ended.
struct Kill {
    // writesLeft is the number of writes that still succeed. With 2, the first two opens lower the
    // count to 1 and then 0, and the third finds 0 and ends the process. With 0 the very first
    // write already fails.
    explicit Kill(int writesLeft) : left(writesLeft) {
        // The hook captures this, so the object has to stay where it is while the hook is set. The
        // destructor takes the hook out before the counters it uses are gone.
        Tovrik::Common::FileUtil::SetWriteHook(
            [this](Tovrik::Common::FileUtil::WriteStep step, const std::string& target) {
                const bool ours = target.find("purchaseledger") != std::string::npos ||
                                  target.find("playerdata") != std::string::npos;
                // Writes to other targets pass even after the process has ended, because this
                // return comes before the check of dead. Only the ledger and the profile take part
                // in the count.
                if (!ours) return;
                // Counting at the Open step makes a write count once, however many steps it has.
                // The write that uses up the count throws at its own opening, and from then on a
                // step of any kind on these two targets throws.
                if (step == Tovrik::Common::FileUtil::WriteStep::Open && !dead) {
                    if (left-- <= 0) dead = true;
                    ++writes;
                }
                if (dead) throw std::runtime_error("the process ended here");
            });
    }
    ~Kill() { Tovrik::Common::FileUtil::SetWriteHook(nullptr); }
    std::atomic<int> left;
    std::atomic<int> writes = 0;
    std::atomic<bool> dead = false;
};

}  // namespace

TEST_F(StoreRows, BuyAllKilledAtEveryStepStillRaisesItsUpgradeFromTheLedger) {
    // Tiers count from 0, so the highest one is one less than their number.
    const int last = Upgrades::upgrades.at(PowerupType::supersneakers).numberOfTiers - 1;
    const auto tier = [this] { return player().Powerups().GetCurrentTier(PowerupType::supersneakers); };
    // Each round lets one more write through than the last, which moves the break along the path
    // from the click to the saved delivery.
    for (int at = 0; at <= 6; ++at) {
        SCOPED_TRACE("killed after " + std::to_string(at) + " writes");
        // A new player each time: no profile and no ledger on disk.
        PlayerInfo::Reset();
        // The memory is cleared and the folder emptied before the Init calls. In the other order
        // the new player would start with the levels or orders of the round before.
        InAppManager::ResetForTests();
        std::filesystem::remove_all(save());
        std::filesystem::create_directories(save());
        PlayerInfo::Instance().Init();
        InAppManager::Init();
        ASSERT_EQ(tier(), 0);
        // The phone's record of calls runs on over the rounds, so only the difference from this
        // count tells whether this round got as far as a payment.
        const auto before = sdk->callsOf("PurchaseProduct").size();
        {
            // The block bounds the dying process: click, first answer and the end of the button
            // all happen under the hook. Neither call has a try around it, so a throw that escaped
            // from the shop's own code would fail the test.
            Kill kill(at);
            BuyAllButton& button = engine.world().create("all").add<BuyAllButton>();
            button.initBuyButton(PowerupType::supersneakers);
            button.OnClick();
            pay(kBuyAll);
            engine.world().destroyNow(button.node());
        }
        const bool paid = sdk->callsOf("PurchaseProduct").size() > before;
        restart();
        pay(kBuyAll);  // the platform answers an unfinished payment again after a restart
        // The second restart drops the memory once more, so the tier checked next has to come from
        // the disk and not just from the delivery a moment ago.
        restart();
        // If the process ended before the payment started, the player was charged nothing, and the
        // answer sent after the restart must grant nothing. Once a payment has started, the full
        // level has to arrive, whichever write was the last.
        EXPECT_EQ(tier(), paid ? last : 0);
    }
}

TEST_F(StoreRows, TenTimesIsOnWhileBoughtWhateverItsSwitchSays) {
    const struct {
        const char* bought;
        const char* turnedOn;
        bool on;
    } cases[] = {
        {nullptr, nullptr, false}, {"True", nullptr, true},   {"True", "False", true},
        {"True", "True", true},    {"False", "True", false},  {"nonsense", "True", false},
    };
    // A null leaves the key unset, which differs from storing "False". Only the exact "True" in
    // the bought key turns the score on: "nonsense" counts as not bought, even with the switch at
    // "True".
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bought ? c.bought : "-") + "/" + (c.turnedOn ? c.turnedOn : "-"));
        eng::Prefs::deleteAll();
        if (c.bought) eng::Prefs::setString("HasBoughtTenTimesScore", c.bought);
        if (c.turnedOn) eng::Prefs::setString("HasTurnedOnTenTimesScore", c.turnedOn);
        // The manager keeps its values in memory, so preferences written directly take effect only
        // after Reload.
        TenTimesScoreButtonManager::Instance().Reload();
        EXPECT_EQ(TenTimesScoreButtonManager::Instance().HasTurnedOnTenTimesScore(), c.on);
    }
    // The off button keeps its click in the preference, which takes nothing away, also after a restart.
    TenTimesScoreButtonManager& m = TenTimesScoreButtonManager::Instance();
    m.HasBoughtTenTimesScore(true);
    m.HasTurnedOnTenTimesScore(false);
    EXPECT_EQ(eng::Prefs::getString("HasTurnedOnTenTimesScore"), "False");
    EXPECT_TRUE(m.HasTurnedOnTenTimesScore());
    m.Reload();
    EXPECT_TRUE(m.HasTurnedOnTenTimesScore());
}

TEST_F(StoreRows, TheTenTimesRowLogsItsBuyAndShowsAnOwnedItemOnWithItsTweensStill) {
    eng::Prefs::deleteAll();
    TenTimesScoreButtonManager::Instance().Reload();
    eng::Node& n = engine.world().create("row");
    TenTimesScoreButton& row = n.add<TenTimesScoreButton>();
    eng::Node* icons[4];
    // Nodes 0 and 1 are the pair that an owned item shows, and 2 and 3 the pair it hides. The
    // checks after the purchase expect this same picture after a click on either button.
    for (int i = 0; i < 4; ++i) icons[i] = &engine.world().create("switch" + std::to_string(i), &n);
    row.goOpenSkillIcon = icons[0];
    row.goCloseSkillButton = icons[1];
    row.goOpenSkillButton = icons[2];
    row.goCloseSkillIcon = icons[3];
    ui::TweenScale& tween = engine.world().create("pulse", &n).add<ui::TweenScale>();
    row.Init();
    row.Refresh();
    EXPECT_FALSE(tween.enabled()) << "the row's tweens are kept still";
    {
        // The collector lives only in this block, so the list compared here holds the buy click's
        // report and none from the later payment or switch clicks.
        testkit::EventReports reports(EventLogType::TenTimesScore);
        row.OnClickBuy();
        EXPECT_EQ(reports.reports(), std::vector<std::string>{"BuyTenTimesScoreInShop=1"});
    }
    pay(kTenTimes);
    ASSERT_TRUE(TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore());
    for (const bool off : {true, false}) {
        SCOPED_TRACE(off ? "off clicked" : "on clicked");
        off ? row.OnClickTurnOff() : row.OnClickTurnOn();
        EXPECT_TRUE(row.goOpenSkillIcon->isActiveSelf());
        EXPECT_TRUE(row.goCloseSkillButton->isActiveSelf());
        EXPECT_FALSE(row.goOpenSkillButton->isActiveSelf());
        EXPECT_FALSE(row.goCloseSkillIcon->isActiveSelf());
        EXPECT_TRUE(TenTimesScoreButtonManager::Instance().HasTurnedOnTenTimesScore());
    }
}

TEST_F(StoreRows, AnEndedSuperGiftRebuildsItsShopOnceThePopupOverItCloses) {
    uiframework::registerTypes();
    playloop::registerTypes();
    eng::Node& menu = engine.world().create("MenuUI");
    UIScreenController& screens = menu.add<UIScreenController>();
    screens.screenAnchor = &engine.world().create("ScreenAnchor", &menu);
    screens.popupAnchor = &engine.world().create("PopupAnchor", &menu);
    screens.backgroundAnchor = &engine.world().create("BackgroundAnchor", &menu);
    // The first list is the screens and the second the popups, so the shop is the current screen
    // with a popup lying over it.
    screens.SetNavigationForTests({"UpgradesUI_shop"}, {"AdvanceShopPopup"});
    std::vector<std::string> pushed;
    // The subscription lasts as long as heard does. Its callback writes to pushed, which is
    // declared earlier and therefore outlives it.
    const auto heard = UIScreenController::OnNavigateToScreen().subscribeScoped(
        [&](const std::string& s) { pushed.push_back(s); });
    player().Offers().canBuySuperGifts(true);
    eng::Node& gift = engine.world().create("gift");
    gift.add<SuperGiftButton>();
    UISuperGiftTimer& timer = engine.world().create("timer", &gift).add<UISuperGiftTimer>();
    engine.runFrame(1.0 / 60);
    // An end one second in the past makes the sale over at the next frame. It is set after the
    // first frame, so the timer's start step cannot overwrite it.
    timer.endTime = Tovrik::CDateTime::Now() + Tovrik::TimeSpan::FromSeconds(-1);
    // Several frames show that the rebuild really waits for the popup and is not merely one frame
    // late. The offer itself closes without waiting.
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
    EXPECT_FALSE(player().Offers().canBuySuperGifts());
    EXPECT_TRUE(pushed.empty()) << "the popup on screen holds the rebuild back";
    screens.SetNavigationForTests({"UpgradesUI_shop"}, {});
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(pushed, std::vector<std::string>{"UpgradesUI_shop"}) << "rebuilt once the popup closed";
    // The gift and its timer go before the controller's statics are reset, with a frame in
    // between, so no timer is left to ask for a screen during the clean-up.
    engine.world().destroyNow(gift);
    engine.runFrame(1.0 / 60);
    UIScreenController::ResetForTests();
}

TEST_F(StoreRows, TheBundleAdvertClosesOnABundleBoughtThroughTheSecondConfirmation) {
    uiframework::registerTypes();
    playloop::registerTypes();
    UIScreenController::ResetForTests();
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/PackagePopupAd");
    ASSERT_NE(tpl, nullptr);
    PackagePopupAd& ad = *engine.world().clone(*tpl).get<PackagePopupAd>();
    // With these three values the advert's click opens the second confirmation instead of going
    // straight to a payment. The queue then holds the confirmation alone, so the advert has left
    // it.
    ThirdPaymentManager::mdata.gameover = 1;
    ThirdPaymentManager::mdata.openAll = 1;
    ThirdPaymentManager::mdata.confirmType = 1;
    const std::string confirm(UIScreens::SECONDECONFIRM_POPUP);
    UIScreenController::PushPopup("PackagePopupAd");
    ad.OnClickBuyButton();
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{confirm});
    // The second confirmation hands back to the advert, and the bundle is bought there.
    UIScreenController::ClosePopupNamed(confirm);
    UIScreenController::PushPopup("PackagePopupAd");
    // A second popup shares the queue with the advert, so closing the wrong one, or clearing the
    // whole queue, would show in the final check.
    UIScreenController::PushPopup("CelebrationPopup");
    // The purchase carries the confirmation's name as its last argument, not the advert's. The
    // advert must still close when this bundle is paid.
    InAppManager::Instance().BuyInApp(std::string(InAppData::inAppBundleTier1), "", 0, false, nullptr,
                                      confirm);
    pay(std::string(InAppData::inAppBundleTier1));
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"CelebrationPopup"})
        << "the advert closes, and only the advert";
    UIScreenController::ResetForTests();
}

TEST_F(StoreRows, TheTenTimesRowHearsOnlyItsOwnOrder) {
    eng::Prefs::deleteAll();
    TenTimesScoreButtonManager::Instance().Reload();
    TenTimesScoreButton& row = engine.world().create("row").add<TenTimesScoreButton>();
    row.Init();
    row.OnClickBuy();
    ASSERT_TRUE(row.buying());
    // Another product's answer fails no order of the row's.
    fail("com.tovrik.velmorglidders.keystier42");
    EXPECT_TRUE(row.buying());
    pay(kTenTimes);
    EXPECT_FALSE(row.buying());
    EXPECT_TRUE(TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore());
    EXPECT_TRUE(TenTimesScoreButtonManager::Instance().HasTurnedOnTenTimesScore())
        << "a fresh purchase is on";
    // A repeated answer grants nothing more and the bought row starts nothing.
    pay(kTenTimes);
    // The count is taken after the purchase, so an equal count after the click means that an owned
    // item reached no payment call.
    const auto payments = sdk->callsOf("PurchaseProduct").size();
    row.OnClickBuy();
    EXPECT_EQ(sdk->callsOf("PurchaseProduct").size(), payments);
}

TEST_F(StoreRows, ACancelledPaymentSettlesOnlyItsOrderAndTheRowMayBuyAgain) {
    eng::Prefs::deleteAll();
    TenTimesScoreButtonManager::Instance().Reload();
    TenTimesScoreButton& row = engine.world().create("row").add<TenTimesScoreButton>();
    row.Init();
    row.OnClickBuy();
    ASSERT_TRUE(row.buying());
    const auto payments = sdk->callsOf("PurchaseProduct").size();
    // The phone reports the player's cancel of a direct payment, then the failed purchase.
    send("onPurchaseCancel", "1" + kTenTimes);
    fail(kTenTimes);
    EXPECT_FALSE(row.buying());
    EXPECT_FALSE(TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore());
    // The newest order is the last in the ledger. The check for an empty list guards back(), which
    // must not be called on one.
    const auto& orders = InAppManager::Instance().Ledger().orders();
    ASSERT_FALSE(orders.empty());
    EXPECT_EQ(orders.back().state, PurchaseOrder::State::Failed);
    // Failed is a final state: a yes that arrives afterwards finds no open order to deliver. The
    // next click opens a new order, and only that order's yes grants the item.
    pay(kTenTimes);
    EXPECT_FALSE(TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore())
        << "a late yes to a cancelled order grants nothing";
    row.OnClickBuy();
    EXPECT_TRUE(row.buying());
    EXPECT_EQ(sdk->callsOf("PurchaseProduct").size(), payments + 1);
    pay(kTenTimes);
    EXPECT_TRUE(TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore());
}

TEST_F(StoreRows, ThePremiumShopListsItsRowsInOrderAndOneSetPerShowing) {
    auto* popup = premiumShop();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->m_table, nullptr);
    // Each row by its name, which orders the table, and what it is.
    const auto rows = [&] {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& c : popup->m_table->node().children()) {
            // A row with none of these components stays "?", which the wanted list never contains,
            // so an unknown row fails the comparison.
            std::string kind = c->get<ListTitleComponentHelper>()  ? "title"
                               : c->get<VipCardInShop>()           ? "super vip"
                               : c->get<ReviveRelayButton>()       ? "revive relay"
                               : c->get<DoubleCoinUpgradeHelper>() ? "double coins"
                               : c->get<TenTimesScoreButton>()     ? "ten times"
                                                                   : "?";
            // Upgrade rows share one component, so their kind is the name of the upgrade they
            // sell. This comes last and replaces what the chain above found.
            if (const auto* u = c->get<UpgradeHelper>()) kind = std::string(NameOf(u->type()));
            out.emplace_back(std::string(c->name()), kind);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    for (const bool tenTimes : {false, true}) {
        SCOPED_TRACE(tenTimes ? "ten-times switch on" : "ten-times switch off");
        // This setting decides whether the ten-times row is listed. It is set before the fill,
        // which builds the rows by it.
        OnlineSettings::SetForTests(
            tenTimes ? std::map<std::string, std::string>{{"IsFacebookCharacterOn", "true"}}
                     : std::map<std::string, std::string>{});
        // The first fill runs before the collector exists, so the exposures counted below come
        // from the second fill alone. Filling twice also shows that old rows are removed and not
        // added to.
        popup->FillTable();
        testkit::EventReports exposures(EventLogType::ExposureRate);
        popup->FillTable();
        // The ten-times row's exposure names the revive relay, as the revive relay's row does.
        const std::string relay = InAppManager::GetSubProductId(InAppProducts::reviveRelay());
        // The equals sign is part of the match, so a longer product id that merely ends in the
        // same letters is not counted.
        EXPECT_EQ(std::count_if(exposures.reports().begin(), exposures.reports().end(),
                                [&](const std::string& r) { return r.ends_with("=" + relay); }),
                  tenTimes ? 2 : 1);
        std::vector<std::string> want = {"title", "revive relay", "double coins"};
        if (tenTimes) want.push_back("ten times");
        for (const char* k : {"title", "jetpack", "supersneakers", "coinmagnet", "doubleMultiplier"})
            want.push_back(k);
        const auto got = rows();
        ASSERT_EQ(got.size(), want.size()) << "one set of rows after two fills";
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Pads the index to three digits: 7 becomes "007" and 10 becomes "010". There are
            // eight rows without the ten-times row and nine with it, so the last name is "007" or
            // "008".
            const std::string name = std::string(i < 10 ? "00" : "0") + std::to_string(i);
            EXPECT_EQ(got[i].first, name);
            EXPECT_EQ(got[i].second, want[i]) << "row " << name;
        }
        // One helper for each of the four upgrade rows. The list must not grow with repeated fills
        // either.
        EXPECT_EQ(popup->cachedUpgradeHelpers.size(), 4u);
    }
    // Shown again after the player scrolled down: the list is back at its first row.
    ASSERT_NE(popup->m_parentDragPanel, nullptr);
    popup->m_parentDragPanel->moveRelative({0, 300, 0});
    popup->FillTable();
    const ui::Panel* panel = ui::Panel::of(popup->m_parentDragPanel->node());
    ASSERT_NE(panel, nullptr);
    // The visible top edge is the region's centre plus the scroll offset plus half the height,
    // which w holds. A centre of 0, an offset of -20 and a height of 600 give 280. The content's
    // top has to lie there within half a unit.
    const float top = panel->clipRegion.y + panel->clipOffset().y + panel->clipRegion.w * 0.5f;
    EXPECT_NEAR(popup->m_parentDragPanel->contentBounds().max().y, top, 0.5f);
}

TEST_F(StoreRows, BuyAllLevelsComeWithTheDeliveryOfItsOwnOrder) {
    PlayerInfoPowerups& p = player().Powerups();
    const int last = Upgrades::upgrades.at(PowerupType::jetpack).numberOfTiers - 1;
    // One level is owned beforehand, so the delivery has to stop at the last tier and not simply
    // add a full set on top.
    p.IncreasePowerupTier(PowerupType::jetpack);
    {
        BuyAllButton& button = engine.world().create("all").add<BuyAllButton>();
        button.initBuyButton(PowerupType::jetpack);
        button.OnClick();
        ASSERT_TRUE(button.buying());
        fail("com.tovrik.velmorglidders.keystier42");
        EXPECT_TRUE(button.buying()) << "another product's failure drops nothing";
        // The button goes before the answer: the order still names its upgrade.
        engine.world().destroyNow(button.node());
    }
    pay(kBuyAll);
    EXPECT_EQ(p.GetCurrentTier(PowerupType::jetpack), last);
    pay(kBuyAll);
    EXPECT_EQ(p.GetCurrentTier(PowerupType::jetpack), last) << "granted once";
    // The order's origin text is the prefix "BuyAllButton:" followed by the upgrade's name. This
    // is how a delivery finds its upgrade after the button is gone. A foreign prefix or an unknown
    // name gives _notset.
    EXPECT_EQ(BuyAllButton::TypeOfOrder("BuyAllButton:coinmagnet"), PowerupType::coinmagnet);
    EXPECT_EQ(BuyAllButton::TypeOfOrder("another origin"), PowerupType::_notset);
    EXPECT_EQ(BuyAllButton::TypeOfOrder("BuyAllButton:nothing"), PowerupType::_notset);
}

TEST_F(StoreRows, SuperGiftSaleReadsItsPackWholeAndDeliversItOnce) {
    // Thirty hours ahead is a later calendar day at any time of day: 01:00 leads to 07:00 on the
    // next day, and 23:00 to 05:00 two days on.
    const Tovrik::DateTime tomorrow = Tovrik::CDateTime::Now() + Tovrik::TimeSpan::FromHours(30);
    // Packs the day into one number as year, month, day. Month 4 and day 9 add 400 and 9, so the
    // number ends in 0409.
    const std::string end = std::to_string(tomorrow.Year() * 10000 + tomorrow.Month() * 100 + tomorrow.Day());
    // Held by value, yet it later shows the end date that Discount() stored, so it reads the
    // player's state and is no snapshot.
    PlayerInfoOffers offers = player().Offers();
    offers.canBuySuperGifts(false);
    OnlineSettings::SetForTests({{"super_gift_time", end}, {"in_app_super_gift", "20000;15;x"}});
    // Discount() does more than answer: an end date it has not seen before makes the offer buyable
    // again and is remembered as the expiry.
    EXPECT_TRUE(SuperGiftButton::Discount()) << "a new end date re-arms the offer";
    EXPECT_EQ(offers.superGiftexpired(), std::stoi(end));

    SuperGiftButton& row = engine.world().create("gift").add<SuperGiftButton>();
    // The pack is coins, keys and boards, split by semicolons. It counts only as a whole: here the
    // first two numbers are good, yet the coins stay at 12000. Two fields alone are refused as
    // well, while blanks around the numbers do no harm.
    row.ActivateSuperGift();
    EXPECT_EQ(SuperGiftButton::SuperGiftCoins(), 12000) << "a damaged pack leaves the amounts whole";
    EXPECT_EQ(SuperGiftButton::SuperGiftKeys(), 10);
    OnlineSettings::SetForTests({{"super_gift_time", end}, {"in_app_super_gift", "20000;15"}});
    row.ActivateSuperGift();
    EXPECT_EQ(SuperGiftButton::SuperGiftCoins(), 12000);
    OnlineSettings::SetForTests({{"super_gift_time", end}, {"in_app_super_gift", " 20000 ; 15 ; 7 "}});
    row.ActivateSuperGift();
    EXPECT_EQ(SuperGiftButton::SuperGiftCoins(), 20000);
    EXPECT_EQ(SuperGiftButton::SuperGiftKeys(), 15);
    EXPECT_EQ(SuperGiftButton::SuperGiftBoards(), 7);

    const int coins = player().amountOfCoins(), keys = player().amountOfKeys();
    row.Buy();
    pay(kSuperGift);
    // The answer comes twice for one order, and the balances checked below may rise only once.
    pay(kSuperGift);
    EXPECT_EQ(player().amountOfCoins(), coins + 20000);
    EXPECT_EQ(player().amountOfKeys(), keys + 15);
    EXPECT_FALSE(SuperGiftButton::Discount()) << "bought for this date";

    // The countdown's end closes the offer; a date that is no date is no offer.
    OnlineSettings::SetForTests({{"super_gift_time", "20190230"}});
    EXPECT_FALSE(SuperGiftButton::Discount());
    // February has no 30th day, so the conversion falls back to a time in 1970, which is long past
    // and keeps the offer closed.
    EXPECT_EQ(SuperGiftButton::ChangeToDateTime(20190230).Year(), 1970);
    OnlineSettings::SetForTests({});
    EXPECT_FALSE(SuperGiftButton::Discount());
    EXPECT_EQ(offers.superGiftexpired(), 0);
}

TEST_F(StoreRows, TheLevelBarHasASlotPerLevelAndALitMarkPerLevelBought) {
    const int n = Upgrades::upgrades.at(PowerupType::coinmagnet).numberOfTiers;
    // Two levels are bought below, and the starting level counts as a tier too, so at least three
    // are needed.
    ASSERT_GE(n, 3);
    PlayerInfoPowerups& p = player().Powerups();
    p.IncreasePowerupTier(PowerupType::coinmagnet);
    p.IncreasePowerupTier(PowerupType::coinmagnet);
    eng::Node& bar = engine.world().create("bar");
    UITierHelper& tiers = bar.add<UITierHelper>();
    tiers.SetupTiers(PowerupType::coinmagnet);
    // Looks only at the bar's direct children and gives null when the name is absent, so the
    // checks for null have to come before a sprite is used.
    const auto named = [&](const std::string& name) -> ui::Sprite* {
        for (const auto& c : bar.children())
            if (c->name() == name) return c->get<ui::Sprite>();
        return nullptr;
    };
    ASSERT_NE(named("0background"), nullptr);
    EXPECT_EQ(named("0background")->width, 20 * n - 10);
    EXPECT_EQ(named("0background")->spriteName, "progressbar_background");
    // One background, a slot for each level that can be bought and two lit marks. With seven tiers
    // that is 1 + 6 + 2 = 9 children.
    EXPECT_EQ(bar.children().size(), static_cast<std::size_t>(1 + (n - 1) + 2));
    ASSERT_NE(named("slot4"), nullptr);
    EXPECT_FLOAT_EQ(named("slot4")->node().xform().localPosition().x, 65);
    ASSERT_NE(named("ActiveSlot2"), nullptr);
    EXPECT_FLOAT_EQ(named("ActiveSlot2")->node().xform().localPosition().x, 24);
    EXPECT_EQ(named("ActiveSlot3"), nullptr);
    EXPECT_FALSE(tiers.ResetTiers());
    while (p.GetCurrentTier(PowerupType::coinmagnet) < n - 1) p.IncreasePowerupTier(PowerupType::coinmagnet);
    EXPECT_TRUE(tiers.ResetTiers());
    // With the bar full there are as many lit marks as slots, so seven tiers give 1 + 12 = 13
    // children. Pieces left over from the first build would make the number larger.
    EXPECT_EQ(bar.children().size(), static_cast<std::size_t>(1 + 2 * (n - 1))) << "built again from scratch";
}

TEST_F(StoreRows, TheTenTimesPopupMakesItsTouchableItemOnceBelowTheRootsTop) {
    uiframework::registerTypes();
    playloop::registerTypes();
    const auto layout = eng::Resources::loadTemplate("Prefabs/Popups/TenTimesScorePopup");
    ASSERT_TRUE(layout);
    eng::Node& uiRoot = engine.world().create("UI Root");
    uiRoot.add<ui::Root>().manualHeight = 800;
    // The popup is cloned below the root because the item's place is worked out from that root's
    // height: 800 / 2 - 212 = 188.
    auto* popup = engine.world().clone(*layout, &uiRoot).get<TenTimesScorePopup>();
    ASSERT_NE(popup, nullptr);
    popup->Init();
    popup->Show();
    eng::Node* item = popup->tenTimesScore();
    ASSERT_NE(item, nullptr);
    // Half the root's design height less 212 above the popup's centre.
    EXPECT_EQ(item->xform().localPosition(), (eng::Vec3{2, 800 / 2 - 212, 0}));
    std::vector<ui::Widget*> widgets;
    item->findAllInTree<ui::Widget>(widgets, true);
    EXPECT_TRUE(std::any_of(widgets.begin(), widgets.end(), [](const ui::Widget* w) { return w->collider; }))
        << "the item takes the touches that land on it";
    // The count is taken with the item in place, so hiding and showing again must neither add a
    // second item nor replace the first.
    const std::size_t children = popup->node().children().size();
    popup->Hide();
    popup->Show();
    EXPECT_EQ(popup->tenTimesScore(), item) << "one item for the popup's life";
    EXPECT_EQ(popup->node().children().size(), children);
    popup->Hide();
}

TEST_F(StoreRows, TheThanksGiftTellsItsListOnceForTwoClicksAndOnePaymentAndIsThenSoldOut) {
    const std::string product(InAppData::inAppTier12);
    player().Offers().canBuyThanksGifts(true);
    eng::Node& n = engine.world().create("thanks");
    ThanksGiftButton& row = n.add<ThanksGiftButton>();
    // The labels are attached before awake() is called by hand, because awake() writes the title
    // text into one of them.
    row._title = &engine.world().create("Title", &n).add<ui::Label>();
    row._6price = &engine.world().create("Price", &n).add<ui::Label>();
    row.awake();
    EXPECT_FALSE(row._title->text.empty());
    int told = 0;
    row.successCallBack = [&](eng::Node& button) {
        EXPECT_EQ(&button, &n);
        ++told;
    };
    const int coins = player().amountOfCoins(), keys = player().amountOfKeys();
    // Both clicks come before the single answer. The callback, the coins and the keys must each
    // react just once.
    row.Buy();
    row.Buy();
    pay(product);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(player().amountOfCoins(), coins + InAppData::ThanksGiftCoins);
    EXPECT_EQ(player().amountOfKeys(), keys + InAppData::ThanksGiftKeys);
    EXPECT_FALSE(player().Offers().canBuyThanksGifts());
    // Sold out: a click starts no payment, a repeated answer grants nothing.
    const auto payments = sdk->callsOf("PurchaseProduct").size();
    row.Buy();
    EXPECT_EQ(sdk->callsOf("PurchaseProduct").size(), payments);
    pay(product);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(player().amountOfCoins(), coins + InAppData::ThanksGiftCoins);
}

TEST_F(StoreRows, OpeningARowOfThePremiumShopClosesTheOneOpen) {
    auto* popup = premiumShop();
    ASSERT_NE(popup, nullptr);
    popup->FillTable();
    // Guards the two indexes used next.
    ASSERT_GE(popup->cachedUpgradeHelpers.size(), 2u);
    UpgradeHelper& a = *popup->cachedUpgradeHelpers[0];
    UpgradeHelper& b = *popup->cachedUpgradeHelpers[1];
    using S = UpgradeHelper::AnimState;
    engine.runFrame(1.0 / 60);  // the rows' start step
    a.OnClick();
    // A single frame of 0.2 seconds carries the fold to its end, so the state read next is the
    // settled one.
    engine.runFrame(0.2);  // past the fold tween's end
    ASSERT_EQ(a.animState(), S::Open);
    // The first row gets no click of its own here, so opening the second has to be what folds it.
    b.OnClick();
    engine.runFrame(0.2);
    EXPECT_EQ(a.animState(), S::Closed) << "one row of the list open at a time";
    EXPECT_EQ(b.animState(), S::Open);
}
