// The welfare hub on its shipped layout: which tabs show, which one opens (the preselected tab, the
// first badged one, the first shown one), how far the strip moves, tab clicks while the turntable
// spins, and the panels' rows and claims on the profile.
#include "events/welfare/WelfarePopup.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/math/Vec3.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Widget.h"
#include "events/welfare/NewLoginAward.h"
#include "events/welfare/WelfareAwards.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "events/welfare/WelfarePanels.h"
#include "framework/events/Layers.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "shop/store/CoinScreen.h"
#include "testkit/TempDir.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

using Key = ProfileKey;
using T = WelfareType;

// Drives the real popup prefab in a live engine world. A test sets switches and profile values
// first and then calls Open(), because the hub picks its tabs and its selection when it shows.
class WelfareHubLayout : public ::testing::Test {
  protected:
    // The component types are registered before any template is loaded, since the prefab's
    // components are looked up as those types. The content root points at the source tree so that
    // the shipped layout is the one tested.
    void SetUp() override {
        Strings::SetLanguage("chinese");
        eng::Prefs::discard();
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        WelfareNetworkMgr::ResetForTests();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Globals::hasSIM = true;
    }
    // Clears the statics that tests change directly, such as the preselected tab and the spinning
    // flag. A spinning flag left on would make the hub ignore tab clicks in the next test.
    void TearDown() override {
        Strings::Unload();
        WelfarePopup::NeedShowType.reset();
        WelfareTurntableState::spinning = false;
        CelebrationPopup::onClose = {};
        Globals::hasSIM.Unpin();
        OnlineSettings::SetForTests({});
        eng::Resources::setContentRoot("");
        RewardManager::ResetForTests();
        WelfareNetworkMgr::ResetForTests();
        PlayerInfo::Reset();
    }
    // Clones and initialises the hub on the first call and reuses it afterwards, so a second call
    // tests reopening. A test that needs a fresh hub sets the pointer to null first. The frame
    // after Show lets the layout settle before positions are read.
    WelfarePopup& Open() {
        if (!hub) {
            const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/WelfarePopup");
            EXPECT_TRUE(tpl);
            hub = engine.world().clone(*tpl).get<WelfarePopup>();
            hub->Init();
        }
        hub->node().activate(true);
        hub->Show();
        engine.runFrame();
        return *hub;
    }
    // Null means that the tab has no panel yet: a panel appears in the dictionary with a node once
    // its tab has been selected.
    eng::Node* Panel(T t) {
        const auto it = hub->winDict.find(t);
        return it == hub->winDict.end() ? nullptr : it->second;
    }
    // A missing node or label gives a visible marker instead of a crash, so the failing comparison
    // shows that the path was wrong.
    static std::string Text(eng::Node* root, const std::string& path) {
        eng::Node* n = root ? root->findChild(path) : nullptr;
        auto* l = n ? n->get<ui::Label>() : nullptr;
        return l ? l->text : "<none>";
    }
    static PlayerInfo& p() { return PlayerInfo::Instance(); }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    // Not owned: the node lives in the engine's world. Setting this to null drops only the
    // pointer, and the old clone stays in the world.
    WelfarePopup* hub = nullptr;
};

// Settings arrive as text, so a switch is on when its value is the word true.
const std::map<std::string, std::string> kEveryTab{
    {"IsWelfareOn_Login", "true"},    {"IsWelfareOn_HuiLiu", "true"},  {"IsWelfareOn_Share", "true"},
    {"IsWelfareOn_FirstPay", "true"}, {"IsWelfareOn_Upgrade", "true"}, {"IsWelfareOn_Treasure", "true"},
    {"IsWelfareOn_Recharge", "true"}, {"IsWelfareOn_Consume", "true"}, {"isFreeBoardEnable", "true"},
    {"WechatAccount", "true"}};

