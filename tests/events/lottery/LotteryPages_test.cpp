// The treasure-hunt page on its shipped layout: the milestone head, the roll's angles, timing and
// accounting (a free hunt, and no roll without a cell), and the award popup's take-all face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/lottery/LotteryPages.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "velmor_source_dir.h"

namespace lotterypagestest {

// Builds a coin prize whose goodsNum is both the payout and the number in its label, so Coins(100,
// 20) is named "100金币". What prob means depends on the list the prize goes into: a draw weight on
// the wheel, a hunt count among the accumulated awards.
GoodsInfo Coins(int num, int prob, int quality = 1) {
    GoodsInfo g;
    g.goodsId = "coin";
    g.goodsName = std::to_string(num) + "金币";
    g.goodsType = LotteryGoodType::Coin;
    g.goodsNum = num;
    g.probability = prob;
    g.appearProbability = 1;
    g.quality = quality;
    return g;
}

// The coins waiting in the reward keeper (saved with the profile) for the celebration to pay.
int OwedCoins() {
    // This sums what is still pending, not the player's coin balance. The tests never pay the
    // rewards out, so successive checks within a test see a running total.
    int n = 0;
    for (const CelebrationReward& r : PlayerInfo::Instance()._pendingRewards)
        if (r.rewardType == CelebrationRewardType::coins) n += r.amount;
    return n;
}

// Clones the shipped page and fills the lottery singleton by hand, so no server answer is needed.
// The page pointer is borrowed from the engine's world and is valid only while that engine lives.
class LotteryPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Strings::SetLanguage("chinese");
        eng::Prefs::discard();
        PlayerInfo::Reset();
        LotteryMgr::ResetForTests();
        RewardManager::ResetForTests();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/LotteryNewPage");
        // A fatal assertion here ends SetUp and gtest skips the test body, so the tests can use
        // page without checking it again. TearDown still runs.
        ASSERT_TRUE(tpl);
        page = engine.world().clone(*tpl).get<LotteryNewPage>();
        ASSERT_NE(page, nullptr);
        page->Init();
        auto& m = LotteryMgr::Instance();
        // Cell i holds 100 * (i + 1) coins, so the amount paid identifies the cell: 300 owed can
        // only come from cell 2.
        for (int i = 0; i < 8; ++i) m.LotteryGoodsList.push_back(Coins(100 * (i + 1), 1));
        // Running bounds rather than single weights: nine values enclose eight cells, each one
        // wide, and the last equals mProbabilitySum. Changing a cell's weight means shifting the
        // bounds after it and the sum as well.
        m.ProbabilitySet = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        m.mProbabilitySum = 8;
        // Here the second argument is the number of hunts that reaches the milestone: 5, 10, 20
        // and 30.
        m.AccumulatedAwards = {Coins(1, 5), Coins(10, 10), Coins(100, 20), Coins(1000, 30)};
    }
    void TearDown() override {
        Strings::Unload();
        // The managers and the profile are singletons that outlive the fixture, so goods or
        // pending rewards left in them would carry over into the next test.
        LotteryMgr::ResetForTests();
        RewardManager::ResetForTests();
        eng::Resources::setContentRoot("");
        PlayerInfo::Reset();
    }
    std::string text(const std::string& path) const {
        eng::Node* n = page->Find(path);
        auto* l = n ? n->get<ui::Label>() : nullptr;
        return l ? l->text : "<none>";
    }
    // Declared before the engine, so the data path is set up first and is still in place while the
    // engine is destroyed.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    LotteryNewPage* page = nullptr;
};

