// The celebration popup's offers to buy another batch of boxes, its prize buttons and tables, and the
// decision to offer a double-up.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "debug/DebugSystemManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "events/festival/LuckyHolidayDoubleupButton.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/MysteryBox.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/ads/VelmorAdManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/PurchaseLedger.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/BuyButtonIngame.h"
#include "shop/store/PurchaseHandler.h"
#include "testkit/LogCapture.h"
#include "testkit/TreasureSample.h"
#include "testkit/VideoAds.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/MysteryBoxDoubleUp.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/CoinBoxSizer.h"
#include "ui/framework/widgets/ScreenFit.h"
#include "velmor_source_dir.h"

using O = CelebrationRewardOrigin;
using T = CelebrationRewardType;

namespace {

// Each test gets its own engine and a popup cloned from the real prefab, on top of the profile
// that ProfileTest prepares. The reward queue, purchases, settings, slide-ins and onClose are
// static and outlive a test, so both SetUp and TearDown reset them.
class OffersTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        RewardManager::ResetForTests();
        InAppManager::ResetForTests();
        OnlineSettings::SetForTests({});
        UIScreenController::detachedSlideIns.clear();
        CelebrationPopup::onClose = nullptr;
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        // The type registrations above and this content root come before loadTemplate, which names
        // the prefab by a path relative to the content folder.
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Strings::Unload();
        Strings::SetLanguage("english");
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/CelebrationPopup");
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use popup without checking it for null. TearDown still runs.
        ASSERT_NE(tpl, nullptr);
        popup = engine.world().clone(*tpl).get<CelebrationPopup>();
        ASSERT_NE(popup, nullptr);
        popup->Init();
        // Well past the start, so that the first tap is not within the guard of the initial time.
        engine.runFrames(200);
    }
    void TearDown() override {
        testkit::NoVideos();
        CelebrationPopup::onClose = nullptr;
        RewardManager::ResetForTests();
        InAppManager::ResetForTests();
        OnlineSettings::SetForTests({});
        // Some tests assign hasSIM, BuyButtonIngame's flag and the time scale directly; they are
        // put back here so that no later test inherits them.
        Globals::hasSIM.Unpin();
        BuyButtonIngame::buySuperMysteryBoxFromShop = false;
        UIScreenController::detachedSlideIns.clear();
        eng::Time::setTimeScale(1);
        Strings::Unload();
        eng::Resources::setContentRoot("");
        // The base class goes last, after the popup's own statics are cleared, in the reverse
        // order of SetUp.
        ProfileTest::TearDown();
    }
    // Opens the boxes as a player's taps would until the reveal waits for the continue tap.
    bool RevealToTheTap() {
        // Gives up after 600 frames, so a reveal that never settles ends in a false result instead
        // of a hang.
        for (int i = 0; i < 60 * 10 && !popup->waitingForTap(); ++i) {
            // A tap is sent only while no box is opening and the open area accepts taps; otherwise
            // the loop just lets the animation run on.
            if (!popup->openingBoxNow() && popup->openAreaEnabled()) popup->FingerReleased();
            engine.runFrame();
        }
        // Reads the state again instead of assuming success, so running out of frames returns
        // false. Callers assert on it.
        return popup->waitingForTap();
    }
    eng::Engine engine;
    // Not owned: the clone lives in the engine's world and goes away with it.
    CelebrationPopup* popup = nullptr;
};

// Counts the profile copies renamed into place, the last step of writing one.
class ProfileWrites {
  public:
    ProfileWrites() {
        // SetWriteHook hands back the hook it replaces, which is kept for the destructor. While
        // this counter lives, the hook before it is not called.
        previous_ = Tovrik::Common::FileUtil::SetWriteHook(
            [this](Tovrik::Common::FileUtil::WriteStep step, const std::string&) {
                if (step == Tovrik::Common::FileUtil::WriteStep::Rename) ++copies;
            });
    }
    // Restores the earlier hook, so counters that overlap must end in the reverse order of their
    // creation.
    ~ProfileWrites() { Tovrik::Common::FileUtil::SetWriteHook(std::move(previous_)); }
    // The hook captures this, so a copy would leave it counting into the first object and would
    // restore the earlier hook twice. Deleting the copies also rules out moves.
    ProfileWrites(const ProfileWrites&) = delete;
    ProfileWrites& operator=(const ProfileWrites&) = delete;
    // The copies one save writes.
    static int PerSave() {
        // This counter takes over the hook for one save. Calling PerSave while another
        // ProfileWrites lives would hide that save from the outer counter, so the tests measure
        // before they start their own.
        ProfileWrites w;
        PlayerInfo::Instance().Save();
        return w.copies;
    }
    int copies = 0;

  private:
    Tovrik::Common::FileUtil::WriteHook previous_;
};

