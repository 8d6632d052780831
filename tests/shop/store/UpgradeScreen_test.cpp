// The upgrades shop's layouts as shipped: what each fill lists, in which order and under which names,
// the rows it skips, the bigger-jackpot order, the restore rows, the scroll to the power-ups, the pay
// tabs, the notice panel kept across fills, the skip rows and the time scale on hiding.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/MyJsonData.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Table.h"
#include "engine/ui/Tween.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/holiday/ViravevBagButtons.h"
#include "events/holiday/ViravevGiftManager.h"
#include "events/holiday/ViravevRaffleManager.h"
#include "framework/analytics/EventLog.h"
#include "framework/events/Layers.h"
#include "meta/models/AvatarTypes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/progression/DoubleCoinUpgradeHelper.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/NoticeManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "shop/ads/RewardForVideoButtonHelper.h"
#include "shop/ads/VideoOfferRows.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/RestorePurchase.h"
#include "shop/store/CoinButtonHelper.h"
#include "shop/store/ShopNoticePanel.h"
#include "shop/store/TableElementAlwaysVisible.h"
#include "shop/store/ThanksGiftButton.h"
#include "shop/store/UpgradeScreen.h"
#include "shop/vip/MonthCardButtons.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VipCardInShop.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/ScheduledEvent.h"
#include "testkit/ScopedAndroidPlatform.h"
#include "testkit/SimulatedActivity.h"
#include "testkit/VideoAds.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/widgets/GameButtons.h"
#include "ui/framework/widgets/Scaling.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {
using P = PowerupType;

class UpgradeShop : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        avatartypes::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        OnlineSettings::SetForTests({});
        Globals::hasSIM = false;
        testkit::ClearEvent();
        UpgradeScreen::LocateToPowerup = false;
    }
    void TearDown() override {
        ThanksGiftButton::_show_packs = -1;
        testkit::NoVideos();
        VIPManager::ResetForTests();
        RewardManager::GetAndClearRewardsToUnlock();
        testkit::ClearEvent();
        UpgradeScreen::LocateToPowerup = false;
        OnlineSettings::SetForTests({});
        Globals::hasSIM.Unpin();
        NoticeManager::ResetForTests();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    UpgradeScreen& open(const char* layout) {
        const auto tpl = eng::Resources::loadTemplate(layout);
        EXPECT_NE(tpl, nullptr);
        eng::Node& n = engine.world().clone(*tpl);
        // The popups hold the shop on a node of their own.
        std::vector<UpgradeScreen*> shops;
        n.findAllInTree(shops, true);
        EXPECT_EQ(shops.size(), 1u);
        UpgradeScreen& s = *shops.front();
        s.Init();
        engine.runFrame();
        s.Show();
        return s;
    }
    // The rows as the table lays them out: name and, for upgrade rows, the power-up.
    static std::vector<std::string> rows(const UpgradeScreen& s) {
        std::vector<std::string> out;
        for (const auto& c : s._table->node().children()) {
            std::string r = c->name();
            if (auto* h = c->get<UpgradeHelper>()) r += " " + std::string(NameOf(h->type()));
            if (c->get<UnlockRestorePurchasesButton>()) r += " unlock";
            if (c->get<RestorePurchaseHelper>()) r += " restore";
            if (c->get<CoinButtonHelper>()) r += " coin";
            if (c->get<VipCardInShop>()) r += " vip";
            if (c->get<CoinEarnerVideoAds>()) r += " watch";
            if (c->get<FreeStuffVideoRow>()) r += " video";
            out.push_back(r);
        }
        return out;
    }

    eng::Engine engine;
};

}  // namespace

TEST_F(UpgradeShop, EachLayoutListsItsSectionsInOrderUnderRunningNumbers) {
    {
        UpgradeScreen& shop = open("Prefabs/Screens/UpgradesUI_shop");
        // 001 is kept for the thanks gift; the second hoverboard and the super box are off by default.
        EXPECT_EQ(rows(shop),
                  (std::vector<std::string>{"002", "003 hoverboard", "004 mysterybox", "005 tokenmysterybox",
                                            "006 scorebooster", "007 headstart2000", "008 unlock"}));
        EXPECT_EQ(shop.indexOfFirstPowerup, 4);
        EXPECT_EQ(shop.cachedUpgradeHelpers.size(), 5u);
    }
    {
        UpgradeScreen& skills = open("Prefabs/Screens/UpgradesUI_shop_Permanent");
        const std::vector<std::string> r = rows(skills);
        // Both sections: the privilege title and the offers, the item shop without its thanks gift
        // (its number kept free), the upgrades title and the permanent power-ups.
        EXPECT_EQ(r, (std::vector<std::string>{"001", "002", "003", "005", "006 hoverboard", "007 mysterybox",
                                               "008 tokenmysterybox", "009 scorebooster", "010 headstart2000",
                                               "011 unlock", "012", "013 jetpack", "014 supersneakers",
                                               "015 coinmagnet", "016 doubleMultiplier"}));
    }
    {
        UpgradeScreen& quick = open("Prefabs/Popups/UpgradesUI_quick");
        const std::vector<std::string> r = rows(quick);
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r.back(), "013 doubleMultiplier") << "the item shop, then the upgrades";
    }
}

