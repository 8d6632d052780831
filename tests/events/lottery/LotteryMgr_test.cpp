// The treasure-hunt lottery's manager: the wheel made from a configuration, the weighted pick, the
// cached configuration and its day rules, the milestones, the settled draw and the take-all payout,
// and the configuration call through the real signed client to a loopback stand-in.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/platform/Prefs.h"
#include "events/lottery/LotteryMgr.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/social/client/GenericNetworkManager.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"

namespace lotterymgrtest {

using testkit::HttpStub;
using Json = nlohmann::ordered_json;
using LT = LotteryGoodType;

// One good as the server sends it, with some numbers as text and others as plain numbers, so the
// reader has to take both. A total other than 0 makes it a milestone and keeps it out of the
// banner.
Json Good(const std::string& id, int type, int quality, int appear, int prob, int num, int total = 0,
          const std::string& instead = "", int insteadType = 0, int insteadNum = 0) {
    return Json{{"goodsId", id},
                {"goodsName", id + "x" + std::to_string(num)},
                {"goodsType", std::to_string(type)},
                {"probabilityNew", std::to_string(appear)},
                {"probability", prob},
                {"goodsNum", std::to_string(num)},
                {"insteadID", instead},
                {"insteadName", instead},
                {"insteadType", insteadType},
                {"insteadNum", insteadNum},
                {"isMarquee", total ? 0 : 1},
                {"isMagic", 0},
                {"quality", quality},
                {"rewardTotal", total}};
}

// Two big prizes, two middle ones (one of the big prizes' kind), seven small ones, four milestones.
Json Goods() {
    // The last four are milestones, and for them the probability field holds the number of hunts
    // needed: 5, 10, 20 and 30. For the others it is the weight in the draw, while probabilityNew
    // is the weight for getting onto the wheel.
    return Json::array({Good("frank", 2, 3, 10, 2, 1, 0, "coin", 10, 500), Good("miami", 1, 3, 10, 2, 1),
                        Good("wing", 4, 2, 10, 5, 1), Good("tag", 2, 2, 10, 5, 3),
                        Good("coin", 10, 1, 10, 20, 100), Good("key", 9, 1, 10, 20, 2),
                        Good("badge", 3, 1, 10, 10, 5), Good("treasureKey", 3, 1, 10, 10, 1),
                        Good("treasureToken", 3, 0, 10, 10, 50), Good("headstart2000", 7, 4, 10, 10, 1),
                        Good("treasureTickHero", 3, 1, 10, 10, 1), Good("coin", 10, 1, 0, 5, 1000, 1),
                        Good("key", 9, 1, 0, 10, 10, 1), Good("treasureKey", 3, 1, 0, 20, 5, 1),
                        Good("badge", 3, 1, 0, 30, 7, 1)});
}

// A whole reply body. Passing no goods leaves out "config" altogether, which the manager treats
// differently from a damaged one.
Json Data(const std::string& key, std::optional<Json> goods = Goods(), int actId = 4, int dayOnOff = 1) {
    Json data{{"key", key}};
    if (goods)
        data["config"] = Json{{"actId", std::to_string(actId)},
                              {"btnType", 2},
                              {"drawOnOff", 1},
                              {"allOnOff", 1},
                              {"dayOnOff", dayOnOff},
                              {"maxNum", 3},
                              {"marquee", 1},
                              {"marqueeNum", 2},
                              {"marqueeTime", 15},
                              {"goodsList", *goods}};
    return data;
}

// What the reward keeper holds for the player (saved with the profile), summed by kind.
int Owed(CelebrationRewardType type) {
    int n = 0;
    for (const CelebrationReward& r : PlayerInfo::Instance()._pendingRewards)
        if (r.rewardType == type) n += r.amount;
    return n;
}

// Starts each test with an empty profile, an empty reward keeper and a manager without a wheel.
// The random source is seeded, so a failing draw can be repeated, and the server's day is fixed at
// 31 December 2026.
class LotteryMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Drops stored values first, so the profile reset on the next line cannot pick up an
        // earlier test's cache or counts.
        eng::Prefs::discard();
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        LotteryMgr::ResetForTests();
        LotteryMgr::Random().seed(11);
        OnlineSettings::SetForTests({{"share_systime", "12/31/2026 10:00:00"}});
    }
    void TearDown() override {
        LotteryMgr::ResetForTests();
        RewardManager::ResetForTests();
        OnlineSettings::SetForTests({});
        PlayerInfo::Reset();
    }
    static LotteryMgr& mgr() { return LotteryMgr::Instance(); }
    static PlayerInfo& p() { return PlayerInfo::Instance(); }
    static PlayerInfoPrizes& prizes() { return p().Prizes(); }
    // Feeds a document straight to the parser, past the network.
    static void Apply(const Json& data) { mgr().ParseJsonData(&data); }
    testkit::ScopedDataPath data;
};

