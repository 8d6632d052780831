/*
 * Checks the offer of score boosters and head starts during a run, and the sale popup that opens
 * when a tap finds neither stock nor enough coins. Tests tap or buy through direct calls and then
 * run frames, since slides, fades, queued popups and the placing of models all advance by frames.
 * SellConsumable::activeConsumable is static and decides what the popup sells; tests that queue
 * the popup by name count on it being the hoverboard. Coins, stock and preferences are shared
 * through singletons too, so each test sets the amounts it depends on.
 */
#include "ui/ingame/SlideinPowerupHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ReviveFixture.h"
#include "data/settings/OnlineSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/Upgrades.h"
#include "run/control/GameStats.h"
#include "shop/store/PurchaseHandler.h"
#include "shop/vip/ParentsModelManager.h"
#include "testkit/VideoAds.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/ingame/HoverboardPopup.h"
#include "ui/ingame/SellConsumable.h"
#include "ui/ingame/SlideinPowerupButton.h"
#include "ui/ingame/UIModelStage.h"

namespace {

// Adds the offer to the revive fixture. The helper is fetched anew for each test, after the base
// has set up, and the gears reported by score booster uses collect in boosts in the order they
// happen.
class OfferTest : public ReviveTest {
  protected:
    void SetUp() override {
        ReviveTest::SetUp();
        GameStats::Instance()->Reset();
        offer = SlideinPowerupHelper::Instance();
        ASSERT_NE(offer, nullptr);
        used = SlideinPowerupHelper::OnScoreBoostActivated.subscribeScoped(
            [this](int g) { boosts.push_back(g); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is disconnected before anything else is taken
        // down.
        used.reset();
        GameStats::Instance()->Reset();
        // Family mode is kept in preferences, which outlive a test; clearing both flags here keeps
        // it from reaching the next one.
        eng::Prefs::setInt("HasBoughtParentsModel", 0);
        eng::Prefs::setInt("IsParentsModelOn", 0);
        ReviveTest::TearDown();
    }
    static PlayerInfoPowerups& stock() { return PlayerInfo::Instance().Powerups(); }
    // Counts 60 frames to the second and rounds to the nearest: 4.2 s is 252 frames, 0.35 s is 21.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    SlideinPowerupHelper* offer = nullptr;
    std::vector<int> boosts;
    eng::ScopedConnection used;
};

}  // namespace

TEST_F(OfferTest, TheButtonsSlideInAndLeaveAfterFiveSeconds) {
    // Button 1 is the score booster and button 2 the head start, in the clicks as in the member
    // names. Only the first gets stock, so the two show both faces of a button at once.
    stock().IncreaseUpgradeAmount(PowerupType::scorebooster, 2);
    offer->ShowPowerups();
    EXPECT_TRUE(offer->ScoreboosterButtonIsActive());
    EXPECT_TRUE(offer->HeadstartButtonIsActive());
    seconds(1.0f);
    EXPECT_NEAR(offer->powerup1Button->xform().localPosition().x, offer->powerup1PositionOn.x, 1.0f);
    // Empty stock: the head start shows its price, the score booster its stock.
    EXPECT_TRUE(offer->goPanelPrice2->isActiveSelf());
    EXPECT_FALSE(offer->goPanelPrice1->isActiveSelf());
    EXPECT_EQ(offer->powerup1AmountLabel->text, "2");
    // 5.2 s after the show, just past the five seconds the buttons stay.
    seconds(4.2f);
    EXPECT_FALSE(offer->ScoreboosterButtonIsActive());
    EXPECT_FALSE(offer->HeadstartButtonIsActive());
    // The active flags drop as soon as a button starts to leave; its node is switched off only
    // when the slide out is over, hence the extra second.
    seconds(1.0f);
    EXPECT_FALSE(offer->powerup1Button->isActiveSelf());
    // Taps after the offer has gone do nothing.
    offer->SlideinPowerupClicked(1);
    EXPECT_TRUE(boosts.empty());
}

TEST_F(OfferTest, EachScoreBoosterUseRaisesTheGearUpToThree) {
    stock().IncreaseUpgradeAmount(PowerupType::scorebooster, 5);
    offer->ShowPowerups();
    // No frame runs between the taps: each use takes effect inside the click itself. Three uses
    // bring the stock from 5 to 2 and the gear from 1 to 3.
    for (int i = 0; i < 3; ++i) offer->SlideinPowerupClicked(1);
    EXPECT_EQ(boosts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(stock().GetUpgradeAmount(PowerupType::scorebooster), 2);
    EXPECT_EQ(GameStats::Instance()->scoreBoosterTier(), 3);
    EXPECT_TRUE(GameStats::Instance()->scoreBoosterActivated());
    // The third use slides the button out.
    EXPECT_FALSE(offer->ScoreboosterButtonIsActive());
    EXPECT_TRUE(offer->HeadstartButtonIsActive());
}

TEST_F(OfferTest, AnEmptyStockBuysOneWithCoinsOrOffersItForSale) {
    const int price = SellableConsumable::headstart.price();
    ASSERT_GT(price, 0);
    // Enough for one head start with 5 left over. With an argument amountOfCoins sets the balance,
    // without one it reads it.
    PlayerInfo::Instance().amountOfCoins(price + 5);
    std::vector<int> heads;
    // Declared after heads, which its handler writes to, so the connection is dropped first.
    auto c = SlideinPowerupHelper::OnHeadstartActivated.subscribeScoped([&](int g) { heads.push_back(g); });
    offer->ShowPowerups();
    offer->SlideinPowerupClicked(2);
    EXPECT_EQ(heads, (std::vector<int>{1}));
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 5);
    // The head start bought by the tap is used up by the same tap, so the stock stays at 0 and the
    // button goes on showing its price.
    EXPECT_EQ(stock().GetUpgradeAmount(PowerupType::headstart2000), 0);
    EXPECT_TRUE(offer->goPanelPrice2->isActiveSelf());

    // Coins short now: the sale popup offers the head start, and no gear is used.
    offer->SlideinPowerupClicked(2);
    // The popup comes through the queue, which needs frames to open it; the gear and the item on
    // sale do not wait for that.
    frames(2);
    EXPECT_EQ(heads.size(), 1u);
    EXPECT_EQ(offer->headstartGear(), 1);
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "HoverboardPopup");
    EXPECT_EQ(SellConsumable::activeConsumable, &SellableConsumable::headstart);
}

// A tap that finds the coins short still counts as the tap: the buttons leave 5 s after it.
TEST_F(OfferTest, ATapShortOfCoinsStillRestartsTheHidingTimer) {
    PlayerInfo::Instance().amountOfCoins(0);
    offer->ShowPowerups();
    seconds(3.0f);
    offer->SlideinPowerupClicked(1);
    ASSERT_EQ(SellConsumable::activeConsumable, &SellableConsumable::scorebooster);
    // Now 5.5 s after the show but only 2.5 s after the tap, so a timer still running from the
    // show would have hidden the buttons.
    seconds(2.5f);
    EXPECT_TRUE(offer->ScoreboosterButtonIsActive()) << "hidden 5 s after the show, not after the tap";
    // 5.5 s after the tap, past the restarted limit.
    seconds(3.0f);
    EXPECT_FALSE(offer->ScoreboosterButtonIsActive());
    EXPECT_TRUE(boosts.empty());
}

TEST_F(OfferTest, TheReviveOfferSlidesBothButtonsOut) {
    offer->ShowPowerups();
    open();
    EXPECT_FALSE(offer->ScoreboosterButtonIsActive());
    EXPECT_FALSE(offer->HeadstartButtonIsActive());
}

// The three fixed offers: what each sells, its icon and its three text lines; the board pack costs ten
// boards' first price, which is what its purchase charges.
TEST_F(OfferTest, TheThreeOffersNameTheirGoodsIconsAndTexts) {
    // Holds a reference to the offer, so the checks read the shared object that the popup sells
    // from and not a copy.
    struct Case {
        const SellableConsumable& offer;
        PowerupType type;
        const char* sprite;
        int boards;  // the price's multiple of the first price
    };
    const std::vector<Case> cases = {
        {SellableConsumable::headstart, PowerupType::headstart2000, "icon_upgrades_headstart2000_large", 1},
        {SellableConsumable::scorebooster, PowerupType::scorebooster, "icon_upgrades_scorebooster_large", 1},
        {SellableConsumable::hoverboard, PowerupType::hoverboard, "icon_upgrades_hoverboard_large", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        EXPECT_EQ(c.offer.powerupType, c.type);
        EXPECT_EQ(c.offer.spriteName, c.sprite);
        for (const std::string& id : {c.offer.header, c.offer.description, c.offer.description2})
            EXPECT_TRUE(Strings::Exists(id)) << id;
        // The price is worked out from the upgrade table: the first price once for a head start or
        // score booster, ten times for the hoverboard, which is sold as a pack.
        EXPECT_EQ(c.offer.price(), Upgrades::upgrades.at(c.type).getPrice(0) * c.boards);
    }
    EXPECT_EQ(SellableConsumable::hoverboard.price(), PurchaseHandler::CostOf(PowerupType::hoverboard));
}

// A second sale while the popup waits in the queue only changes the offer; the server's
// switch of sales during a run is on unless it says false.
TEST_F(OfferTest, ASecondSaleWhileThePopupWaitsQueuesNoSecondPopup) {
    // No frame runs between the two sales, so the second finds the popup still waiting in the
    // queue.
    SellConsumable::Sell(SellableConsumable::headstart);
    SellConsumable::Sell(SellableConsumable::scorebooster);
    const auto queued = UIScreenController::popupQueueNames();
    EXPECT_EQ(std::count(queued.begin(), queued.end(), "HoverboardPopup"), 1);
    EXPECT_EQ(SellConsumable::activeConsumable, &SellableConsumable::scorebooster);
    // The single queued popup opens, and by then the score booster has replaced the head start as
    // the item on sale.
    frames(3);
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "HoverboardPopup");

    // A null value stands for a key that is absent. Of the values tried only "false" turns sales
    // off; "7" is no boolean and still leaves them on.
    struct Switch {
        const char* value;
        bool allowed;
    };
    for (const Switch& s :
         std::vector<Switch>{{nullptr, true}, {"false", false}, {"true", true}, {"7", true}}) {
        SCOPED_TRACE(s.value ? s.value : "absent");
        // The absent case needs its own branch, because a std::string cannot be built from a null
        // pointer.
        if (s.value)
            OnlineSettings::SetForTests(
                {{SellConsumable::ONLINESETTINGS_SELL_CONSUMABLES_DURING_RUN_KEY, s.value}});
        else
            OnlineSettings::SetForTests({});
        EXPECT_EQ(SellConsumable::allowSellConsumablesDuringRun(), s.allowed);
    }
    // Both are static and would carry over into later tests, so the settings are emptied and the
    // hoverboard is put back on sale.
    OnlineSettings::SetForTests({});
    SellConsumable::activeConsumable = &SellableConsumable::hoverboard;
}

// ---- the sale popup ------------------------------------------------------------------------------

TEST_F(OfferTest, SalePopupPurchaseOutcomes) {
    const int price = SellableConsumable::hoverboard.price();
    ASSERT_GT(price, 0);
    UIScreenController::QueuePopup("HoverboardPopup");
    frames(3);
    // The cache hands out the popup by name; the cast gives null if the screen is missing or of
    // another type, which the next line catches.
    auto* popup = dynamic_cast<HoverboardPopup*>(UIScreenController::GetScreenFromCache("HoverboardPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->shown(), &SellableConsumable::hoverboard);
    auto boards = [] { return stock().GetUpgradeAmount(PowerupType::hoverboard); };

    // Coins short: the coin purchase fails, nothing is granted and no pulse plays.
    PlayerInfo::Instance().amountOfCoins(price - 1);
    // One coin below the price, the highest balance that must still be refused. The pulse counter
    // tells a refused purchase from a granted one.
    popup->OnBuyClick();
    EXPECT_EQ(boards(), 0);
    EXPECT_EQ(popup->animationsPlayed(), 0);

    // Family mode answers neither way: still nothing, but the button is not left dead.
    PlayerInfo::Instance().amountOfCoins(price - 1);
    eng::Prefs::setInt("HasBoughtParentsModel", 1);
    eng::Prefs::setInt("IsParentsModelOn", 1);
    popup->OnBuyClick();
    EXPECT_EQ(boards(), 0);
    EXPECT_EQ(popup->animationsPlayed(), 0);
    eng::Prefs::setInt("HasBoughtParentsModel", 0);
    eng::Prefs::setInt("IsParentsModelOn", 0);

    // Success, spending the last coins it can: ten boards and the pulse.
    PlayerInfo::Instance().amountOfCoins(price);
    // The balance equals the price, the lowest that is enough, and ends at 0. That this tap works
    // also shows that the two before it left the button answering.
    popup->OnBuyClick();
    EXPECT_EQ(boards(), 10);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 0);
    EXPECT_EQ(popup->animationsPlayed(), 1);
    // From here on this string hides the fixture's stock(); the boards lambda was written earlier
    // and still calls the function.
    std::string stock;
    ASSERT_TRUE(Strings::Format(Strings::Get(std::string_view("HOVERBOARD_POPUP_NUM")), {"10"}, stock));
    EXPECT_EQ(popup->_consumableCount->text, stock);
}

TEST_F(OfferTest, SalePopupVideoGrantsOnlyForItsPlacement) {
    phone();
    UIScreenController::QueuePopup("HoverboardPopup");
    frames(3);
    auto* popup = dynamic_cast<HoverboardPopup*>(UIScreenController::GetScreenFromCache("HoverboardPopup"));
    ASSERT_NE(popup, nullptr);
    // The buy and video buttons stand side by side; once the video has paid, the buy button stands alone
    // in the middle.
    ASSERT_NE(popup->_btnWatch, nullptr);
    ASSERT_TRUE(popup->_btnWatch->isActiveSelf());
    eng::Node* buy = popup->node().findChild("Buttons/BuyButton");
    ASSERT_NE(buy, nullptr);
    // The buttons get their places from the layout, so a frame has to pass before their positions
    // are read.
    frames(1);
    EXPECT_LT(buy->xform().localPosition().x, -50.0f);
    EXPECT_GT(popup->_btnWatch->xform().localPosition().x, 50.0f);
    // This reward arrives under another placement than the popup's own and must grant nothing; the
    // second click, answered with the popup's placement, brings three boards.
    popup->OnClickBtnWatch();
    platformSays("OnVideoReward", std::string(Corvala::videoAd_04));
    EXPECT_EQ(stock().GetUpgradeAmount(PowerupType::hoverboard), 0);
    popup->OnClickBtnWatch();
    platformSays("OnVideoReward", popup->videoPlacement());
    EXPECT_EQ(stock().GetUpgradeAmount(PowerupType::hoverboard), 3);
    EXPECT_EQ(popup->animationsPlayed(), 1);
    EXPECT_FALSE(popup->_btnWatch->isActiveSelf());
    // With the video button switched off, the layout needs one more frame to move the buy button
    // to the middle.
    frames(1);
    EXPECT_NEAR(buy->xform().localPosition().x, 0.0f, 1e-3f);
}

TEST_F(OfferTest, AButtonTapsOnTheReleaseOfAPressAndTintsWhileHeld) {
    stock().IncreaseUpgradeAmount(PowerupType::scorebooster, 2);
    offer->ShowPowerups();
    auto* button = offer->powerup1Button->get<SlideinPowerupButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->powerupNumber(), 1);
    // A sender of the framework whose layout has it pass on presses.
    EXPECT_EQ(static_cast<UIButtonSender*>(button)->trigger, UIButtonSender::Trigger::OnPress);
    // The resting colour, taken before the press so that both the darkening and the return can be
    // measured against it.
    const eng::Color item = button->_headstartModel->color;
    button->onPress(true);
    EXPECT_TRUE(boosts.empty()) << "the press alone uses nothing";
    // Compared as Color32, in whole steps per channel, so tiny float differences do not count.
    EXPECT_EQ(eng::Color32(button->_background->color),
              GlobalColors::ACTIVE_SCOREBOOSTER_BUTTON_BACKGROUND_COLOR);
    // A held button multiplies the item's colour by 100/255: a blue of 1 would drop to about 0.39.
    EXPECT_NEAR(button->_headstartModel->color.b, item.b * 100.0f / 255.0f, 1e-4f) << "the item darkens";
    // The release does the tap's work and restores the item's colour at once, with no frame in
    // between; only the background takes time.
    button->onPress(false);
    EXPECT_EQ(boosts, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(button->_headstartModel->color.b, item.b);
    // The background fades back to its inactive colour over half a second.
    seconds(0.25f);
    EXPECT_NE(eng::Color32(button->_background->color),
              GlobalColors::INACTIVE_SCOREBOOSTER_BUTTON_BACKGROUND_COLOR);
    // 15 and 21 frames make 0.6 s in all, past the half second of the fade; the check before it
    // fell in the middle.
    seconds(0.35f);
    EXPECT_EQ(eng::Color32(button->_background->color),
              GlobalColors::INACTIVE_SCOREBOOSTER_BUTTON_BACKGROUND_COLOR);
}

TEST_F(OfferTest, TheGlowPulsesOnceTheButtonsHaveArrivedAndStopsAtATap) {
    stock().IncreaseUpgradeAmount(PowerupType::scorebooster, 2);
    offer->ShowPowerups();
    float brightest = 0.0f;
    // A pulse rises and falls, so one reading could hit a dark moment; the peak over 1.5 s is kept
    // instead, long enough for the slide in and a pulse after it.
    for (int i = 0; i < 90; ++i) {
        frames(1);
        brightest = std::max(brightest, offer->_powerup1ButtonGlow->color.a);
    }
    EXPECT_TRUE(offer->glowLoopRunning());
    EXPECT_GT(brightest, 0.5f);
    // One booster is left and the gear is only 1, so the button stays on screen: the glow stops
    // because of the tap, not because the button leaves.
    offer->SlideinPowerupClicked(1);
    EXPECT_FLOAT_EQ(offer->_powerup1ButtonGlow->color.a, 0.0f);
    // Only the pulse under way fades back; no new one starts.
    seconds(0.3f);
    brightest = 0.0f;
    // Two seconds of watching; a single new pulse would lift the peak above 0.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        brightest = std::max(brightest, offer->_powerup1ButtonGlow->color.a);
    }
    EXPECT_FLOAT_EQ(brightest, 0.0f);
}

TEST_F(OfferTest, AnEmptyStockSetsTheItemApartAboveItsPrice) {
    // One booster against no head starts: the first model keeps its default scale while the second
    // takes the scale and position used above a price.
    stock().IncreaseUpgradeAmount(PowerupType::scorebooster, 1);
    offer->ShowPowerups();
    EXPECT_EQ(offer->scoreBoosterModel->xform().localScale(), offer->defaultScale);
    EXPECT_EQ(offer->headstartModel->xform().localScale(), offer->transformScale);
    EXPECT_EQ(offer->headstartModel->xform().localPosition(), offer->transformPosition);
    // Uses the last booster, and the model moves to its place above the price within the click.
    offer->SlideinPowerupClicked(1);
    EXPECT_EQ(offer->scoreBoosterModel->xform().localPosition(), offer->transformPosition);
}

TEST_F(OfferTest, SalePopupShowsItsItemAsAModelPlacedTwoFramesLater) {
    UIScreenController::QueuePopup("HoverboardPopup");
    frames(1);
    auto* popup = dynamic_cast<HoverboardPopup*>(UIScreenController::GetScreenFromCache("HoverboardPopup"));
    ASSERT_NE(popup, nullptr);
    // The model waits two frames before it is placed, so three more after the opening frame leave
    // it settled.
    frames(3);
    eng::Node* board = popup->model(PowerupType::hoverboard);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isActiveInTree());
    // Only the item on sale gets a model; asking for another type gives null.
    EXPECT_EQ(popup->model(PowerupType::headstart2000), nullptr);
    auto* stage = popup->node().get<UIModelStage>();
    ASSERT_NE(stage, nullptr);
    // Over its area of the layout, raised by its offset, at its scale.
    const eng::Vec3 area =
        stage->modelView->node().xform().inverseTransformPoint(popup->boardBg->node().xform().position());
    // The layout area has been converted into the space of modelView, so it can be compared with
    // the model's local position once the offset is added.
    EXPECT_NEAR(board->xform().localPosition().x, area.x + popup->offsetBoard.x, 1e-3f);
    EXPECT_NEAR(board->xform().localPosition().y, area.y + popup->offsetBoard.y, 1e-3f);
    // The popup's scale is in layout terms; modelUnit turns it into the scale of the model itself.
    EXPECT_NEAR(board->xform().localScale().x, popup->scaleBoard.x * stage->modelUnit, 1e-3f);

