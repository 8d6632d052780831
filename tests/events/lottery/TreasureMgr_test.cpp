#include "events/lottery/TreasureMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "data/store/DataConfigReader.h"
#include "engine/native/Simulator.h"
#include "events/lottery/TreasureCells.h"
#include "events/lottery/TreasureScreens.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "shop/iap/InAppManager.h"
#include "testkit/SimulatedActivity.h"
#include "testkit/TreasureSample.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "velmor_source_dir.h"

namespace {

using testkit::TreasureSample;

std::string slurpFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TreasureMgr& Mgr() {
    return TreasureMgr::Instance();
}
PlayerInfoTreasures& T() {
    return PlayerInfo::Instance().Treasures();
}

TEST(TreasureMgr, CatalogueAnswersLevelsTextsAndTheHandbook) {
    TreasureSample sample;
    auto& m = Mgr();
    ASSERT_NE(m.GetTreasureConfig(1, 11), nullptr);
    EXPECT_TRUE(m.GetTreasureConfig("10011")->IsBless());
    EXPECT_EQ(m.GetTreasureConfig("abc"), nullptr);
    // The next step is the blessing: max level and blessable; without a level 11 only max level.
    EXPECT_TRUE(m.IsMaxLevel(10010));
    EXPECT_TRUE(m.CanBless(10010));
    EXPECT_TRUE(m.IsMaxLevel(20010));
    EXPECT_FALSE(m.CanBless(20010));
    EXPECT_FALSE(m.IsMaxLevel(20009));
    EXPECT_TRUE(m.IsMaxLevel(990001));  // no configuration
    EXPECT_FALSE(m.CanBless(990001));
    // A fixed text replaces the bonuses; a lone second bonus has no leading line break.
    EXPECT_EQ(m.GetAdditionInfo(50007), "固定描述");
    EXPECT_EQ(m.GetAdditionInfo(50001).find('\n'), std::string::npos);
    EXPECT_EQ(m.GetAdditionInfo(990001), "");
    // Two bonuses, one per line, values as the table writes them.
    EXPECT_EQ(m.GetAdditionInfo(70001), "Magnet range +120\n2 free revive(s)");
    EXPECT_EQ(m.GetAdditionInfo(30001), "");  // a type without a text of its own
    EXPECT_EQ(m.GetTreasureTujianConfig(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 34}));
    EXPECT_EQ(m.FenJieReward(10004), 50);
    EXPECT_EQ(m.FenJieReward(10011), 500);
    EXPECT_EQ(m.FenJieReward(20011 - 1), 25);
    EXPECT_EQ(m.FenJieReward(30003), 5);
}

TEST(TreasureMgr, BadRowsAreDroppedAndTheRestServes) {
    TreasureSample sample(testkit::SampleTreasureTable() +
                          "80012,坏,None,0,None,0,,S,x\n80001,坏,None,0,None,0,,Q,x\n" +
                          "80002,坏,MagnetTime,abc,None,0,,A,x\n");
    // A level out of range is dropped; an unknown group keeps the record's default only if it parses;
    // a cell that cannot convert stops the read with the rows before it kept.
    EXPECT_EQ(Mgr().GetTreasureConfig(8, 12), nullptr);
    EXPECT_NE(Mgr().GetTreasureConfig(1, 1), nullptr);
}