TEST_F(LotteryPageTest, TheHeadMarksReachedMilestonesAndPaysEachOnce) {
    auto& prizes = PlayerInfo::Instance().Prizes();
    PlayerInfo::Instance().amountOfCoins(0);
    prizes.LotteryTimes(12);
    // The index names the last milestone already paid, itself included. With 12 hunts, milestones
    // 0 (5) and 1 (10) are reached, but 0 counts as taken, so just the 10 coins of milestone 1 are
    // owed.
    prizes.LotteryTakeIndex(0);
    page->InitAwardPanel(true);
    EXPECT_EQ(text("Head/Milestone0/LotItemLab"), "已领取");
    EXPECT_EQ(text("Head/Milestone1/LotItemLab"), "已领取");
    EXPECT_EQ(text("Head/Milestone2/LotItemLab"), "100金币");
    EXPECT_EQ(text("Head/Milestone2/Times"), "累计参加20次");
    // Hunts still to go to the next milestone: 20 - 12 = 8.
    EXPECT_EQ(text("Head/AccumulateTimes"), "8");
    EXPECT_EQ(text("Head/TipsTotelTimes"), "已累计参加12次");
    EXPECT_EQ(OwedCoins(), 10);
    EXPECT_EQ(prizes.LotteryTakeIndex(), 1);
    EXPECT_TRUE(page->Find("TakeDlg")->isActiveSelf());
    page->InitAwardPanel(false);
    EXPECT_EQ(OwedCoins(), 10) << "showing the page again pays nothing";
    prizes.LotteryTimes(30);
    // Payment follows the stored index, not the argument: false paid nothing a moment ago, yet now
    // pays 100 + 1000 on top of the earlier 10, because 30 hunts reach two further milestones in
    // one call.
    page->InitAwardPanel(false);
    EXPECT_EQ(text("Head/AccumulateTimes"), "0");
    EXPECT_EQ(text("Head/Milestone3/Times"), "已领取");
    EXPECT_EQ(OwedCoins(), 1110) << "milestones 2 and 3, both paid";
}

TEST_F(LotteryPageTest, AFreeHuntTurnsThreeTimesOntoItsCellThenIsPaidOnce) {
    auto& prizes = PlayerInfo::Instance().Prizes();
    prizes.isTodayLottery(true);
    prizes.lotteryTickNum(1);
    PlayerInfo::Instance().amountOfCoins(0);
    LotteryRoller* roller = page->roller();
    ASSERT_NE(roller, nullptr);
    roller->UpdateUI();
    EXPECT_EQ(text("Roller/RollButton/Label"), "免费寻宝");
    // The roll starts from the highlighted cell. Eight cells share the circle at 45 degrees each,
    // so cell 2 gives the start angle of 90.
    roller->preSelectIndex = 2;
    // Seeding makes the draw repeatable. The target is read back from the roller below, so the
    // expectations do not depend on which cell the seed picks.
    LotteryMgr::Random().seed(4);
    page->OnRollBtnClick();
    ASSERT_TRUE(roller->bRolling);
    const int target = roller->targetIndex;
    EXPECT_FLOAT_EQ(roller->StartAngle(), 90);
    // 1080 is three full turns added to the cell's own angle. For cell 5 that would be 225 + 1080
    // = 1305.
    EXPECT_FLOAT_EQ(roller->TargetAngle(), 45.0f * static_cast<float>(target) + 1080);
    page->OnCloseClick();  // ignored while rolling
    float t = 0;
    int changes = 0, last = roller->preSelectIndex;
    // Starting at -1 lets the first highlight change pass the spacing check, since no earlier
    // change exists to measure from.
    float lastChange = -1;
    // The two spare seconds bound the loop, so a roll that never finishes fails the check below
    // instead of hanging the test.
    while (roller->bRolling && t < roller->m_duringTime + 2) {
        roller->Step(1.0f / 60);
        t += 1.0f / 60;
        if (roller->preSelectIndex != last) {
            // The 0.02 allowance covers one frame of 1/60 s, about 0.017, because changes are only
            // noticed at frame ends.
            EXPECT_GE(t - lastChange, LotteryRoller::kStepSeconds - 0.02f) << "one change a step at most";
            lastChange = t;
            last = roller->preSelectIndex;
            ++changes;
        }
    }
    EXPECT_FALSE(roller->bRolling);
    EXPECT_EQ(roller->preSelectIndex, target);
    EXPECT_GT(changes, 8) << "the highlight ran round the wheel";
    EXPECT_TRUE(page->Find("AwardPopup")->isActiveSelf());
    // The free hunt uses up the day's flag alone: the ticket stays, and the hunt does not count
    // towards the milestones.
    EXPECT_FALSE(prizes.isTodayLottery());
    EXPECT_EQ(prizes.LotteryTimes(), 0);
    EXPECT_EQ(prizes.lotteryTickNum(), 1);
    EXPECT_EQ(OwedCoins(), 100 * (target + 1));
    // The award popup offers the take-all on its face of the configuration.
    LotteryMgr::Instance().allOnOff = 1;
    LotteryMgr::Instance().btnType = 2;
    page->award()->UpdateUI();
    EXPECT_EQ(text("AwardPopup/Single/TakeAll/Label"), "28元全部带走");
    // btnType stays at 2, so this shows that the switch alone brings back the plain confirm face.
    LotteryMgr::Instance().allOnOff = 0;
    page->award()->UpdateUI();
    EXPECT_EQ(text("AwardPopup/Single/TakeAll/Label"), "确定");
}