// The totals hold nine entries for eight cells, and cell i wins when the draw is above entry i and
// not above entry i + 1.
TEST_F(LotteryMgrTest, APickLandsOnTheCellWhoseRunningTotalReachesTheDraw) {
    // Weights 5, 0, 10, 1, 1, 1, 1, 1: the cell of weight 0 is never reached, the last cell is.
    const std::vector<int> set{0, 5, 5, 15, 16, 17, 18, 19, 20};
    // A draw of 5 still belongs to cell 0 and 6 already to cell 2, since cell 1 spans 5 to 5 and
    // holds no number. Draws outside 1 to 20 give -1.
    const std::pair<int, int> cases[] = {{1, 0},  {5, 0},  {6, 2},  {15, 2}, {16, 3},
                                         {19, 6}, {20, 7}, {0, -1}, {21, -1}};
    for (const auto& [r, cell] : cases) EXPECT_EQ(LotteryMgr::PositionOf(set, r), cell) << "draw " << r;

    Apply(Data("k1"));
    ASSERT_TRUE(mgr().WheelReady());
    std::set<int> drawn;
    // The wheel's weights add up to 77 or 87, depending on which small good is left out, and the
    // last cell weighs at least 10. Missing it 2000 times in a row is practically impossible.
    for (int i = 0; i < 2000; ++i) {
        const int cell = mgr().CalAwardGoodsId();
        // Fatal, because the cell is used as an index on the next line.
        ASSERT_GE(cell, 0);
        ASSERT_GT(mgr().LotteryGoodsList[static_cast<std::size_t>(cell)].probability, 0)
            << "a weight of 0 drawn";
        drawn.insert(cell);
    }
    EXPECT_TRUE(drawn.count(7)) << "the last cell can win";
    // A wheel whose draw weights are all 0 draws nothing.
    for (auto& g : mgr().LotteryGoodsList) g.probability = 0;
    mgr().ProbabilitySet.assign(9, 0);
    mgr().mProbabilitySum = 0;
    EXPECT_EQ(mgr().CalAwardGoodsId(), -1);
}

// The wheel's layout is fixed: cell 0 a big prize, cell 1 a middle one, cells 2 to 7 small ones.
// Many rounds are run because the picks are random and a rule broken only now and then has to
// show.
TEST_F(LotteryMgrTest, TheWheelTakesSixDifferentSmallGoodsAndAMiddleOneOfAnotherKind) {
    Apply(Data("k1"));
    for (int round = 0; round < 200; ++round) {
        ASSERT_TRUE(mgr().RandomAwardGoods());
        const auto& wheel = mgr().GetAwardPoolList();
        ASSERT_EQ(wheel.size(), 8u);
        EXPECT_EQ(wheel[0].quality, 3);
        // With frank on cell 0 only the wing fits, since the tag is of frank's kind; with miami
        // either will do.
        EXPECT_NE(wheel[1].goodsType, wheel[0].goodsType);
        std::set<std::string> small;
        // The names are made of id and amount and differ between all seven small goods, so a set
        // of six names means six different goods.
        for (std::size_t i = 2; i < 8; ++i) small.insert(wheel[i].goodsName);
        EXPECT_EQ(small.size(), 6u) << "picked without replacement";
        // One entry more than there are cells: the totals begin with 0 and end with the sum of all
        // weights.
        EXPECT_EQ(mgr().ProbabilitySet.size(), 9u);
        EXPECT_EQ(mgr().ProbabilitySet.back(), mgr().mProbabilitySum);
    }
    // Qualities 0 and 4 joined the small goods; milestones stay off the wheel and out of the banner.
    EXPECT_EQ(mgr().GoodsListQualityLv1.size(), 7u);
    EXPECT_EQ(mgr().AccumulatedAwards.size(), 4u);
    // 2 big, 2 middle and 7 small goods make 11; the four milestones are left out.
    EXPECT_EQ(mgr().marqueeList.size(), 11u);
}