// Counts the waiting rewards of one origin, so that a test can tell a bought batch from other
// prizes in the queue.
int Queued(O origin) {
    int n = 0;
    for (const auto& r : RewardManager::RewardsToUnlock()) n += r.origin == origin ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(OffersTest, BuyingAnotherBatchChargesOnceQueuesTheBatchAndRespectsTheLimitAndTheGuard) {
    struct Case {
        const char* name;
        // Chooses the currency as well as the box: normal boxes are paid in coins, super boxes in
        // keys.
        bool super = false;
        int balance = 0;
        // Left empty, the row leaves the setting out altogether, which stands for no limit rather
        // than a limit of zero.
        std::optional<int> limit;  // the online purchase limit
        int alreadyBought = 0;     // boxes bought under the limit
        float sinceLastTap = 10;   // seconds of game time
        // Outcome.
        int queued = 0;
        int balanceAfter = 0;
        // A short balance does not open the purchase at once; it leaves a callback in
        // CelebrationPopup::onClose, and the row checks that the callback is there.
        bool currencyOffer = false;  // deferred until the popup hides
        bool limitMessage = false;
        int limitCountAfter = 0;
    };
    // A batch is ten boxes, at 5000 coins or 20 keys. So 7000 coins leave 2000, and 25 keys leave
    // 5. The guard between taps is strict: 2.0 s is still refused and 2.01 s passes. With a limit
    // of 20, ten bought plus ten is allowed, while eleven plus ten makes 21 and the whole batch is
    // refused, not cut down to nine.
    const std::vector<Case> cases = {
        {"coins cover the batch", false, 7000, {}, 0, 10, 10, 2000, false, false, 0},
        {"coins exactly the batch", false, 5000, {}, 0, 10, 10, 0, false, false, 0},
        {"one coin short", false, 4999, {}, 0, 10, 0, 4999, true, false, 0},
        {"second tap 2.0 s after", false, 9000, {}, 0, 2.0f, 0, 9000, false, false, 0},
        {"second tap 2.01 s after", false, 9000, {}, 0, 2.01f, 10, 4000, false, false, 0},
        {"limit leaves ten", false, 9000, 20, 10, 10, 10, 4000, false, false, 20},
        {"limit leaves nine", false, 9000, 20, 11, 10, 0, 9000, false, true, 11},
        {"keys cover the super batch", true, 25, {}, 0, 10, 10, 5, false, false, 0},
        {"keys short", true, 19, {}, 0, 10, 0, 19, true, false, 0},
        {"super limit counts apart", true, 30, 10, 0, 10, 10, 10, false, false, 10},
    };
    auto& p = PlayerInfo::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RewardManager::ResetForTests();
        CelebrationPopup::onClose = nullptr;
        UIScreenController::detachedSlideIns.clear();
        // The rows share one popup, and the check below compares these counts with this row's
        // batch alone, so they start from zero.
        popup->remainingOpenMysteryBoxTimes = popup->remainingOpenSuperMysteryBoxTimes = 0;
        // The same setting name carries the limit for normal and super rows; what differs between
        // them is the counter measured against it.
        OnlineSettings::SetForTests(c.limit ? std::map<std::string, std::string>{{"MysteryBoxLimitedNumber",
                                                                                  std::to_string(*c.limit)}}
                                            : std::map<std::string, std::string>{});
        p.Offers().MysteryBoxLimitedNum(c.super ? 0 : c.alreadyBought);
        p.Offers().SuperMysteryBoxLimitedNum(c.super ? c.alreadyBought : 0);
        if (c.super) {
            p.amountOfKeys(c.balance);
        } else {
            p.amountOfCoins(c.balance);
        }
        // Moves the last tap back in time instead of running the engine, so the 2.0 s and 2.01 s
        // rows meet the guard at their exact distances.
        popup->preTime = eng::Time::time() - c.sinceLastTap;
        MissionsManager::Clear();
        // Writes the row's starting state first, so that after a refused purchase the file still
        // holds this row's balance and count, not those of the row before.
        p.Save();
        // Measured before the row's own counter is created, because PerSave takes over the write
        // hook while it runs.
        const int perSave = ProfileWrites::PerSave();
        // Pending rewards may carry over from earlier rows, so the check looks at growth and not
        // at the total.
        const auto pendingBefore = static_cast<int>(p._pendingRewards.size());
        ProfileWrites writes;
        if (c.super)
            popup->BuySuperMysteryBox();
        else
            popup->BuyMysteryBox();
        // The boxes, their price and the limit's count reach the file together, in one write.
        EXPECT_LE(writes.copies, perSave);
        {
            // A second PlayerInfo reads the file afresh, so these checks prove that boxes, price
            // and count were stored and not merely changed in memory. A batch saved without its
            // price, or the reverse, would fail here.
            PlayerInfo saved;
            saved.Load();
            EXPECT_EQ(c.super ? saved.amountOfKeys() : saved.amountOfCoins(), c.balanceAfter);
            EXPECT_EQ(static_cast<int>(saved._pendingRewards.size()) - pendingBefore, c.queued);
            EXPECT_EQ(
                c.super ? saved.Offers().SuperMysteryBoxLimitedNum() : saved.Offers().MysteryBoxLimitedNum(),
                c.limitCountAfter);
        }
        const O origin = c.super ? O::SuperMysteryBox : O::MysteryBox;
        // The same outcome is checked again in memory, in the reward queue and on the popup, which
        // must agree with the file.
        EXPECT_EQ(Queued(origin), c.queued);
        EXPECT_EQ(c.super ? p.amountOfKeys() : p.amountOfCoins(), c.balanceAfter);
        EXPECT_EQ(c.super ? popup->remainingOpenSuperMysteryBoxTimes : popup->remainingOpenMysteryBoxTimes,
                  c.queued);
        EXPECT_EQ(static_cast<bool>(CelebrationPopup::onClose), c.currencyOffer);
        // The emptiness test comes first because back() on an empty list is undefined. The list
        // was cleared for this row, so a message found here belongs to this purchase.
        EXPECT_EQ(!UIScreenController::detachedSlideIns.empty() &&
                      UIScreenController::detachedSlideIns.back().type() == SlideInType::ErrorMessage,
                  c.limitMessage);
        EXPECT_EQ(c.super ? p.Offers().SuperMysteryBoxLimitedNum() : p.Offers().MysteryBoxLimitedNum(),
                  c.limitCountAfter);
        // A normal batch tells the missions of every box: its price spent and one box bought.
        if (!c.super) {
            // Ten boxes at 500 coins report 5000 spent and ten bought. A refused batch must report
            // zero for both, which the same formula covers.
            EXPECT_EQ(MissionsManager::Total(MissionTarget::SpendCoin), 500 * c.queued);
            EXPECT_EQ(MissionsManager::Total(MissionTarget::BuyMysterybox), c.queued);
        }
    }
}

// The shop's buy button and the offer to buy another batch count against one limit.
TEST_F(OffersTest, TheBuyAgainButtonsNameTheirOffers) {
    // Reads the text from the cloned prefab's own Label child, so the test covers what the content
    // and the language table put on the button.
    const auto text = [](eng::Node* button) { return button->findChild("Label")->get<ui::Label>()->text; };
    EXPECT_EQ(text(popup->buyMysteryButton), "Open ten more");
    EXPECT_EQ(text(popup->goBuySuperMysteryBoxButton), "Open ten more super boxes");
    EXPECT_EQ(popup->labelBuySuperMysteryBoxPrice->node().xform().localPosition().x, 5.0f);
}