// With the thanks gift on sale, the item shop lists it under 001 and the skill shop does not; both shop
// screens fit their list to the same static height and centre offset.
TEST_F(UpgradeShop, TheThanksGiftIsSoldInTheItemShopOnlyAndBothShopsFitAlike) {
    ThanksGiftButton::_show_packs = 2;
    PlayerInfo::Instance().Offers().canBuyThanksGifts(true);
    const auto gifts = [](const UpgradeScreen& s) {
        std::vector<std::string> out;
        for (const auto& c : s._table->node().children())
            if (c->get<ThanksGiftButton>()) out.push_back(c->name());
        return out;
    };
    struct Case {
        const char* layout;
        std::vector<std::string> gifts;
    };
    const Case cases[] = {{"Prefabs/Screens/UpgradesUI_shop", {"001"}},
                          {"Prefabs/Screens/UpgradesUI_shop_Permanent", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        UpgradeScreen& shop = open(c.layout);
        EXPECT_EQ(gifts(shop), c.gifts);
        ASSERT_NE(shop._scrollViewHeightResizer, nullptr);
        EXPECT_EQ(shop._scrollViewHeightResizer->staticObjectsHeight(), 146.0f);
        EXPECT_EQ(shop._scrollViewHeightResizer->CenterOffset(), 3.0f);
    }
}

TEST_F(UpgradeShop, SwitchesAndEventsChooseTheSingleUseRows) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> settings;
        bool jackpot;
        std::vector<std::string> singles;
    };
    const std::vector<Case> cases{
        {"the bigger jackpot puts the boxes first",
         {{"IsFacebookCharacterOn", "true"}},
         true,
         {"003 supermysterybox", "004 mysterybox", "005 tokenmysterybox", "006 hoverboard",
          "007 scorebooster", "008 headstart2000"}},
        {"no mystery box: no row and no number",
         {{"IsMysteryBoxOn", "false"}},
         false,
         {"003 hoverboard", "004 tokenmysterybox", "005 scorebooster", "006 headstart2000"}},
        {"a hidden mystery box keeps its number",
         {{"MysteryBox", "false"}},
         false,
         {"003 hoverboard", "005 tokenmysterybox", "006 scorebooster", "007 headstart2000"}},
        {"hoverboards sold as the coin shop's products",
         {{"IsHoverboardCoinBuyOn", "false"}},
         false,
         {"003 coin", "004 coin", "005 mysterybox", "006 tokenmysterybox", "007 scorebooster",
          "008 headstart2000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnlineSettings::SetForTests(c.settings);
        testkit::ScheduleEvent(c.jackpot ? TGEventType::BiggerJackpot : TGEventType::None);
        Globals::hasSIM = c.jackpot;  // the super box is sold with a SIM card
        UpgradeScreen& shop = open("Prefabs/Screens/UpgradesUI_shop");
        std::vector<std::string> r = rows(shop);
        ASSERT_GE(r.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(r.begin() + 1, r.end() - 1), c.singles);
    }
}

// After the unlock the restore-data row takes the unlock row's place; the bar scrolls to the power-ups
// when the bigger-jackpot popup asks, and only until the shop hides.
TEST_F(UpgradeShop, TheRestoreRowAndTheScrollToThePowerups) {
    PlayerInfo::Instance().HasUnlockedRestore(true);
    UpgradeScreen& shop = open("Prefabs/Screens/UpgradesUI_shop");
    EXPECT_EQ(rows(shop).back(), "008 restore");
    EXPECT_EQ(shop.scrollBarValue, 0) << "the item shop opens at the top";
    UpgradeScreen::LocateToPowerup = true;
    shop.Show();
    const auto* panel = shop._parentDragPanel->node().get<ui::Panel>();
    const float fit = std::round(panel->clipRegion.w / 64.0f);
    const float expected =
        std::clamp(4.0f / (static_cast<float>(shop.numberOfObjects) + 1 - fit), 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(shop.scrollBarValue, expected);
    shop.Hide();
    EXPECT_FALSE(UpgradeScreen::LocateToPowerup);
    shop.Show();
    EXPECT_EQ(shop.scrollBarValue, 0);
}

TEST_F(UpgradeShop, ThePayTabsChooseThePayTypeOfTheBuyButtons) {
    UpgradeScreen& shop = open("Prefabs/Screens/UpgradesUI_shop");
    EXPECT_EQ(shop.thePayType(), 0) << "no tab is chosen by itself";
    shop.OnClickTabXiaoMiPayMessage();
    EXPECT_EQ(shop.thePayType(), 3);
    EXPECT_TRUE(shop.goXiaoMiTabMessageActive->isActiveSelf());
    EXPECT_FALSE(shop.goXiaoMiTabMessageInactive->isActiveSelf());
    EXPECT_FLOAT_EQ(shop.labelXiaoMiTabMessage->color.g, 103 / 255.0f);
    EXPECT_FLOAT_EQ(shop.labelXiaoMiTabWeChat->color.g, 1.0f);
    shop.OnClickTabXiaoMiPayWeChat();
    EXPECT_EQ(shop.thePayType(), 4);
    shop.OnClickTabXiaoMiPayWeChat1();
    EXPECT_EQ(shop.thePayType(), 1);
    // Room for the second pay tab: the two others move aside with smaller hit areas.
    shop.OnRefreshVovoWachatView();
    for (eng::Node* active : {shop.goXiaoMiTabWeChatActive, shop.goXiaoMiTabMessageActive}) {
        const auto* hit = active->parent()->findChild("Hit")->get<ui::Widget>();
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->width, 77);
        EXPECT_EQ(hit->height, 40);
    }
    UpgradeScreen& skills = open("Prefabs/Screens/UpgradesUI_shop_Permanent");
    skills.OnClickTabXiaoMiPayMessage();
    EXPECT_EQ(skills.thePayType(), 0) << "a layout without tabs";
}

// The permanent popup leaves the double-coins offer out on the VV channel; the skill shop keeps it.
TEST_F(UpgradeShop, ThePermanentPopupLeavesOutTheDoubleCoinsOnTheVvChannel) {
    struct Case {
        const char* what;
        Corvala::Channel channel;
        const char* layout;
        bool sold;
    };
    const Case cases[] = {
        {"the popup on VV", Corvala::Channel::CHANNEL_VV, "Prefabs/Popups/UpgradesPermanentPopup", false},
        {"the popup elsewhere", Corvala::Channel::CHANNEL_FREE, "Prefabs/Popups/UpgradesPermanentPopup",
         true},
        {"the skill shop on VV", Corvala::Channel::CHANNEL_VV, "Prefabs/Screens/UpgradesUI_shop_Permanent",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Corvala::SetChannelForTests(c.channel);
        const UpgradeScreen& shop = open(c.layout);
        bool sold = false;
        for (const auto& row : shop._table->node().children())
            sold = sold || row->get<DoubleCoinUpgradeHelper>();
        EXPECT_EQ(sold, c.sold);
    }
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_FREE);
}

// Hiding sets the engine's time scale back, whatever the popup over a paused run left.
TEST_F(UpgradeShop, HidingRestoresTheEngineTimeScale) {
    UpgradeScreen& quick = open("Prefabs/Popups/UpgradesUI_quick");
    eng::Time::setTimeScale(0.25f);
    quick.Hide();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

// A set of missions completed: skip rows with names of their own for the new set; a completed
// mission's row goes at once.
TEST_F(UpgradeShop, SkipRowsAreNamedAndRemovedAtOnce) {
    UpgradeScreen& shop = open("Prefabs/Screens/UpgradesUI_shop");
    const std::size_t before = shop._table->node().children().size();
    shop.OnMissionSetComplete();
    const std::vector<std::string> r = rows(shop);
    ASSERT_EQ(r.size(), before + 3);
    EXPECT_EQ(r[before], "skip mission 1 skipmission1");
    EXPECT_EQ(r[before + 2], "skip mission 3 skipmission3");
    const std::size_t helpers = shop.cachedUpgradeHelpers.size();
    MissionsManager::Instance().SkipMission(0, false);
    shop.OnMissionComplete("");
    EXPECT_EQ(shop._table->node().children().size(), before + 2) << "gone now, not at the end of the frame";
    EXPECT_EQ(shop.cachedUpgradeHelpers.size(), helpers - 1);
    // The skill shop's handlers leave it alone.
    UpgradeScreen& skills = open("Prefabs/Screens/UpgradesUI_shop_Permanent");
    const std::size_t skillRows = skills._table->node().children().size();
    skills.OnMissionSetComplete();
    EXPECT_EQ(skills._table->node().children().size(), skillRows);
}

// The VIP cards on sale head the item shop; each is made once per screen object and kept by refills,
// taking its running number without bearing it.
TEST_F(UpgradeShop, EachVipCardRowIsMadeOnceAndKeptByRefills) {
    OnlineSettings::SetForTests({{"ShowSuperVIP", "true"}, {"ShowWhiteGoldVIP", "true"}});
    UpgradeScreen& shop = open("Prefabs/Screens/UpgradesUI_shop");
    const std::vector<std::string> first = rows(shop);
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first[0], "super vip obj vip");
    EXPECT_EQ(first[1], "003 vip") << "001 the super VIP card, 002 kept free: the white gold card";
    EXPECT_EQ(first[2], "004") << "the single-use title";
    VipCardInShop* superVip = shop.monthCardButton_SuperVIP;
    ASSERT_NE(superVip, nullptr);
    EXPECT_EQ(superVip->productId(), "com.tovrik.velmorglidders.super_vip");
    ASSERT_NE(superVip->goToBuy, nullptr);
    EXPECT_TRUE(superVip->goToBuy->isActiveSelf());
    shop.Show();
    const std::vector<std::string> again = rows(shop);
    EXPECT_EQ(
        std::count_if(again.begin(), again.end(), [](const std::string& r) { return r.ends_with(" vip"); }),
        2);
    EXPECT_EQ(shop.monthCardButton_SuperVIP, superVip) << "the same row";
    VIPManager::Instance().SuperVIP().HasBought(true);
    superVip->Refresh();
    EXPECT_TRUE(superVip->goToBuy->isActiveSelf()) << "the super VIP card always leads to its popup";
}

// The offered videos list under their title; a row the refill destroyed pays nothing for a video that
// ends later, and the new row pays its own video once.
TEST_F(UpgradeShop, VideoRowsListTheOfferedVideosAndOnlyTheLivingRowPays) {
    const auto& rewards = RewardForVideoButtonHelper::rewards();
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
    OnlineSettings::SetForTests({{"ShowVideoAd", "true"}});
    testkit::OfferVideos({Corvala::videoAd_01, rewards[1].placement(), rewards[3].placement()});
    UpgradeScreen& shop = open("Prefabs/Screens/UpgradesUI_shop");
    const std::vector<std::string> r = rows(shop);
    ASSERT_GE(r.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(r.begin(), r.begin() + 5),
              (std::vector<std::string>{"002", "003 watch", "004 video", "005 video", "006"}))
        << "the video title, the shop's video, two offers, then the single-use title";
    auto offerRow = [&shop]() {
        for (const auto& c : shop._table->node().children())
            if (auto* v = c->get<FreeStuffVideoRow>()) return v;
        return static_cast<FreeStuffVideoRow*>(nullptr);
    };
    FreeStuffVideoRow* stale = offerRow();
    ASSERT_NE(stale, nullptr);
    EXPECT_EQ(stale->button().payload().placement(), rewards[1].placement());
    stale->OnClick();
    shop.Show();  // the refill destroys the row that played
    CorvalaSDKController::VideoFinishEvent.invoke(rewards[1].placement());
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    FreeStuffVideoRow* living = offerRow();
    ASSERT_NE(living, nullptr);
    living->OnClick();
    CorvalaSDKController::VideoFinishEvent.invoke(rewards[1].placement());
    CorvalaSDKController::VideoFinishEvent.invoke(rewards[1].placement());
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);

    // The skill shop holds neither video template: the video title alone, its rows' numbers kept.
    UpgradeScreen& skills = open("Prefabs/Screens/UpgradesUI_shop_Permanent");
    EXPECT_EQ(rows(skills),
              (std::vector<std::string>{"001", "002", "003", "005", "006", "007 hoverboard", "008 mysterybox",
                                        "009 tokenmysterybox", "010 scorebooster", "011 headstart2000",
                                        "012 unlock", "013", "014 jetpack", "015 supersneakers",
                                        "016 coinmagnet", "017 doubleMultiplier"}));
}

