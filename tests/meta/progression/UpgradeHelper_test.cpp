/*
 * Builds upgrade rows from the shipped templates and checks what they show and do as the profile,
 * the online settings and video events change. Each row is cloned under one list node, initialised
 * for a power-up and entered in the owner's cache, through which opening one row can close
 * another. Purchases and finished videos change the profile, and the tests then read the result
 * from the row's labels, buttons and state. Removed buttons and fold tweens need engine frames to
 * finish, so frames are run before such checks.
 */
#include "meta/progression/UpgradeHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Events.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/ContentChange.h"
#include "meta/progression/Upgrades.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/store/BuyButtonIngame.h"
#include "shop/store/PurchaseHandler.h"
#include "ui/celebration/PrizeListPopup.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "velmor_source_dir.h"

namespace {

// Stands in for the shop screen: a script that can sit on the list node and also holds the cache
// of rows.
class Owner : public eng::Script, public UpgradeRowOwner {};

class UpgradeRows : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        uiframework::registerTypes();
        UpgradeHelper::registerType();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        // Unloaded here and again in TearDown, so texts read under one content root are not
        // carried into a test that uses another.
        Strings::Unload();
        list = &engine.world().create("List");
        owner = &list->add<Owner>();
    }
    void TearDown() override {
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // A row as the shop makes it, from the shipped template.
    UpgradeHelper& row(PowerupType type, bool tiered) {
        // Tiered rows and single rows differ in both template and init call, so the flag picks the
        // two together; a mismatch would initialise a row on the wrong layout.
        auto tpl = eng::Resources::loadTemplate(tiered ? "Prefabs/UI/UpgradeRowPermanent"
                                                       : "Prefabs/UI/UpgradeRowSingle");
        EXPECT_NE(tpl, nullptr);
        UpgradeHelper& r = *engine.world().clone(*tpl, list).get<UpgradeHelper>();
        tiered ? r.InitPermanent(type) : r.InitSingle(type);
        // Without this entry the owner would not know the row, and opening another one could not
        // close it.
        owner->cachedUpgradeHelpers.push_back(&r);
        return r;
    }
    // at() throws for a type without an entry instead of adding an empty one.
    const Upgrade& entry(PowerupType t) { return Upgrades::upgrades.at(t); }

    eng::Engine engine;
    eng::Node* list = nullptr;
    Owner* owner = nullptr;
};

TEST_F(UpgradeRows, BuyingTheLastTierTurnsTheRowFullForGood) {
    PlayerInfo& p = PlayerInfo::Instance();
    // Tiers count from 0, so the last one is numberOfTiers - 1. The loop stops one below it, which
    // leaves exactly one purchase to make.
    const int last = entry(PowerupType::jetpack).numberOfTiers - 1;
    while (p.Powerups().GetCurrentTier(PowerupType::jetpack) < last - 1)
        p.Powerups().IncreasePowerupTier(PowerupType::jetpack);
    p.amountOfCoins(10'000'000);
    UpgradeHelper& r = row(PowerupType::jetpack, true);
    EXPECT_FALSE(r.isFull());
    // The price shown belongs to the tier about to be bought, not to the one already owned.
    EXPECT_EQ(r.priceLabel->text, std::to_string(entry(PowerupType::jetpack).getPrice(last)));
    ASSERT_NE(r.buyButton, nullptr);
    EXPECT_TRUE(r.buyButton->Buy());
    // The purchase is followed by a frame before the row is inspected, so that its change to the
    // full look can complete.
    engine.runFrame();
    ASSERT_TRUE(r.isFull());
    EXPECT_EQ(r.priceLabel->text, Strings::Get("UPGRADES_HELPER_FULL"));
    EXPECT_FLOAT_EQ(r.fullBackground()->node().xform().localPosition().y, 28)
        << "shown right after the purchase";
    EXPECT_EQ(r.fullBackground()->type, ui::SpriteType::Sliced) << "its bordered art keeps its corners";
    EXPECT_EQ(r.fullBackground()->width, 52);
    EXPECT_EQ(r.fullBackground()->height, 20);
    // The row drops its pointers along with the controls, so code that handles a full row must
    // expect null here.
    EXPECT_EQ(r.buyButton, nullptr);
    EXPECT_EQ(r.videoButton, nullptr);
    EXPECT_EQ(r.coin, nullptr);

    // The profile is already at the last tier, so this row takes the full look while being
    // initialised, not through a purchase. Its background sits at 10, not 28.
    UpgradeHelper& again = row(PowerupType::jetpack, true);
    ASSERT_TRUE(again.isFull());
    EXPECT_FLOAT_EQ(again.fullBackground()->node().xform().localPosition().y, 10)
        << "a shop opened on a full row";
}

