// The league's stage rows as the server sends them: values through their text, the defaults, the
// prize tiers and entry prices, and the rows that do not read.
#include "pvp/rooms/LeagueMatchConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "meta/profile/PlayerInfo.h"
#include "testkit/TempDir.h"

namespace {

using Json = LeagueMatchConfig::Json;

// Returns null when the row is refused. Json::parse throws on broken syntax, so each text passed
// here must be valid JSON, and a refusal then comes from Read itself. The reason is copied out
// whatever the outcome, so a caller may pass `why` for a good row too.
std::unique_ptr<LeagueMatchConfig> Row(const char* text, std::string* why = nullptr) {
    std::string error;
    auto row = LeagueMatchConfig::Read(Json::parse(text), error);
    if (why) *why = error;
    return row;
}

TEST(LeagueMatchConfig, ReadsEachValueThroughItsTextAndKeepsTheDefaults) {
    const auto empty = Row("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->beginTime, 0);
    EXPECT_EQ(empty->maxMany, 5);
    EXPECT_EQ(empty->intervalTime, 300);
    EXPECT_FALSE(empty->matchAward);
    EXPECT_FALSE(empty->costItem);
    EXPECT_FALSE(empty->rankIntegral);
    // The bound is inclusive: with the default of 5 rounds, round 5 still exists and round 6 does
    // not.
    EXPECT_TRUE(empty->HasNext(5));
    EXPECT_FALSE(empty->HasNext(6));

    // 64-bit times past 2038, numbers as text, a text that does not parse as 0 rounds.
    const auto row = Row(R"({"beginTime":"4102444800","endTime":4102448400,"freeTime":"3","condition":30,)"
                         R"("conditionType":"2","circleNum":"five","rankIntegral":{"1":"30","3":10},)"
                         R"("intervalTime":9,"unknown":1})");
    ASSERT_TRUE(row);
    // Above 2147483647, the largest signed 32-bit value, so a narrower field would lose it.
    EXPECT_EQ(row->beginTime, 4102444800LL);
    EXPECT_EQ(row->endTime, 4102448400LL);
    EXPECT_EQ(row->freeTime, 3);
    EXPECT_EQ(row->conditionType, 2);
    EXPECT_EQ(row->condition, 30);
    // A key that is present but unreadable gives 0; the default of 5 stands only when "circleNum"
    // is absent.
    EXPECT_EQ(row->maxMany, 0);
    EXPECT_EQ(row->intervalTime, 300) << "never read from the reply";
    ASSERT_TRUE(row->rankIntegral);
    // Keys count from 1 and slots from 0: "1" fills slot 0, "3" fills slot 2, and the absent "2"
    // leaves 0 in slot 1.
    EXPECT_EQ(*row->rankIntegral, (std::array<int32_t, 3>{30, 0, 10}));
}

TEST(LeagueMatchConfig, TiersSplitTheirRangeAndPricesFallBackToTheLastPriceBelow) {
    testkit::ScopedDataPath data;
    PlayerInfo::Reset();
    const auto row =
        Row(R"({"matchAward":[{"range":"4-10","awards":[{"type":"Currencys","award":"coin","num":5},)"
            R"({"type":"Nothing","award":"x","num":1}]},{"range":"1-1"},{},7],)"
            R"("cost":{"1":{"item":"coin","num":100,"type":"Currencys"},)"
            R"("3":{"item":"key","num":"2","type":"Currencys"},"4":{"item":"??","type":"Currencys","num":1},)"
            R"("5":"not an object"}})");
    ASSERT_TRUE(row);
    // Four elements come in: the empty object still makes a tier, only the 7 is dropped.
    ASSERT_EQ(row->TierCount(), 3) << "the element that is no object is skipped";
    const auto& tiers = *row->matchAward;
    EXPECT_EQ(tiers[0].range, 4);
    EXPECT_EQ(tiers[0].rangeUp, 10);
    EXPECT_EQ(tiers[0].awards.size(), 1u) << "a record the factory rejects is left out";
    EXPECT_EQ(tiers[1].range, 1);
    EXPECT_EQ(tiers[1].rangeUp, 1);
    // Both ends of a range belong to its tier, and tiers need not come in rank order: rank 1 is
    // found in the second one.
    EXPECT_EQ(row->TierOfRank(1), &tiers[1]);
    EXPECT_EQ(row->TierOfRank(7), &tiers[0]);
    EXPECT_EQ(row->TierOfRank(11), nullptr);
    // Entry 2 has no price of its own and takes the 100 of "1". Entry 4's item is rejected, so it
    // takes the 2 of "3"; entry 9 passes over "5" and "4" to reach the same price. Entry 0 has
    // nothing at or below it, so the pointer is null.
    const struct {
        int paid;
        int amount;
    } prices[] = {{0, 0}, {1, 100}, {2, 100}, {3, 2}, {4, 2}, {9, 2}};
    for (const auto& p : prices) {
        SCOPED_TRACE(p.paid);
        const AGeneralItem* price = row->PriceOfPaidEntry(p.paid);
        EXPECT_EQ(price ? price->Num() : 0, p.amount) << "a rejected price counts as none for its number";
    }
    PlayerInfo::Reset();
}

TEST(LeagueMatchConfig, MalformedRowsAreRefusedWithTheirReason) {
    // Here null is refused where unreadable text would read as 0, and an award that is no object
    // refuses the row although such a tier is skipped. "1" and "01" differ as text but name the
    // same entry number.
    for (const char* text :
         {R"({"beginTime":null})", R"({"matchAward":[{"range":"10"}]})",
          R"({"matchAward":[{"range":"1-2","awards":[3]}]})", R"({"rankIntegral":[1,2,3]})",
          R"({"cost":{"1":{"num":3}}})", R"({"cost":{"1":{"item":"coin"},"01":{"item":"key"}}})", "[]"}) {
        SCOPED_TRACE(text);
        std::string why;
        EXPECT_FALSE(Row(text, &why));
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