// Each case takes away one thing the wheel cannot do without. The manager must then switch drawing
// off by itself, although the reply says drawOnOff 1.
TEST_F(LotteryMgrTest, AThinConfigurationTurnsTheWheelOff) {
    // Gives the full list less the goods the test function picks out, so each case differs from a
    // working configuration in one respect.
    auto without = [](auto drop) {
        Json goods = Json::array();
        for (const Json& g : Goods())
            if (!drop(g)) goods.push_back(g);
        return goods;
    };
    const auto quality = [](const Json& g) { return g["quality"].get<int>(); };
    const struct {
        const char* name;
        Json goods;
    } cases[] = {
        {"no big prize", without([&](const Json& g) { return quality(g) == 3; })},
        {"middle goods only of the big prizes' kinds",
         without([](const Json& g) { return g["goodsId"] == "wing"; })},
        {"five small goods", without([&](const Json& g) {
             // Drops two of the seven small goods, one short of the six needed. The rewardTotal
             // condition keeps the milestones with the same ids.
             return (quality(g) != 2 && quality(g) != 3) && g["rewardTotal"] == 0 &&
                    (g["goodsId"] == "badge" || g["goodsId"] == "treasureKey");
         })},
        {"small goods that never appear",
         [&] {
             // Only the weight for appearing is set to 0, so the goods are present and have draw
             // weights but cannot be picked for the wheel.
             Json goods = Goods();
             for (Json& g : goods)
                 if (quality(g) != 2 && quality(g) != 3) g["probabilityNew"] = "0";
             return goods;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LotteryMgr::ResetForTests();
        // Every case sends the key "k1", and a profile that already held that key would be served
        // from its cache instead of the new goods.
        PlayerInfo::Reset();
        // The middle case keeps the big prizes to characters only, so "tag" shares their kind.
        Json goods = c.goods;
        // With the wing dropped and miami turned into kind 2, both big prizes and the only middle
        // good, the tag, are of one kind, so cell 1 cannot be filled.
        if (std::string(c.name).rfind("middle", 0) == 0)
            for (Json& g : goods)
                if (g["goodsId"] == "miami") g["goodsType"] = "2";
        Apply(Data("k1", goods));
        EXPECT_FALSE(mgr().WheelReady());
        // The button's switch follows the wheel, so a player cannot start a draw that has nothing
        // to land on.
        EXPECT_EQ(mgr().drawOnOff, 0);
        EXPECT_EQ(mgr().CalAwardGoodsId(), -1);
    }
}

// Applies one reply after another to the same profile, so each step relies on what the last one
// left: the key in the cache, the activity in force, the counts and the stored day.
TEST_F(LotteryMgrTest, TheCachedConfigurationAndItsDayRules) {
    Apply(Data("k1"));
    EXPECT_EQ(prizes().LotteryMD5Key(), "k1");
    EXPECT_FALSE(prizes().LotteryJsonData().empty());
    EXPECT_EQ(prizes().LotteryActID(), 4);
    EXPECT_TRUE(prizes().isTodayLottery()) << "the day's first load grants the free draw";
    // The server's 12/31/2026 is kept as one number, year first, so that a later day compares as a
    // larger number.
    EXPECT_EQ(prizes().theLastLotteryDate(), 20261231);
    EXPECT_EQ(mgr().marqueeTime, 15);

    // The same key: the cached document is used, even when the reply's own config differs.
    prizes().LotteryTimes(6);
    // Activity 9 under the known key "k1": if the reply were read, the activity would change from
    // 4 to 9.
    Json other = Data("k1", Goods(), 9);
    Apply(other);
    EXPECT_EQ(prizes().LotteryActID(), 4) << "the cache, not the reply, was applied";
    EXPECT_EQ(prizes().LotteryTimes(), 6);
    EXPECT_TRUE(prizes().isTodayLottery()) << "a later load of the day keeps the unused free draw";

    // A new activity id resets the counts.
    prizes().LotteryTakeIndex(2);
    // A new key brings the reply's own configuration into force, and its activity 5 differs from
    // the 4 before.
    Apply(Data("k2", Goods(), 5));
    EXPECT_EQ(prizes().LotteryTimes(), 0);
    // -1 means that no milestone has been taken; 0 would already stand for the first.
    EXPECT_EQ(prizes().LotteryTakeIndex(), -1);

    // A damaged configuration changes nothing of what is in force.
    const auto wheel = mgr().LotteryGoodsList.size();
    Json broken = Goods();
    // A single good without its amount is enough to refuse the whole document, so neither the
    // activity nor the wheel may be taken over halfway.
    broken[3].erase("goodsNum");
    Apply(Data("k3", broken, 6));
    // A fresh key is used for each damaged reply, so that it is really read and not replaced by
    // the cache.
    EXPECT_EQ(prizes().LotteryActID(), 5);
    EXPECT_EQ(mgr().LotteryGoodsList.size(), wheel);
    Json words = Data("k4");
    // Numbers may come as text, but this text is not a number, so the document is refused like the
    // one before.
    words["config"]["actId"] = "seven";
    Apply(words);
    EXPECT_EQ(prizes().LotteryActID(), 5);

    // No configuration at all: the cache is cleared, the configuration in force stays.
    Apply(Data("k5", std::nullopt));
    // Without a stored key the next request has none to send, so an old configuration cannot be
    // confirmed by it.
    EXPECT_EQ(prizes().LotteryMD5Key(), "");
    EXPECT_EQ(prizes().LotteryJsonData(), "");
    EXPECT_TRUE(mgr().WheelReady());

    // A stored day after the server's grants nothing; no server date switches the lottery off.
    prizes().isTodayLottery(false);
    // 20270101 is larger than the server's 20261231, as after a clock that ran ahead; only a later
    // server day may grant a new free draw.
    prizes().theLastLotteryDate(20270101);
    Apply(Data("k6"));
    EXPECT_FALSE(prizes().isTodayLottery());
    // Removes share_systime, the only source of the server's day here, and without it the day
    // rules cannot be applied.
    OnlineSettings::SetForTests({});
    Apply(Data("k7"));
    EXPECT_EQ(mgr().drawOnOff, 0);
    EXPECT_FALSE(prizes().isTodayLottery());
}

// A milestone is due when the hunts reach its count and its position lies after the stored index.
// The index moves to the last one paid, so asking again finds nothing.
TEST_F(LotteryMgrTest, EveryMilestoneReachedIsPaidOnceAndStoredFirst) {
    Apply(Data("k1"));
    // The index in taken is that of the last milestone already paid, with -1 for none.
    struct Case {
        const char* name;
        int times, taken;
        std::vector<int> paid;
        int coins, keys;  // what the milestones queued with the reward keeper
    };
    // With hunts needed of 5, 10, 20 and 30, twelve hunts with index 0 taken pay only position 1,
    // the 10 keys. Thirty with none taken pay all four, so position 0 adds its 1000 coins. The
    // treasure keys and badges are not counted in the two sums.
    const Case cases[] = {
        {"twelve hunts, the first taken", 12, 0, {1}, 0, 10},
        {"thirty hunts, the first taken", 30, 0, {1, 2, 3}, 0, 10},
        {"thirty hunts, none taken", 30, -1, {0, 1, 2, 3}, 1000, 10},
        {"four hunts", 4, -1, {}, 0, 0},
        {"all taken", 40, 3, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardManager::ResetForTests();
        // The queue lives in the profile, not in the reward keeper, so it is emptied separately
        // before each case.
        p()._pendingRewards.clear();
        prizes().LotteryTimes(c.times);
        prizes().LotteryTakeIndex(c.taken);
        std::vector<int> paid;
        for (const auto& [i, instead] : mgr().PayReachedMilestones()) paid.push_back(i);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(Owed(CelebrationRewardType::coins), c.coins);
        EXPECT_EQ(Owed(CelebrationRewardType::keys), c.keys);
        EXPECT_EQ(p().amountOfCoins(), 0) << "paid by the celebration, not at once";
        // When nothing is paid the index has to stay as it was, not fall back to -1.
        EXPECT_EQ(prizes().LotteryTakeIndex(), c.paid.empty() ? c.taken : c.paid.back());
        EXPECT_TRUE(mgr().PayReachedMilestones().empty()) << "showing the page again pays nothing";
    }
    // A restart keeps the stored index: nothing is paid again.
    p().Save();
    // Drops the profile in memory and loads the saved one, as a new start of the game would.
    PlayerInfo::Reset();
    PlayerInfo::Instance().Init();
    EXPECT_EQ(prizes().LotteryTakeIndex(), 3);
}

// SettleDraw has to check that the prize can be paid before it charges anything, and then writes
// charge and prize together. The steps run on one profile, so the later figures include the
// earlier ones.
TEST_F(LotteryMgrTest, ASettledDrawChargesItsKindThenPaysTheGoodOrItsSubstitute) {
    Apply(Data("k1"));
    // Two tickets, so that one ticket draw leaves 1 and a second charge would show.
    prizes().lotteryTickNum(2);
    // A position that holds nothing, or a prize that cannot be paid: no charge, no pay.
    EXPECT_FALSE(mgr().SettleDraw(-1, true));
    // The wheel has positions 0 to 7, so 8 lies just past its end; -1 is what a draw without a
    // result gives.
    EXPECT_FALSE(mgr().SettleDraw(8, false));
    GoodsInfo unknown;
    unknown.goodsId = "nothing";
    unknown.goodsType = LT::Other;
    unknown.goodsNum = 3;
    // Sits on the wheel like any good, but its id is not one that can be paid, so the draw is
    // refused without touching the free draw, the tickets or the count.
    mgr().LotteryGoodsList[5] = unknown;
    EXPECT_FALSE(mgr().SettleDraw(5, false));
    EXPECT_TRUE(prizes().isTodayLottery());
    EXPECT_EQ(prizes().lotteryTickNum(), 2);
    EXPECT_EQ(prizes().LotteryTimes(), 0);

    // The free draw: the day's draw is used, the paid count stays; the coins wait in the reward keeper.
    GoodsInfo coins;
    coins.goodsId = "coin";
    coins.goodsType = LT::Coin;
    coins.goodsNum = 100;
    mgr().LotteryGoodsList[3] = coins;
    p().amountOfCoins(0);
    // The second argument says that the free draw is used, so the day's draw goes and the tickets
    // stay.
    ASSERT_TRUE(mgr().SettleDraw(3, true));
    EXPECT_FALSE(prizes().isTodayLottery());
    EXPECT_EQ(prizes().LotteryTimes(), 0);
    EXPECT_EQ(Owed(CelebrationRewardType::coins), 100);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);

    // A ticket draw of an owned character with a substitute: one ticket, one paid draw, the substitute.
    const auto frank = *EnumFromName<Characters::CharacterType>("frank");
    // Gives as many tokens as the character costs, which completes him, so that winning him again
    // must pay the substitute.
    p().Collection().CollectToken(frank, Characters::Find(frank)->Price, true, false);
    GoodsInfo owned;
    owned.goodsId = "frank";
    owned.goodsType = LT::Character;
    owned.goodsNum = 1;
    owned.insteadID = "coin";
    owned.insteadType = LT::Coin;
    owned.insteadNum = 500;
    mgr().LotteryGoodsList[0] = owned;
    // A ticket draw: the tickets go from 2 to 1 and the paid count from 0 to 1.
    ASSERT_TRUE(mgr().SettleDraw(0, false));

    // The charge and the prize were written by one save: a restart finds both, and nothing twice.
    PlayerInfo::Reset();
    // Reads everything back from storage, so a charge or prize that was only in memory would be
    // missing below.
    PlayerInfo::Instance().Init();
    EXPECT_EQ(prizes().LotteryTimes(), 1);
    EXPECT_EQ(prizes().lotteryTickNum(), 1);
    EXPECT_FALSE(prizes().isTodayLottery());
    // 100 coins from the free draw and 500 as the substitute, both still waiting in the keeper.
    EXPECT_EQ(Owed(CelebrationRewardType::coins), 600);
    EXPECT_EQ(p().amountOfCoins(), 0);

    // Names of no catalogue entry are neither owned nor paid.
    EXPECT_FALSE(LotteryMgr::IsItemGotByProductInfo(LT::Character, "nobody"));
    // The name exists, but as a character; ids are looked up within the kind asked for.
    EXPECT_FALSE(LotteryMgr::IsItemGotByProductInfo(LT::Hoverboard, "frank"));
    EXPECT_FALSE(LotteryMgr::Pay(LT::CharacterPiece, "nobody", 3));
    EXPECT_FALSE(LotteryMgr::Pay(LT::Other, "nothing", 3));
    // The refused payments have left nothing in the queue.
    EXPECT_EQ(Owed(CelebrationRewardType::coins), 600);
}

// Prizes take one of two ways: most wait in the reward keeper until the celebration pays them,
// while medals, whole characters and boards go straight into the profile.
TEST_F(LotteryMgrTest, EachKindOfPrizeIsPaidByItsOwnPath) {
    using RT = CelebrationRewardType;
    const auto frank = *EnumFromName<Characters::CharacterType>("frank");
    const auto miami = *EnumFromName<Rovurirediz::BoardType>("miami");
    struct Case {
        LotteryGoodType type;
        const char* id;
        int num;
        RT queued;  // what waits in the reward keeper (_notset: granted at once)
        int amount;
    };
    // The kind Other covers several goods and is told apart by id: treasure keys and tickets are
    // queued, the badge becomes medals at once.
    const Case cases[] = {
        {LT::Coin, "coin", 300, RT::coins, 300},
        {LT::Key, "key", 4, RT::keys, 4},
        {LT::Other, "treasureKey", 2, RT::treasureKey, 2},
        {LT::Other, "treasureTickLegend", 1, RT::treasureTickLegend, 1},
        {LT::Item, "headstart2000", 2, RT::powerup, 2},
        {LT::CharacterPiece, "frank", 7, RT::token, 7},
        {LT::Other, "badge", 5, RT::_notset, 0},
        {LT::Character, "frank", 1, RT::_notset, 0},
        {LT::Hoverboard, "miami", 1, RT::_notset, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        RewardManager::ResetForTests();
        // Emptied for each case, so the single entry found below is the one this payment made.
        p()._pendingRewards.clear();
        ASSERT_TRUE(LotteryMgr::Pay(c.type, c.id, c.num));
        if (c.queued == RT::_notset) {
            EXPECT_TRUE(p()._pendingRewards.empty());
        } else {
            // Fatal, because the lines below read the first entry.
            ASSERT_EQ(p()._pendingRewards.size(), 1u);
            EXPECT_EQ(p()._pendingRewards[0].rewardType, c.queued);
            EXPECT_EQ(p()._pendingRewards[0].amount, c.amount);
            EXPECT_TRUE(p()._pendingRewards[0].isWelfare);
        }
    }
    // The five come from the badge row alone.
    EXPECT_EQ(p().AmountOfMedals(), 5);
    EXPECT_TRUE(p().Collection().IsCollectionComplete(frank)) << "a won character by the normal unlock path";
    EXPECT_TRUE(p().Boards().isHoverboardUnlocked(miami));
    // Granted at once means saved at once: a restart keeps them.
    PlayerInfo::Reset();
    // The test does not save by itself, so what is found after this load was saved by the
    // payments.
    PlayerInfo::Instance().Init();
    EXPECT_TRUE(p().Boards().isHoverboardUnlocked(miami));
    EXPECT_EQ(p().AmountOfMedals(), 5);
}

// A won super box is no stock: each one waits as a box of its own, and the celebration opens and pays
// it as any super box; a power-up kept without a stock (a tiered one) is no prize that can be paid.
TEST_F(LotteryMgrTest, EachWonSuperBoxWaitsAsABoxThatTheCelebrationPays) {
    ASSERT_TRUE(LotteryMgr::Pay(LT::SuperBox, "supermysterybox", 2));
    // A copy, because PayoutReward takes each paid box out of the pending list, and a loop over
    // the list itself would lose its place.
    const std::vector<CelebrationReward> boxes = p()._pendingRewards;
    // Two boxes are two entries, not one entry with an amount of 2, since each is opened by
    // itself.
    ASSERT_EQ(boxes.size(), 2u);
    for (const CelebrationReward& r : boxes) {
        EXPECT_EQ(r.origin, CelebrationRewardOrigin::SuperMysteryBox);
        EXPECT_TRUE(r.isWelfare);
        EXPECT_FALSE(r.rewardType == CelebrationRewardType::powerup &&
                     r.powerupType == PowerupType::supermysterybox)
            << "a box is opened, not kept";
    }
    testkit::LogCapture log;
    for (const CelebrationReward& r : boxes) CelebrationPopup::PayoutReward(r, true);
    // The message shows the first captured line and guards against an empty log, because it is
    // built from the list of lines.
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_TRUE(p()._pendingRewards.empty());
    EXPECT_FALSE(LotteryMgr::CanPay(LT::Item, "jetpack", 1));
    // The count comes from the server and each box becomes an entry in the profile, so there is an
    // upper limit and a count beyond it is refused whole.
    EXPECT_FALSE(LotteryMgr::CanPay(LT::SuperBox, "supermysterybox", 1000000)) << "a server's runaway count";
}

// The take-all pays everything on the wheel except the prize already won, and only after
// ArmAllTake. Paying uses up the arming, so a second answer to the same purchase finds it gone.
TEST_F(LotteryMgrTest, TheTakeAllPaysTheOtherSevenGoodsOncePerArmedWheel) {
    Apply(Data("k1"));
    std::vector<GoodsInfo> wheel(8);
    for (int i = 0; i < 8; ++i) {
        wheel[static_cast<std::size_t>(i)].goodsId = "coin";
        wheel[static_cast<std::size_t>(i)].goodsType = LT::Coin;
        // The amounts are powers of two, so the sum tells which goods were paid: all eight make
        // 255, and without the 4 at index 2 it is 251.
        wheel[static_cast<std::size_t>(i)].goodsNum = 1 << i;
    }
    mgr().LotteryGoodsList = wheel;
    // The cell the draw landed on, whose prize the player already has.
    mgr().AwardGoodsIndex = 2;
    EXPECT_FALSE(mgr().PayAllTake()) << "no purchase started";
    mgr().ArmAllTake();
    EXPECT_TRUE(mgr().PayAllTake());
    EXPECT_EQ(Owed(CelebrationRewardType::coins), 255 - 4);
    EXPECT_FALSE(mgr().PayAllTake()) << "a repeated answer pays nothing";
    EXPECT_EQ(Owed(CelebrationRewardType::coins), 255 - 4);
}

// Draws often enough for rare entries to turn up and checks that both name lists and the banner
// goods are used to the end, which a random range one too short would miss.
TEST_F(LotteryMgrTest, BannerNamesComeFromTheWholeLists) {
    const ShippedStringsIn chinese("chinese");
    std::set<std::string> family, given, goods;
    for (int i = 0; i < 6000; ++i) {
        const std::string name = LotteryMgr::RandomName();
        for (const auto& f : LotteryMgr::nameXinList())
            if (name.rfind(f, 0) == 0) {
                family.insert(f);
                given.insert(name.substr(f.size()));
            }
        goods.insert(LotteryMgr::RandomMarqueeName());
    }
    EXPECT_EQ(LotteryMgr::nameList().size(), 51u);
    EXPECT_EQ(LotteryMgr::nameXinList().size(), 40u);
    EXPECT_TRUE(family.count("章"));
    EXPECT_TRUE(given.count("渝豫"));
    // Every good in the banner list was drawn at least once; this works only while the texts
    // differ from one another.
    EXPECT_EQ(goods.size(), mgr().marqueeList.size());
    // With no goods to choose from the answer is an empty text instead of an index into an empty
    // list.
    mgr().marqueeList.clear();
    EXPECT_EQ(LotteryMgr::RandomMarqueeName(), "");
}

// With English chosen the banner's winners are the English table's made-up names, every one of them,
// and none in Chinese.
TEST_F(LotteryMgrTest, EnglishBannerNamesComeFromTheEnglishTable) {
    const ShippedStringsIn english("english");
    std::set<std::string> names;
    for (int i = 0; i < 2000; ++i) names.insert(LotteryMgr::RandomName());
    // A set keeps each name once, so this size means that every made-up name was drawn and no two
    // are the same.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(LotteryMgr::kMadeUpNames));
    for (const std::string& name : names) {
        EXPECT_FALSE(HasHan(name)) << name;
        EXPECT_FALSE(name.starts_with("[")) << name << " is missing from the table";
    }
}

// ---- against a loopback stand-in ----------------------------------------------------------------

class LotteryServerTest : public LotteryMgrTest {
  protected:
    // The profile is reset by the base class first, and only then gets its user id. The address is
    // set before the network client starts, so no call leaves the machine.
    void SetUp() override {
        LotteryMgrTest::SetUp();
        Globals::BaseUrlOverride = stub.url();
        p().corvalaUserId("u5");
        GenericNetworkManager::Init();
    }
    // Replies still held back are let go first, so that no request is left waiting while the
    // manager and the profile are being reset.
    void TearDown() override {
        stub.release();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        LotteryMgrTest::TearDown();
    }
    bool pump(const std::function<bool()>& done, int frames = 4000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.runFrame(1.0 / 60);
            clock.advance(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    eng::Engine engine;
    testkit::HeldNetClock clock;
    HttpStub stub;
};

// Only a good reply may change the stored key or bring a wheel. The refused one carries a key of
// its own, "x", so a manager that stored the key before looking at the code would be caught. In
// the silent case the last field holds back an otherwise good reply.
TEST_F(LotteryServerTest, TheConfigurationCallOverEveryOutcome) {
    const Json good{{"code", 0}, {"data", Data("srv")}};
    const struct {
        const char* name;
        HttpStub::Reply reply;
        bool applied;
    } cases[] = {
        {"good", {200, good.dump()}, true},
        {"refused", {200, R"({"code":3,"data":{"key":"x","config":{}}})"}, false},
        {"garbage", {200, "<html>"}, false},
        {"silence", {200, good.dump(), "text/plain", {}, true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LotteryMgr::ResetForTests();
        // A known key beforehand, both to see it sent with the request and to see whether a failed
        // call leaves it alone.
        prizes().LotteryMD5Key("old");
        stub.rearm();
        stub.route(LotteryMgr::kDrawConfigPath, c.reply);
        const std::size_t before = stub.requestCount(LotteryMgr::kDrawConfigPath);
        mgr().GetLorreyInfo();
        // Waits for the request itself first; otherwise a call that was not made would look just
        // like a refused one.
        ASSERT_TRUE(pump([&] { return stub.requestCount(LotteryMgr::kDrawConfigPath) > before; }));
        // The result is left to the checks below, because for a failed call the wheel is not
        // expected. There the pump runs its 720 frames, 12 seconds on the held clock, so a late
        // change would still be seen.
        pump([] { return LotteryMgr::Instance().WheelReady(); }, c.applied ? 4000 : 60 * 12);
        EXPECT_EQ(mgr().WheelReady(), c.applied);
        EXPECT_EQ(prizes().LotteryMD5Key(), c.applied ? "srv" : "old");
        const auto sent = stub.requests().back();
        EXPECT_EQ(sent.field("key"), "old");
        // The call must go through the signed client, which adds the time, the version and the
        // checksum.
        EXPECT_TRUE(sent.has("t") && sent.has("version") && sent.has("checksum"));
        // Lets a held reply go before the next case resets the manager and sets a new route.
        stub.release();
    }
}

}  // namespace lotterymgrtest