TEST_F(UpgradeShop, PlatformRowsFollowTheOffersAndTheTrafficRowNeedsItsThreeSwitches) {
    const Corvala::Channel before = Corvala::CurrentChannel();
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_QQ);
    Globals::hasSIM = true;
    const auto bag = nlohmann::json::parse(
        R"({"id": 3, "prize_list": [{"game_prop_list": [{"pp_identity": 0, "pp_num": 40}]}]})");
    ViravevGiftManager::Instance().LoadData(bag);
    ViravevRaffleManager::Instance().LoadData(bag);
    {
        UpgradeScreen& shop = open("Prefabs/Screens/UpgradesUI_shop");
        const std::vector<std::string> r = rows(shop);
        ASSERT_GE(r.size(), 2u);
        EXPECT_EQ(r[0], "001");
        EXPECT_EQ(r[1], "002");
        ASSERT_NE(shop.viravevGiftButton, nullptr);
        EXPECT_NE(shop.viravevGiftButton->get<UIViravevGiftButton>(), nullptr);
        EXPECT_NE(shop.viravevRaffleButton->get<UIViravevRaffleButton>(), nullptr);
        // The raffle collected: its row goes; the next fill of the day has the gift alone.
        const int coins = PlayerInfo::Instance().amountOfCoins();
        eng::Node& raffle = *shop.viravevRaffleButton;
        raffle.get<UIViravevRaffleButton>()->OnClick();
        Corvala::giveOutViravevAwardsEvent.invoke(R"({"prizes": [{"pz_identity": "r"}]})");
        CorvalaSDKController::OnReportUserGameDataSucceededEvent.invoke("ok");
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 40);
        EXPECT_FALSE(raffle.isActiveSelf());
        shop.Show();
        EXPECT_NE(shop.viravevGiftButton, nullptr);
        EXPECT_EQ(shop.viravevRaffleButton, nullptr);
    }
    Corvala::SetChannelForTests(before);
    ViravevGiftManager::Instance().LoadData(nlohmann::json::object());
    ViravevRaffleManager::Instance().LoadData(nlohmann::json::object());

    // The data offer is an offer row shown with the item shop of a layout that draws both sections:
    // the shipped skill shop.
    UpgradeScreen& skills = open("Prefabs/Screens/UpgradesUI_shop_Permanent");
    EXPECT_TRUE(skills.DrawPermanentLable && skills.DrawAll);
    auto traffic = [&] {
        skills.Show();
        for (const auto& c : skills._table->node().children())
            if (c->get<TrafficButtonHelper>()) return true;
        return false;
    };
    OnlineSettings::SetForTests({{"gd3G", "true"}});
    TrafficButtonHelper::hasGuangdongFlow = true;
    EXPECT_TRUE(traffic());
    Globals::hasSIM = false;
    EXPECT_FALSE(traffic()) << "no SIM card";
    Globals::hasSIM = true;
    TrafficButtonHelper::hasGuangdongFlow = false;
    EXPECT_FALSE(traffic()) << "the operator did not offer it";
    TrafficButtonHelper::hasGuangdongFlow = true;
    OnlineSettings::SetForTests({});
    EXPECT_FALSE(traffic()) << "the online switch is off";
    skills.DrawAll = false;
    OnlineSettings::SetForTests({{"gd3G", "true"}});
    EXPECT_FALSE(traffic()) << "the skill shop alone has no item-shop section";
    TrafficButtonHelper::hasGuangdongFlow = false;
}

