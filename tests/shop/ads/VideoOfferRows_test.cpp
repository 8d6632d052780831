#include "shop/ads/VideoOfferRows.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"
#include "framework/events/Layers.h"
#include "meta/models/AvatarTypes.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "shop/ads/AdsFixture.h"
#include "shop/ads/VideoAdPrize.h"
#include "shop/store/NotEnoughCurrencyPopup.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/ShopListWidgets.h"
#include "shop/store/UpgradeScreen.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/widgets/ScreenFit.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {
// The item shop with its video section, on the simulated phone.
class ShopVideoRows : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        avatartypes::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        tutorialDone();
    }
    void TearDown() override {
        eng::Resources::setContentRoot("");
        AdsTest::TearDown();
    }
    UpgradeScreen& openShop() {
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/UpgradesUI_shop");
        EXPECT_NE(tpl, nullptr);
        std::vector<UpgradeScreen*> shops;
        engine.world().clone(*tpl).findAllInTree(shops, true);
        UpgradeScreen& shop = *shops.front();
        shop.Init();
        frames(1);
        shop.Show();
        return shop;
    }
    // The video section's rows, top to bottom: "title", "item" or the offer's placement.
    static std::vector<std::string> section(UpgradeScreen& shop) {
        std::vector<std::string> out;
        for (const auto& c : shop._table->node().children()) {
            if (c->get<CoinEarnerVideoAds>())
                out.push_back("item");
            else if (auto* offer = c->get<FreeStuffVideoRow>())
                out.push_back(offer->button().payload().placement());
        }
        return out;
    }
    template <class T>
    static T* first(UpgradeScreen& shop) {
        for (const auto& c : shop._table->node().children())
            if (auto* row = c->template get<T>()) return row;
        return nullptr;
    }
};
}  // namespace