TEST_F(UpgradeRows, AtMostOneRowOfTheListIsOpen) {
    UpgradeHelper& a = row(PowerupType::hoverboard, false);
    UpgradeHelper& b = row(PowerupType::jetpack, true);
    using S = UpgradeHelper::AnimState;
    engine.runFrame(0.02);
    // The collider decides whether a row takes taps. It is off while the row folds, so a second
    // tap cannot land in the middle of the tween.
    auto tappable = [](UpgradeHelper& r) { return r.node().get<ui::Widget>()->collider; };
    a.OnClick();
    EXPECT_EQ(a.animState(), S::Opening) << "until its fold tween ends";
    EXPECT_FALSE(tappable(a));
    // After 0.1 s the fold is still running and after 0.2 s it is done, so the two frames bracket
    // its length.
    engine.runFrame(0.1);
    EXPECT_EQ(a.animState(), S::Opening);
    engine.runFrame(0.1);
    EXPECT_EQ(a.animState(), S::Open);
    EXPECT_TRUE(tappable(a)) << "tappable again as the fold ends";
    b.OnClick();
    // One frame covers both tweens: the first row closes while the second opens.
    engine.runFrame(0.2);
    EXPECT_EQ(a.animState(), S::Closed) << "opening one row closes the other";
    EXPECT_EQ(b.animState(), S::Open);
    // A click on a row that is already open closes it, with no other row involved.
    b.OnClick();
    EXPECT_EQ(b.animState(), S::Closing);
    engine.runFrame(0.2);
    EXPECT_EQ(b.animState(), S::Closed);
}

TEST_F(UpgradeRows, TheVideoRaisesTheTierOnlyForItsOwnPlacement) {
    PlayerInfo& p = PlayerInfo::Instance();
    UpgradeHelper& r = row(PowerupType::coinmagnet, true);
    const int tier = p.Powerups().GetCurrentTier(PowerupType::coinmagnet);
    // The click starts a wait for the next finished video. Any placement ends that wait, but just
    // the upgrade placement raises the tier, so the matching event that follows finds nobody
    // waiting.
    r.OnClickVideo();
    CorvalaSDKController::VideoFinishEvent.invoke("videoAd_7");
    EXPECT_EQ(p.Powerups().GetCurrentTier(PowerupType::coinmagnet), tier);
    CorvalaSDKController::VideoFinishEvent.invoke(Upgrades::kVideoUpgradePlacement);
    EXPECT_EQ(p.Powerups().GetCurrentTier(PowerupType::coinmagnet), tier)
        << "another placement's video ended the wait";
    // Hidden while its own video plays, the row still takes the tier when the video ends.
    r.OnClickVideo();
    // The wait has to survive deactivation, because the row can be hidden while the video covers
    // the screen.
    r.node().activate(false);
    CorvalaSDKController::VideoFinishEvent.invoke(Upgrades::kVideoUpgradePlacement);
    r.node().activate(true);
    EXPECT_EQ(p.Powerups().GetCurrentTier(PowerupType::coinmagnet), tier + 1);
    ASSERT_NE(r.videoButton, nullptr);
    EXPECT_FALSE(r.videoButton->isActiveSelf());
    // The wait ended with the first event, so a repeated one must not raise the tier to tier + 2.
    CorvalaSDKController::VideoFinishEvent.invoke(Upgrades::kVideoUpgradePlacement);
    EXPECT_EQ(p.Powerups().GetCurrentTier(PowerupType::coinmagnet), tier + 1) << "one video, one tier";
}