TEST_F(UpgradeShop, AnOpeningRowKeepsItselfInViewAndIsTheOneRecordedOpen) {
    UpgradeScreen& shop = open("Prefabs/Screens/UpgradesUI_shop");
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);  // the list's resting top is read after a frame
    ui::Panel* panel = shop._parentDragPanel->node().get<ui::Panel>();
    ASSERT_NE(panel, nullptr);
    shop._table->reposition();
    std::vector<TableElementAlwaysVisible*> folding;
    shop._table->node().findAllInTree(folding, false);
    ASSERT_GE(folding.size(), 3u);
    for (const TableElementAlwaysVisible* f : folding) EXPECT_EQ(f->Parrent(), &shop);
    const float startY = panel->node().xform().localPosition().y;
    EXPECT_EQ(folding.back()->ScrollPanelStartY(), startY);
    TableElementAlwaysVisible& last = *folding.back();
    const ui::TweenSize& tween = *last._largestTweenHeight;
    auto rowTop = [&] {  // the row's top edge beside the panel, as the list shows it
        return panel->node().xform().localPosition().y + shop._table->node().xform().localPosition().y +
               last.node().xform().localPosition().y + tween.from.y / 2;
    };
    // A window whose bottom cuts the last row's unfolded part.
    const float top = startY + panel->clipRegion.y + panel->clipRegion.w / 2;
    const float bottom = rowTop() - tween.from.y - 20;
    panel->clipRegion.w = top - bottom;
    panel->clipRegion.y = top - panel->clipRegion.w / 2 - startY;
    auto click = [&](TableElementAlwaysVisible& row) { row.node().get<ui::Button>()->onClick(); };
    click(last);
    EXPECT_EQ(shop.IndexExpanded(), last.Index());
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
    EXPECT_TRUE(last.IsExpanded());
    EXPECT_TRUE(shop.IsLastElementOpen());
    EXPECT_NEAR(rowTop() - tween.to.y, bottom, 0.5f) << "the unfolded row ends at the window's bottom";
    EXPECT_NEAR(panel->clipOffset().y, startY - panel->node().xform().localPosition().y, 0.01f)
        << "the window stays where it is";
    // Another row opens: the first one closes, and the new one is the open row now.
    TableElementAlwaysVisible& first = *folding.front();
    click(first);
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(shop.IndexExpanded(), first.Index());
    EXPECT_TRUE(first.IsExpanded());
    EXPECT_FALSE(last.IsExpanded());
    EXPECT_LT(first.Index(), last.Index()) << "indices follow the rows' order";
    // The unfolded row pushes the rows below it down, and they come back as it folds.
    const auto& kids = shop._table->node().children();
    const auto at =
        std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == &first.node(); });
    ASSERT_NE(at, kids.end());
    ASSERT_NE(at + 1, kids.end());
    const eng::Node& next = **(at + 1);
    auto extentTop = [](const eng::Node& row) {  // a row's top edge in the table
        return row.xform().localPosition().y + row.findChild("Extent")->xform().localPosition().y;
    };
    const float gap = extentTop(first.node()) - first._largestTweenHeight->to.y - extentTop(next);
    EXPECT_GE(gap, -0.5f) << "the next row starts below the open row's bottom";
    const float openNextY = next.xform().localPosition().y;
    click(first);
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
    EXPECT_FALSE(first.IsExpanded());
    EXPECT_NEAR(next.xform().localPosition().y - openNextY,
                first._largestTweenHeight->to.y - first._largestTweenHeight->from.y, 0.5f)
        << "the next row moves back up by what the open row grew";
}