// One box bought through PurchaseHandler brings the counter to 1 and a batch from the popup brings
// it to 11. A second batch would make 21, above the limit of 20, and must leave the counter at 11.
TEST_F(OffersTest, BoxesBoughtInTheShopCountAgainstTheBuyAgainLimit) {
    auto& p = PlayerInfo::Instance();
    OnlineSettings::SetForTests({{"MysteryBoxLimitedNumber", "20"}});
    for (const bool super : {false, true}) {
        SCOPED_TRACE(super);
        RewardManager::ResetForTests();
        // Cleared for each kind of box, since the test later expects no message after the first
        // batch and one after the second.
        UIScreenController::detachedSlideIns.clear();
        popup->remainingOpenMysteryBoxTimes = popup->remainingOpenSuperMysteryBoxTimes = 0;
        p.Offers().MysteryBoxLimitedNum(0);
        p.Offers().SuperMysteryBoxLimitedNum(0);
        // Both balances are far above any price used here, so a refusal can only come from the
        // limit.
        p.amountOfCoins(100000);
        p.amountOfKeys(1000);
        const PowerupType type = super ? PowerupType::supermysterybox : PowerupType::mysterybox;
        // Reads the counter at each call rather than once, so the same helper serves before and
        // after every purchase.
        auto counted = [&] {
            return super ? p.Offers().SuperMysteryBoxLimitedNum() : p.Offers().MysteryBoxLimitedNum();
        };
        bool bought = false;
        PurchaseHandler::Instance().PurchaseUpgrade(
            type, [&] { bought = true; }, [] {});
        // The success callback has to run inside PurchaseUpgrade, as no frame passes between the
        // call and this check.
        ASSERT_TRUE(bought);
        EXPECT_EQ(counted(), 1) << "a box bought in the shop counts against the limit";
        auto buyAgain = [&] {
            // Sets the last tap ten seconds back before each purchase. Without it the second batch
            // would be refused by the guard between taps, and the test would never reach the
            // limit.
            popup->preTime = eng::Time::time() - 10;
            super ? popup->BuySuperMysteryBox() : popup->BuyMysteryBox();
        };
        buyAgain();
        EXPECT_EQ(counted(), 11);
        EXPECT_TRUE(UIScreenController::detachedSlideIns.empty());
        // Nine left of the twenty: a batch of ten is refused.
        buyAgain();
        EXPECT_EQ(counted(), 11);
        ASSERT_FALSE(UIScreenController::detachedSlideIns.empty());
        EXPECT_EQ(UIScreenController::detachedSlideIns.back().type(), SlideInType::ErrorMessage);
    }
}

// A box bought again on the popup adds its price to what was spent on the box through the profile's
// setter, so the box switches to the weight set of the new amount as a box bought in the shop does.
TEST_F(OffersTest, BoxesBoughtAgainSwitchTheBoxsWeightSetByTheAmountSpent) {
    auto& p = PlayerInfo::Instance();
    // The prize lists and weight sets are static and built on first read. Resetting them makes
    // that first read happen here, under the settings chosen below.
    MysteryBox::ResetForTests();
    const bool hadSim = Globals::hasSIM;
    Globals::hasSIM = true;  // the box's character switch is on only with a SIM card
    OnlineSettings::SetForTests({{"IsFacebookCharacterOn", "True"}});
    // the first read of a prize list builds the boxes: with the switch on and nothing spent, the first set
    ASSERT_FALSE(MysteryBox::listSuperMysteryBoxCharacters().empty());
    ASSERT_EQ(p.Rewards().AmountOfKeysToOpenSuperMysterybox(), 0);
    // Confirms the starting set, so that the index checked after the purchase is known to come
    // from the amount spent.
    ASSERT_EQ(MysteryBox::currentSuperMysteryBoxWeightIndex, 1);
    p.amountOfKeys(1000);
    popup->preTime = eng::Time::time() - 10;
    popup->BuySuperMysteryBox();
    ASSERT_GT(p.Rewards().AmountOfKeysToOpenSuperMysterybox(), 0);
    // The expected set is worked out from the amount the profile recorded: up to and including 100
    // keys it is set 1, above that set 2. The test therefore does not depend on the price of a
    // batch.
    EXPECT_EQ(MysteryBox::currentSuperMysteryBoxWeightIndex,
              p.Rewards().AmountOfKeysToOpenSuperMysterybox() <= 100 ? 1 : 2);
    Globals::hasSIM = hadSim;
    // Drops the boxes built with the character switch on, so that later tests build theirs from
    // their own settings.
    MysteryBox::ResetForTests();
}

// The super buy button's height by the screen's shape, the bounds tested from the widest.
TEST(SuperBuyButtonHeight, FollowsTheScreensShape) {
    // The rows stand in pairs on either side of a bound: 0.6 still gives 74 while 0.599 gives 92,
    // and 0.5625 gives 92 while 0.561 gives no height at all. The heights do not rise steadily
    // with the aspect (60, -180, 74, 92), so testing the bounds in another order would pick the
    // wrong one.
    const std::vector<std::pair<float, std::optional<float>>> cases = {
        {0.75f, 60.0f},   {0.74f, 60.0f},         {0.66f, 60.0f},       {0.655f, -180.0f},
        {0.63f, -180.0f}, {0.624f, 74.0f},        {0.6f, 74.0f},        {0.599f, 92.0f},
        {0.5625f, 92.0f}, {0.561f, std::nullopt}, {0.46f, std::nullopt}};
    for (const auto& [aspect, y] : cases) {
        SCOPED_TRACE(aspect);
        EXPECT_EQ(CelebrationPopup::SuperBuyButtonHeight(aspect), y);
    }
}

TEST_F(OffersTest, AShortBalanceOpensTheCurrencyOfferOnlyWhenThePopupHides) {
    // Ten coins cannot pay the 5000 of a batch, so the purchase leaves a callback and no pending
    // in-app order.
    PlayerInfo::Instance().amountOfCoins(10);
    popup->BuyMysteryBox();
    ASSERT_TRUE(CelebrationPopup::onClose);
    EXPECT_FALSE(InAppManager::Instance().pending().has_value());
    // Queues one prize so that the popup has a box to show and can go through a real Show and
    // Hide.
    CelebrationReward coins;
    coins.origin = O::MysteryBox;
    coins.rewardType = T::coins;
    coins.amount = 5;
    RewardManager::AddRewardToUnlock(coins);
    popup->Show();
    // The labels carry the price of the whole batch, not of one box.
    EXPECT_EQ(popup->labelBuyMysteryBoxPrice->text, "5000");
    EXPECT_EQ(popup->labelBuySuperMysteryBoxPrice->text, "20");
    popup->Hide();
    // Hide must leave the static callback empty; one left behind would run again at a later close.
    EXPECT_FALSE(CelebrationPopup::onClose);
}

