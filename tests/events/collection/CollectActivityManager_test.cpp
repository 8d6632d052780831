// The fragment collection's sets and its award record, and the debris activity's data.
#include "events/collection/CollectActivityManager.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "data/device/DeviceUtility.h"
#include "engine/platform/Prefs.h"
#include "events/collection/RorizActivityManager.h"
#include "meta/profile/PlayerInfo.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

using M = CollectActivityManager;
using K = CollectActivityType;

// The collection's counts and award steps are static members, so they are reset around the tests
// along with the preferences that hold the award record.
class CollectActivityTest : public ::testing::Test {
  protected:
    // firstPlay is lowered because on a first start the reached steps are marked as received,
    // which would change the flags most of these checks expect. Tests that need a first start
    // raise it themselves.
    void SetUp() override {
        eng::Prefs::discard();
        M::ResetForTests();
        PlayerInfo::firstPlay = false;
    }
    void TearDown() override {
        M::ResetForTests();
        PlayerInfo::firstPlay = true;
        eng::Prefs::discard();
    }
    // Sets the whole count state at once: f holds the fragments the server knows of for kinds 1 to
    // 4, n those picked up and not yet submitted, and claimed the prizes already handed in.
    static void Counts(std::array<int, 4> f, std::array<int, 4> n, int claimed = 0) {
        M::collectActivityFragment1 = f[0];
        M::collectActivityFragment2 = f[1];
        M::collectActivityFragment3 = f[2];
        M::collectActivityFragment4 = f[3];
        M::collectActivityNoSubmit1 = n[0];
        M::collectActivityNoSubmit2 = n[1];
        M::collectActivityNoSubmit3 = n[2];
        M::collectActivityNoSubmit4 = n[3];
        M::collectActivityHadSubmit = claimed;
    }
    // Renders the steps in their stored order as the threshold followed by + for received or - for
    // not, for example "10+ 20- ". One comparison thus covers order, thresholds and flags.
    static std::string Flags() {
        std::string out;
        for (const auto& s : M::award_dic) out += s.awardLevel + (s.awardHadReceive ? "+ " : "- ");
        return out;
    }
    testkit::ScopedDataPath data;
};

}  // namespace

