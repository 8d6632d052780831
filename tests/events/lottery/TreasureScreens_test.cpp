// The treasure screen and the grid popups on their shipped layouts, with the sample catalogue: the
// worn slots' red dots, the draw markers, the list heights, choosing a slot's treasure and breaking a
// treasure down.
#include "events/lottery/TreasureScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/lottery/LotteryPages.h"
#include "events/lottery/TreasureCells.h"
#include "events/lottery/TreasureItem.h"
#include "events/lottery/TreasurePopups.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/ShopDiscountManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "testkit/TempDir.h"
#include "testkit/TreasureSample.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/framework/Strings.h"
#include "velmor_source_dir.h"

namespace {

using testkit::TreasureSample;

// Fixture that clones shipped prefabs into a live engine world and checks them against a sample
// catalogue. SetUp clears saved preferences and the profile, registers layers and node types, and
// sets the content root before a test loads a template. TearDown drops the sample before it clears
// the content root and the profile. Members are destroyed in reverse order, so the engine goes
// before the scoped data path, and the texts go last.
class TreasureLayouts : public ::testing::Test {
  protected:
    // The tests compare labels with literal Chinese text such as "选择", so this language has to be
    // in place before a popup is drawn.
    const ShippedStringsIn texts{"chinese"};
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        // Built here and not as a plain member, so that it comes after the profile reset and the
        // content root; TearDown can then drop it before the next reset.
        sample = std::make_unique<TreasureSample>();
    }
    void TearDown() override {
        sample.reset();
        eng::Resources::setContentRoot("");
        PlayerInfo::Reset();
    }
    // Clones the prefab at the path into the engine's world and returns the component on its root.
    // The result is null both when the template can't be loaded and when the root has no such
    // component, so the tests assert it first. The clone lives in the world, so callers don't
    // delete it.
    template <class T>
    T* Load(const std::string& path) {
        const auto tpl = eng::Resources::loadTemplate(path);
        if (!tpl) return nullptr;
        return engine.world().clone(*tpl).get<T>();
    }
    // Reads the four dots as plain booleans, in slot order. A null entry counts as off, which is
    // why the test checks the size of the list separately.
    static std::vector<bool> Dots(const TreasureScreen& s) {
        std::vector<bool> out;
        for (eng::Node* d : s.selectRedTip) out.push_back(d && d->isActiveSelf());
        return out;
    }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    std::unique_ptr<TreasureSample> sample;
};

TEST_F(TreasureLayouts, RedDotsMarkAsManyEmptySlotsAsUnwornTreasures) {
    auto* screen = Load<TreasureScreen>("Prefabs/Screens/TreasureScreen");
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->selectRedTip.size(), 4u);
    // The wear list is ordered by slot and holds grid indexes, not treasure keys: {0} puts the
    // treasure of grid cell 0 into slot 0. The first three slots take normal treasures and the
    // fourth takes race treasures.
    struct Case {
        const char* name;
        std::vector<int> cells;
        std::vector<int> wear;
        std::vector<bool> dots;
    };
    // Five owned with one worn leaves four spare treasures but only two empty normal slots, so
    // slots 1 and 2 light up. Two owned with one worn leaves one spare, so only slot 1 does. The
    // race slot stays dark in both, because none of those keys is a race treasure, while 340001
    // lights that slot alone.
    const Case cases[] = {
        {"five owned, one worn", {10001, 20001, 30001, 40001, 50001}, {0}, {false, true, true, false}},
        {"two owned, one worn", {10001, 20001}, {0}, {false, true, false, false}},
        {"a race treasure for the race slot", {340001}, {}, {false, false, false, true}},
        {"nothing owned", {}, {}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreasureSample::ClearTreasures();
        TreasureSample::Fill(c.cells);
        TreasureSample::Wear(c.wear);
        // All cases share one screen, so the dots are switched off first; a lit dot must then come
        // from this case's UpdateUI and not from the case before.
        for (eng::Node* d : screen->selectRedTip) d->activate(false);
        screen->UpdateUI();
        EXPECT_EQ(Dots(*screen), c.dots);
        EXPECT_EQ(screen->TreasureNumLabel->text, std::to_string(c.cells.size()) + "/20");
        // The count is out of twenty cells, "5/20" in the first case, and this background shows
        // only while nothing is owned.
        EXPECT_EQ(screen->TurboBg->isActiveSelf(), c.cells.empty());
    }
}