TEST_F(WelfareHubLayout, TheHubOpensOnTheTabItsRulesChoose) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> settings;
        // The preselected tab, as another screen would leave it. Empty means that the hub chooses
        // by itself.
        std::optional<T> wanted;
        std::optional<T> selected;
        int shown;
        // How many cells the strip has moved on opening so that the selected tab is in view.
        int stripCells;
    };
    // Four tabs fit in view, so the strip moves by the selected tab's position minus 3, and not
    // below 0. FirstPay as the fifth shown tab has position 4 and moves it by 1; the last of ten
    // has position 9 and moves it by 6. FirstPay as the second of two needs no move.
    const Case cases[] = {
        {"every switch off", {}, std::nullopt, std::nullopt, 0, 0},
        {"the first badged tab over the first shown",
         {{"IsWelfareOn_Share", "true"}, {"IsWelfareOn_FirstPay", "true"}},
         std::nullopt,
         T::FirstPay,
         2,
         0},
        {"a wanted tab that may not show falls back",
         {{"IsWelfareOn_Share", "true"}},
         T::Lottery,
         T::Share,
         1,
         0},
        {"four shown tabs before the wanted one move the strip by one",
         {{"IsWelfareOn_Login", "true"},
          {"IsWelfareOn_HuiLiu", "true"},
          {"IsWelfareOn_Share", "true"},
          {"WechatAccount", "true"},
          {"IsWelfareOn_FirstPay", "true"}},
         T::FirstPay,
         T::FirstPay,
         5,
         1},
        {"every tab but the two that wait, on the last", kEveryTab, T::CostTreasures, T::CostTreasures, 10,
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo::Reset();
        OnlineSettings::SetForTests(c.settings);
        // A payment of 6 completes the first-pay goal, which puts the badge on that tab. Without
        // it the second case would open on Share, the first one shown.
        p().Container<Key::Welfare_PayCount>().Value(6);
        p().Container<Key::WelfareTreasureInitShow>().Value(true);
        // Set before opening, because the choice is made while the hub shows.
        WelfarePopup::NeedShowType = c.wanted;
        WelfarePopup& h = Open();
        EXPECT_EQ(h.selected(), c.selected);
        EXPECT_EQ(h.shownTabs(), c.shown);
        EXPECT_EQ(h.stripOffsetCells(), c.stripCells);
        EXPECT_EQ(h.CanScroll(), c.shown > 4);
        int active = 0;
        // Entries may hold no panel, hence the null check. The selected tab should have the one
        // active panel, and with every switch off there is none.
        for (auto& [kind, panel] : h.winDict)
            if (panel && panel->isActiveSelf()) ++active;
        EXPECT_EQ(active, c.selected ? 1 : 0) << "only the selected tab's panel is on";
        // Hidden tabs stay in the dictionary with their node switched off, so both shown and
        // hidden ones are compared with the manager's rule. With nothing selected the comparison
        // is false for each of them.
        for (auto& [kind, item] : h.tabDict) {
            EXPECT_EQ(item->node().isActiveSelf(), WelfareNetworkMgr::Instance().CanShow(kind));
            EXPECT_EQ(item->State(), c.selected == kind);
        }
        h.Hide();
        EXPECT_FALSE(WelfarePopup::NeedShowType) << "cleared when the hub hides";
    }
}