TEST_F(CollectActivityTest, SetArithmetic) {
    struct Case {
        std::array<int, 4> f, n;
        // In the first row the server has 2, 1, 3, 1, so the smallest gives 1 complete set. With
        // the unsubmitted fragments it is 2, 2, 3, 2, whose smallest is 2, so 1 more set is
        // finished. The total is 7 + 2 = 9, and two claimed prizes add 8 to make 17. The last
        // figure matches the number of kinds the server has none of.
        int claimed, prizes, finished, total, need;
    };
    const Case cases[] = {
        {{2, 1, 3, 1}, {0, 1, 0, 1}, 0, 1, 1, 9, 0},
        {{2, 1, 3, 1}, {0, 1, 0, 1}, 2, 1, 1, 17, 0},  // each claimed prize counts four fragments
        {{0, 0, 0, 0}, {1, 1, 1, 1}, 0, 0, 1, 4, 4},
        {{0, 5, 5, 5}, {3, 0, 0, 0}, 0, 0, 3, 18, 1},
        {{4, 4, 4, 4}, {0, 0, 0, 0}, 0, 4, 0, 16, 0},
    };
    for (const Case& c : cases) {
        Counts(c.f, c.n, c.claimed);
        EXPECT_EQ(M::AmountOfTotalPrize(), c.prizes);
        EXPECT_EQ(M::JudgeColletFinish(), c.finished);
        EXPECT_EQ(M::AmountOfTotalFragments(), c.total);
        EXPECT_EQ(M::AmountOfNeedToGetPrize(), c.need);
    }
    // A fragment completes a set when its kind's total is no greater than any other's.
    Counts({0, 1, 1, 1}, {1, 0, 0, 0});
    EXPECT_TRUE(M::JudgeColletFinishOfType(K::CollectModel1));
    // Kind 1 now totals 1 while kind 2 has 0, so kind 2 still holds the set back and the fragment
    // of kind 1 completes nothing.
    Counts({0, 0, 1, 1}, {1, 0, 0, 0});
    EXPECT_FALSE(M::JudgeColletFinishOfType(K::CollectModel1));
    EXPECT_FALSE(M::JudgeColletFinishOfType(K::None));
    EXPECT_EQ(M::ReturnMinOfArray({}), 0);
    // Only what the server holds shows here: kinds 3 and 4 have a submitted fragment, while the
    // unsubmitted one of kind 1 leaves its entry false.
    EXPECT_EQ((M::ModelUIShowCtrl()), (std::array<bool, 4>{false, false, true, true}));
    EXPECT_TRUE(M::hadGetFragmentsInGame());
    M::ClearCollectActivityFragmentNoSubmit();
    EXPECT_FALSE(M::hadGetFragmentsInGame());
    // Counts near the 32-bit limit do not wrap.
    Counts({INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, {INT32_MAX, 0, 0, 0});
    // Kind 1 alone adds up to twice the limit, which would wrap to -2 in 32 bits. The total is
    // capped at the limit, and the smallest kind is the same with and without the new fragments,
    // so no set is finished.
    EXPECT_EQ(M::AmountOfTotalFragments(), INT32_MAX);
    EXPECT_EQ(M::JudgeColletFinish(), 0);
}

TEST_F(CollectActivityTest, AwardRecords) {
    // The text is untidy on purpose: mixed line ends, a blank line, a fourth field and a line of
    // two fields. Only the steps 10 and 20 come out of it; the extra field is ignored and the
    // short line is dropped.
    const std::string awards = "10#1#5\r\n\n20#3#500#extra\n5#2\n";
    struct Case {
        const char* name;
        const char* stored;  // the record under the activity's id (null: none stored)
        const char* lastId;  // the id it was stored for
        bool firstPlay;
        int fragments;
        const char* flags;
        // The record expected in the preferences afterwards: threshold#flag pairs joined by *, in
        // the order of the award list and not of the record that was read.
        const char* written;
    };
    const Case cases[] = {
        {"no record", nullptr, nullptr, false, 0, "10- 20- ", "10#False*20#False"},
        {"record kept", "10#True*20#False", "a1", false, 0, "10+ 20- ", "10#True*20#False"},
        {"flags in any case", "20#TRUE*10#false", "a1", false, 0, "10- 20+ ", "10#False*20#True"},
        {"a new id starts afresh", "10#True*20#True", "a0", false, 0, "10- 20- ", "10#False*20#False"},
        {"a step the record lacks", "10#True", "a1", false, 0, "10+ 20- ", "10#True*20#False"},
        // Before the first game over the steps up to the total count as paid, never those above it.
        {"first start, total 12", nullptr, nullptr, true, 12, "10+ 20- ", "10#True*20#False"},
        {"first start, below the first", nullptr, nullptr, true, 9, "10- 20- ", "10#False*20#False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preferences are shared between the rows, so without this a row with nothing stored
        // would find the record the previous one wrote.
        eng::Prefs::deleteAll();
        M::ResetForTests();
        if (c.stored) {
            eng::Prefs::setString(M::kAwardFilesKey, c.stored);
            eng::Prefs::setString(M::kAwardLastIdKey, c.lastId);
        }
        PlayerInfo::firstPlay = c.firstPlay;
        // The whole total is put on kind 1. With 12, the step at 10 is reached and the one at 20
        // is not, which is the split the first-start row expects.
        Counts({c.fragments, 0, 0, 0}, {0, 0, 0, 0});
        M::ResolveAwardList(awards, "a1");
        EXPECT_EQ(Flags(), c.flags);
        EXPECT_EQ(eng::Prefs::getString(M::kAwardFilesKey), c.written);
        EXPECT_EQ(eng::Prefs::getString(M::kAwardLastIdKey), "a1");
    }
    EXPECT_EQ(eng::Prefs::getString(M::kAwardLastVersionKey),
              Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
}

TEST_F(CollectActivityTest, AwardListFaults) {
    testkit::LogCapture logs;
    // A duplicate threshold keeps its first line, and says so.
    const auto steps = M::ParseAwardList("10#1#5\n10#3#900\n30#3#500");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].awardType, "1");
    EXPECT_EQ(steps[0].awardAmount, 5);
    EXPECT_TRUE(logs.contains("listed twice"));
    // An amount that is no number and a flag that is neither true nor false are thrown out to the
    // caller; neither is read as a default.
    EXPECT_THROW(M::ParseAwardList("10#1#lots"), std::runtime_error);
    EXPECT_THROW(M::ParseAwardRecord("10#maybe"), std::runtime_error);
    // An unreadable first threshold switches the all-received test off, even on a first start.
    PlayerInfo::firstPlay = true;
    // A total of 200 is far beyond 10, and it is a first start, so nothing but the unreadable "x"
    // can make the answer false.
    Counts({50, 50, 50, 50}, {0, 0, 0, 0});
    logs.clear();
    EXPECT_FALSE(M::AwardHadReceiveAndCleanFiles("x#1#5\n10#1#5"));
    EXPECT_TRUE(logs.contains("collectActivity award on server is error!!! System.Exception e = "));
    // No award list is no fault of the server: nothing to judge, nothing logged.
    logs.clear();
    EXPECT_FALSE(M::AwardHadReceiveAndCleanFiles(""));
    EXPECT_FALSE(M::AwardHadReceiveAndCleanFiles(" \r\n"));
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 0);
    // Resolving doesn't throw on the bad threshold. The step is listed as not received, and the
    // one at 10 stays unreceived too, although 200 fragments on a first start would reach it.
    M::ResolveAwardList("x#1#5\n10#1#5", "a1");
    EXPECT_EQ(Flags(), "x- 10- ");
    // The steps paid at game over: reached, not received, in list order, each once.
    PlayerInfo::firstPlay = false;
    // The total is still 200, so 10 and 20 are due and 300 is not. Listing 300 between them shows
    // that an unreached step is passed over without ending the search, and that the order is the
    // list's own.
    M::ResolveAwardList("10#1#5\n300#3#500\n20#4#1", "a1");
    const auto due = M::GetCollectActivityAward();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].awardLevel, "10");
    EXPECT_EQ(due[1].awardLevel, "20");
    // Marking succeeds once for a reached step; a second call finds it received and returns false.
    // The stored record changes with the mark, so a repeated call can't pay twice.
    EXPECT_TRUE(M::MarkStepReceived("10"));
    EXPECT_FALSE(M::MarkStepReceived("10"));
    EXPECT_FALSE(M::MarkStepReceived("300")) << "not reached";
    EXPECT_EQ(eng::Prefs::getString(M::kAwardFilesKey), "10#True*300#False*20#False");
}