TEST_F(LotteryPageTest, NoCellMeansNoRollAndNoCharge) {
    auto& prizes = PlayerInfo::Instance().Prizes();
    prizes.isTodayLottery(false);
    prizes.lotteryTickNum(2);
    auto& m = LotteryMgr::Instance();
    // The set keeps its nine bounds but they enclose nothing, so no draw can land on a cell
    // although the goods are still listed. With the free hunt gone, a roll would have to cost a
    // ticket, which is why the count must stay at 2.
    m.ProbabilitySet.assign(9, 0);
    m.mProbabilitySum = 0;
    page->OnRollBtnClick();
    EXPECT_FALSE(page->roller()->bRolling);
    EXPECT_EQ(prizes.lotteryTickNum(), 2);
    EXPECT_EQ(prizes.LotteryTimes(), 0);
    // A wheel whose goods never came (offline): the same, and no error line.
    m.LotteryGoodsList.clear();
    // Capturing starts after the first click, so the error count covers the click on the empty
    // wheel alone.
    testkit::LogCapture log;
    page->OnRollBtnClick();
    EXPECT_FALSE(page->roller()->bRolling);
    EXPECT_EQ(prizes.lotteryTickNum(), 2);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
}

TEST_F(LotteryPageTest, TheTicketPageIsReachedFromTheHuntAndSellsThreeTickets) {
    // The hunt's ticket button is wired to the page's own handler.
    const ui::Button* toTickets = page->Find("TicketPageButton")->get<ui::Button>();
    ASSERT_NE(toTickets, nullptr);
    // The exact size is asserted before indexing, and it also rules out a second handler that
    // would run on the same click.
    ASSERT_EQ(toTickets->clickDelegates.size(), 1u);
    EXPECT_EQ(toTickets->clickDelegates[0].target.get(), page);
    EXPECT_EQ(toTickets->clickDelegates[0].method, "OnClickTicketPage");

    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/LotteryPage");
    ASSERT_TRUE(tpl);
    auto* tickets = engine.world().clone(*tpl).get<LotteryPage>();
    ASSERT_NE(tickets, nullptr);
    tickets->Init();
    EXPECT_EQ(tickets->Find("TicketPageButton"), nullptr);
    const ui::Button* buy = tickets->Find("BuyButton")->get<ui::Button>();
    ASSERT_NE(buy, nullptr);
    ASSERT_EQ(buy->clickDelegates.size(), 1u);
    EXPECT_EQ(buy->clickDelegates[0].target.get(), tickets);

    PlayerInfo::Instance().Prizes().lotteryTickNum(4);
    tickets->InitAwardPanel(true);
    auto* label = tickets->Find("Head/TicketLabel")->get<ui::Label>();
    EXPECT_EQ(label->text, "4");
    // Empties the ledger first, so the single order found below must come from this click.
    // Invoking the delegate itself tests the layout's wiring along with the handler.
    InAppManager::ResetForTests();
    buy->clickDelegates[0].invoke();
    const auto orders = InAppManager::Instance().Ledger().orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].productId, InAppData::inAppTier77);
    // The same roll, milestones and award popup as the hunt's page.
    EXPECT_NE(tickets->roller(), nullptr);
    EXPECT_NE(tickets->award(), nullptr);
    InAppManager::ResetForTests();
}