// The arrows step the strip of ten shown tabs as far as its last tab and back to its first, never
// past them, and the strip opens at its start again wherever the arrows left it.
TEST_F(WelfareHubLayout, TheArrowsKeepTheTabsInViewAndTheStripOpensAtItsStart) {
    // With ten tabs and room for four there is enough strip to move in both directions.
    OnlineSettings::SetForTests(kEveryTab);
    WelfarePopup& h = Open();
    ASSERT_TRUE(h.CanScroll());
    ui::Scroller& strip = *h.TabScroll;
    // Where the layout puts the strip on opening. It differs from the clamped first-tab position
    // by the margin, so the two are kept apart below.
    const eng::Vec3 start = strip.node().xform().localPosition();
    // the strip held within its view at its first tab (the layout leaves a margin before it)
    const float first = start.x + strip.constrainOffset().x;
    // Twenty clicks are far more than ten tabs need, so the later ones push against the end.
    for (int i = 0; i < 20; ++i) h.OnClickRight();
    engine.runFrame();
    const eng::Vec3 end = strip.node().xform().localPosition();
    EXPECT_LT(end.x, start.x) << "the strip moved on to its last tabs";
    // The offset is the correction needed to bring the strip back into its bounds, so 0 means that
    // it did not run past them.
    EXPECT_NEAR(strip.constrainOffset().x, 0.0f, 1e-3f) << "and stops there";
    h.OnClickLeft();
    // One click moves the strip by 150 units. The left arrow raises x, the right arrow lowers it.
    EXPECT_NEAR(strip.node().xform().localPosition().x, end.x + 150.0f, 1e-3f) << "one step back";
    for (int i = 0; i < 20; ++i) h.OnClickLeft();
    // The arrows clamp to the bounds, so the way back ends at the clamped position and not at the
    // one the layout started from.
    EXPECT_NEAR(strip.node().xform().localPosition().x, first, 1e-3f) << "back at its first tab";
    // Leaves the strip moved on before hiding, otherwise the reopening check would prove nothing.
    for (int i = 0; i < 3; ++i) h.OnClickRight();
    h.Hide();
    Open();
    // Reopening restores the layout's own position, margin included, unlike the arrows.
    EXPECT_NEAR(strip.node().xform().localPosition().x, start.x, 1e-3f) << "the next opening starts afresh";
}