TEST_F(UpgradeRows, AmongTheConsumablesOnlyTheBoxRowsTellTheirPanelTheirType) {
    struct Case {
        PowerupType type;
        bool tiered;
        PowerupType panel;
    };
    // Hoverboard and headstart rows leave the panel at _notset, while the two box rows pass on
    // their own type. The tiered jetpack row is there for contrast: it sets its type as well.
    for (const Case& c : {Case{PowerupType::hoverboard, false, PowerupType::_notset},
                          Case{PowerupType::headstart2000, false, PowerupType::_notset},
                          Case{PowerupType::mysterybox, false, PowerupType::mysterybox},
                          Case{PowerupType::supermysterybox, false, PowerupType::supermysterybox},
                          Case{PowerupType::jetpack, true, PowerupType::jetpack}}) {
        SCOPED_TRACE(std::string(NameOf(c.type)));
        UpgradeHelper& r = row(c.type, c.tiered);
        ASSERT_NE(r.contentChanger, nullptr);
        EXPECT_EQ(r.contentChanger->powerupType, c.panel);
    }
}

TEST_F(UpgradeRows, ConsumableRowsShowWhatTheyHaveAndWhatTheyCost) {
    PlayerInfo& p = PlayerInfo::Instance();
    UpgradeHelper& hoverboards = row(PowerupType::hoverboard, false);
    // rfind with position 0 tests for a prefix. The placeholder is filled with an empty text, so
    // the item's name after the phrase does not matter.
    EXPECT_EQ(hoverboards.titleLabel->text.rfind(Strings::Get("UI_TEN_OF", {""}), 0), 0u);
    // The row sells ten for coins: its price line says so with the price of the ten, which the buy takes.
    const int ten = PurchaseHandler::CostOf(PowerupType::hoverboard);
    ASSERT_GT(ten, 0);
    EXPECT_EQ(hoverboards.priceLabel->text,
              Strings::Get("BUY_ONE_HOVERBOARD_POPUP_BUTTON_PRICE_COIN", {std::to_string(ten)}));
    EXPECT_NE(hoverboards.priceLabel->text.find(std::to_string(ten)), std::string::npos);
    // The balance is exactly the price of ten, so it ends at 0 if the purchase takes that amount
    // and nothing else.
    p.amountOfCoins(ten);
    const int before = p.Powerups().GetUpgradeAmount(PowerupType::hoverboard);
    PurchaseHandler::Instance().PurchaseHoverboard({}, {}, 10, PowerupType::hoverboard);
    EXPECT_EQ(p.amountOfCoins(), 0);
    EXPECT_EQ(p.Powerups().GetUpgradeAmount(PowerupType::hoverboard), before + 10);
    // No refresh is called on the row: its label has to follow the profile by itself, now at
    // before + 12.
    p.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 2);
    EXPECT_EQ(hoverboards.amountLabel->text,
              Strings::Get("UPGRADES_HELPER_YOU_HAVE") + " " +
                  std::to_string(p.Powerups().GetUpgradeAmount(PowerupType::hoverboard)));

    UpgradeHelper& token = row(PowerupType::tokenmysterybox, false);
    EXPECT_EQ(token.priceLabel->text, Strings::Get("UI_FREE"));
    EXPECT_FALSE(token.coin->enabled());
    // The row reads as free while this flag is unset and shows a price once it is true. The coin
    // icon follows the same choice, since a free row has no coins to show.
    p.Set<ProfileKey::HasFreeTokenMysteryBox>(true);
    token.UpdateTokenMysteryBoxPrice();
    EXPECT_EQ(token.priceLabel->text, std::to_string(entry(PowerupType::tokenmysterybox).getPrice(0)));
    EXPECT_EQ(token.buyButtonTitle->text, Strings::Get("UI_BUY"));
    EXPECT_TRUE(token.coin->enabled());
}