TEST_F(CollectActivityTest, RankingReplyFillsCountsRowsAndSteps) {
    // The award text and the activity id are set before the reply is loaded, because the steps are
    // resolved from them during that load.
    M::awardlist = "4#3#100";
    M::collectActivityID = "a1";
    // The reply is uneven on purpose. Kind 4 is missing and must read 0, the count of kind 2 is
    // text and must read 1, and the second row has no user id, which must become an empty string.
    const auto data = nlohmann::ordered_json::parse(
        R"({"list":{"userInfo":{"1":2,"2":"1","3":3,"receiveNum":1},"ranklist":[{"nick":"A","time":30,"num":5,"userid":"u1"},{"nick":"B"}]}})");
    M::LoadRankData(data);
    EXPECT_EQ((M::ServerCounts()), (std::array<int32_t, 4>{2, 1, 3, 0}));
    EXPECT_EQ(M::collectActivityHadSubmit, 1);
    ASSERT_EQ(M::CollectActivityLeaderboard().CollectActivityPlayers.size(), 2u);
    EXPECT_EQ(M::CollectActivityLeaderboard().CollectActivityPlayers[1].UserId, "");
    ASSERT_EQ(M::award_dic.size(), 1u);
    // Without the list, or with a row that is no object, loading fails after what it took.
    EXPECT_THROW(M::LoadRankData(nlohmann::ordered_json::parse(R"({"list":{}})")), std::runtime_error);
    EXPECT_THROW(M::LoadRankData(nlohmann::ordered_json::parse(R"({"list":{"ranklist":[1]}})")),
                 std::runtime_error);
    EXPECT_THROW(M::LoadRankData(nlohmann::ordered_json::parse(R"({"rows":[]})")), std::runtime_error);
}

TEST(RorizActivity, LoadDataMakesTheCardsOnceAndReadsWhatIsThere) {
    RorizActivityManager& r = RorizActivityManager::Instance();
    r.ResetForTests();
    // The chance before any reply. A later weight of 500 gives 0.005, so the weight counts in
    // hundred-thousandths.
    EXPECT_FLOAT_EQ(r.Probability(), 0.0001f);
    r.LoadData(nlohmann::ordered_json::parse(R"({"collectNum":12})"));
    EXPECT_TRUE(r.ListRorizCards().empty()) << "no goods, no cards";
    r.LoadData(nlohmann::ordered_json::parse(
        R"({"weight":500,"goods":{"2001":{"exchangeNum":10,"limitNum":3},"2003":{"exchangeNum":40}}})"));
    EXPECT_FLOAT_EQ(r.Probability(), 0.005f);
    EXPECT_EQ(r.AmountOfFragment(), 12);
    // The goods name only 2001 and 2003, yet three cards exist: the ids are consecutive, and 2002
    // sits in the middle with no data from the reply.
    ASSERT_EQ(r.ListRorizCards().size(), 3u);
    EXPECT_EQ(r.ListRorizCards()[1].id, 2002);
    EXPECT_EQ(r.ListRorizCards()[0].remainingAmount, 3);
    EXPECT_EQ(r.ListRorizCards()[2].fragmentRequired, 40);
    EXPECT_EQ(r.ListRorizCards()[2].remainingAmount, 0) << "a missing limit reads 0";
    // A second reply keeps three cards; one without weight keeps the chance; bad kinds are ignored.
    r.LoadData(nlohmann::ordered_json::parse(
        R"({"collectNum":-4,"goods":{"2002":{"exchangeNum":"x","limitNum":7},"2001":[]}})"));
    EXPECT_EQ(r.ListRorizCards().size(), 3u);
    EXPECT_FLOAT_EQ(r.Probability(), 0.005f);
    // A negative count is raised to 0. In the same reply the unreadable exchangeNum of card 2002
    // reads 0, while its valid limit of 7 is still taken.
    EXPECT_EQ(r.AmountOfFragment(), 0);
    EXPECT_EQ(r.ListRorizCards()[1].remainingAmount, 7);
    EXPECT_EQ(r.ListRorizCards()[1].fragmentRequired, 0);
    EXPECT_EQ(r.ListRorizCards()[0].remainingAmount, 3) << "a member of the wrong kind leaves the card";
    // Card positions run from 1 to 3, so 0 and 4 give null; callers have to check for it.
    EXPECT_EQ(r.CardAt(0), nullptr);
    EXPECT_EQ(r.CardAt(4), nullptr);
    r.ResetForTests();
}