TEST_F(WelfareHubLayout, TheNewLoginTabCarriesTheActivitysTitle) {
    struct Case {
        const char* name;
        std::string title;
        std::string caption;
    };
    const Case cases[] = {
        {"a running activity's title", "Seven days", "Seven days"},
        {"no title yet", "", Strings::Get(std::string_view("WELFARE_TAB_NEW_LOGIN"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub = nullptr;  // the captions are bound when a hub first shows
        // The title is set on a fresh activity and before the hub opens, since a later change
        // would not reach captions that are already bound.
        NewLoginAward::ResetForTests();
        NewLoginAward::Instance().title = c.title;
        WelfarePopup& h = Open();
        // No switch is turned on here. The tab item exists even while its tab is hidden, so its
        // captions can be read anyway.
        ASSERT_TRUE(h.tabDict.contains(T::NewLoginAct));
        const WelfareTabItem& item = *h.tabDict.at(T::NewLoginAct);
        ASSERT_TRUE(item.ActiveLabel && item.NotActiveLabel);
        // Each tab has one label for its selected look and one for its unselected look, and both
        // must carry the title.
        EXPECT_EQ(item.ActiveLabel->text, c.caption);
        EXPECT_EQ(item.NotActiveLabel->text, c.caption);
        EXPECT_EQ(h.tabDict.at(T::Login)->ActiveLabel->text,
                  Strings::Get(std::string_view("WELFARE_TAB_LOGIN")))
            << "the other tabs keep their own captions";
    }
    // The fixture does not reset this activity, so the test does it.
    NewLoginAward::ResetForTests();
}

TEST_F(WelfareHubLayout, TabClicksSwitchPanelsExceptWhileTheWheelSpins) {
    OnlineSettings::SetForTests(kEveryTab);
    WelfarePopup& h = Open();
    ASSERT_TRUE(h.selected());
    h.OnTabClick(T::Recharge);
    EXPECT_EQ(h.selected(), T::Recharge);
    ASSERT_NE(Panel(T::Recharge), nullptr);
    EXPECT_TRUE(Panel(T::Recharge)->isActiveSelf());
    // The flag is shared state that the hub reads on a click, so no real spin is needed.
    WelfareTurntableState::spinning = true;
    h.OnTabClick(T::Upgrade);
    EXPECT_EQ(h.selected(), T::Recharge) << "ignored while the wheel spins";
    // The ignored click must not even create the panel, let alone show it.
    EXPECT_EQ(Panel(T::Upgrade), nullptr);
    WelfareTurntableState::spinning = false;
    h.OnTabClick(T::Upgrade);
    // Panels are kept when the tab changes and are only switched off.
    EXPECT_FALSE(Panel(T::Recharge)->isActiveSelf());
    EXPECT_TRUE(Panel(T::Upgrade)->isActiveSelf());
}

TEST_F(WelfareHubLayout, RechargeRowsShowTheWholePaymentsAgainstEachLevel) {
    OnlineSettings::SetForTests({{"IsWelfareOn_Recharge", "true"}});
    // The payment is cut to whole units, not rounded: 9.99 shows as 9 and leaves level 10 locked.
    p().Container<Key::Welfare_PayCount>().Value(9.99);
    WelfarePopup& h = Open();
    ASSERT_EQ(h.selected(), T::Recharge);
    eng::Node* panel = Panel(T::Recharge);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Text(panel, "Grid/Item1/Progress"), "9/10");
    EXPECT_EQ(Text(panel, "Grid/Item1/Desc"), "充值10元");
    EXPECT_EQ(Text(panel, "Grid/Item7/Key"), "x300");
    auto* first = panel->findChild("Grid/Item1/Btn")->get<WelfareButton>();
    EXPECT_EQ(first->state, WelfareButton::ButtonState::DeActive);
    p().Container<Key::Welfare_PayCount>().Value(1200);
    p().welfareRechargeGetSet_ = {10};
    h.OnTabClick(T::Recharge);
    // The rows read the profile when their panel is activated. Clicking the tab that is already
    // selected does not guarantee that, so the panel is switched off and on.
    panel->activate(false);
    panel->activate(true);
    // The shown total is not capped at the level: 1200 paid reads 1200/1000.
    EXPECT_EQ(Text(panel, "Grid/Item7/Progress"), "1200/1000");
    // Level 10 is in the claimed set and shows as got, while level 20 is reached and unclaimed and
    // can be tapped.
    EXPECT_EQ(first->state, WelfareButton::ButtonState::Got);
    EXPECT_EQ(panel->findChild("Grid/Item2/Btn")->get<WelfareButton>()->state,
              WelfareButton::ButtonState::Normal);
}

// Each key-spending row reads the keys spent against its threshold through the row's own labels and bar.
TEST_F(WelfareHubLayout, KeySpendingRowsShowTheKeysSpentAgainstEachThreshold) {
    using S = WelfareButton::ButtonState;
    OnlineSettings::SetForTests({{"IsWelfareOn_Consume", "true"}});
    // 30 keys pass the thresholds 6 and 24 and fall short of 48 and 136.
    p().Container<Key::Welfare_TreasureKeysUsedCount>().Value(30);
    WelfarePopup& h = Open();
    ASSERT_EQ(h.selected(), T::CostTreasures);
    eng::Node* panel = Panel(T::CostTreasures);
    ASSERT_NE(panel, nullptr);
    // Unlike the recharge rows, the keys are capped at the threshold, so 30 spent reads 6/6 and
    // 24/24. Rows not yet reached show the real 30.
    const struct {
        int row;
        const char* progress;
        const char* award;
        S state;
    } rows[] = {{1, "6/6", "x2", S::Normal},
                {2, "24/24", "x4", S::Normal},
                {3, "30/48", "x8", S::DeActive},
                {4, "30/136", "x18", S::DeActive}};
    for (const auto& r : rows) {
        const std::string path = "Grid/Item" + std::to_string(r.row);
        // Checks the label through the component's own field as well as its text, so a field left
        // unbound in the prefab is caught.
        auto* item = panel->findChild(path)->get<WelfareTreasureUsedItem>();
        ASSERT_NE(item, nullptr) << path;
        ASSERT_NE(item->CurrentProgressLabel, nullptr) << path;
        EXPECT_EQ(item->CurrentProgressLabel->text, r.progress) << path;
        EXPECT_EQ(Text(panel, path + "/Key"), r.award) << path;
        EXPECT_EQ(panel->findChild(path + "/Btn")->get<WelfareButton>()->state, r.state) << path;
    }
    auto* third = panel->findChild("Grid/Item3")->get<WelfareTreasureUsedItem>();
    ASSERT_NE(third->Progress, nullptr);
    // The bar takes the same fraction as the label: 30 of 48 is 0.625.
    EXPECT_FLOAT_EQ(third->Progress->value(), 30.0f / 48.0f);
}

TEST_F(WelfareHubLayout, OnlyTheNextReturningPlayerPackageOpensAndOnlyOnALaterDay) {
    using S = WelfareButton::ButtonState;
    struct Case {
        const char* name;
        // How many packages have been taken. As they open in order, it is also the index of the
        // next one.
        int taken;
        // Empty leaves the time of the last package unset, as in a profile that has taken none.
        std::optional<int> takenHoursAgo;
        std::array<S, 3> states;
    };
    // Two conditions meet here: the order and the day. With one package taken just now the second
    // stays locked, although it is next. Taken 24 hours ago it opens, and the third still waits
    // for the second.
    const Case cases[] = {
        {"a fresh profile", 0, std::nullopt, {S::Normal, S::DeActive, S::DeActive}},
        {"the first taken just now", 1, 0, {S::Got, S::DeActive, S::DeActive}},
        {"the first taken a day ago", 1, 24, {S::Got, S::Normal, S::DeActive}},
        {"two taken, the last a day ago", 2, 24, {S::Got, S::Got, S::Normal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new clone for each case, so the buttons are built from this case's profile and keep
        // nothing from the one before.
        hub = nullptr;
        PlayerInfo::Reset();
        OnlineSettings::SetForTests({{"IsWelfareOn_HuiLiu", "true"}});
        p().Container<Key::Welfare_HuiLiu_ReceiveID>().Value(c.taken);
        if (c.takenHoursAgo)
            p().Container<Key::Welfare_HuiLiu_ReceiveTime>().Value(
                ProfileClock::NowLocal().AddSeconds(-*c.takenHoursAgo * 3600LL));
        WelfarePopup& h = Open();
        ASSERT_EQ(h.selected(), T::HuiLiu);
        eng::Node* panel = Panel(T::HuiLiu);
        ASSERT_NE(panel, nullptr);
        for (int i = 0; i < 3; ++i) {
            // The nodes are numbered from 1 and the expected states from 0.
            eng::Node* b = panel->findChild("HuiLiu_GridTrans/Pack" + std::to_string(i + 1) + "/Btn");
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->get<WelfareButton>()->state, c.states[i]) << "package " << i + 1;
        }
    }
}

// Row n stands for level 5n, so Row1 is level 5 and Row3 is level 15. With a start level of 3 and
// 12 missions completed, level 5 can be claimed and level 15 is out of reach.
TEST_F(WelfareHubLayout, ALevelUpClaimIsMarkedBeforeItPaysAndPaysOnce) {
    OnlineSettings::SetForTests({{"IsWelfareOn_Upgrade", "true"}});
    p().Container<Key::Welfare_HasInit>().Value(true);
    p().Container<Key::Welfare_UpgradeStartLevel>().Value(3);
    p().Missions().missionCompletedSum(12);
    WelfarePopup& h = Open();
    ASSERT_EQ(h.selected(), T::Upgrade);
    eng::Node* panel = Panel(T::Upgrade);
    ASSERT_NE(panel, nullptr);
    auto* five = panel->findChild("Grid/Row1/Btn")->get<WelfareButton>();
    auto* fifteen = panel->findChild("Grid/Row3/Btn")->get<WelfareButton>();
    EXPECT_EQ(five->state, WelfareButton::ButtonState::Normal);
    EXPECT_EQ(fifteen->state, WelfareButton::ButtonState::DeActive);
    // Clickable over the whole normal look; a locked row takes no clicks.
    EXPECT_EQ(five->node().get<ui::Widget>()->width, 140);
    // Calls the handler directly, past the widget that would block the tap, so the handler itself
    // has to respect the locked state.
    fifteen->OnBtnClick();
    EXPECT_FALSE(p().welfareUpgradeGetSet_.contains(15));
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    five->OnBtnClick();
    EXPECT_TRUE(p().welfareUpgradeGetSet_.contains(5));
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 2) << "10000 coins and 10 hoverboards";
    // The level is in the claimed set by now, and that keeps the second tap from adding to the two
    // rewards.
    five->OnBtnClick();
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 2) << "a second tap pays nothing";
    ASSERT_TRUE(static_cast<bool>(CelebrationPopup::onClose));
    // Plays the celebration closing. The stored action preselects the tab the claim came from, so
    // the hub reopens there.
    CelebrationPopup::onClose();
    EXPECT_EQ(WelfarePopup::NeedShowType, T::Upgrade);
}

// Rows at or below the start level are hidden and shown as got; an owned award is marked claimed only
// once the level before it has been claimed.
TEST_F(WelfareHubLayout, LevelUpRowsFollowTheStartLevelAndOwnedAwards) {
    // Rows step by 5 levels, and 40 missions reach those checked here. Start level 10 rules out
    // rows 1 and 2, level 20 is claimed already, and the board of level 30 is owned without a
    // claim. That leaves level 25 as the one still to take.
    OnlineSettings::SetForTests({{"IsWelfareOn_Upgrade", "true"}});
    p().Container<Key::Welfare_HasInit>().Value(true);
    p().Container<Key::Welfare_UpgradeStartLevel>().Value(10);
    p().Missions().missionCompletedSum(40);
    p().welfareUpgradeGetSet_ = {20};
    p().Boards().UnlockHoverboard(WelfareUpgradeConfig::Award_level30, false);
    WelfarePopup& h = Open();
    ASSERT_EQ(h.selected(), T::Upgrade);
    eng::Node* panel = Panel(T::Upgrade);
    ASSERT_NE(panel, nullptr);
    // Both helpers look the node up again on each call, so they read the current state after a
    // claim.
    auto row = [&](int i) { return panel->findChild("Grid/Row" + std::to_string(i)); };
    auto state = [&](int i) { return row(i)->findChild("Btn")->get<WelfareButton>()->state; };
    for (int i : {1, 2}) {
        EXPECT_FALSE(row(i)->isActiveSelf()) << "row " << i;
        EXPECT_EQ(state(i), WelfareButton::ButtonState::Got) << "row " << i;
    }
    EXPECT_FALSE(row(4)->isActiveSelf()) << "level 20 was claimed";
    EXPECT_EQ(state(5), WelfareButton::ButtonState::Normal);
    EXPECT_TRUE(row(6)->isActiveSelf()) << "level 25 is not claimed yet";
    // Got is only how the button looks here. The claimed set does not contain 30 yet, because
    // level 25 before it is unclaimed.
    EXPECT_EQ(state(6), WelfareButton::ButtonState::Got) << "the speed board is owned";
    EXPECT_FALSE(p().welfareUpgradeGetSet_.contains(30));
    // the board rows hold their board's icon
    ASSERT_NE(row(6)->get<WelfareUpgradeItem>(), nullptr);
    // Bound on a row that awards a board and empty on one that does not, so code using the field
    // has to allow for null.
    EXPECT_EQ(row(6)->get<WelfareUpgradeItem>()->HoverboardObj, row(6)->findChild("Icon"));
    EXPECT_EQ(row(1)->get<WelfareUpgradeItem>()->HoverboardObj, nullptr);

    // Claiming level 25 removes what held level 30 back. The award check that follows then marks
    // 30 because its board is owned.
    row(5)->findChild("Btn")->get<WelfareButton>()->OnBtnClick();
    EXPECT_TRUE(p().welfareUpgradeGetSet_.contains(25));
    WelfareUpgradePanel::_CheckAward_Upgrade();
    EXPECT_TRUE(p().welfareUpgradeGetSet_.contains(30)) << "owned once level 25 is claimed";
}

}  // namespace