// The debug panel's batch size replaces the offer's ten boxes, at as many times the price; below 1
// the offer keeps its ten, and a batch no balance can pay buys nothing.
TEST_F(OffersTest, TheDebugBatchSizeSetsHowManyBoxesTheOfferBuys) {
    auto& p = PlayerInfo::Instance();
    // Each pair is the debug size and the boxes expected. 25 boxes cost 12500 and leave 87500 of
    // 100000 coins; 0 falls back to ten boxes for 5000. At 500 coins each, 2147483647 boxes cost
    // more than an int can hold, so a price that wrapped round might seem payable; the row expects
    // no boxes and an untouched balance.
    const std::pair<int, int> cases[] = {{25, 25}, {0, 10}, {2147483647, 0}};
    for (const auto& [debugCount, bought] : cases) {
        SCOPED_TRACE(debugCount);
        RewardManager::ResetForTests();
        popup->remainingOpenMysteryBoxTimes = 0;
        DebugSystemManager::OpenMysteryBoxTimes = debugCount;
        // The balance is set anew for each row, since the check subtracts one batch from 100000.
        p.amountOfCoins(100000);
        popup->preTime = eng::Time::time() - 10;
        popup->BuyMysteryBox();
        EXPECT_EQ(Queued(O::MysteryBox), bought);
        EXPECT_EQ(p.amountOfCoins(), 100000 - 500 * bought);
    }
    // The debug size is static and the fixture does not reset it, so it is set back here for the
    // tests that expect ten boxes.
    DebugSystemManager::OpenMysteryBoxTimes = 0;
    CelebrationPopup::onClose = nullptr;
}

// A batch bought while the player looks at a prize opens the boxes that come forward by themselves from
// the first one on, before any of the batch was revealed.
TEST_F(OffersTest, ABatchBoughtAtAPrizeOpensTheNextBoxOnItsOwn) {
    auto& p = PlayerInfo::Instance();
    p.amountOfCoins(100000);
    // Hunt boxes: no offer to double their prize holds the taps.
    for (int i = 0; i < 2; ++i)
        RewardManager::AddRewardToUnlock(CelebrationReward(O::WeeklyChallengeMysteryBox, T::keys, 1, 0, 0));
    popup->Show();
    ASSERT_EQ(popup->rewardsToUnlock().size(), 2u);
    // This one tap opens the first box. The loop after it sends none, so the reveal has to reach
    // its waiting state by itself.
    popup->FingerReleased();
    for (int i = 0; i < 60 * 20 && !popup->waitingForTap(); ++i) engine.runFrame();
    ASSERT_TRUE(popup->waitingForTap());
    // The purchase is made while the reveal waits at the first prize, with the guard between taps
    // already expired.
    popup->preTime = eng::Time::time() - 10;
    popup->BuyMysteryBox();
    // The count still holds the full batch: the prize on show was queued before the purchase and
    // must not be taken from it.
    ASSERT_EQ(popup->remainingOpenMysteryBoxTimes, CelebrationPopup::BUY_MYSTERY_BOX_TIMES());
    // Continue taps are sent only while the reveal waits and stop once the second box comes
    // forward, so no tap of the test can be what opens that box.
    for (int i = 0; i < 60 * 5 && popup->currentReward() == 0; ++i) {
        if (popup->waitingForTap()) popup->ContinueTapped();
        engine.runFrame();
    }
    ASSERT_EQ(popup->currentReward(), 1);
    // Brought forward, then opened without a tap.
    for (int i = 0; i < 60 * 2 && !popup->openingBoxNow(); ++i) engine.runFrame();
    EXPECT_TRUE(popup->openingBoxNow());
    popup->Hide();
    popup->remainingOpenMysteryBoxTimes = 0;
}

TEST_F(OffersTest, PrizeButtonsFollowTheRevealedBoxAndSlideFromWhereTheyStand) {
    ASSERT_NE(popup->prizeButtonNormal, nullptr);
    ASSERT_NE(popup->prizeButtonSuper, nullptr);
    // The popup is activated directly rather than through Show, which lets ShowPrizeButton be
    // driven with no reward queued.
    popup->node().activate(true);
    struct Case {
        O origin;
        // Null means that all four buttons must be standing at the hidden position.
        eng::Node* shown;
        bool canBuy, canBuySuper;
    };
    // Any other origin only hides the normal button: it follows a normal box here.
    const std::vector<Case> cases = {{O::MysteryBox, popup->prizeButtonNormal, true, false},
                                     {O::TopRun, nullptr, false, false},
                                     {O::SuperMysteryBox, popup->prizeButtonSuper, false, true},
                                     {O::BeatFellowSuperMysteryBox, popup->prizeButtonSuper, false, true},
                                     {O::TokenMysteryBox, popup->prizeButtonToken, false, false},
                                     {O::MysteryBoxMini, popup->prizeButtonMini, false, false}};
    // The rows run in order on one popup, so each also checks that the button of the row before
    // has gone back.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.origin));
        popup->ShowPrizeButton(c.origin);
        // Sixty frames are enough for a slide to finish. The positions are then compared exactly,
        // so a slide must end on its target and not merely near it.
        engine.runFrames(60);
        EXPECT_EQ(popup->canShowBuyButton, c.canBuy);
        EXPECT_EQ(popup->canShowBuyButtonSuper, c.canBuySuper);
        // All four buttons are checked for each origin, which catches one left out beside the
        // right one.
        for (eng::Node* b : {popup->prizeButtonNormal, popup->prizeButtonSuper, popup->prizeButtonToken,
                             popup->prizeButtonMini})
            EXPECT_EQ(b->xform().localPosition(),
                      b == c.shown ? popup->_ShowPrizeButtonPosition : popup->_HidePrizeButtonPosition);
    }
    // Halfway out and told to come back, a button takes half the time.
    popup->ShowPrizeButton(O::MysteryBox);
    engine.runFrames(60);
    const eng::Vec3 half =
        eng::Vec3::lerp(popup->_HidePrizeButtonPosition, popup->_ShowPrizeButtonPosition, 0.5f);
    // Puts the button halfway by hand, as if its slide had been interrupted there.
    popup->prizeButtonNormal->xform().setLocalPosition(half);
    popup->ShowPrizeButton(O::MysteryBox);
    float t = 0;
    // The two-second bound ends the loop if the button never arrives; the time check below then
    // fails.
    while (popup->prizeButtonNormal->xform().localPosition() != popup->_ShowPrizeButtonPosition && t < 2) {
        engine.runFrame();
        t += eng::Time::delta();
    }
    // A full slide lasts 1 / buttonShowHideSpeed seconds, so half the distance must take 0.5 /
    // buttonShowHideSpeed. Restarting from the hidden position would take twice that.
    EXPECT_NEAR(t, 0.5f / CelebrationPopup::buttonShowHideSpeed, 0.05f);
}