TEST_F(TreasureLayouts, TheDrawMarkerFollowsTheHeroChestsDayTicketsAndTheMythChest) {
    auto* screen = Load<TreasureScreen>("Prefabs/Screens/TreasureScreen");
    ASSERT_NE(screen, nullptr);
    auto& t = PlayerInfo::Instance().Treasures();
    const std::int64_t now = 1'700'000'000;
    // The free draw is judged by server time, not the device clock, so a fixed time makes the
    // one-day limit exact.
    CollectGoldBoxManager::Instance().ServerTime = now;
    t.treasureFree(1);
    t.treasureLegendDate(static_cast<int>(now));  // the myth chest waits
    // With no legend tickets and the myth chest's date set to now, that chest can't light the
    // marker, so each case is decided by the hero values alone.
    t.treasureTickLegend(0);
    struct Case {
        const char* name;
        std::int64_t heroDate;
        int heroTickets;
        bool free;
    };
    // The limit is 86400 seconds and is met at exactly that age, while 82800 seconds (23 hours) is
    // too early. In the last case the date is now, so the ticket alone must light the marker.
    const Case cases[] = {
        {"a day after the last free hero draw", now - 24 * 3600, 0, true},
        {"an hour short of a day", now - 23 * 3600, 0, false},
        {"a hero ticket", now, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.treasureHeroDate(static_cast<int>(c.heroDate));
        t.treasureTickHero(c.heroTickets);
        screen->UpdateUI();
        EXPECT_EQ(screen->LotteryFree->isActiveSelf(), c.free);
    }
    // The manager is a singleton that outlives this test, so the pretended time is taken back for
    // the tests that follow.
    CollectGoldBoxManager::Instance().ServerTime = 0;
}

// The draw popup's raised-odds panel names the server's first three treasures, each tap showing that
// treasure in the detail box; doubled odds show the banner instead. A free chest's price has no icon.
TEST_F(TreasureLayouts, TheDrawPopupNamesTheRaisedTreasuresAndAFreeChestHasNoPriceIcon) {
    auto* popup = Load<TreasureLotteryPop>("Prefabs/Popups/TreasureLotteryPop");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->probCells.size(), 3u);
    for (const TreasureDesItem* cell : popup->probCells) ASSERT_NE(cell, nullptr);
    ASSERT_NE(popup->messageItemBox, nullptr);
    ASSERT_NE(popup->messageItem, nullptr);
    ASSERT_NE(popup->heroPriceIcon, nullptr);
    ASSERT_NE(popup->outline, nullptr);
    TreasureMgr& mgr = TreasureMgr::Instance();
    struct Case {
        const char* name;
        int doubled;
        std::vector<std::string> cellNames;  // empty: the cells are hidden
    };
    // The reply carries two awards for three cells, so the third cell is named "-1", the mark of a
    // cell without a treasure. The other cells are named by the award's id, and OnClickItem is
    // later given those nodes.
    const Case cases[] = {
        {"raised odds", 0, {"4", "2", "-1"}},
        {"doubled odds", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second award gives coin_prob as text and the first as a number, so the parser has to
        // take both forms. ParseJsonData changes only the manager; the popup shows the new odds
        // after UpdateUI.
        mgr.ParseJsonData(nlohmann::ordered_json::parse(
            R"({"double_prob":)" + std::to_string(c.doubled) +
            R"(,"award":[{"id":4,"coin_prob":9,"key_prob":0},{"id":2,"coin_prob":"1","key_prob":0}]})"));
        popup->UpdateUI();
        EXPECT_TRUE(popup->probAddPanel->isActiveSelf());
        EXPECT_EQ(popup->doubleBanner->isActiveSelf(), c.cellNames.empty());
        for (std::size_t i = 0; i < 3; ++i) {
            const eng::Node& cell = popup->probCells[i]->node();
            EXPECT_EQ(cell.isActiveSelf(), !c.cellNames.empty());
            if (!c.cellNames.empty()) {
                EXPECT_EQ(cell.name(), c.cellNames[i]);
            }
        }
    }
    popup->OnClickItem(popup->probCells[2]->node());
    EXPECT_FALSE(popup->messageItemBox->isActiveSelf()) << "an empty cell shows nothing";
    // The doubled-odds case has left the cells hidden, but the handler is called directly with the
    // node and must still find treasure 4, the first award.
    popup->OnClickItem(popup->probCells[0]->node());
    EXPECT_TRUE(popup->messageItemBox->isActiveSelf());
    // The treasure's name in the chosen language's table, by its id.
    EXPECT_EQ(popup->messageItem->TreasureName->text, Strings::Get(std::string_view("TREASURE_NAME_4")));
    popup->OnClickMessageItemBox();
    EXPECT_FALSE(popup->messageItemBox->isActiveSelf());

    auto& t = PlayerInfo::Instance().Treasures();
    const std::int64_t now = 1'700'000'000;
    // The hero draw is exactly a day old and the myth draw is from this moment, so one chest
    // becomes free while the other keeps its price for comparison.
    t.treasureHeroDate(static_cast<int>(now - 24 * 3600));
    t.treasureLegendDate(static_cast<int>(now));
    popup->UpdateUI();
    EXPECT_TRUE(popup->heroPriceIcon->isActiveSelf());
    // UpdateUI alone still draws the hero price, as the icon check before this shows. Only when
    // the server time arrives does the popup mark the chest free and hide its icon.
    popup->OnServerTime(now);
    EXPECT_TRUE(popup->isHeroLotteryFree);
    EXPECT_FALSE(popup->heroPriceIcon->isActiveSelf());
    EXPECT_TRUE(popup->mythPriceIcon->isActiveSelf());
    // The free text stands alone in the middle; a price keeps its place beside the icon, also once the
    // popup is drawn again.
    const float pricedX = popup->mythPriceLabel->node().xform().localPosition().x;
    EXPECT_NE(pricedX, 0.0f);
    EXPECT_FLOAT_EQ(popup->heroPriceLabel->node().xform().localPosition().x, 0.0f);
    // Drawing again returns the hero chest to its priced look, so its label must leave the middle
    // and go back to the place that the myth label never left. Without that step a price would
    // stay centred after a free draw.
    popup->UpdateUI();
    EXPECT_FLOAT_EQ(popup->heroPriceLabel->node().xform().localPosition().x, pricedX);
}

// Shown a second after the last free draws, the chests count down a day and two days in the language's
// template; the days label tells how long raised odds last, in days or, under a day, hours and minutes.
TEST_F(TreasureLayouts, TheDrawPopupCountsDownToTheFreeChestsAndTheEndOfRaisedOdds) {
    auto* popup = Load<TreasureLotteryPop>("Prefabs/Popups/TreasureLotteryPop");
    ASSERT_NE(popup, nullptr);
    auto& t = PlayerInfo::Instance().Treasures();
    const std::int64_t last = 1'700'000'000;
    t.treasureHeroDate(static_cast<int>(last));
    t.treasureLegendDate(static_cast<int>(last));
    struct Case {
        std::int64_t boostLeft;  // seconds of raised odds left when shown; 0: over
        std::string daysLabel;   // empty: hidden
    };
    // Only the largest units are shown and the rest is cut off, not rounded. 190800 seconds is 2
    // days and 5 hours, shown as 2 days; 11240 seconds is 3 hours, 7 minutes and 20 seconds, shown
    // without the seconds. With 0 left the end time equals now, which already counts as over.
    const Case cases[] = {
        {2 * 86400 + 5 * 3600, "概率提升剩余2天"},
        {3 * 3600 + 7 * 60 + 20, "概率提升剩余3小时7分"},
        {0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysLabel);
        const std::int64_t now = last + 1;
        // The start lies an hour before the last draw, so the raised odds have already begun and
        // only endTime decides what the label says.
        TreasureMgr::Instance().ParseJsonData(
            nlohmann::ordered_json{{"startTime", last - 3600}, {"endTime", now + c.boostLeft}});
        popup->UpdateUI();
        popup->OnServerTime(now);
        EXPECT_FALSE(popup->isHeroLotteryFree);
        EXPECT_FALSE(popup->isMythLotteryFree);
        // One second after the draw, 86400 - 1 = 86399 seconds remain for the hero chest. The myth
        // chest has 172800 - 1 = 172799, written as 47 hours because the hours don't wrap at 24.
        EXPECT_EQ(popup->heroCountdown->text, "23:59:59后免费");
        EXPECT_EQ(popup->mythCountdown->text, "47:59:59后免费");
        EXPECT_EQ(popup->mythDaysLabel->node().isActiveSelf(), !c.daysLabel.empty());
        if (!c.daysLabel.empty()) {
            EXPECT_EQ(popup->mythDaysLabel->text, c.daysLabel);
        }
    }
}

// The draw popup's purchase box offers treasure-key product 1 to 3 with its price and amount (a sale of
// its tier adds the online bonus); its OK starts that product's payment, and nothing else does.
TEST_F(TreasureLayouts, TheDrawPopupsPurchaseBoxOffersAKeyProductAndStartsItsPayment) {
    auto* popup = Load<TreasureLotteryPop>("Prefabs/Popups/TreasureLotteryPop");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->buyMessageBox && popup->buyMessageLabel);
    InAppData::Build();
    InAppManager::ResetForTests();
    ShopDiscountManager::ResetForTests();
    // Being constexpr, the value can be returned by the clock lambdas below, which capture
    // nothing.
    constexpr std::int64_t kNow = 1'800'000'000;
    ShopDiscountManager::instance().clock = [] { return kNow; };
    const std::string tier = InAppData::inAppData.get(std::string(InAppData::inAppTier82))->inAppTierName;
    struct Case {
        const char* name;
        int type;
        bool sale;
        const char* keys;  // nullptr: no box
    };
    // The pack holds 24 keys and the online setting adds 3 only while its tier is on sale: 24 + 3
    // = 27. That setting is present in all the cases, so the plain case also shows that it has no
    // effect without a sale.
    const Case cases[] = {
        {"no such product", 5, false, nullptr},
        {"the 18 pack", 2, false, "24"},
        {"the 18 pack on sale", 2, true, "27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopDiscountManager::ResetForTests();
        // The clock is set again after the reset, so that the sale's end at kNow + 3600 is
        // measured against the fixed time and the sale still has an hour to run.
        ShopDiscountManager::instance().clock = [] { return kNow; };
        if (c.sale) ShopDiscountManager::SetActivity(5, kNow + 3600, {{tier, 3}});
        OnlineSettings::SetForTests({{tier, "3"}});
        // Closes the box of the case before, so an open box below comes from this
        // ShowBuyMessagebox. The sale and the online bonus have to be set before that call,
        // because it is what writes the amount into the label.
        popup->OnClickMessageboxClose();
        popup->ShowBuyMessagebox(c.type);
        EXPECT_EQ(popup->buyMessageBox->isActiveSelf(), c.keys != nullptr);
        if (c.keys) {
            EXPECT_EQ(popup->buyMessageLabel->text,
                      Strings::Get(std::string_view("BUY_GOLD_KEY_TIP"), {"18", c.keys}));
        }
    }
    EXPECT_TRUE(InAppManager::Instance().Ledger().orders().empty()) << "showing the box buys nothing";
    // OK takes no product of its own; it pays for the one shown last, here type 2 from the final
    // case.
    popup->OnclickMessageboxOk();
    EXPECT_FALSE(popup->buyMessageBox->isActiveSelf());
    const auto orders = InAppManager::Instance().Ledger().orders();
    // Asserted and not merely expected, because the lines below read the first order and would run
    // past the end of an empty list.
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].productId, InAppData::inAppTier82);
    // Only a payment still under way waits to reopen the popup (this desktop refuses it at once).
    EXPECT_EQ(popup->isNeedPopUI, orders[0].state != PurchaseOrder::State::Failed);
    // Sales, online settings and the order ledger are shared by the whole process, so they are
    // emptied here for later tests.
    ShopDiscountManager::ResetForTests();
    OnlineSettings::SetForTests({});
    InAppManager::ResetForTests();
}