TEST_F(UpgradeRows, BoxRowsShowTheirLimitAndPrizeTablesOtherRowsLoseTheDescriptionButton) {
    // Set before the rows are created, since their amount text is built from it during init.
    OnlineSettings::SetForTests({{"MysteryBoxLimitedNumber", "5"}});
    const std::string limit = Strings::Get("LIMITED_NUMBER_OF_BOX", {"5"});
    for (const PowerupType box : {PowerupType::mysterybox, PowerupType::supermysterybox}) {
        UpgradeHelper& r = row(box, false);
        ASSERT_NE(r.contentChanger, nullptr);
        ASSERT_NE(r.contentChanger->descriptionButton, nullptr) << NameOf(box);
        const auto* prizes = r.contentChanger->descriptionButton->get<DescriptionButtonHelper>();
        ASSERT_NE(prizes, nullptr);
        EXPECT_EQ(prizes->type, box) << "the button opens this box's prize table";
        EXPECT_TRUE(r.amountLabel->text.ends_with(limit)) << r.amountLabel->text;
    }
    EXPECT_EQ(row(PowerupType::mysterybox, false).amountLabel->text,
              Strings::Get("UPGRADES_HELPER_MYSTERY_BOX_LIMMITTED") + limit);
    // With the setting gone, a newly built row shows the plain text without a limit.
    OnlineSettings::SetForTests({});
    EXPECT_EQ(row(PowerupType::mysterybox, false).amountLabel->text,
              Strings::Get("UPGRADES_HELPER_MYSTERY_BOX"));

    UpgradeHelper& boards = row(PowerupType::hoverboard, false);
    // The button's removal needs a frame to take effect in the node tree, so the search by name
    // comes after it.
    engine.runFrame();
    EXPECT_EQ(boards.contentChanger->descriptionButton, nullptr);
    EXPECT_EQ(boards.node().findChild("DescButton"), nullptr) << "nothing to explain on a hoverboard row";
}

// The click reaches every handler of the button, as the event system delivers it: the table is queued
// once, by the helper itself.
TEST_F(UpgradeRows, AClickOnABoxRowsDescriptionButtonQueuesItsPrizeTableOnce) {
    struct Case {
        PowerupType box;
        const char* table;
    };
    for (const Case& c : {Case{PowerupType::mysterybox, "PrizeMBPopup_Keys"},
                          Case{PowerupType::supermysterybox, "PrizeSMBPopup_Keys"}}) {
        SCOPED_TRACE(c.table);
        // The queue is static, so names left by an earlier case would show up in the comparison
        // below.
        UIScreenController::popupQueue.clear();
        UpgradeHelper& r = row(c.box, false);
        eng::Node* about = r.contentChanger->descriptionButton;
        ASSERT_NE(about, nullptr);
        about->activate(true);
        // Calls the scripts that handle events and skips the others. If two of them queued the
        // table, the list would hold its name twice and the comparison would fail.
        for (int i = 0; i < about->scriptCount(); ++i)
            if (auto* h = dynamic_cast<ui::EventHandler*>(about->script(i))) h->onClick();
        EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{c.table});
    }
    UIScreenController::popupQueue.clear();
}

TEST_F(UpgradeRows, ThePowerUpsAVideoMayRaiseShowTheVideoIcon) {
    UpgradeHelper& jetpack = row(PowerupType::jetpack, true);
    ASSERT_NE(jetpack._animatedTVIconContainer, nullptr);
    // Exactly one child: the icon is present and was not added twice.
    EXPECT_EQ(jetpack._animatedTVIconContainer->node().children().size(), 1u);
}

}  // namespace