TEST_F(UpgradeShop, AFoldingRowScrollsTheListByItsHalvedGrowth) {
    // A window from y 0 down to -400; a row (index 1) growing from 100 to 151 (an odd growth, halved to 25).
    ui::Panel& panel = engine.world().create("panel").add<ui::Panel>();
    panel.clipRegion = {0, -200, 600, 400};
    auto foldingRow = [&](const char* name, eng::Node* parent) -> TableElementAlwaysVisible& {
        eng::Node& row = engine.world().create(name, parent);
        TableElementAlwaysVisible& keep = row.add<TableElementAlwaysVisible>();
        eng::Node& extent = engine.world().create("Extent", &row);
        extent.add<ui::Widget>().height = 100;
        ui::TweenSize& tween = extent.add<ui::TweenSize>();
        tween.from = {600, 100};
        tween.to = {600, 151};
        tween.setEnabled(false);
        keep._largestTweenHeight = &tween;
        return keep;
    };
    TableElementAlwaysVisible& keep = foldingRow("row", &panel.node());
    keep._scrollPanel = &panel;
    keep.Index(1);
    // The owning list, with another row that stands open above or below this one.
    UpgradeScreen& owner = engine.world().create("owner").add<UpgradeScreen>();
    owner._table = &engine.world().create("table", &owner.node()).add<ui::Table>();
    TableElementAlwaysVisible& other = foldingRow("other", &owner._table->node());
    other._largestTweenHeight->node().get<ui::Widget>()->height = 151;
    keep.Parrent(&owner);
    const struct {
        const char* what;
        int openIndex;  // the owner's open row, -1 for none
        int height;     // the row's height before the tap: 100 opens it, 151 closes it
        float rowY;
        float atOnce;
        float afterThreeFrames;
    } cases[] = {
        // Opened, the row's bottom would end 40 below the window: the list follows three frames later.
        {"bottom", -1, 100, -339.5f, 0, 40},
        // The same with a row open above, which closes as this one opens: at once by 40 - growth.
        {"bottom, a row open above", 0, 100, -339.5f, -11, -11},
        // Opened, the row's top would stand 5 above the window: it scrolls to 10 below the edge at once.
        {"top", -1, 100, -45.5f, -15, -15},
        {"inside", -1, 100, -200, 0, 0},
        // Closing, its bottom below the window, with a row open below: the list stays.
        {"closing, a row open below", 2, 151, -370, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        panel.node().xform().setLocalPosition({0, 0, 0});
        keep.node().xform().setLocalPosition({0, c.rowY, 0});
        keep._largestTweenHeight->node().get<ui::Widget>()->height = c.height;
        other.Index(c.openIndex == -1 ? 9 : c.openIndex);  // recorded open only when one is
        owner.IndexExpanded(c.openIndex);
        keep.OnClick();
        EXPECT_FLOAT_EQ(panel.node().xform().localPosition().y, c.atOnce);
        for (int i = 0; i < 4; ++i) engine.runFrame(1.0 / 60);
        EXPECT_FLOAT_EQ(panel.node().xform().localPosition().y, c.afterThreeFrames);
    }
}

TEST_F(UpgradeShop, TheNoticeCarouselSweepsBackAndForthAndASwipeMovesOnePage) {
    const auto tpl = eng::Resources::loadTemplate("Prefabs/UI/ShopNoticePanel");
    ASSERT_NE(tpl, nullptr);
    ShopNoticePanel& panel = *engine.world().clone(*tpl).get<ShopNoticePanel>();
    std::vector<NoticeDetials> notices(3);
    for (std::size_t i = 0; i < notices.size(); ++i) notices[i].id = "n" + std::to_string(i);
    panel.Build(notices);
    ASSERT_EQ(panel.m_itemList.size(), 3u);
    // Each page stands 4 seconds (real time: the shop may stand over a paused run).
    eng::Time::setTimeScale(0);
    std::vector<int> pages;
    for (int step = 0; step < 5; ++step) {
        for (int f = 0; f < 41; ++f) engine.runFrame(0.1);
        pages.push_back(panel.m_index);
    }
    eng::Time::setTimeScale(1);
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 1, 0, 1}));
    // A swipe moves one page, never past the ends, and the next change waits a full page again.
    panel.ItemDragHandler(true);
    EXPECT_EQ(panel.m_index, 2);
    panel.ItemDragHandler(true);
    EXPECT_EQ(panel.m_index, 2) << "no wrapping";
    EXPECT_EQ(panel.autoWaited(), 0);
    panel.ItemDragHandler(false);
    EXPECT_EQ(panel.m_index, 1);
    for (int f = 0; f < 10; ++f) engine.runFrame(0.1);
    EXPECT_NEAR(panel.m_itemGrid->node().xform().localPosition().x, panel.gridTargetX(), 0.01f)
        << "the pages slide to the chosen one";
    EXPECT_LT(panel.gridTargetX(), 0);
    // A swipe on a page turns it; its release clears both of the page's flags.
    ShopNoticeItemComponent& page = *panel.m_itemList[1];
    page.onPress(true);
    page.onDrag({-5, 0});
    EXPECT_EQ(panel.m_index, 2);
    EXPECT_TRUE(page.m_isDragging && page.m_isTouching);
    page.onPress(false);
    EXPECT_FALSE(page.m_isDragging || page.m_isTouching);
}