TEST_F(TreasureLayouts, ListHeightsCountFullRowsOfFourBeyondTheFirstCells) {
    struct Case {
        int base, freeCells, cells, height;
    };
    // Each full row of four cells beyond the free ones adds 66. With 12 free, 20 cells give (20 -
    // 12) / 4 = 2 rows, so 280 + 132 = 412. 15 cells leave 3 over, less than a row, so the height
    // stays 280. With 24 free, 30 cells leave 6, one full row: 370 + 66 = 436.
    const Case cases[] = {{280, 12, 20, 412}, {280, 12, 12, 280},
                          {280, 12, 15, 280}, {280, 12, 320, 280 + 66 * 77},
                          {370, 24, 30, 436}, {370, 24, 24, 370}};
    for (const Case& c : cases)
        EXPECT_EQ(TreasureListHeight(c.base, c.freeCells, c.cells), c.height) << c.cells;
}

TEST_F(TreasureLayouts, TheManagerListsSortedCellsAndBreaksTheChosenOneDownOnce) {
    auto* popup = Load<TreasureMgrPop>("Prefabs/Popups/TreasureMgrPop");
    ASSERT_NE(popup, nullptr);
    // A 0 is an empty cell, so the treasures sit at grid indexes 0, 2 and 5. Index 5, key 10011,
    // is the one worn.
    TreasureSample::Fill({20009, 0, 40009, 0, 0, 10011});
    TreasureSample::Wear({5});
    PlayerInfo::Instance()._treasureCollected[21] = 30001;  // an overflow cell
    popup->UpdateUI();
    // Collects the names of the visible cells in display order, leaving out the node that serves
    // as their pattern. A cell's name is its treasure's grid index, or "-1" when it is empty, so
    // the names show the sorted order.
    std::vector<std::string> names;
    for (const auto& child : popup->ItemGrid->children())
        if (child.get() != popup->ItemClone && child->isActiveSelf()) names.push_back(child->name());
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"5", "0", "2", "-1"}));
    // Twenty cells with twelve free make two extra rows: 280 + 2 * 66. The treasure at index 21
    // lies beyond the twenty cells and is left out of the "3/20" count too.
    EXPECT_EQ(popup->collider->height, 412);
    EXPECT_EQ(popup->TreasureNum->text, "3/20");
    // Choose the worn blessed legendary treasure and break it down.
    eng::Node* first = nullptr;
    for (const auto& child : popup->ItemGrid->children())
        if (child->name() == "5") first = child.get();
    ASSERT_NE(first, nullptr);
    popup->OnClickItem(*first);
    EXPECT_TRUE(popup->itemInfo->isActiveSelf());
    EXPECT_FALSE(popup->upgradeButton->node().parent()->isActiveSelf());  // blessed: no further step
    popup->OnClickFenJieButton();
    EXPECT_EQ(popup->fenjieGetNum->text, "500");
    // Confirming pays the 500 tokens, empties the slot that wore the treasure and frees grid index
    // 5. The slot has to be cleared as well, or it would go on to wear whatever moves into that
    // index.
    popup->OnClickFenJieOkButton();
    auto& t = PlayerInfo::Instance().Treasures();
    EXPECT_EQ(t.treasureTokenNum(), 500);
    EXPECT_EQ(t.treasureWear()[0], -1);
    EXPECT_EQ(TreasureMgr::GetTreasureID(5), 30001);  // the overflow treasure moved in
    EXPECT_EQ(popup->MessageBoxLab->text, "宝物分解成功");
    popup->OnClickFenJieOkButton();  // a second press: the panel's treasure is gone
    EXPECT_EQ(t.treasureTokenNum(), 500);
    EXPECT_EQ(popup->MessageBoxLab->text, "宝物分解失败，是否存在此宝物！");
}

