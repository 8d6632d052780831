// The offer rules: condition trees asked and counted by the day and the count records, the triggers'
// draw on an injected random source, the show records read back from the profile.
#include "shop/giftpacks/rules/GiftConditions.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Culture.h"
#include "engine/platform/WallClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/giftpacks/rules/GiftManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "testkit/GiftPackages.h"
#include "testkit/LogCapture.h"

namespace {

constexpr int64_t kDayMs = 86400000;
constexpr int64_t kNoon = 1767268800000;  // 2026-01-01 12:00 UTC

// The records, the package lists and the clock are process-wide statics, so they are reset both
// before and after each test. A test that leaves a count or a moved clock behind would change the
// answers of the next one.
class GiftRules : public ::testing::Test {
  protected:
    void SetUp() override {
        // With a zero offset the local calendar day is the UTC day, and whole-day steps from noon
        // stay at noon, far from either midnight.
        eng::Culture::setTimeZoneOffsetMinutes(0);
        eng::WallClock::setNowUtcMs(kNoon);
        PlayerInfo::Reset();
        GiftManager::ResetForTests();
        CustomizationDataManager::ResetForTests();
    }
    void TearDown() override {
        GiftManager::ResetForTests();
        CustomizationDataManager::ResetForTests();
        PlayerInfo::Reset();
        eng::WallClock::clearOverride();
    }
    // The fields are filled in on a local copy and then frozen in a shared const package, so
    // several conditions can hold the same one. The counts default to one showing a day and one a
    // start.
    static GiftPackageRef package(int type = 1, int daypop = 1, int loginpop = 1, int cancel = 0) {
        CustomizationDataStruct d = testkit::giftPackage("com.tovrik.velmorglidders.gift", type);
        d.popArea = 1;
        d.daypopNum = daypop;
        d.loginpopNum = loginpop;
        d.cancelNum = cancel;
        return std::make_shared<const CustomizationDataStruct>(d);
    }
    static void nextDay(int days = 1) { eng::WallClock::advanceMs(days * kDayMs); }
    // Indexing creates a missing entry with an empty text. The conditions tell "no entry" from
    // "counted", so ask for a key here after the condition has written it, or when the entry is
    // meant to exist.
    static std::string& count(const std::string& key) { return GiftManager::showTimeCountHashTable_[key]; }
};

// ---- the vocabulary, as a table of trees asked and updated over days ----------------------------------

struct TreeCase {
    const char* name;
    // A factory rather than a finished tree: the tree must be built after the case's reset, or it
    // would carry counts from an earlier case.
    std::function<GiftConditionPtr()> make;
    // Steps: 'c' asks and expects the next answer of `answers`, 'u' updates, 'd' moves to the next day,
    // 'b' moves the clock back a day.
    std::string steps;
    std::vector<bool> answers;
};

// The package allows 2 showings a day and 2 a start. For "cucucdc" the counts at the checks are 0,
// 1 and 2, so the third check fails; after the day step the daily condition opens again while the
// per-start one stays shut.
TEST_F(GiftRules, ConditionTreesAnswerByTheirCountsAndTheDays) {
    const auto p = package(1, 2, 2);
    const std::vector<TreeCase> cases = {
        {"and of nothing holds, or of nothing does not",
         [] {
             // Conditions are owned by unique_ptr and cannot be copied out of an initializer list,
             // so the lists are filled with push_back and moved into their parent.
             std::vector<GiftConditionPtr> none;
             std::vector<GiftConditionPtr> both;
             both.push_back(std::make_unique<GiftCond_And>(nullptr, std::move(none)));
             both.push_back(std::make_unique<GiftCond_Or>(nullptr, std::vector<GiftConditionPtr>{}));
             return std::make_unique<GiftCond_And>(nullptr, std::move(both));
         },
         "c",
         {false}},
        {"once a start holds until the first showing",
         [&] { return std::make_unique<GiftCond_Freq_OneTimeOneStart>(p); },
         "cucudc",
         {true, false, false}},
        {"x times a start counts to loginpopNum",
         [&] { return std::make_unique<GiftCond_Freq_XTimesOneStart>(p); },
         "cucucdc",
         {true, true, false, false}},
        {"once a day opens again on the next calendar day",
         [&] {
             // Traced: open, shown, shut, next day open, shown, then shut again once the clock
             // stands before the last showing. An earlier date therefore does not count as a new
             // day.
             return std::make_unique<GiftCond_Freq_OneTimeOneDay>(p, Tovrik::DateTime::MinValue(), "1,1");
         },
         "cucdcubc",
         {true, false, true, false}},
        {"x times a day: no entry shows, the count closes it, a new day opens it",
         [&] { return std::make_unique<GiftCond_Freq_XTimesOneDay>(p, Tovrik::DateTime::MinValue(), "1,1"); },
         "cucucdc",
         {true, true, false, true}},
        {"not at the root counts nothing and answers the opposite",
         [&] { return std::make_unique<GiftCond_Not>(p, std::make_unique<GiftCond_AlwaysFalse>(p)); },
         "cuc",
         {true, true}},
        {"frequency off never shows", [&] { return std::make_unique<GiftCond_Freq>(p); }, "c", {false}},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Run by hand for each case because the cases share one test body. It puts the clock back
        // to noon of the first day and empties the records the previous steps wrote.
        SetUp();
        GiftConditionPtr tree = c.make();
        std::size_t answer = 0;
        for (char s : c.steps) {
            if (s == 'c') {
                // Guards the index below: more 'c' steps than answers stops the test instead of
                // reading past the end. The check after the loop catches the opposite, answers
                // that no step asked for.
                ASSERT_LT(answer, c.answers.size());
                EXPECT_EQ(tree->Check(), c.answers[answer]) << "answer " << answer;
                ++answer;
            } else if (s == 'u') {
                tree->Update();
            } else if (s == 'd') {
                nextDay();
            } else if (s == 'b') {
                // In its one use the clock is a day past the start, so this lands on the day
                // before the start, earlier than both recorded showings.
                nextDay(-2);
            }
        }
        EXPECT_EQ(answer, c.answers.size());
    }
}

// Check is not a pure question here: on a new day it writes the count back to 0. That makes it
// matter which conditions an And gets to ask, and in what order.
TEST_F(GiftRules, TheDayCountsLiveInTheRecordsAndAFailingAndLeavesThemAlone) {
    const auto none = package(1, 0);
    GiftCond_Freq_XTimesOneDay daily(none, Tovrik::DateTime::MinValue(), "1,1");
    EXPECT_TRUE(daily.Check()) << "no entry: shows even with daypopNum 0";
    daily.Update();
    EXPECT_EQ(count("1,1"), "1");
    EXPECT_FALSE(GiftManager::showTimeHashTable_["1,1"].empty());
    nextDay();
    // The count goes from 1 to 0 for the new day, but 0 is not below a daypopNum of 0. The missing
    // entry let the first check through, and Update has since created it.
    EXPECT_FALSE(daily.Check()) << "counted: daypopNum 0 keeps it hidden on later days too";
    EXPECT_EQ(count("1,1"), "0") << "the first check of a new day resets the day's count";

    // Behind a failing child the day's count is not reset.
    count("1,1") = "5";
    std::vector<GiftConditionPtr> children;
    // The failing child has to come first: And stops there, so the daily condition behind it is
    // not asked and its "5" survives the new day. In the other order the count would be reset.
    children.push_back(std::make_unique<GiftCond_AlwaysFalse>(none));
    children.push_back(
        std::make_unique<GiftCond_Freq_XTimesOneDay>(none, Tovrik::DateTime::MinValue(), "1,1"));
    GiftCond_And gated(none, std::move(children));
    nextDay();
    EXPECT_FALSE(gated.Check());
    EXPECT_EQ(count("1,1"), "5");

    // A count that is no number reads 0, with a log line.
    testkit::LogCapture log;
    const auto twice = package(1, 2);
    // The last showing is given as now, so no new day is due and the count's text itself is read.
    // "zwei" reads as 0, which is below 2, and the update then writes 0 + 1.
    GiftCond_Freq_XTimesOneDay damaged(twice, ProfileClock::NowLocal(), "1,1");
    count("1,1") = "zwei";
    EXPECT_TRUE(damaged.Check());
    EXPECT_TRUE(log.contains("is no number"));
    damaged.Update();
    EXPECT_EQ(count("1,1"), "1");
}

TEST_F(GiftRules, TheCloseCountStopsOrdinaryOffersAndStartsTheSpecialOne) {
    PlayerInfo& p = PlayerInfo::Instance();
    const auto ordinary = package(1);
    const auto doubleCoins = package(21);
    const auto special = package(35, 1, 1, 2);
    // The flag picks the side of the comparison: true asks that the cancel count is still below
    // the special package's cancelNum, false that it has been reached. With cancelNum 2, a count
    // of 2 turns the first off and the second on.
    GiftCond_GiftCloseCount less(ordinary, true), lessDouble(doubleCoins, true), more(special, false);
    EXPECT_TRUE(less.Check()) << "no special package of the day";
    EXPECT_FALSE(more.Check());
    // Without a special package in this list there is no limit to compare with, which is why the
    // ordinary offer passed and the special one failed above.
    CustomizationDataStruct day0 = *special;
    CustomizationDataManager::_specialData.push_back(day0);
    p.Container<PlayerInfo::Key::SpecialCancelCount>().Value(2);
    EXPECT_FALSE(less.Check()) << "turned down as often as the special package asks";
    EXPECT_TRUE(lessDouble.Check())
        << "double coins, the revive relay and ten-times score are never held back";
    EXPECT_TRUE(more.Check());
    p.Purchases().LastBuySuccessDate(ProfileClock::NowLocal());
    EXPECT_TRUE(less.Check());
    EXPECT_FALSE(more.Check()) << "a player who bought gets no special package";
}

TEST_F(GiftRules, TheDrawUsesPopOneUntilTheFirstShowingThenPopTwo) {
    CustomizationDataStruct d = testkit::giftPackage("com.tovrik.velmorglidders.gift", 1);
    d.popOne = 1.0f;
    d.popTwo = 0.0f;
    auto ref = std::make_shared<const CustomizationDataStruct>(d);
    float r = 0.5f;
    // The source reads r by reference, so assigning r later changes the following draws. It must
    // not be called once this test has returned.
    GiftManager::random = [&] { return r; };
    GiftTrigger t(ref, std::make_unique<GiftCond_AlwaysTrue>(ref), {"a", [] {}}, 0, true);
    EXPECT_TRUE(t.RollPop());
    // This counts as the first showing and moves the draw from popOne to popTwo. The same 0.5 that
    // passed against 1.0 now fails against 0.0.
    t.DoGameOver();
    EXPECT_FALSE(t.RollPop());
    r = 0.0f;
    EXPECT_TRUE(t.RollPop()) << "at most the threshold passes";
}

// ---- the records as the profile keeps them --------------------------------------------------------------

TEST_F(GiftRules, ShowRecordsReadBackAndBadTextsLeaveTheTables) {
    GiftManager::Table t;
    testkit::LogCapture log;
    // Only text members are entries: a number or a flag has no place in a table of texts.
    EXPECT_TRUE(
        GiftManager::RestoreTable(R"({"1,14":"2026-01-01T12:00:00","2,21":"3","3,5":4,"4,6":true})", t));
    // Of four members the two texts are kept, and the number and the flag are dropped without
    // failing the whole record.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t["2,21"], "3");
    for (const char* bad : {"[1,2]", "{", "\"text\"", "null"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(GiftManager::RestoreTable(bad, t));
        // A refused record must not clear what was read before, so the two entries from the good
        // text are still there after each bad one.
        EXPECT_EQ(t.size(), 2u);
    }
    EXPECT_FALSE(GiftManager::RestoreTable(std::string(GiftManager::kMaxRecordBytes + 1, ' '), t));
    EXPECT_TRUE(log.lines().empty()) << "a record that reads nothing leaves the table quietly";

    // Written ISO; the profile's older general form still reads.
    const Tovrik::DateTime noon = Tovrik::DateTime::FromParts(2026, 1, 1, 12, 0, 0);
    EXPECT_EQ(GiftManager::TimeText(noon), "2026-01-01T12:00:00");
    // The result may hold no time, so it is asserted before it is dereferenced. Comparing ticks
    // then shows that both written forms give the same instant.
    ASSERT_TRUE(GiftManager::ParseTime("2026-01-01T12:00:00"));
    EXPECT_EQ(GiftManager::ParseTime("2026-01-01T12:00:00")->Ticks(), noon.Ticks());
    ASSERT_TRUE(GiftManager::ParseTime("01/01/2026 12:00:00"));
    EXPECT_EQ(GiftManager::ParseTime("01/01/2026 12:00:00")->Ticks(), noon.Ticks());
    EXPECT_FALSE(GiftManager::ParseTime("2026-13-01T12:00:00"));
    EXPECT_FALSE(GiftManager::ParseTime("yesterday"));

    // Saving writes the table's texts as they stand: "3" is no time, yet it goes into the profile
    // unchanged beside the real one.
    for (const auto& [k, v] : t) GiftManager::showTimeHashTable_[k] = v;
    GiftManager::SaveShowTime();
    EXPECT_EQ(PlayerInfo::Instance().Get<PlayerInfo::Key::GiftSys_ShowTime>().Value(),
              R"({"1,14":"2026-01-01T12:00:00","2,21":"3"})");
}

}  // namespace