// The notice panel keeps its template's name and builds its pages itself when it starts. Its pictures
// stand on a clipping panel of their own: in the shop's screen and in the quick popup, whose panels lie
// far above the screen's, it draws above the list's panel that holds it (else the popup's frame covers
// the pictures).
TEST_F(UpgradeShop, TheNoticePanelBuildsItselfAndItsPicturesDrawAboveTheList) {
    Globals::hasSIM = true;
    const auto reply = MyJsonData::Parse(
        R"({"code":0,"data":{"news":[{"TypeId":"11","Type":3,"SkipType":0,"Picture":"p"}],)"
        R"("StartDate":"2000-01-01","EndDate":"9999-12-30","frequency":1,"frequency_num":1}})");
    NoticeManager::Instance().OnRequestNoticeCallback(0, 0, &*reply);
    ASSERT_FALSE(NoticeManager::Instance().GetShopNoticeList().empty());
    for (const char* layout : {"Prefabs/Screens/UpgradesUI_shop", "Prefabs/Popups/UpgradesUI_quick"}) {
        SCOPED_TRACE(layout);
        UpgradeScreen& shop = open(layout);
        for (int f = 0; f < 3; ++f) engine.runFrame();
        ASSERT_NE(shop.m_shopNoticeItem, nullptr);
        EXPECT_EQ(shop.m_shopNoticeItem->node().name(), "ShopNoticePanel(Clone)");
        EXPECT_EQ(shop.m_shopNoticeItem->m_itemList.size(), 1u);
        const eng::Node* clip = shop.m_shopNoticeItem->node().findChild("Clip");
        const ui::Panel* pages = clip ? clip->get<ui::Panel>() : nullptr;
        ASSERT_NE(pages, nullptr);
        const ui::Panel* list = pages->parentPanel();
        ASSERT_NE(list, nullptr);
        EXPECT_GT(pages->depth, list->depth);
    }
}