    // A purchase swells the model and sets it back.
    PlayerInfo::Instance().amountOfCoins(SellableConsumable::hoverboard.price() * 2);
    popup->OnBuyClick();
    float biggest = 0.0f;
    // Follows the swelling for 60 frames: the peak must pass the resting scale by more than a
    // tenth, and the last frame must be back at rest.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        biggest = std::max(biggest, board->xform().localScale().x);
    }
    EXPECT_GT(biggest, popup->scaleBoard.x * stage->modelUnit * 1.1f);
    EXPECT_NEAR(board->xform().localScale().x, popup->scaleBoard.x * stage->modelUnit, 1e-3f);

    // Closing takes the model away; the next show builds it afresh.
    UIScreenController::ClosePopup(&popup->node());
    // The model goes but the popup stays in the cache, so popup and stage can still be used while
    // board cannot.
    frames(2);
    EXPECT_EQ(popup->model(PowerupType::hoverboard), nullptr);
    EXPECT_EQ(stage->modelCount(), 0);
    UIScreenController::QueuePopup("HoverboardPopup");
    frames(4);
    EXPECT_NE(popup->model(PowerupType::hoverboard), nullptr);
    EXPECT_EQ(stage->modelCount(), 1);
}

TEST_F(OfferTest, SalePopupPulseFollowsTheLayoutsCurveAndTheStockLineItsConsumable) {
    UIScreenController::QueuePopup("HoverboardPopup");
    frames(3);
    auto* popup = dynamic_cast<HoverboardPopup*>(UIScreenController::GetScreenFromCache("HoverboardPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_glowSprite, nullptr);
    EXPECT_GE(popup->_animCurve.length(), 2) << "the layout shapes the pulse";
    const float rest = popup->_glowSprite->alpha();
    // Also plays the pulse to its end: after these 60 frames the glow should be back at rest, so
    // the alpha is read only once this has run.
    const auto brightest = [&] {
        float most = 0.0f;
        for (int i = 0; i < 60; ++i) {
            frames(1);
            most = std::max(most, popup->_glowSprite->alpha());
        }
        return most;
    };
    // A curve that never leaves 0 leaves the glow as it was; one that overshoots is held at full.
    const struct {
        eng::Curve curve;
        // The alpha to expect at the brightest: the resting one for the curve at 0, and 1 for the
        // curve at 3, which is cut off at full.
        float peak;
    } cases[] = {{eng::Curve::constant(0.0f, 1.0f, 0.0f), rest},
                 {eng::Curve::constant(0.0f, 1.0f, 3.0f), 1.0f}};
    for (const auto& c : cases) {
        popup->_animCurve = c.curve;
        PlayerInfo::Instance().amountOfCoins(SellableConsumable::hoverboard.price() * 2);
        // The pulse only plays on a purchase that succeeds, so the coins are topped up in each
        // round and the curve is swapped beforehand.
        popup->OnBuyClick();
        EXPECT_NEAR(brightest(), c.peak, 1e-4f);
        EXPECT_NEAR(popup->_glowSprite->alpha(), rest, 1e-4f) << "set back at the end";
    }

    // Outside a run the stock line follows the boards only.
    const std::string before = popup->_consumableCount->text;
    popup->OnPowerupAmountChanged(PowerupType::headstart2000, 7);
    EXPECT_EQ(popup->_consumableCount->text, before);
    // The line shows the amount it is handed and does not look up the stock: it reads 7 although
    // the purchases above added ten boards each.
    popup->OnPowerupAmountChanged(PowerupType::hoverboard, 7);
    std::string seven;
    ASSERT_TRUE(Strings::Format(Strings::Get(std::string_view("HOVERBOARD_POPUP_NUM")), {"7"}, seven));
    EXPECT_EQ(popup->_consumableCount->text, seven);
}

namespace {
// Opens the popup over a running game, where it can sell something other than boards. The run
// controller is asked for through the override.
class SaleOverARun : public OfferTest {
  protected:
    bool withRunController() const override { return true; }
    HoverboardPopup* openFor(const SellableConsumable& item) {
        // Set before the sale, so the popup already finds a run in progress when it opens.
        Game::Instance()->IsInGame.Value(true);
        SellConsumable::Sell(item);
        // Just one frame: the popup is open and its model built, but the placement is still
        // waiting, which the test of stopped routines relies on.
        frames(1);
        return dynamic_cast<HoverboardPopup*>(UIScreenController::GetScreenFromCache("HoverboardPopup"));
    }
    void TearDown() override {
        // The sales made here change the shared item, and the hoverboard goes back on sale for
        // whichever test comes next.
        SellConsumable::activeConsumable = &SellableConsumable::hoverboard;
        OfferTest::TearDown();
    }
};
}  // namespace

// The video button is offered by the boards' placement whatever is on sale; the video shown is the
// item's own.
TEST_F(SaleOverARun, TheVideoButtonFollowsTheBoardsPlacement) {
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
    const struct {
        std::set<std::string> offered;
        bool shown;
    } cases[] = {{{std::string(Corvala::videoAd_11)}, true}, {{std::string(Corvala::videoAd_15)}, false}};
    for (const auto& c : cases) {
        // Set before the popup opens, as the button is checked right after. Offering videoAd_15
        // alone, the head start's own placement, leaves the button hidden.
        testkit::OfferVideos(c.offered);
        HoverboardPopup* popup = openFor(SellableConsumable::headstart);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_btnWatch->isActiveSelf(), c.shown);
        EXPECT_EQ(popup->videoPlacement(), Corvala::videoAd_15);
        // Closed and given two frames, so the next round opens the popup again with the other set
        // of videos.
        UIScreenController::ClosePopup(&popup->node());
        frames(2);
    }
}

// A purchase in the first frames of a show stops every routine of the popup, the placement still
// waiting among them; the report names the item on sale.
TEST_F(SaleOverARun, ABuyTapStopsThePopupsRoutines) {
    AnalyticsHooks& hooks = AnalyticsHooks::current();
    const auto saved = hooks.simpleStr;
    std::vector<std::string> reports;
    // Keeps the value of ClickRate reports and drops every other type, so further reports from the
    // purchase cannot disturb the comparison.
    hooks.simpleStr = [&](const std::string& type, const std::string&, const std::string& val,
                          const std::string&) {
        if (type == "ClickRate") reports.push_back(val);
    };
    HoverboardPopup* popup = openFor(SellableConsumable::headstart);
    ASSERT_NE(popup, nullptr);
    eng::Node* item = popup->model(PowerupType::headstart2000);
    ASSERT_NE(item, nullptr);
    // Where the model stands before it is placed. It must still be there at the end.
    const eng::Vec3 before = item->xform().localPosition();
    PlayerInfo::Instance().amountOfCoins(SellableConsumable::headstart.price() * 3);
    popup->OnBuyClick();
    // A head start purchase grants a single one, unlike the ten of the board pack.
    EXPECT_EQ(stock().GetUpgradeAmount(PowerupType::headstart2000), 1);
    EXPECT_EQ(reports, (std::vector<std::string>{"60003"}));
    // Twice the two frames the placement waits for; had its routine survived the tap, the model
    // would have moved by now.
    frames(4);
    EXPECT_EQ(item->xform().localPosition(), before) << "the placement was stopped";
    hooks.simpleStr = saved;
}

TEST_F(OfferTest, OnlyTheHelpersHideStepRaisesTheSaleCompleted) {
    std::vector<std::pair<PowerupType, int>> heard;
    auto c =
        SellConsumable::completed.subscribeScoped([&](PowerupType t, int n) { heard.emplace_back(t, n); });
    UIScreenController::QueuePopup("HoverboardPopup");
    frames(3);
    auto* popup = dynamic_cast<HoverboardPopup*>(UIScreenController::GetScreenFromCache("HoverboardPopup"));
    ASSERT_NE(popup, nullptr);
    // The layout's close control closes through its own component.
    eng::Node* close = popup->node().findChild("CloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(close->get<HoverBoardCloseBtnClick>(), nullptr);
    // Calls the button's own click handler, so the path from the layout's control to the closed
    // popup is what gets tested.
    close->get<ui::Button>()->onClick();
    frames(2);
    const std::vector<std::string> queue = UIScreenController::popupQueueNames();
    EXPECT_EQ(std::find(queue.begin(), queue.end(), "HoverboardPopup"), queue.end());
    EXPECT_TRUE(heard.empty()) << "closing the popup raises nothing";

    // Differs from the hoverboard the popup was just showing, so the type in the event can only
    // come from the item now on sale.
    SellConsumable::activeConsumable = &SellableConsumable::scorebooster;
    ASSERT_NE(UIScreenController::Instance(), nullptr);
    SellConsumablesHelper helper(*UIScreenController::Instance());
    helper.DidHideConsumablesPopup();
    frames(2);
    // Exactly one event, raised by the helper and not by the earlier close. Nothing was bought,
    // and the number sent with the type is 0.
    EXPECT_EQ(heard, (std::vector<std::pair<PowerupType, int>>{{PowerupType::scorebooster, 0}}));
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "IngameUI");
    SellConsumable::activeConsumable = &SellableConsumable::hoverboard;
}