TEST_F(TreasureLayouts, TheSelectPopupPreselectsAndWearsOrTakesOff) {
    auto* popup = Load<TreasureSelectPop>("Prefabs/Popups/TreasureSelectPop");
    ASSERT_NE(popup, nullptr);
    TreasureSample::Fill({10003, 20001, 340001});
    TreasureSample::Wear({-1, 1});
    using Mode = TreasureSelectPop::OpenTreasureSelectPopType;
    // The choice, the mode, the slot and the kind are static and outlast a popup, so the test
    // starts from no selection and sets the others before Build reads them.
    TreasureSelectPop::selectedIndex = -1;
    // An empty slot 0: the first treasure not worn anywhere.
    TreasureSelectPop::Opentype = Mode::ScreenSelect;
    TreasureSelectPop::Pos = 0;
    TreasureSelectPop::ttype = static_cast<int>(TreasureType::Normal);
    popup->Build();
    // Slot 0 is empty, slot 1 wears index 1 and index 2 is a race treasure, so index 0 is the one
    // to pre-select. SelectID is a grid index, and the button then writes it into slot 0.
    EXPECT_EQ(TreasureSelectPop::SelectID, 0);
    EXPECT_EQ(popup->selectLabel->text, "选择");
    popup->OnClickSelectButton();
    EXPECT_EQ(PlayerInfo::Instance().Treasures().treasureWear()[0], 0);
    // Changing slot 1: its own treasure is pre-selected and taken off.
    TreasureSelectPop::Opentype = Mode::ScreenChange;
    TreasureSelectPop::Pos = 1;
    popup->Build();
    // In change mode the worn treasure itself is selected, so the same button now reads as taking
    // off and puts -1, the value of an empty slot, into slot 1.
    EXPECT_EQ(TreasureSelectPop::SelectID, 1);
    EXPECT_EQ(popup->selectLabel->text, "卸下");
    popup->OnClickSelectButton();
    EXPECT_EQ(PlayerInfo::Instance().Treasures().treasureWear()[1], -1);
    // Upgrade mode lists every kind but not treasures at their top level.
    TreasureSample::Fill({10010, 20001});
    TreasureSelectPop::Opentype = Mode::Upgrade;
    TreasureSelectPop::ttype = static_cast<int>(TreasureType::All);
    popup->Build();
    EXPECT_EQ(popup->Title->text, "请选择您要升级的宝物");
    // Key 10010 at index 0 is at its top level and is passed over, which leaves index 1 as the
    // first choice.
    EXPECT_EQ(TreasureSelectPop::SelectID, 1);
}