// The skill shop's offer rows report their showing with the product each sells, once per fill.
TEST_F(UpgradeShop, TheOfferRowsReportTheirShowingWithTheirProducts) {
    testkit::ScopedAndroidPlatform android;
    native::Simulator& sdk = testkit::AttachSimulatedActivity();
    sdk.returns("onEvent_SimpleStr", native::Null{});
    OnlineSettings::SetForTests({{"IsFacebookCharacterOn", "true"}});
    Globals::hasSIM = true;  // the ten-times score is sold with a SIM card
    auto reported = [&sdk] {
        std::map<std::string, int> products;
        for (const native::Call& c : sdk.callsOf("onEvent_SimpleStr"))
            if (c.args.at(0) == native::Value(std::string("ExposureRate")))
                ++products[std::get<std::string>(c.args.at(2))];
        return products;
    };
    UpgradeScreen& skills = open("Prefabs/Screens/UpgradesUI_shop_Permanent");
    const std::map<std::string, int> first = reported();
    for (const std::string& product : {EventLog::GetProduct(std::string(InAppData::inAppTier58)),
                                       EventLog::GetProduct(InAppData::reviveRelay()),
                                       EventLog::GetProduct(InAppData::inAppDoubleCoins())}) {
        SCOPED_TRACE(product);
        ASSERT_TRUE(first.count(product));
        EXPECT_EQ(first.at(product), 1);
    }
    skills.Show();
    EXPECT_EQ(reported().at(EventLog::GetProduct(InAppData::reviveRelay())), 2) << "again with the next fill";
}