TEST(TreasureMgr, CountsAndSortLookAtTheGridOnly) {
    TreasureSample sample;
    // Cells 0, 2 A level 9; cell 5 S level 1; a race treasure; an unknown key; overflow cell 25.
    TreasureSample::Fill({20009, 0, 40009, 340001, 990001, 10001});
    PlayerInfo::Instance()._treasureCollected[25] = 30001;
    auto& m = Mgr();
    EXPECT_EQ(m.GetSortTreasureID(TreasureType::All), (std::vector<int>{5, 0, 2, 3}));
    EXPECT_EQ(m.GetSortTreasureID(TreasureType::Normal), (std::vector<int>{5, 0, 2}));
    EXPECT_EQ(m.GetSortTreasureID(TreasureType::RealPVP), (std::vector<int>{3}));
    EXPECT_EQ(m.GetTreasureNum(TreasureType::All), 5);
    EXPECT_EQ(m.GetTreasureNum(TreasureType::RealPVP), 1);
    EXPECT_TRUE(m.HadTreasure(3));
    EXPECT_FALSE(T().isCollectTreasure(3));
    TreasureSample::Wear({0, -1, 2, 3});
    EXPECT_EQ(m.GetWearTreasureNum(TreasureType::All), 3);
    EXPECT_EQ(m.GetWearTreasureNum(TreasureType::Normal), 2);
    EXPECT_FALSE(m.IsTreasureGridFull());
    TreasureSample::Fill(std::vector<int>(20, 20001));
    EXPECT_TRUE(m.IsTreasureGridFull());
}

TEST(TreasureMgr, CellFrameAndBadgeFollowOneRule) {
    TreasureSample sample;
    struct Case {
        int key;
        const char* frame;
        const char* badge;  // empty: hidden
    };
    const Case cases[] = {
        {0, "treasure_empty", ""},          {-1, "treasure_empty", ""},
        {990001, "treasure_empty", ""},     {10001, "Cell_S", ""},
        {20002, "Cell_A", "[FFFFFF]+1[-]"}, {30005, "Cell_B", "[FFFF00]+4[-]"},
        {10010, "Cell_S", "[FFFF00]+9[-]"}, {10011, "Cell_Z", "[FFFF00]+9[-]"},
        {20010, "Cell_A", "[FFFF00]+9[-]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const TreasureLook look = TreasureCellLook(c.key);
        EXPECT_EQ(look.frame, c.frame);
        EXPECT_EQ(look.badgeShown, *c.badge != '\0');
        EXPECT_EQ(look.badge, c.badge);
    }
}

// Weights of the hero chest 3, 0, 5 for ids 2, 3?, 4 of a table of its own.
TEST(TreasureMgr, WeightedPickReachesEveryValueOfEachWeight) {
    TreasureSample sample(testkit::SampleTreasureTable(), "W\nid,coin_prob,key_prob\n2,3,0\n3,0,0\n4,5,0\n");
    auto& m = Mgr();
    m.rng().seed(7);
    m.GenerateLooteryDate();
    EXPECT_EQ(m.coin_probabilitySet, (std::vector<int>{0, 3, 8}));
    EXPECT_EQ(m.coin_treasureIDSet, (std::vector<int>{2, 4}));
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[m.RandomCoinLotteryRealID()];
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[2] / 4000.0, 3.0 / 8, 0.03);
    EXPECT_NEAR(seen[4] / 4000.0, 5.0 / 8, 0.03);
}