// The upgrade popup's result takes the size of its form; a success shows the new key with the bonus
// before and after the step, a failure only its own part. The effect shows while a paid step waits.
TEST_F(TreasureLayouts, TheUpgradeResultShowsItsFormAndTheBonusBeforeAndAfter) {
    auto* popup = Load<TreasureUpgradePopup>("Prefabs/Popups/TreasureUpgradePopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->resultPanel && popup->resultSuccess && popup->resultFail && popup->oldLabel &&
                popup->newLabel && popup->upgradeEffect);
    TreasureSample::Fill({10004});  // legendary, level 4: magnet time 4, after magnet time 3
    TreasureUpgradePopup::m_selectId = 0;
    popup->Show();
    const TreasureMgr& mgr = TreasureMgr::Instance();
    struct Case {
        bool success;
        std::array<int, 2> size;
    };
    // Both results run on the same popup, success first, so the failure case also proves that the
    // success part is hidden again and the panel shrinks from 390 to 240.
    for (const Case& c : {Case{true, {290, 390}}, Case{false, {290, 240}}}) {
        SCOPED_TRACE(c.success ? "success" : "failure");
        popup->ShowResultView(true, c.success);
        EXPECT_FALSE(popup->mainView->isActiveSelf());
        EXPECT_TRUE(popup->resultView->isActiveSelf());
        EXPECT_EQ(popup->resultPanel->width, c.size[0]);
        EXPECT_EQ(popup->resultPanel->height, c.size[1]);
        EXPECT_EQ(popup->resultSuccess->isActiveSelf(), c.success);
        EXPECT_EQ(popup->resultFail->isActiveSelf(), !c.success);
        if (c.success) {
            // The grid already holds the key after the step when the result is shown, so the old
            // bonus belongs to the key one lower: 10003 before, 10004 after.
            EXPECT_EQ(popup->oldLabel->text, mgr.GetAdditionInfo(10003));
            EXPECT_EQ(popup->newLabel->text, mgr.GetAdditionInfo(10004));
            EXPECT_NE(popup->oldLabel->text, popup->newLabel->text);
        }
    }
    popup->ShowResultView(false, false);
    EXPECT_TRUE(popup->mainView->isActiveSelf());
    // 100 keys are plenty for this step, so the click goes on to the effect instead of a purchase
    // question.
    PlayerInfo::Instance().amountOfKeys(100);
    EXPECT_FALSE(popup->upgradeEffect->isActiveSelf());
    popup->OnClickUpgradeByKey();
    EXPECT_TRUE(popup->isEffectTime);
    EXPECT_TRUE(popup->upgradeEffect->isActiveSelf());
    // RefreshView ends the waiting look: it hides the effect that the click has shown.
    popup->RefreshView();
    EXPECT_FALSE(popup->upgradeEffect->isActiveSelf());
    // The selected index is static, so it is set back to none; otherwise the next popup would
    // start with this test's treasure.
    TreasureUpgradePopup::m_selectId = -1;
}