// The month card's last daily collect removes its row from the list; the next fills neither touch the
// removed row nor count on it: a new row is listed when a card is owned again.
TEST_F(UpgradeShop, TheMonthCardRowRemovedByItsLastCollectIsNotReusedByTheNextFill) {
    testkit::HttpStub stub;
    stub.route("/game/updatefree", {200, R"({"code":0})"});
    Globals::BaseUrlOverride = stub.url();
    PlayerInfo::Instance().corvalaUserId("u7");
    SocialManager::Init();
    MonthCardManager& m = MonthCardManager::Instance();
    m.HasBoughtVip(true);
    m.RemainingDays(0);
    m.HasCollectedRewardToday = false;
    UpgradeScreen& shop = open("Prefabs/Screens/UpgradesUI_shop");
    auto entries = [&] {
        std::vector<MonthCardButton*> out;
        for (const auto& c : shop._table->node().children())
            if (auto* e = c->get<MonthCardButton>(); e && c->isActiveSelf()) out.push_back(e);
        return out;
    };
    ASSERT_EQ(entries().size(), 1u);
    MonthCardButton& entry = *entries().front();
    ASSERT_EQ(entry.buttonClickState, 1);
    bool answered = false;
    const auto heard =
        SocialManager::collectMonthCardRewardEventHandler.subscribeScoped([&](bool) { answered = true; });
    entry.OnClick();
    for (int i = 0; i < 3000 && !answered; ++i) {
        engine.runFrame(0.0005);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    ASSERT_TRUE(answered);
    engine.runFrame(0.0005);  // the row goes at the end of the frame
    EXPECT_FALSE(m.HasBoughtVip());
    EXPECT_TRUE(entries().empty());
    shop.Show();  // the next fill: no card owned and none offered
    EXPECT_TRUE(entries().empty());
    m.HasBoughtVip(true);
    m.RemainingDays(30);
    m.HasCollectedRewardToday = false;
    shop.Show();
    ASSERT_EQ(entries().size(), 1u) << "a new row for the card owned again";
    EXPECT_EQ(entries().front()->buttonClickState, 1);
    MonthCardManager::ResetForTests();
    Globals::BaseUrlOverride = testkit::kNoGameServer;
}

// The platform's score-wall row: made once, switched off, as "video obj"; on while the shop's platform
// video may show, and then kept and drawn again by every refill. The skill shop makes none.
TEST_F(UpgradeShop, TheScoreWallRowIsMadeOnceAndShownWhileItsVideoMayPlay) {
    UpgradeScreen& shop = open("Prefabs/Screens/UpgradesUI_shop");
    shop.AddViravevScoreWallButton();
    eng::Node* row = shop.goVideoButton.get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name(), "video obj");
    EXPECT_FALSE(row->isActiveSelf()) << "no video to show";
    shop.Show();
    ASSERT_EQ(shop.goVideoButton.get(), row) << "kept by the refill";
    EXPECT_FALSE(row->isActiveSelf());
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
    OnlineSettings::SetForTests({{"ShowVideoAd", "true"}});
    testkit::OfferVideos({Corvala::videoAd_02});
    auto* look = row->get<ViravevScoreWallButton>();
    ASSERT_NE(look, nullptr);
    ASSERT_NE(look->labelSub, nullptr);
    look->labelSub->text.clear();
    shop.Show();
    EXPECT_TRUE(row->isActiveSelf());
    EXPECT_FALSE(look->labelSub->text.empty()) << "drawn again by the refill";
    shop.AddViravevScoreWallButton();
    int named = 0;
    for (const auto& c : shop._table->node().children()) named += c->name() == "video obj";
    EXPECT_EQ(named, 1);
    UpgradeScreen& skills = open("Prefabs/Screens/UpgradesUI_shop_Permanent");
    skills.AddViravevScoreWallButton();
    EXPECT_EQ(skills.goVideoButton.get(), nullptr);
}