// The first-pay panel's one button asks for the payment until six are paid.
TEST_F(WelfareHubLayout, TheFirstPayButtonAsksForThePaymentUntilItIsMade) {
    // Nothing has been paid in this profile. The tab opens because it is the one switched on, not
    // because of a badge.
    OnlineSettings::SetForTests({{"IsWelfareOn_FirstPay", "true"}});
    WelfarePopup& h = Open();
    ASSERT_EQ(h.selected(), T::FirstPay);
    eng::Node* panel = Panel(T::FirstPay);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->findChild("FirstPayBtn"), nullptr);
    EXPECT_EQ(Text(panel, "FirstPayBtn/Label"), "立即充值");
    // The package besides the character, box by box: head starts, keys, score boosters, coins.
    const std::pair<const char*, const char*> boxes[] = {
        {"Box1/Amount", "x3"}, {"Box2/Amount", "x3"}, {"Box3/Amount", "x3"}, {"Box4/Amount", "x6000"}};
    // The texts come from the prefab and the amounts granted from the code, so the coins and keys
    // are compared with what is really paid further down.
    for (const auto& [path, amount] : boxes) EXPECT_EQ(Text(panel, path), amount) << path;
    EXPECT_EQ(WelfareFirstPayPanel::data.characterName, "summerHolidayCharacter01");
    EXPECT_EQ(WelfareFirstPayPanel::data.iHoverboardNum, 0);
    // Paid at once, without a celebration.
    const int coins = p().amountOfCoins(), keys = p().amountOfKeys();
    // Static, so it needs no open panel. The balances are compared with those taken just before,
    // which keeps the check independent of what a new profile starts with.
    WelfareFirstPayPanel::GiveOtherAward();
    EXPECT_EQ(p().amountOfCoins(), coins + 6000);
    EXPECT_EQ(p().amountOfKeys(), keys + 3);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
}