// The prize button of a closed box slides out when a tap opens it; a bought batch opens its boxes
// without showing it at all.
TEST_F(OffersTest, ThePrizeButtonLeavesAsTheBoxOpensAndStaysOutOfABoughtBatch) {
    eng::Node* button = popup->prizeButtonNormal;
    ASSERT_NE(button, nullptr);
    RewardManager::AddRewardToUnlock(CelebrationReward(O::MysteryBox, T::keys, 1, 0, 0));
    popup->Show();
    engine.runFrames(60);
    ASSERT_EQ(button->xform().localPosition(), popup->_ShowPrizeButtonPosition);
    // Goes through the input queue with press and release in separate frames, so the popup's own
    // touch handling opens the box rather than a direct call.
    for (auto phase : {eng::TouchPhase::Began, eng::TouchPhase::Ended}) {
        eng::Input::queueTouch(0, {10, 10}, phase);
        engine.runFrame();
    }
    ASSERT_TRUE(popup->openingBoxNow());
    engine.runFrames(60);
    EXPECT_EQ(button->xform().localPosition(), popup->_HidePrizeButtonPosition);
    popup->Hide();

    // Setting the count by hand makes the popup behave as in the middle of a bought batch: the box
    // must be opening straight after Show, with no tap.
    popup->remainingOpenMysteryBoxTimes = 3;
    RewardManager::AddRewardToUnlock(CelebrationReward(O::MysteryBox, T::keys, 1, 0, 0));
    popup->Show();
    ASSERT_TRUE(popup->openingBoxNow());
    // Keeps the greatest distance over all sixty frames. Looking only at the end would miss a
    // button that slid out briefly and returned.
    float farthest = 0;
    // The distance is taken before each frame runs, so the state directly after Show counts as
    // well.
    for (int i = 0; i < 60; ++i, engine.runFrame())
        farthest = std::max(
            farthest, eng::Vec3::distance(button->xform().localPosition(), popup->_HidePrizeButtonPosition));
    EXPECT_EQ(farthest, 0.0f);
    popup->Hide();
    popup->remainingOpenMysteryBoxTimes = 0;
}

TEST_F(OffersTest, APrizeTableOpensOverTheBoxesAndItsCloseButtonLeavesThePopup) {
    popup->node().activate(true);
    // The menus' root: the table's dim is stretched across the screen in its units.
    engine.world().create("Root").add<ui::Root>().manualHeight = 640;
    // With a unit scale and a root 640 units high, the dim must be 640 high and as wide as the
    // screen's aspect makes it. The expected width comes from the same helper, so the test holds
    // for any window shape.
    const eng::Vec3 screen = UIStretch::StretchedScale({1, 1}, 640, UIStretch::ScreenAspect());
    for (auto type : {MysteryBox::Type::Normal, MysteryBox::Type::Super, MysteryBox::Type::Mini,
                      MysteryBox::Type::Token}) {
        popup->ShowPrizeList(type);
        ASSERT_NE(popup->prizeList(), nullptr);
        // The table hangs under the popup's node, which is what lets the close message it receives
        // below reach the popup.
        EXPECT_EQ(popup->prizeList()->parent(), &popup->node());
        const eng::Node* dim = popup->prizeList()->findChild("Dim");
        ASSERT_NE(dim, nullptr);
        EXPECT_NEAR(dim->xform().localScale().x, screen.x, 1e-3f);
        EXPECT_NEAR(dim->xform().localScale().y, 640, 1e-3f);
        // The table's own close routes back to the celebration popup.
        popup->prizeList()->post("ClosePrizeList");
        // The popup must forget the closed table at once, since the next round calls ShowPrizeList
        // again and checks the new one.
        EXPECT_EQ(popup->prizeList(), nullptr);
    }
    EXPECT_EQ(popup->node().findChild("PrizeMBPopup_Keys"), nullptr);
    // A kind without a table is named in the error and opens nothing.
    testkit::LogCapture log;
    popup->ShowPrizeList(static_cast<MysteryBox::Type>(7));
    EXPECT_EQ(popup->prizeList(), nullptr);
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "Unhandeled mysterybox type 7"));
}