TEST_F(ShopVideoRows, TheSectionHoldsTheItemAndEachOfferWhoseVideoIsReady) {
    struct Case {
        const char* name;
        std::set<std::string> ready;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"no video", {}, {}},
        {"the item's and two offers' videos, in table order",
         {Corvala::videoAd_15, Corvala::videoAd_01, Corvala::videoAd_16},
         {"item", Corvala::videoAd_16, Corvala::videoAd_15}},
        {"an offer alone", {Corvala::videoAd_11}, {Corvala::videoAd_11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        phone(c.ready);
        EXPECT_EQ(section(openShop()), c.rows);
    }
}

// The sprite names of the video item's icons on display.
static std::vector<std::string> shownIcons(const CoinEarnerVideoAds& item) {
    std::vector<std::string> names;
    for (const auto& icon : item.prizeIcons())
        if (icon && icon->node().isActiveSelf()) names.push_back(icon->spriteName);
    return names;
}

TEST_F(ShopVideoRows, TheRowsShowTheirPrizeAndPayItOnceForTheirOwnVideo) {
    phone({Corvala::videoAd_01, Corvala::videoAd_16});
    UpgradeScreen& shop = openShop();
    CoinEarnerVideoAds* item = first<CoinEarnerVideoAds>(shop);
    FreeStuffVideoRow* coins = first<FreeStuffVideoRow>(shop);
    ASSERT_TRUE(item && coins);

    // The first video of the day: the item shows and pays the day's keys, once. Its icon is made
    // from the hidden template under the prize content, at the height its kind's set-up gives.
    EXPECT_EQ(shownIcons(*item), std::vector<std::string>{"icon_key_cloud"});
    EXPECT_FALSE(item->_prizeIcon->node().isActiveSelf()) << "the template itself is not shown";
    ASSERT_EQ(item->prizeIcons().size(), 1u);
    EXPECT_EQ(item->prizeIcons()[0]->node().parent(), item->_prizeContent);
    EXPECT_EQ(item->prizeIcons()[0]->height, 80);
    // ... and as wide as its atlas picture is at that height.
    const eng::Vec2 natural = item->prizeIcons()[0]->naturalSize();
    ASSERT_GT(natural.y, 0.0f);
    EXPECT_EQ(item->prizeIcons()[0]->width, std::lround(natural.x / natural.y * 80.0f));
    EXPECT_EQ(item->prizeIcons()[0]->depth, item->_prizeIconDepth);
    item->Init();
    EXPECT_EQ(item->prizeIcons().size(), 1u) << "a later prize reuses the icon";
    // The animated television sits in its container once, however often the item is set up.
    ASSERT_TRUE(item->_tvContainer);
    ASSERT_EQ(item->_tvContainer->node().childCount(), 1);
    EXPECT_TRUE(item->_tvContainer->node().child(0)->get<FitSpriteToWidget>()) << "fitted into it";
    EXPECT_EQ(item->_title->text, UI::VideoAdPrizes::GetTitleForVideoAdPrize(
                                      UI::VideoAdPrizes::VideoAdPrizeType::DailyVideoPrize));
    item->OnClick();
    frames();
    platformSays("OnVideoReward", Corvala::videoAd_01);
    ASSERT_EQ(waitingRewards(), 1);
    EXPECT_EQ(lastReward().rewardType, CelebrationRewardType::keys);
    EXPECT_EQ(lastReward().amount, 2);
    EXPECT_TRUE(PlayerInfo::Instance().DailyRecords().lastTimeAVideoForKeysWasSeen());

    // The coin offer pays the amount its description shows, in its colours.
    const int shown = coins->button().cachedRewardAmount();
    EXPECT_NE(coins->_description->text.find(std::to_string(shown)), std::string::npos);
    EXPECT_EQ(eng::Color32(coins->_firstFill->color), coins->button().payload().firstColor);
    // Pressed, the first fill darkens to its dark colour and the second fill to its own.
    ASSERT_EQ(coins->_colorPressedManager.size(), 2u);
    EXPECT_EQ(coins->_colorPressedManager[0]->_widget, coins->_firstFill);
    EXPECT_EQ(eng::Color32(coins->_colorPressedManager[0]->normalColor),
              coins->button().payload().firstColor);
    EXPECT_EQ(eng::Color32(coins->_colorPressedManager[0]->pressedColor),
              coins->button().payload().firstColorDark);
    EXPECT_EQ(coins->_colorPressedManager[1]->_widget, coins->_secondFill);
    EXPECT_EQ(eng::Color32(coins->_colorPressedManager[1]->normalColor),
              coins->button().payload().secondColor);
    EXPECT_EQ(eng::Color32(coins->_colorPressedManager[1]->pressedColor),
              coins->button().payload().secondColorDark);
    EXPECT_EQ(coins->_rewardIconBackground->spriteName, "icon_background_normal");
    EXPECT_EQ(coins->_rewardIcon->width, std::lround(coins->_rewardIcon->naturalSize().x))
        << "the atlas picture's size";
    EXPECT_EQ(coins->_rewardIcon->height, std::lround(coins->_rewardIcon->naturalSize().y));
    coins->OnClick();
    frames();
    ASSERT_EQ(waitingRewards(), 2);
    EXPECT_EQ(lastReward().rewardType, CelebrationRewardType::coins);
    EXPECT_EQ(lastReward().amount, shown);

    // A refill while a row waits for its video takes the row's handler with it.
    answer(Answer::Silent);
    first<FreeStuffVideoRow>(shop)->OnClick();
    frames();
    shop.FillTable();
    frames();
    platformSays("OnVideoReward", Corvala::videoAd_16);
    EXPECT_EQ(waitingRewards(), 2);
    // The refilled item moved on to the cycle's first prize.
    EXPECT_EQ(shownIcons(*first<CoinEarnerVideoAds>(shop)),
              std::vector<std::string>{"Icon_coin_pouch_larger"});
}

TEST_F(ShopVideoRows, ThePopupShortOfCoinsOffersTheCoinVideoWhenOneMayPlay) {
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/NotEnoughCurrencyPopup");
    ASSERT_NE(tpl, nullptr);
    auto* popup = engine.world().clone(*tpl).get<NotEnoughCurrencyPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Init();
    SecondConfirmManager& record = SecondConfirmManager::instance();
    struct Case {
        const char* name;
        SecondConfirmType type;
        std::set<std::string> ready;
        bool offered;
    };
    const Case cases[] = {
        {"short of coins, a coin video ready", SecondConfirmType::coins, {Corvala::videoAd_16}, true},
        {"short of coins, no coin video", SecondConfirmType::coins, {Corvala::videoAd_01}, false},
        {"short of keys", SecondConfirmType::keys, {Corvala::videoAd_16}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.confirmType = c.type;
        record.notEnoughCoins = c.type == SecondConfirmType::coins ? 500 : 0;
        phone(c.ready);
        popup->RefreshButton();
        EXPECT_EQ(popup->_rewardForVideoButton != nullptr, c.offered);
    }
    // Its video pays the amount it shows.
    record.confirmType = SecondConfirmType::coins;
    phone({Corvala::videoAd_16});
    popup->RefreshButton();
    ASSERT_NE(popup->_rewardForVideoButton, nullptr);
    auto* row = popup->_rewardForVideoButton->get<CoinsForVideoRow>();
    ASSERT_NE(row, nullptr);
    row->OnClick();
    frames();
    ASSERT_EQ(waitingRewards(), 1);
    EXPECT_EQ(lastReward().rewardType, CelebrationRewardType::coins);
    EXPECT_EQ(lastReward().amount, row->button().cachedRewardAmount());
    record.confirmType = SecondConfirmType::none;
    record.notEnoughCoins = 0;
}

// Coins short with a coin video ready while the first-purchase bonus runs: the banner, the pack and
// the video button stand in the dynamic content's table in that order, one under the other across the
// popup's middle, and the coin picture stays.
TEST_F(ShopVideoRows, ThePopupShortOfCoinsStacksItsBannerPackAndVideoInTheTablesOrder) {
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/NotEnoughCurrencyPopup");
    ASSERT_NE(tpl, nullptr);
    auto* popup = engine.world().clone(*tpl).get<NotEnoughCurrencyPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Init();
    frames(1);
    SecondConfirmManager& record = SecondConfirmManager::instance();
    record.confirmType = SecondConfirmType::coins;
    record.cost = record.notEnoughCoins = 500;
    record.appid = "com.tovrik.velmorglidders.coinstier3";
    phone({Corvala::videoAd_16});
    popup->RefreshText();
    popup->RefreshButton();
    frames(1);
    ASSERT_NE(popup->_dynamicContentRoot, nullptr);
    ASSERT_NE(popup->_dynamicContentRoot->get<ui::Table>(), nullptr);
    ASSERT_NE(popup->_dynamicContentVerticalLayout, nullptr);
    EXPECT_TRUE(popup->_uiContentCoins->isActiveSelf()) << "the coins missing keep their picture";
    EXPECT_FALSE(popup->_emptySpaceAboveDynamicContent->isActiveSelf()) << "the banner takes the spacer's place";
    float above = 1e9f;
    for (const char* row : {"FirstPurchaseBanner", "PackButton", "VideoForCoins"}) {
        SCOPED_TRACE(row);
        eng::Node* n = popup->_dynamicContentRoot->findChild(row);
        ASSERT_NE(n, nullptr);
        const auto box = n->get<ui::Widget>()->worldCorners();
        const float top = box[2].y, bottom = box[0].y;
        EXPECT_LE(top, above) << "under the row before it";
        EXPECT_NEAR((box[0].x + box[2].x) / 2, popup->node().xform().position().x, 0.5f) << "centred";
        above = bottom;
    }
    // The coin picture stands above the dynamic content.
    const auto coins = popup->_uiContentCoins->get<ui::Widget>()->worldCorners();
    const auto banner = popup->_dynamicContentRoot->findChild("FirstPurchaseBanner")->get<ui::Widget>()->worldCorners();
    EXPECT_GE(coins[0].y, banner[2].y);
    record.clearProfile();
}