TEST_F(WelfareHubLayout, TheFirstPayButtonSendsToTheQuickCoinShopAndTheHubComesBackAfterIt) {
    OnlineSettings::SetForTests({{"IsWelfareOn_FirstPay", "true"}});
    Open();
    // Fetched from the panel that opening has created: with one switch on, FirstPay is the
    // selected tab.
    auto* first = Panel(T::FirstPay)->get<WelfareFirstPayPanel>();
    ASSERT_NE(first, nullptr);
    first->OnFirstPayClick();
    EXPECT_TRUE(UIScreenController::IsPopupInQueue("CoinsUI_quick"));
    ASSERT_TRUE(CoinScreen::onClose) << "the coin shop brings the hub back when it hides";
    // The hub must wait for the shop to hide. Queued at once, it would already be found here.
    EXPECT_FALSE(UIScreenController::IsPopupInQueue("WelfarePopup"));
    CoinScreen::onClose();
    // The fixture does not clear the coin shop's action, so it is removed here before it can bring
    // up a hub in a later test.
    CoinScreen::onClose = nullptr;
    EXPECT_TRUE(UIScreenController::IsPopupInQueue("WelfarePopup"));
    // Both popups are still queued in shared state and would otherwise carry over to the next
    // test.
    UIScreenController::ResetForTests();
}