TEST_F(OffersTest, TheDoubleUpOfferPlacesItselfBesideTheBuyButtons) {
    // A video on offer and a finished tutorial are given for all rows, so that only the reward,
    // the chance and the buy button decide the outcome.
    testkit::OfferVideos({Corvala::videoAd_03});
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
    struct Case {
        const char* name;
        CelebrationReward reward;
        bool buyButtonShown;
        int chance;
        bool offered;
        eng::Vec3 doublePosition;
    };
    auto coins = [](O o, int n) {
        CelebrationReward r;
        r.origin = o;
        r.rewardType = T::coins;
        r.amount = n;
        return r;
    };
    // Far too many coins and, in its row, a chance of zero would both rule out an ordinary double;
    // the flag alone must bring the offer.
    CelebrationReward birthday = coins(O::TopRun, 100000);
    birthday.birthyDayLuckyHolidayDouble = true;
    // For a normal box 4999 coins are offered and 5000 are not, while a super box is still offered
    // at 7999. With no buy button on show the double-up stands at x = -70; beside a buy button it
    // stands at 0.
    const std::vector<Case> cases = {
        {"small coins, no buy button", coins(O::MysteryBox, 4999), false, 100, true, {-70, 0, 0}},
        {"small coins beside the buy button", coins(O::MysteryBox, 4999), true, 100, true, {0, 0, 0}},
        {"too many coins", coins(O::MysteryBox, 5000), false, 100, false, {}},
        {"super box below its bound", coins(O::SuperMysteryBox, 7999), false, 100, true, {-70, 0, 0}},
        {"chance zero", coins(O::MysteryBox, 10), false, 0, false, {}},
        {"birthday double regardless", birthday, false, 0, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineSettings::SetForTests({{"mystery_box_double_reward_chance", std::to_string(c.chance)}});
        // The buy buttons are set before the check, because the place given to the double-up
        // depends on whether one of them is showing.
        popup->buyMysteryButton->activate(c.buyButtonShown);
        popup->goBuySuperMysteryBoxButton->activate(false);
        EXPECT_EQ(popup->CheckDoubleUpButtonShow(c.reward), c.offered);
        // The birthday double uses a button of its own, so the positions checked below do not
        // apply to it.
        if (c.reward.birthyDayLuckyHolidayDouble) continue;
        // An offer moves the buy button too: it has one place beside a video button and another
        // without.
        EXPECT_EQ(popup->buyMysteryButton->xform().localPosition(),
                  c.offered ? popup->_hasVideoPosition : popup->_noVideoPosition);
        // The position is compared only when there is an offer; a refused row gives no place to
        // expect.
        if (c.offered) {
            EXPECT_EQ(popup->doubleUpButton()->node().xform().localPosition(), c.doublePosition);
        }
        // Takes the offer down so that the next row does not start with the last one still
        // standing.
        popup->doubleUpButton()->DisableButton();
    }
}

TEST_F(OffersTest, AFestivalAwardHoldsTheRevealUntilItsDoubleUpIsPressedOrWithdrawn) {
    CelebrationReward festival;
    festival.origin = O::TopRun;
    festival.rewardType = T::coins;
    festival.amount = 1000;
    festival.birthyDayLuckyHolidayDouble = true;
    eng::Node* holder = popup->node().findChild("LuckyHolidayDouble");
    ASSERT_NE(holder, nullptr);
    auto* button = holder->get<LuckyHolidayBirthdayDoubleupButton>();
    ASSERT_NE(button, nullptr);
    // Both ways out run on the same popup, so the second round also proves that the first released
    // its hold completely and that the offer can be made again.
    for (const bool press : {true, false}) {
        SCOPED_TRACE(press ? "pressed" : "withdrawn");
        ASSERT_TRUE(popup->CheckDoubleUpButtonShow(festival));
        // The taps that would move the reveal on are refused while the offer stands.
        EXPECT_TRUE(popup->FestivalDoubleOffered());
        popup->ContinueTapped();
        // While the offer stands, ContinueTapped must not even record the tap; a recorded one
        // would move the reveal on as soon as the offer ended.
        EXPECT_FALSE(popup->tapped());
        if (press)
            button->OnClickDouble();
        else
            button->Withdraw();
        EXPECT_FALSE(popup->FestivalDoubleOffered());
    }
}

TEST(CoinCountTime, GrowsWithTheDifferenceAndIsCapped) {
    // A difference of 1000 adds 0.5 * 0.01 to the base of 1.5, and the last argument scales the
    // sum: 1.505 * 0.5 = 0.7525 s.
    EXPECT_FLOAT_EQ(CelebrationPopup::CalcCoinCountTime(2000, 1000, 0.5f), (1.5f + 0.5f * 0.01f) * 0.5f);
    // For a large difference the added part stops at 0.5, so the time is (1.5 + 0.5) * 0.5 = 1.0 s
    // however many coins there are.
    EXPECT_FLOAT_EQ(CelebrationPopup::CalcCoinCountTime(400000, 0, 0.5f), 1.0f);
    // CountUpTime starts at 1.5 s for no coins and is capped at 4.0 s.
    EXPECT_FLOAT_EQ(CelebrationPopup::CountUpTime(200000), 4.0f);
    EXPECT_FLOAT_EQ(CelebrationPopup::CountUpTime(0), 1.5f);
}

TEST_F(OffersTest, ADoubledTokenRewardIsToldToTheMissionsOnce) {
    testkit::OfferVideos({Corvala::videoAd_03});
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
    CelebrationReward tokens;
    tokens.origin = O::MysteryBox;
    tokens.rewardType = T::token;
    tokens.amount = 3;
    tokens.characterType = static_cast<int>(Characters::CharacterType::lucy);
    ASSERT_TRUE(popup->CheckDoubleUpButtonShow(tokens));
    // Cleared after the offer is made, so the total below holds just what the doubling reports.
    MissionsManager::Clear();
    popup->doubleUpButton()->OnRelease();
    // No video plays; the test raises the finish event itself, naming the same video that was put
    // on offer.
    CorvalaSDKController::VideoFinishEvent.invoke(std::string(Corvala::videoAd_03));
    // The reward itself is not paid out in this test, so the three tokens counted here and in the
    // collection are the extra ones from the double. Six in the missions would mean they were told
    // twice.
    EXPECT_EQ(MissionsManager::Total(MissionTarget::Tokens), 3);
    EXPECT_EQ(PlayerInfo::Instance().Collection().GetCollectedTokens(Characters::CharacterType::lucy), 3);
}

// A full treasure box takes no more: the payout hands the treasure to the collection all the same,
// which counts an id new to the player and stores nothing.
TEST_F(OffersTest, ATreasureForAFullTreasureBoxIsCountedButNotStored) {
    auto& t = PlayerInfo::Instance().Treasures();
    // Fills the box with one id until CollectTreasure answers with a negative value, which means
    // there was no room.
    while (t.CollectTreasure(1001, 1) >= 0) {
    }
    // Taken by value, so it keeps the contents from before the payout for the comparison below.
    const auto before = t.treasureCollected();
    const int count = PlayerInfo::Instance().Rewards().StatCount(Stat::Treasure_Count);
    CelebrationReward treasure;
    treasure.origin = O::NormalAward;
    treasure.rewardType = T::treasure;
    // For a treasure reward the amount carries the treasure's id, not a number of pieces. 1002
    // differs from the 1001 used for filling, so the player has not had it before and the count
    // rises by one.
    treasure.amount = 1002;
    testkit::LogCapture log;
    CelebrationPopup::PayoutReward(treasure, false);
    EXPECT_EQ(t.treasureCollected(), before);
    EXPECT_EQ(PlayerInfo::Instance().Rewards().StatCount(Stat::Treasure_Count), count + 1);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
}

TEST_F(OffersTest, FiveLegendaryBoxesChargeFortyTreasureKeysOnceAndEveryFifthHoldsAGroupSTreasure) {
    // the shortfall is bought at once, not through the confirmation the first start switches on
    InAppData::Build();
    ThirdPaymentManager::mdata.coinEmpty = 0;
    auto& t = PlayerInfo::Instance().Treasures();
    auto& offers = PlayerInfo::Instance().Offers();
    struct Case {
        const char* name;
        int treasureKeys;
        int occupied;  // of the 20 grid places
        bool pool;     // the key lottery has treasures
        // Outcome.
        int queued;
        bool fullTip;
        bool keyOffer;  // the treasure-key purchase opens at once
    };
    // Five boxes cost 40 treasure keys: 45 leave 5, exactly 40 leave none, and 39 buy nothing and
    // lead to the key purchase. A full grid or an empty lottery refuses the batch even with enough
    // keys, and no keys may be taken then; the full grid shows a tip and the empty lottery shows
    // nothing.
    const std::vector<Case> cases = {
        {"keys cover five boxes", 45, 0, true, 5, false, false},
        {"keys exactly forty", 40, 0, true, 5, false, false},
        {"a full grid", 45, 20, true, 0, true, false},
        {"one key short", 39, 0, true, 0, false, true},
        {"no lottery to draw from", 45, 0, false, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RewardManager::ResetForTests();
        InAppManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        // A limit of 50 never stops five boxes, but it keeps the counters in play so that the test
        // can see which of them goes up.
        OnlineSettings::SetForTests({{"MysteryBoxLimitedNumber", "50"}});
        offers.MysteryBoxLimitedNum(0);
        offers.SuperMysteryBoxLimitedNum(0);
        popup->remainingOpenTreasureBoxTimes = 0;
        t.treasureKey(c.treasureKeys);
        // The count of legendary boxes starts at zero, which makes the fifth box of this batch the
        // one with the guaranteed treasure.
        t.treasureLegendTime(0);
        // Myth weights for treasures 1 (group S), 2 and 4 (group A), or none at all.
        testkit::TreasureSample sample(testkit::SampleTreasureTable(),
                                       c.pool ? "W\nid,coin_prob,key_prob\n1,0,1\n2,0,5\n4,0,5\n"
                                              : "W\nid,coin_prob,key_prob\n1,0,0\n2,0,0\n");
        // Takes up the grid places with copies of one treasure, after the sample table above is in
        // place.
        testkit::TreasureSample::Fill(std::vector<int>(static_cast<std::size_t>(c.occupied), 20001));
        // Orders may already stand in the ledger, so they are counted before the purchase and only
        // the increase is judged.
        int keyPackOrdersBefore = 0;
        for (const PurchaseOrder& o : InAppManager::Instance().Ledger().orders())
            keyPackOrdersBefore += o.productId == InAppData::inAppTier81;
        popup->BuyTreasureMysteryBoxOnce();
        const auto queued = RewardManager::RewardsToUnlock();
        ASSERT_EQ(static_cast<int>(queued.size()), c.queued);
        const bool sold = c.queued > 0;
        // The price is taken once for the whole batch, all 40 keys or none.
        EXPECT_EQ(t.treasureKey(), c.treasureKeys - (sold ? 40 : 0));
        EXPECT_EQ(popup->remainingOpenTreasureBoxTimes, sold ? 5 : 0);
        EXPECT_EQ(t.treasureLegendTime(), sold ? 5 : 0);
        // The boxes count against the normal boxes' limit, not the super boxes'.
        EXPECT_EQ(offers.MysteryBoxLimitedNum(), sold ? 5 : 0);
        EXPECT_EQ(offers.SuperMysteryBoxLimitedNum(), 0);
        // Each box must hold a treasure that the lottery gives a weight, here 1, 2 or 4.
        for (std::size_t i = 0; i < queued.size(); ++i) {
            EXPECT_EQ(queued[i].origin, O::TreasureMysteryBox);
            EXPECT_EQ(queued[i].rewardType, T::treasure);
            EXPECT_EQ(queued[i].awardTitle, "Myth chest");
            EXPECT_TRUE(queued[i].amount == 1 || queued[i].amount == 2 || queued[i].amount == 4);
        }
        if (sold) {
            // Index 4 is the fifth box. Treasure 1 is the sole group S entry in the pool and has a
            // weight of 1 out of 11, so a plain draw would usually give another one.
            EXPECT_EQ(queued[4].amount, 1);
        }
        EXPECT_EQ(!UIScreenController::detachedSlideIns.empty() &&
                      UIScreenController::detachedSlideIns.back().type() == SlideInType::TwoLineTip,
                  c.fullTip);
        // The shortfall of treasure keys is offered at once.
        int keyPackOrders = 0;
        for (const PurchaseOrder& o : InAppManager::Instance().Ledger().orders())
            keyPackOrders += o.productId == InAppData::inAppTier81;
        EXPECT_EQ(keyPackOrders - keyPackOrdersBefore, c.keyOffer ? 1 : 0);
    }
    // The payment data changed at the start is static, so it is reset for the tests that follow.
    ThirdPaymentManager::ResetForTests();
}

TEST_F(OffersTest, TheShopsBuyButtonTellsWhichBoxItBoughtAndThePopupForgetsItOnClose) {
    eng::Node& n = engine.world().create("Buy");
    auto& buy = n.add<BuyButtonIngame>();
    // Enough keys for the super box, so that the click buys it at once.
    PlayerInfo::Instance().amountOfKeys(100);
    buy.initBuyButton(PowerupType::supermysterybox);
    buy.OnClick();
    // The two flags exclude each other: buying one kind of box sets its own flag and clears the
    // other, as the second purchase below shows the other way round.
    EXPECT_TRUE(BuyButtonIngame::buySuperMysteryBoxFromShop);
    EXPECT_FALSE(BuyButtonIngame::buyMysteryBoxFromShop);
    PlayerInfo::Instance().amountOfCoins(100000);
    buy.initBuyButton(PowerupType::mysterybox);
    buy.OnClick();
    EXPECT_TRUE(BuyButtonIngame::buyMysteryBoxFromShop);
    EXPECT_FALSE(BuyButtonIngame::buySuperMysteryBoxFromShop);
    // A settling check hide of a shop-bought box lets the reveal count it against the batch.
    popup->node().activate(true);
    // Starts from false, so that the true expected after the button has slid away can only come
    // from that hide.
    CelebrationPopup::canBuyMesteryNormalBoxAgain = false;
    popup->canShowBuyButton = true;
    popup->ShowPrizeButton(false);
    engine.runFrames(30);
    EXPECT_TRUE(CelebrationPopup::canBuyMesteryNormalBoxAgain);
    CelebrationPopup::canBuyMesteryNormalBoxAgain = false;
    // The flag is set by hand here, so the check after Hide covers the closing alone and not the
    // purchase.
    BuyButtonIngame::buySuperMysteryBoxFromShop = true;
    popup->Show();
    popup->Hide();
    EXPECT_FALSE(BuyButtonIngame::buySuperMysteryBoxFromShop);
    // The fixture's TearDown clears the super flag but not this one, so the test does it.
    BuyButtonIngame::buyMysteryBoxFromShop = false;
}

TEST_F(OffersTest, ASingleSuperBoxBoughtInTheShopOffersABatchWhenRevealed) {
    // The switch counts only on a phone with a SIM card.
    OnlineSettings::SetForTests({{"IsFacebookCharacterOn", "true"}});
    Globals::hasSIM = true;
    popup->node().activate(true);
    // The same single super box is revealed twice with nothing changed but the flag, which shows
    // that the offer depends on where the box was bought.
    for (const bool fromShop : {true, false}) {
        SCOPED_TRACE(fromShop);
        RewardManager::ResetForTests();
        popup->remainingOpenSuperMysteryBoxTimes = 0;
        popup->goBuySuperMysteryBoxButton->activate(false);
        RewardManager::AddRewardToUnlock(CelebrationReward(O::SuperMysteryBox, T::coins, 500, 0, 0));
        popup->Show();
        // Set after Show and before the reveal, which is when the flag is read. Hide clears it, so
        // each round sets it again.
        BuyButtonIngame::buySuperMysteryBoxFromShop = fromShop;
        ASSERT_TRUE(RevealToTheTap());
        EXPECT_EQ(popup->goBuySuperMysteryBoxButton->isActiveSelf(), fromShop);
        popup->Hide();
    }
}

TEST_F(OffersTest, ARevealedTreasureBoxOffersFiveMoreOnlyWithRoomAndNotWhileABoughtBatchLasts) {
    testkit::TreasureSample sample;
    struct Case {
        const char* name;
        int occupied;   // of the 20 grid places
        int batchLeft;  // legendary boxes of a bought batch still to open
        bool offered;
        int batchAfter;
    };
    // With 14 places taken, the revealed treasure makes 15 and leaves 5 of 20, just enough for
    // five more boxes. With 15 taken it leaves 4 and there is no offer. The last row has room to
    // spare, but its box belongs to a bought batch: the count goes from 1 to 0 and still no offer
    // is made.
    const std::vector<Case> cases = {
        // The revealed treasure takes a cell first: 14 held leave room for five after it.
        {"room for five", 14, 0, true, 0},
        {"room for four only", 15, 0, false, 0},
        {"the last box of a batch", 0, 1, false, 0},
    };
    popup->node().activate(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RewardManager::ResetForTests();
        // The treasures collected in the row before are removed first, so that the grid holds
        // exactly the number this row names.
        testkit::TreasureSample::ClearTreasures();
        testkit::TreasureSample::Fill(std::vector<int>(static_cast<std::size_t>(c.occupied), 20001));
        popup->remainingOpenTreasureBoxTimes = c.batchLeft;
        CelebrationReward treasure;
        treasure.origin = O::TreasureMysteryBox;
        treasure.rewardType = T::treasure;
        treasure.amount = 1;
        RewardManager::AddRewardToUnlock(treasure);
        popup->Show();
        ASSERT_TRUE(RevealToTheTap());
        EXPECT_EQ(popup->goBuyTreasureMysteryBoxButton->isActiveSelf(), c.offered);
        EXPECT_EQ(popup->remainingOpenTreasureBoxTimes, c.batchAfter);
        popup->ContinueTapped();
        // Gives the reveal up to ten frames to act on the tap before the button is checked.
        for (int i = 0; i < 10 && popup->waitingForTap(); ++i) engine.runFrame();
        // Moving on withdraws the offer.
        EXPECT_FALSE(popup->goBuyTreasureMysteryBoxButton->isActiveSelf());
        popup->Hide();
    }
}

TEST_F(OffersTest, TheFirstShareGivesASuperBoxOnce) {
    auto& prompts = PlayerInfo::Instance().Prompts();
    // True means that the first share has not been rewarded yet. The call without a date must
    // leave it so, or the award below would never come.
    prompts.IsFirstShowWeixinShare(true);
    // Not before the server's date is known.
    popup->AwardSuperBox();
    EXPECT_EQ(Queued(O::SuperMysteryBox), 0);
    OnlineSettings::SetForTests({{"share_systime", "2026/12/28 10:00:00"}});
    popup->AwardSuperBox();
    // The second call finds the flag already cleared by the first, so the queue must still hold a
    // single box.
    popup->AwardSuperBox();
    EXPECT_EQ(Queued(O::SuperMysteryBox), 1);
    EXPECT_FALSE(prompts.IsFirstShowWeixinShare());
}

TEST_F(OffersTest, TheRevealsCoinCountEasesTheCounterUpInItsTime) {
    ASSERT_NE(popup->coinboxLabel, nullptr);
    popup->node().activate(true);
    struct Case {
        int amount;
        float seconds;  // after the 0.5 s wait
    };
    // 1200 coins take 1.5 + 2.5 * 0.012 = 1.53 s, so with the wait the count ends after 2.03 s.
    // 200000 coins reach the cap of 4.0 s and end after 4.5 s.
    for (const Case c : {Case{1200, 1.5f + 2.5f * 0.012f}, Case{200000, 4.0f}}) {
        SCOPED_TRACE(c.amount);
        PlayerInfo::Instance().amountOfCoins(500);
        popup->coinboxLabel->text = "500";
        // While held, the label does not follow the profile's balance, which stays at 500
        // throughout because this test never pays the reward out.
        popup->HoldCoinCounter();  // as the reveal does until its payout
        popup->startRoutine(popup->CountUpCoins(c.amount, nullptr, false));
        const std::string end = std::to_string(500 + c.amount);
        // A negative half means that the midpoint has not been reached; the loop then stores the
        // first time it is.
        float t = 0, half = -1;
        // Six seconds are more than the longest count of 4.5 s, so a counter that never reaches
        // its end fails on the time instead of hanging.
        while (popup->coinboxLabel->text != end && t < 6) {
            engine.runFrame();
            t += eng::Time::delta();
            // Eased: halfway through the time the counter stands halfway.
            if (half < 0 && std::stoi(popup->coinboxLabel->text) >= 500 + c.amount / 2) half = t;
        }
        EXPECT_NEAR(t, 0.5f + c.seconds, 0.05f);
        // Reaching half the amount at half the time means the easing is symmetric: slow at both
        // ends and fastest in the middle.
        EXPECT_NEAR(half, 0.5f + c.seconds / 2, 0.05f);
        // Runs on for a while after the end to show that nothing writes the old balance back over
        // the finished count while the hold lasts.
        for (int i = 0; i < 30; ++i) engine.runFrame();
        EXPECT_EQ(popup->coinboxLabel->text, end) << "the count ended; the payout it waits for has not come";
        popup->ReleaseCoinCounter();
        EXPECT_EQ(popup->coinboxLabel->text, "500") << "released, the counter shows the balance";
    }
}