// The general treasure cell (here the detail popup's) draws frame, icon and badge by the cells' rule,
// dims only an empty frame, keeps its name switch across keys, and marks a worn grid index in use.
TEST_F(TreasureLayouts, TheGeneralCellDrawsTheSharedLookAndDimsOnlyAnEmptyFrame) {
    auto* popup = Load<TreasureInfoPopup>("Prefabs/Popups/TreasureInfoPopup");
    ASSERT_NE(popup, nullptr);
    eng::Node* node = popup->node().findChild("Cell");
    TreasureItem* cell = node ? node->get<TreasureItem>() : nullptr;
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->m_bgSprite && cell->m_iconSprite && cell->m_levelLabel && cell->m_nameLable);
    struct Case {
        int key;
        const char* frame;
        const char* badge;  // empty: hidden
    };
    // The first level has no badge and 20002, the second, shows +1, so the badge is one less than
    // the level. The blessed 10011 is the exception: it shows +9 in another colour and has a frame
    // of its own, not +10. Key 0 has neither icon nor badge.
    const Case cases[] = {
        {0, "treasure_empty", ""},
        {20001, "Cell_A", ""},
        {20002, "Cell_A", "[FFFFFF]+1[-]"},
        {10011, "Cell_Z", "[FFFF00]+9[-]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        cell->InitData(c.key, false, -1, false);
        EXPECT_EQ(cell->GetID(), c.key);
        EXPECT_EQ(cell->m_bgSprite->spriteName, c.frame);
        EXPECT_EQ(cell->m_iconSprite->node().isActiveSelf(), c.key > 0);
        EXPECT_EQ(cell->m_levelLabel->node().isActiveSelf(), *c.badge != '\0');
        if (*c.badge) {
            EXPECT_EQ(cell->m_levelLabel->text, c.badge);
        }
    }
    cell->InitData(0, false, -1, false);
    // The argument runs from 0 to 255 while the sprite's alpha runs from 0 to 1: 102 / 255 = 0.4.
    cell->SetEmptyBgAlpha(102);
    EXPECT_NEAR(cell->m_bgSprite->alpha(), 0.4f, 1e-4);
    cell->InitData(20002, false, -1, false);
    EXPECT_FLOAT_EQ(cell->m_bgSprite->alpha(), 1.0f) << "a treasure's frame is opaque again";
    cell->SetEmptyBgAlpha(102);
    EXPECT_FLOAT_EQ(cell->m_bgSprite->alpha(), 1.0f) << "only an empty frame is dimmed";

    cell->ShowNameLable(false);
    // InitData draws a new key but must leave the name switch as it was. Once shown, the name
    // follows the kind and not the level: 20003 uses the text of treasure 2.
    cell->InitData(20003, false, -1, false);
    EXPECT_FALSE(cell->m_nameLable->node().isActiveSelf());
    cell->ShowNameLable(true);
    EXPECT_TRUE(cell->m_nameLable->node().isActiveSelf());
    EXPECT_EQ(cell->m_nameLable->text, Strings::Get(std::string_view("TREASURE_NAME_2")));

    eng::Node& mark = engine.world().create("Using", node);
    cell->m_usingTips = &mark;
    TreasureSample::Fill({20003, 10004});
    // Slot 0 wears grid index 1, key 10004, so the index decides the mark and the level or kind
    // plays no part.
    TreasureSample::Wear({1});
    struct Use {
        int collectId;
        bool showUsing;
        bool marked;
    };
    for (const Use& u :
         {Use{1, true, true}, Use{0, true, false}, Use{1, false, false}, Use{-1, true, false}}) {
        SCOPED_TRACE(u.collectId);
        // An index of -1 means the cell is not tied to the grid. The lookup is held at 0 so that a
        // real treasure is still drawn, and the missing mark is then due to the -1 alone.
        cell->InitData(TreasureMgr::GetTreasureID(std::max(u.collectId, 0)), false, u.collectId, u.showUsing);
        EXPECT_EQ(mark.isActiveSelf(), u.marked);
    }
}

