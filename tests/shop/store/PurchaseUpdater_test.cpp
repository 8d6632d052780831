// A purchase row without a row helper: its buy button's purchase refreshes the row's price and stock
// through the row's updater, and the highest level leaves a button that takes no more taps.
#include "shop/store/PurchaseUpdater.h"

#include <gtest/gtest.h>

#include <string>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/UpgradeHelper.h"
#include "meta/progression/Upgrades.h"
#include "shop/store/BuyButtonIngame.h"
#include "ui/framework/Strings.h"
#include "velmor_source_dir.h"

namespace {

using P = PowerupType;

// The row is put together by hand: each node the updater refers to is created under "Row" and
// stored straight in its fields. The pointers belong to nodes of the engine's world, so they hold
// only as long as the engine member lives, and each test gets a new engine.
class PriceRow : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Strings::Unload();
        eng::World& w = engine.world();
        eng::Node& row = w.create("Row");
        updater = &row.add<PurchaseUpdater>();
        updater->price = &w.create("Price", &row).add<ui::Label>();
        updater->coin = &w.create("Coin", &row).add<ui::Sprite>();
        updater->tierHelper = &w.create("Tiers", &row).add<UITierHelper>();
        updater->haveAmount = &w.create("Have", &row).add<ui::Label>();
        eng::Node& buy = w.create("Buy", &row);
        buy.add<ui::Widget>().collider = true;
        updater->buyButton = &buy;
        updater->buyButtonTitle = &w.create("Title", &buy).add<ui::Label>();
        button = &buy.add<BuyButtonIngame>();
        // The marker tells a label nobody wrote to from one that was written, even one written as
        // empty text.
        updater->price->text = "old";
        updater->haveAmount->text = "old";
        updater->buyButtonTitle->text = "old";
        // A balance this large keeps a purchase from failing for lack of coins.
        PlayerInfo::Instance().amountOfCoins(10'000'000);
    }
    void TearDown() override {
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // The tier helper and the button must be given the same type before the purchase, and one
    // frame runs after it before the labels are read. A failed assertion here leaves only this
    // helper, so the calling test still goes on to its own checks.
    void buy(P type) {
        updater->tierHelper->_type = type;
        button->initBuyButton(type);
        ASSERT_TRUE(button->Buy());
        engine.runFrame();
    }
    // Tiers count from 0, so with 7 tiers the highest is 6.
    static int lastTier(P type) { return Upgrades::upgrades.at(type).numberOfTiers - 1; }

    eng::Engine engine;
    PurchaseUpdater* updater = nullptr;
    BuyButtonIngame* button = nullptr;
};

TEST_F(PriceRow, BelowTheHighestLevelTheRowShowsTheNextPrice) {
    buy(P::coinmagnet);
    const int tier = PlayerInfo::Instance().Powerups().GetCurrentTier(P::coinmagnet);
    ASSERT_EQ(tier, 1);
    // One purchase brings the tier to 1, so the label must hold getPrice(2), the price of the
    // level that would be bought next.
    EXPECT_EQ(updater->price->text, std::to_string(Upgrades::upgrades.at(P::coinmagnet).getPrice(tier + 1)));
    EXPECT_NE(updater->coin, nullptr);
    EXPECT_EQ(updater->buyButtonTitle->text, "old");
    EXPECT_TRUE(updater->buyButton->get<ui::Widget>()->collider);
}

TEST_F(PriceRow, TheHighestLevelDropsThePriceAndTheCoinAndTheButtonTakesNoTap) {
    // The jetpack is raised without paying to one tier below the last, so that the purchase itself
    // is the step that reaches the top.
    PlayerInfoPowerups& p = PlayerInfo::Instance().Powerups();
    while (p.GetCurrentTier(P::jetpack) < lastTier(P::jetpack) - 1) p.IncreasePowerupTier(P::jetpack);
    buy(P::jetpack);
    // The pointer has to be cleared along with the node, or a later refresh would reach a coin
    // that is gone.
    EXPECT_EQ(updater->coin, nullptr);
    EXPECT_EQ(updater->node().findChild("Coin"), nullptr);
    EXPECT_EQ(updater->price->text, "");
    EXPECT_EQ(updater->buyButtonTitle->text, "Max");
    EXPECT_FALSE(updater->buyButton->get<ui::Widget>()->collider);
}

TEST_F(PriceRow, AConsumableBoughtThroughTheButtonShowsTheNewStock) {
    buy(P::hoverboard);
    EXPECT_EQ(updater->haveAmount->text, "You have: 10");
}

TEST_F(PriceRow, AConsumableRowShowsItsStockAndOtherRowsStayAsTheyAre) {
    struct Case {
        P type;
        bool showsStock;
    };
    for (const Case c : {Case{P::hoverboard, true}, Case{P::headstart500, true}, Case{P::headstart2000, true},
                         Case{P::scorebooster, false}, Case{P::hoverboard125, false}}) {
        SCOPED_TRACE(std::string(NameOf(c.type)));
        // All cases share one row, so both labels go back to the marker. Otherwise the stock
        // written for the hoverboard would still stand when the score booster's turn comes.
        updater->haveAmount->text = "old";
        updater->price->text = "old";
        // Some of these are not sold for coins: their stock comes from elsewhere (a pack, a box).
        PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(c.type, 2);
        // The updater is told directly, without the button.
        updater->UpgradePurchased(c.type);
        const int stock = PlayerInfo::Instance().Powerups().GetUpgradeAmount(c.type);
        EXPECT_EQ(updater->haveAmount->text, c.showsStock ? "You have: " + std::to_string(stock) : "old");
        EXPECT_EQ(updater->price->text, "old");
    }
}

}  // namespace