TEST(TreasureMgr, BadWeightsRefuseTheDrawBeforeAnythingIsPaid) {
    const ShippedStringsIn chinese("chinese");
    struct Case {
        const char* name;
        const char* chest;
        int heroCount;  // 4: the guaranteed draw
        bool drawn;
    };
    const Case cases[] = {
        {"no positive weight", "W\nid,coin_prob,key_prob\n2,0,0\n4,-3,0\n", 0, false},
        {"the guarantee's group has no weight", "W\nid,coin_prob,key_prob\n3,5,0\n4,0,0\n", 4, false},
        {"the guarantee draws from its group", "W\nid,coin_prob,key_prob\n3,500,0\n4,1,0\n", 4, true},
        {"an id without configuration", "W\nid,coin_prob,key_prob\n99,5,0\n", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreasureSample sample(testkit::SampleTreasureTable(), c.chest);
        RewardManager::ResetForTests();
        T().treasureKey(10);
        T().treasureTickHero(0);
        T().treasureHeroTime(c.heroCount);
        const auto r = Mgr().Draw(TreasureMgr::Chest::Hero, false, 0);
        EXPECT_EQ(r.drawn, c.drawn);
        EXPECT_EQ(T().treasureKey(), c.drawn ? 8 : 10);
        EXPECT_EQ(T().treasureHeroTime(), c.heroCount + (c.drawn ? 1 : 0));
        ASSERT_EQ(RewardManager::RewardsToUnlock().size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_EQ(RewardManager::RewardsToUnlock()[0].amount, 4);  // group A, never the heavy B
            EXPECT_EQ(RewardManager::RewardsToUnlock()[0].awardTitle, "英雄宝箱");
        } else {
            EXPECT_FALSE(r.refusal.empty());
        }
    }
    RewardManager::ResetForTests();
}

TEST(TreasureMgr, PaymentOrderFreeThenTicketThenKeysAndTheFirstMythGivesSix) {
    std::optional<ShippedStringsIn> texts;
    texts.emplace("chinese");
    TreasureSample sample;
    RewardManager::ResetForTests();
    InAppManager::ResetForTests();
    auto& t = T();
    t.treasureFree(0);
    t.treasureKey(12);
    t.treasureTickLegend(1);
    t.treasureLegendTime(0);
    auto r = Mgr().Draw(TreasureMgr::Chest::Myth, true, 5000);
    EXPECT_EQ(r.payment, TreasureMgr::DrawPayment::Free);
    EXPECT_EQ(r.realId, 6);
    EXPECT_EQ(t.treasureFree(), 1);
    EXPECT_EQ(t.treasureLegendDate(), 5000);
    EXPECT_EQ(t.treasureTickLegend(), 1);
    r = Mgr().Draw(TreasureMgr::Chest::Myth, false, 5000);
    EXPECT_EQ(r.payment, TreasureMgr::DrawPayment::Ticket);
    EXPECT_EQ(t.treasureTickLegend(), 0);
    EXPECT_EQ(t.treasureKey(), 12);
    r = Mgr().Draw(TreasureMgr::Chest::Myth, false, 5000);
    EXPECT_EQ(r.payment, TreasureMgr::DrawPayment::Keys);
    EXPECT_EQ(t.treasureKey(), 2);
    // Short of keys: nothing drawn, nothing taken.
    r = Mgr().Draw(TreasureMgr::Chest::Myth, false, 5000);
    EXPECT_FALSE(r.drawn);
    EXPECT_EQ(t.treasureKey(), 2);
    EXPECT_EQ(t.treasureLegendTime(), 3);
    EXPECT_EQ(RewardManager::RewardsToUnlock().size(), 3u);
    // A full grid refuses at once.
    TreasureSample::Fill(std::vector<int>(20, 20001));
    t.treasureKey(50);
    r = Mgr().Draw(TreasureMgr::Chest::Hero, false, 5000);
    EXPECT_FALSE(r.drawn);
    EXPECT_EQ(r.refusal, "宝物盒已满，\n请扩展宝物盒！");
    EXPECT_EQ(t.treasureKey(), 50);
    texts.emplace("english");
    EXPECT_EQ(Mgr().Draw(TreasureMgr::Chest::Hero, false, 5000).refusal,
              "The treasure box is full.\nAdd more slots!");
    RewardManager::ResetForTests();
    InAppManager::ResetForTests();
}

// Every draw is reported under its payment's detail; a draw bought with treasure keys also reports the
// treasure as goods bought with them and the keys' spend, under its chest's purpose.
TEST(TreasureMgr, ABoughtDrawReportsItsTreasureAndTheKeysSpent) {
    TreasureSample sample;
    testkit::SimulatedPhone phone;
    auto& sdk = testkit::AttachSimulatedActivity();
    for (const char* m : {"onEvent_SimpleStr", "MoneyFlow", "ItemMoneyFlow"}) sdk.returns(m, native::Null{});
    struct Case {
        TreasureMgr::Chest chest;
        bool free;
        int tickets;
        const char* detail;
        int price;    // 0: nothing bought
        int purpose;  // the chest's purpose code of a bought draw
    };
    using C = TreasureMgr::Chest;
    const Case cases[] = {
        {C::Hero, true, 1, "HeroBoxFree", 0, 0},  {C::Hero, false, 1, "HeroJuan", 0, 0},
        {C::Hero, false, 0, "HeroBox", 2, 64},    {C::Myth, false, 1, "LegendJuan", 0, 0},
        {C::Myth, false, 0, "LegendBox", 10, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        RewardManager::ResetForTests();
        auto& t = T();
        t.treasureFree(1);
        t.treasureKey(30);
        t.treasureTickHero(c.tickets);
        t.treasureTickLegend(c.tickets);
        const std::size_t strs = sdk.callsOf("onEvent_SimpleStr").size();
        const std::size_t items = sdk.callsOf("ItemMoneyFlow").size();
        const std::size_t money = sdk.callsOf("MoneyFlow").size();
        const auto r = Mgr().Draw(c.chest, c.free, 5000);
        ASSERT_TRUE(r.drawn);
        const auto strCalls = sdk.callsOf("onEvent_SimpleStr");
        ASSERT_EQ(strCalls.size(), strs + 1);
        EXPECT_EQ(strCalls.back().args.at(1), native::Value(std::string(c.detail)));
        const auto itemCalls = sdk.callsOf("ItemMoneyFlow");
        const auto moneyCalls = sdk.callsOf("MoneyFlow");
        if (c.price == 0) {
            EXPECT_EQ(itemCalls.size(), items);
            EXPECT_EQ(moneyCalls.size(), money);
            continue;
        }
        ASSERT_EQ(itemCalls.size(), items + 1);
        ASSERT_EQ(moneyCalls.size(), money + 1);
        const native::Args& item = itemCalls.back().args;
        EXPECT_EQ(item.at(0), native::Value(10));  // a treasure
        EXPECT_EQ(item.at(2), native::Value(1));
        EXPECT_EQ(item.at(3), native::Value(c.price));
        EXPECT_EQ(item.at(4), native::Value(c.purpose));
        EXPECT_EQ(item.at(6), native::Value(3));  // paid in treasure keys
        const native::Args& spend = moneyCalls.back().args;
        EXPECT_EQ(spend.at(0), native::Value(1));  // a spend
        EXPECT_EQ(spend.at(1), native::Value(30 - c.price));
        EXPECT_EQ(spend.at(2), native::Value(c.price));
        EXPECT_EQ(spend.at(3), native::Value(c.purpose));
        EXPECT_EQ(spend.at(4), native::Value(3));
    }
    RewardManager::ResetForTests();
}

TEST(TreasureMgr, ServerOddsReplyTakesNumbersAsTextAndIgnoresFailures) {
    TreasureSample sample;
    auto& m = Mgr();
    using J = nlohmann::ordered_json;
    const J good = J::parse(R"({"startTime":"100","endTime":200,"double_prob":"1",
        "award":[{"id":"2","coin_prob":"9","key_prob":0},{"id":77,"coin_prob":4,"key_prob":4}]})");
    m.On_TreqasureProbBack(0, 1, &good);  // code != 0
    EXPECT_FALSE(m.isProbAddd);
    m.On_TreqasureProbBack(2, -9999, nullptr);  // silence
    EXPECT_FALSE(m.isProbAddd);
    const J garbage = J::parse(R"({"award":"x","double_prob":[1]})");
    m.On_TreqasureProbBack(0, 0, &garbage);
    EXPECT_FALSE(m.isDoubleProb);
    m.On_TreqasureProbBack(0, 0, &good);
    EXPECT_TRUE(m.isProbAddd);
    EXPECT_TRUE(m.isDoubleProb);
    EXPECT_EQ(m.probAddEndTime, TreasureMgr::ConvertSecondsToDateTime(200));
    m.GenerateLooteryDate();
    // The server's weight for 2 replaces the table's; 77 is not in the table and stays out.
    EXPECT_EQ(m.coin_treasureIDSet, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(m.coin_probabilitySet, (std::vector<int>{0, 9, 14, 16}));
    const J bad = J::parse(R"({"award":[{"id":"x"}]})");
    m.On_TreqasureProbBack(0, 0, &bad);
    EXPECT_FALSE(m.isProbAddd);
    EXPECT_EQ(TreasureMgr::ConvertSecondsToDateTime(0).Hour(), 8);
}

TEST(TreasureMgr, UpgradeBlessBreakDownAndGridPurchaseChargeOnce) {
    TreasureSample sample;
    auto& m = Mgr();
    auto& p = PlayerInfo::Instance();
    TreasureSample::Fill({10009, 20001, 10010});
    // Keys: always succeed; the step to the last normal level.
    p.amountOfKeys(100);
    const int stat = p.Rewards().StatCount(Stat::Treasure_Upgrade);
    EXPECT_TRUE(m.Upgrade(0, Currencys::CurrencyType::key));
    EXPECT_EQ(TreasureMgr::GetTreasureID(0), 10010);
    EXPECT_EQ(p.amountOfKeys(), 91);
    EXPECT_FALSE(m.Upgrade(0, Currencys::CurrencyType::key));  // next is the blessing
    // Coins at 35 %: a failure still costs and counts.
    p.amountOfCoins(100000);
    int successes = 0, attempts = 0;
    m.rng().seed(3);
    while (TreasureMgr::GetTreasureID(1) < 20005 && attempts < 200) {
        ++attempts;
        successes += m.Upgrade(1, Currencys::CurrencyType::coin);
    }
    EXPECT_EQ(successes, 4);
    EXPECT_GT(attempts, successes);
    EXPECT_EQ(p.Rewards().StatCount(Stat::Treasure_Upgrade), stat + 1 + attempts);
    // Bless: tokens short, then keys short (nothing taken), then done.
    T().treasureTokenNum(900);
    EXPECT_EQ(m.BlessStep(2), TreasureMgr::BlessResult::ShortOfTokens);
    T().treasureTokenNum(1200);
    p.amountOfKeys(50);
    InAppManager::ResetForTests();
    EXPECT_EQ(m.BlessStep(2), TreasureMgr::BlessResult::ShortOfKeys);
    EXPECT_EQ(T().treasureTokenNum(), 1200);
    p.amountOfKeys(150);
    EXPECT_EQ(m.BlessStep(2), TreasureMgr::BlessResult::Done);
    EXPECT_EQ(TreasureMgr::GetTreasureID(2), 10011);
    EXPECT_EQ(T().treasureTokenNum(), 200);
    EXPECT_EQ(p.amountOfKeys(), 50);
    // Break-down of a worn blessed S: 500 tokens, slot emptied, overflow moved in; a repeat pays nothing.
    TreasureSample::Wear({2});
    PlayerInfo::Instance()._treasureCollected[22] = 30001;
    EXPECT_EQ(m.FenJie(2, 10011), 500);
    EXPECT_EQ(T().treasureTokenNum(), 700);
    EXPECT_EQ(T().treasureWear()[0], -1);
    EXPECT_EQ(TreasureMgr::GetTreasureID(2), 30001);
    EXPECT_EQ(m.FenJie(2, 10011), 0);
    EXPECT_EQ(T().treasureTokenNum(), 700);
    // Grid: 305 + 15 is allowed, 320 is the cap.
    T().treasureGridNum(305);
    p.amountOfKeys(30);
    EXPECT_EQ(m.BuyGrid(false), TreasureMgr::GridResult::Done);
    EXPECT_EQ(T().treasureGridNum(), 320);
    EXPECT_EQ(p.amountOfKeys(), 0);
    EXPECT_EQ(m.BuyGrid(false), TreasureMgr::GridResult::AtLimit);
    InAppManager::ResetForTests();
}

// The words come from the loaded table; the colours around the count stay in either language.
TEST(TreasureLotteryPop, GuaranteeLabels) {
    Strings::SetLanguage("chinese");
    EXPECT_EQ(TreasureLotteryPop::GuaranteeText(true, 4), "[ff0000]必出史诗宝物");
    EXPECT_EQ(TreasureLotteryPop::GuaranteeText(true, 7),
              "[004A80FF]再买[-][ff0000]3[-][004A80FF]次,必出史诗宝物");
    EXPECT_EQ(TreasureLotteryPop::GuaranteeText(false, 9), "[ff0000]必出传说宝物");
    Strings::SetLanguage("english");
    EXPECT_EQ(TreasureLotteryPop::GuaranteeText(true, 4), "[ff0000]Epic guaranteed");
    EXPECT_EQ(TreasureLotteryPop::GuaranteeText(false, 8),
              "[004A80FF]Buy [-][ff0000]2[-][004A80FF] more: Legendary guaranteed");
    Strings::Unload();
}

}  // namespace

namespace {

// The shipped tables: the tool's committed output, and whole enough for the code's expectations (a
// level-0 entry and levels 1 to 10 for every treasure, weights only for configured treasures, a price
// for every normal step, treasure 6 for the first free myth draw).
TEST(TreasureTables, ShippedTablesMatchTheirToolAndAreWhole) {
    const std::string cmd =
        "python3 \"" + std::string(VELMOR_SOURCE_DIR) + "/tools/gen_treasure_tables.py\" --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/gen_treasure_tables.py and commit its output";
    auto& m = TreasureMgr::Instance();
    m.Reload();
    ASSERT_FALSE(m.GetTreasureTujianConfig().empty());
    for (int id : m.GetTreasureTujianConfig()) {
        SCOPED_TRACE(id);
        for (int level = 0; level <= 10; ++level) EXPECT_NE(m.GetTreasureConfig(id, level), nullptr) << level;
        const TreasureConfig* c = m.GetTreasureConfig(id, 1);
        for (int level = 1; level < 10; ++level)
            EXPECT_NE(m.GetUpgradeConfig(c->Group, level), nullptr) << level;
    }
    for (const auto& [key, row] : m.ChestProbs()) EXPECT_NE(m.GetTreasureConfig(row.id, 0), nullptr) << key;
    EXPECT_NE(m.GetTreasureConfig(6, 1), nullptr);
    EXPECT_TRUE(TreasureMgr::isRealPVPTreasure(34));
    EXPECT_NE(m.GetTreasureConfig(34, 1), nullptr);
}

// Every treasure of the shipped table reads in the chosen language: the English table names each one
// (and its description) without a Chinese character, and the Chinese table keeps the row's own words.
TEST(TreasureMgr, EveryTreasuresNameIsTheChosenLanguages) {
    CsvTable<TreasureConfig> rows;
    DataConfigReader::ParseCSV(rows, slurpFile(VELMOR_SOURCE_DIR "/content/Config/treasure.csv"), "treasure");
    ASSERT_GT(rows.size(), 30u);
    for (const char* language : {"english", "chinese"}) {
        const ShippedStringsIn table(language);
        for (const auto& [id, row] : rows) {
            if (std::string_view(language) == "english") {
                EXPECT_FALSE(HasHan(row.DisplayName())) << id << ": " << row.DisplayName();
                EXPECT_FALSE(HasHan(row.DisplayDescribe())) << id << ": " << row.DisplayDescribe();
            } else {
                EXPECT_EQ(row.DisplayName(), row.Name) << id;
                EXPECT_EQ(row.DisplayDescribe(), row.Describe) << id;
            }
            EXPECT_FALSE(row.DisplayName().empty()) << id;
        }
    }
}

}  // namespace