// A paid upgrade short of its currency asks to buy what is missing (nothing in family mode) and does not
// start its effect.
TEST_F(TreasureLayouts, AnUpgradeShortOfItsCurrencyAsksForTheShortfallOutsideFamilyMode) {
    auto* popup = Load<TreasureUpgradePopup>("Prefabs/Popups/TreasureUpgradePopup");
    ASSERT_NE(popup, nullptr);
    TreasureSample::Fill({10004});  // legendary, level 4: 4 keys
    TreasureUpgradePopup::m_selectId = 0;
    InAppData::Build();
    struct Case {
        const char* name;
        bool familyMode;
        int cost, missing;  // of the purchase question; 0: none asked
    };
    // The step costs 4 keys and the player has 1, so the question names the cost of 4 and the 3
    // that are missing. In family mode both values stay at the 0 that clearProfile left, which
    // means nothing was asked.
    for (const Case& c : {Case{"one key of four", false, 4, 3}, Case{"family mode", true, 0, 0}}) {
        SCOPED_TRACE(c.name);
        InAppManager::ResetForTests();
        SecondConfirmManager::instance().clearProfile();
        ParentsModelManager::Instance().HasBought(c.familyMode);
        ParentsModelManager::Instance().IsOn(c.familyMode);
        PlayerInfo::Instance().amountOfKeys(1);
        popup->Show();
        popup->OnClickUpgradeByKey();
        EXPECT_FALSE(popup->isEffectTime);
        EXPECT_EQ(SecondConfirmManager::instance().cost, c.cost);
        EXPECT_EQ(SecondConfirmManager::instance().notEnoughKeys, c.missing);
        EXPECT_TRUE(InAppManager::Instance().Ledger().orders().empty())
            << "nothing is bought before the answer";
        // The single key must not be taken as part payment while the question is open.
        EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 1);
    }
    ParentsModelManager::Instance().IsOn(false);
    ParentsModelManager::Instance().HasBought(false);
    SecondConfirmManager::instance().clearProfile();
    InAppManager::ResetForTests();
    TreasureUpgradePopup::m_selectId = -1;
}

// The back key over the upgrade popup leaves a shown result for the main view before it closes anything.
TEST_F(TreasureLayouts, TheBackKeyLeavesTheUpgradeResultForTheMainView) {
    auto* popup = Load<TreasureUpgradePopup>("Prefabs/Popups/TreasureUpgradePopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->mainView, nullptr);
    ASSERT_NE(popup->resultView, nullptr);
    TreasureSample::Fill({10003});
    TreasureUpgradePopup::m_selectId = 0;
    popup->Show();
    // Puts the popup into its result state by hand, so the test needs no upgrade to run first.
    popup->mainView->activate(false);
    popup->resultView->activate(true);
    const auto& actions = BackBtnBehaviourAndroid::FeatureBackActions();
    const auto back = actions.find("TreasureUpgradePopup");
    // The action is looked up by the popup's name, and the iterator must be checked before it is
    // called. The action takes no arguments, so it has to find the open popup by itself.
    ASSERT_NE(back, actions.end());
    back->second();
    EXPECT_TRUE(popup->mainView->isActiveSelf());
    EXPECT_FALSE(popup->resultView->isActiveSelf());
    TreasureUpgradePopup::m_selectId = -1;
}

}  // namespace