// The prize-list button opens the dialog of every possible prize, filled from the pool.
TEST_F(LotteryPageTest, TheAwardShowButtonOpensTheFilledPrizeDialog) {
    auto& m = LotteryMgr::Instance();
    // The coins sit in two quality lists yet end in one grid: the dialog merges the lists and
    // sorts by goods type, giving 2 + 1 = 3 cells.
    m.GoodsListQualityLv1 = {Coins(5, 1), Coins(6, 1)};
    m.GoodsListQualityLv2 = {Coins(7, 1)};
    eng::Node* dlg = page->Find("TotelAwarksDlg");
    ASSERT_NE(dlg, nullptr);
    ASSERT_FALSE(dlg->isActiveSelf());
    page->OnClickAwardShow();
    EXPECT_TRUE(dlg->isActiveSelf());
    eng::Node* others = dlg->findChild("Part2/Grid");
    ASSERT_NE(others, nullptr);
    EXPECT_EQ(others->childCount(), 3) << "the coin prizes under the others";
}

// The prize list lays its three grids out by full rows of four, 55 apart, and fits its background to
// them, each prize a cell made from the shared prize cell.
TEST_F(LotteryPageTest, ThePrizeListPlacesItsGridsByRowsAndFitsItsBackground) {
    struct Case {
        int characters, boards, others;
        float boardsY, othersY;
        int height;
    };
    // Rows are counts divided by four, rounded up. The boards' y is 150 - 55 * character rows, the
    // others' y is 30 + 55 * board rows below that, and the height is 60 + 55 * all rows. For 5, 0
    // and 9 the rows are 2, 0 and 3: 150 - 110 = 40, 40 - 30 = 10, and 60 + 275 = 335.
    const Case cases[] = {{5, 0, 9, 40, 10, 335}, {4, 4, 4, 95, 10, 225}, {0, 0, 0, 150, 120, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.characters) + " " + std::to_string(c.boards) + " " +
                     std::to_string(c.others));
        auto& m = LotteryMgr::Instance();
        // Only the type differs between these goods, because the type is what selects the grid.
        auto of = [](LotteryGoodType type, int n) {
            std::vector<GoodsInfo> list;
            for (int i = 0; i < n; ++i) {
                GoodsInfo g = Coins(1, 1);
                g.goodsType = type;
                list.push_back(g);
            }
            return list;
        };
        m.GoodsListQualityLv1 = of(LotteryGoodType::Character, c.characters);
        m.GoodsListQualityLv2 = of(LotteryGoodType::Hoverboard, c.boards);
        m.GoodsListQualityLv3 = of(LotteryGoodType::Coin, c.others);
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/LotteryNewPage");
        ASSERT_TRUE(tpl);
        // Each case opens the dialog on a new page, so cells built for the previous case cannot
        // add to the child counts.
        auto* fresh = engine.world().clone(*tpl).get<LotteryNewPage>();
        ASSERT_NE(fresh, nullptr);
        fresh->Init();
        fresh->OnClickAwardShow();
        eng::Node* dlg = fresh->Find("TotelAwarksDlg");
        ASSERT_NE(dlg, nullptr);
        EXPECT_FLOAT_EQ(dlg->findChild("Part1")->xform().localPosition().y, c.boardsY);
        EXPECT_FLOAT_EQ(dlg->findChild("Part2")->xform().localPosition().y, c.othersY);
        EXPECT_EQ(dlg->findChild("Bg")->get<ui::Sprite>()->height, c.height);
        const int grids[] = {c.characters, c.boards, c.others};
        for (int g = 0; g < 3; ++g) {
            eng::Node* grid = dlg->findChild("Part" + std::to_string(g) + "/Grid");
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->childCount(), grids[g]);
            // Checks that each child carries the prize cell component, which a bare count would
            // not show.
            for (const auto& cell : grid->children()) EXPECT_NE(cell->get<LotteryItem>(), nullptr);
        }
    }
}

}  // namespace lotterypagestest
