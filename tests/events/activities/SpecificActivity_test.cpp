// The list load: what each sort id hands on, the heart ladder, the finished flag from the last entry,
// the hint from the first, and the calendar days of UTC+8 whatever the device's zone.
#include "events/activities/SpecificActivity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

#include "data/store/FileUtil.h"
#include "engine/platform/Prefs.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/collection/CollectManager.h"
#include "events/collection/CollectionRunHooks.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/ScoreActivityManager.h"
#include "events/festival/ScoreChallangeManager.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/platform/Corvala.h"
#include "pvp/duel/PVPManager.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {
using Json = SpecificActivity::Json;

// 2026-01-01 00:00 UTC is 08:00 of that day in UTC+8.
constexpr int64_t kNow = 1767225600;
constexpr int64_t kDay = 86400;

// The id is 100 plus the sort id, so a check can tell the game id from the sort id: Entry(5)
// carries sortid 5, id 105 and title "t5". With the default dates the entry began a day before
// kNow and ends a day after it, so it counts as running unless a test passes other dates.
Json Entry(int sortId, int64_t start = kNow - kDay, int64_t end = kNow + kDay) {
    return Json{{"id", 100 + sortId},
                {"sortid", sortId},
                {"title", "t" + std::to_string(sortId)},
                {"starttime", start},
                {"endtime", end}};
}

// The tests hand the loader their clock through systime, so results don't hang on the day they
// run. The entries keep the order they are given in, which matters because the first and the last
// of them have special roles.
Json List(std::initializer_list<Json> entries, int64_t now = kNow) {
    Json list = Json::array();
    for (const Json& e : entries) list.push_back(e);
    return Json{{"systime", now}, {"list", list}};
}

// The ranking requests started: without a running engine each is refused at once, in the log.
int RankRequests(const testkit::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.lines())
        n += line.text.find("/collect/rank not sent") != std::string::npos ? 1 : 0;
    return n;
}

// What a load fills lives in singletons and static members, so it would outlast a test. The
// fixture therefore clears it on both sides.
struct ListFixture : ::testing::Test {
    // As a member it is constructed before SetUp runs and destroyed after TearDown, so the resets
    // in both still run with this path in place.
    testkit::ScopedDataPath data;
    // The prize slots are blanked here so that steps left by an earlier test can't satisfy a check
    // on the ladder. The user id has to be set as well: without one, follow-up requests such as
    // the rankings are put off and not started.
    void SetUp() override {
        SpecificActivity::ResetForTests();
        ActivityData::ActivityPrize.fill({});
        PlayerInfo::Instance().corvalaUserId("u1");
    }
    // Undoes what the tests switch on: the empty user id is the state in which follow-ups wait,
    // and a lucky holiday entry raises IsNetworkConnected.
    void TearDown() override {
        SpecificActivity::ResetForTests();
        PlayerInfo::Instance().corvalaUserId("");
        LuckyHolidayManager::Instance().IsNetworkConnected = false;
        ScoreChallangeManager::Instance().ResetForTests();
        ScoreActivityManager::Instance().ResetForTests();
    }
    SpecificActivity& list() { return SpecificActivity::Instance(); }
};
}  // namespace

using SpecificActivityTest = ListFixture;

// One list carries all the entries, and the checks go by position: index 0 is the ended Great Wall
// entry, 1 the heart ladder, 2 the charge entry with a type and 3 the one without.
TEST_F(SpecificActivityTest, EachSortIdReachesItsManager) {
    Json heart = Entry(2);
    // Both integrals lie halfway between two whole numbers, to pin the rounding. 3.5 gives 4 under
    // half-up as well, so it is 2.5 giving 2 that proves halves go to the even number.
    heart["actlist"] =
        Json::array({{{"awardnum", 3}, {"integral", 2.5}}, {{"awardnum", 4}, {"integral", 3.5}}});
    Json charge = Entry(3);
    charge["type"] = 2;
    Json fragments = Entry(7);
    fragments["goods"] = {
        // No fetchable address: the pictures' download is asked for and refuses it, so nothing is sent.
        {"imgUrl", "ftp://cdn.example.com/c.bundle"},
        {"name", "Fragments"},
        {"type", "9"},
        {"debris", Json::array({{{"debrisId", 1}, {"debrisName", "a"}, {"debrisProbability", "0.25"}}})}};
    Json lucky = Entry(11);
    // Ids and count come as text here. An award index is the id less 2001, so "2001" gives 0 and
    // "2003" gives 2, while "17" yields no index yet still counts towards the three draws.
    lucky["userData"] = {{"goods", Json::array({"2001", "2003", "17"})}, {"collectNum", "12"}};
    Json challenge = Entry(12);
    // Keys and values are both text: the key becomes the integer step, and "1" or "0" becomes its
    // received flag.
    challenge["challengeScore"] = {{"3", "1"}, {"5", "0"}};
    Json great = Entry(5);
    great["isend"] = "1";
    great["endtime"] = kNow - 3 * kDay;  // ended: dispatched for its prizes all the same
    testkit::LogCapture asked;
    ASSERT_TRUE(list().LoadData(
        List({great, heart, charge, Entry(3), fragments, lucky, challenge, Entry(15), Entry(8), Entry(99)})));

    // All ten entries are kept, the one with sort id 99 among them. The size is asserted because
    // the checks below index into the list.
    ASSERT_EQ(SpecificActivity::listActivitySystem.size(), 10u);
    EXPECT_EQ(SpecificActivity::listActivitySystem[2].activityId, 2);
    EXPECT_EQ(SpecificActivity::listActivitySystem[3].activityId, 0) << "no type: activity id 0";
    EXPECT_TRUE(SpecificActivity::listActivitySystem[0].bshowGetPrize);
    // Both rankings, the Great Wall's and the fragments', are asked for (here no game server runs,
    // so they are not sent).
    EXPECT_EQ(RankRequests(asked), 2);
    EXPECT_EQ(CollectGreatWallManager::LastId(), 105);
    EXPECT_EQ(ActivityData::ActivityPrize[0]._ModelsNum, 2) << "2.5 rounds to the even 2";
    EXPECT_EQ(ActivityData::ActivityPrize[1]._ModelsNum, 4) << "3.5 rounds to the even 4";
    // awardnum goes to the keys and integral to the models; the second step has awardnum 4 and a
    // rounded integral of 4, so both fields read 4.
    EXPECT_EQ(ActivityData::ActivityPrize[1]._rewardKeysNum, 4);
    EXPECT_TRUE(ScoreActivityManager::Instance().HasChargeActivityData()) << "type 2: the charge goals";
    EXPECT_EQ(ScoreActivityManager::Instance().ChargeActivityBasicData->gameId,
              SpecificActivity::listActivitySystem[2].gameId);
    EXPECT_EQ(CollectActivityAssets::AssetsUrl, "ftp://cdn.example.com/c.bundle");
    ASSERT_EQ(CollectActivityAssets::CollectModelList.size(), 1u);
    EXPECT_FLOAT_EQ(CollectActivityAssets::CollectModelList[0].CollectProbability, 0.25f);
    EXPECT_EQ(CollectActivityManager::collectActivityType, "9");
    EXPECT_TRUE(asked.contains("downLoad collect assets exception: refused address"))
        << "the fragments' pictures are asked for with the bundle address";
    EXPECT_TRUE(LuckyHolidayManager::Instance().IsNetworkConnected);
    EXPECT_EQ(LuckyHolidayManager::Instance().CollectNumInServer(), 12);
    EXPECT_EQ(PlayerInfo::Instance().luckyHoliday_ReceiveAwardIndexSet, (std::set<int>{0, 2}))
        << "a goods id below 2001 is skipped";
    EXPECT_EQ(LuckyHolidayManager::Instance().DrawNum(), 3) << "every good the server lists counts as a draw";
    EXPECT_EQ(ScoreChallangeManager::Instance().receiveAwardDict,
              (std::map<int, bool>{{3, true}, {5, false}}));
    EXPECT_EQ(GatherExchangeManager::GatherExchange_GameID(), 115) << "the gather activity's game id is kept";
    EXPECT_FALSE(list().IsActivityFinished) << "the last entry runs";
}

TEST_F(SpecificActivityTest, TheLastEntryDecidesTheFinishedFlagAndTheFirstTheHint) {
    ActivityDataManager& m = ActivityDataManager::instance();
    // With both remembered ids at 0, sort id 5 and game id 105 are new to the manager. Values left
    // from elsewhere could make the first load quiet and shift the sequence checked below.
    m.LastSortId(0);
    m.LastActivityId(0);
    // The first entry is running and the last has ended, so a finished flag of true can only have
    // come from the last one.
    ASSERT_TRUE(list().LoadData(List({Entry(5), Entry(4, kNow - 3 * kDay, kNow - kDay)})));
    EXPECT_TRUE(list().IsActivityFinished) << "the last entry ended yesterday";
    EXPECT_EQ(m.LastSortId(), 5) << "the hint follows the first entry";
    // The new sort id was stored first; the next load stores its game id; after that it is quiet.
    ASSERT_TRUE(list().LoadData(List({Entry(5), Entry(4)})));
    EXPECT_EQ(m.LastActivityId(), 105);
    // The two loads before this one changed the remembered ids. Lowering the flag here means the
    // read after the third load shows that load's effect alone.
    ActivityDataManager::ShowActivityInfo(false);
    ASSERT_TRUE(list().LoadData(List({Entry(5), Entry(4)})));
    EXPECT_FALSE(ActivityDataManager::ShowActivityInfo()) << "the same list does not raise the hint again";
    EXPECT_FALSE(list().IsActivityFinished);

    // An empty list has no last entry to judge, and it counts as finished; the entries of the
    // previous load are dropped.
    ASSERT_TRUE(list().LoadData(List({})));
    EXPECT_TRUE(SpecificActivity::listActivitySystem.empty());
    EXPECT_TRUE(list().IsActivityFinished);
    // An unreadable entry ends the load, logged, with the flag as it was.
    list().IsActivityFinished = false;
    testkit::LogCapture log;
    // The 7 stands where an entry object belongs. The empty list had raised the finished flag, so
    // it is lowered by hand first; if the failing load set it again, the last check would show it.
    EXPECT_FALSE(list().LoadData(Json{{"systime", kNow}, {"list", Json::array({Entry(1), 7})}}));
    EXPECT_TRUE(log.contains("SpecificActivity  download failed: "));
    EXPECT_FALSE(list().IsActivityFinished);
}

// The duel season reads the dates, flags and texts of the list's first activity, not of its own entry.
TEST_F(SpecificActivityTest, TheDuelSeasonReadsTheFirstActivityOfTheList) {
    // The fixture doesn't reset the duel manager, so this test does it at both ends.
    PVPManager::ResetForTests();
    PVPManager& duel = PVPManager::Instance();
    // The duel's own dates run from 30 days ago to 30 days ahead, so judged by them the season
    // would be running in all three loads. Any other state must come from the first entry.
    Json duelEntry = Entry(10, kNow - 30 * kDay, kNow + 30 * kDay);
    duelEntry["number"] = 4;
    ASSERT_TRUE(list().LoadData(List({Entry(1, kNow + kDay, kNow + 9 * kDay), duelEntry})));
    EXPECT_EQ(duel.ActivityState, 1) << "the first activity starts tomorrow";
    EXPECT_EQ(duel.DaysBeforeStart, 1);
    EXPECT_EQ(duel.Title, "t1");
    EXPECT_EQ(duel.ActId, "101");
    EXPECT_EQ(duel.SeasonId, 4) << "the season number is the duel entry's own";
    // The end is kNow itself. Days are counted with today included, so an activity ending today is
    // still in state 2 with one day remaining.
    ASSERT_TRUE(list().LoadData(List({Entry(1, kNow - kDay, kNow), duelEntry})));
    EXPECT_EQ(duel.ActivityState, 2);
    EXPECT_EQ(duel.RemainingDays, 1) << "the first activity ends today";
    // The default dates would have this entry running; the isend flag alone moves the season to
    // state 3.
    Json ended = Entry(1);
    ended["isend"] = "1";
    ASSERT_TRUE(list().LoadData(List({ended, duelEntry})));
    EXPECT_EQ(duel.ActivityState, 3);
    PVPManager::ResetForTests();
}

TEST_F(SpecificActivityTest, ALoadWritesTheProfileOnceAndAsItsEntriesSavesLeftIt) {
    PlayerInfo& profile = PlayerInfo::Instance();
    // Starting from game id 1 makes both 201 and 202 a change, so the load resets the exchange
    // twice.
    GatherExchangeManager::GatherExchange_GameID(1);
    int copies = 0;
    auto previous = Tovrik::Common::FileUtil::SetWriteHook(
        [&copies](Tovrik::Common::FileUtil::WriteStep step, const std::string&) {
            // Only the rename step is counted, so the other steps a write reports don't add to the
            // number.
            if (step == Tovrik::Common::FileUtil::WriteStep::Rename) ++copies;
        });
    // The hook holds a reference to the local counter, and a failed ASSERT leaves the test early.
    // Restoring from a destructor puts the earlier hook back on that path too, before the counter
    // goes out of scope.
    struct Restore {
        Tovrik::Common::FileUtil::WriteHook& hook;
        ~Restore() { Tovrik::Common::FileUtil::SetWriteHook(std::move(hook)); }
    } restore{previous};
    // One plain save is measured first, so the test needn't assume how many files a save renames.
    // The load below must then cost exactly that number. The data version is read after this save,
    // as the base for the later comparisons.
    profile.Save();
    const int perSave = copies;
    ASSERT_GT(perSave, 0);
    const int version = profile.DataVersionId();

    // Each gather exchange of a new game id resets the exchange, saves and raises the data version.
    copies = 0;
    Json first = Entry(15), second = Entry(15);
    first["id"] = 201;
    second["id"] = 202;
    ASSERT_TRUE(list().LoadData(List({Entry(8), first, second})));
    EXPECT_EQ(copies, perSave) << "one save for the load";
    EXPECT_EQ(profile.DataVersionId(), version + 2);
    EXPECT_FALSE(profile.dirty());
    // A second PlayerInfo reads what was stored, not what is in memory. Memory has gone up by two
    // versions, one for 201 and one for 202, while the stored copy has the final game id 202 but
    // only the first raise.
    PlayerInfo reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.Get<ProfileKey::GatherExchange_Game_ID>().Value(), 202);
    EXPECT_EQ(reloaded.DataVersionId(), version + 1) << "the last raise waits for the next save, as it did";
}

TEST_F(SpecificActivityTest, ASixthHeartStepIsSkippedAndTheEntriesAfterItStillLoad) {
    Json heart = Entry(2);
    heart["actlist"] = Json::array();
    // Step i carries i * 10 models, so a slot's value tells which step landed there: index 4 must
    // hold 50 from the fifth step, and the sixth step's 60 has no slot.
    for (int i = 1; i <= 6; ++i) heart["actlist"].push_back({{"awardnum", i}, {"integral", i * 10}});
    testkit::LogCapture log;
    ASSERT_TRUE(list().LoadData(List({heart, Entry(15)})));
    EXPECT_TRUE(log.contains("the heart ladder holds five steps"));
    EXPECT_EQ(ActivityData::ActivityPrize[4]._ModelsNum, 50);
    EXPECT_EQ(SpecificActivity::listActivitySystem.size(), 2u);
    // A second load with a shorter ladder replaces the steps rather than keeping the old ones.
    heart["actlist"] = Json::array({{{"awardnum", 1}, {"integral", 1}}});
    // Slot 1 held 20 after the first load. The new ladder fills slot 0 only, so slot 1 must go
    // back to 0.
    ASSERT_TRUE(list().LoadData(List({heart})));
    EXPECT_EQ(ActivityData::ActivityPrize[1]._ModelsNum, 0);
}

// Sort id 5 is used because its follow-up is a ranking request, which the log can count. The three
// loads stand for a list fetched again and again before the login answers.
TEST_F(SpecificActivityTest, FollowUpsWaitForTheUserIdOncePerSortId) {
    PlayerInfo::Instance().corvalaUserId("");
    testkit::LogCapture asked;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(list().LoadData(List({Entry(5)})));
    EXPECT_EQ(RankRequests(asked), 0);
    // The id is set before the handler is invoked, so that the waiting follow-up finds it when it
    // runs.
    PlayerInfo::Instance().corvalaUserId("u7");
    Corvala::getUserIdHandler().invoke();
    EXPECT_EQ(RankRequests(asked), 1) << "one subscription, not three";
}

TEST_F(SpecificActivityTest, RunningIsJudgedOnCalendarDaysOfUtcPlus8InAnyDeviceZone) {
    // 2026-01-01 23:30 in UTC+8 (15:30 UTC); a zone far west must not move the days.
    const int64_t lateEvening = kNow - 8 * 3600 + 23 * 3600 + 1800;
    const int64_t midnight = kNow - 8 * 3600;  // 2026-01-01 00:00 UTC+8
    // The cases sit a second or less from the day's edges. An end at midnight today lies 23.5
    // hours before the tested moment yet still counts as running, which a plain comparison of
    // seconds would deny; one second earlier belongs to yesterday and is over.
    const struct {
        const char* what;
        int64_t start, end;
        bool running;
    } cases[] = {
        {"ends today at midnight", midnight - kDay, midnight, true},
        {"ends yesterday, last second", midnight - 2 * kDay, midnight - 1, false},
        {"starts today, last second", midnight + kDay - 1, midnight + 2 * kDay, true},
        {"starts tomorrow", midnight + kDay, midnight + 2 * kDay, false},
    };
    const char* old = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer getenv returned. Afterwards
    // the pointer is used only to tell whether the variable was set at all.
    const std::string saved = old ? old : "";
    for (const char* zone : {"UTC", "America/Los_Angeles"}) {
        setenv("TZ", zone, 1);
        // Makes the C library take up the new zone, so that local time conversions really differ
        // between the two passes.
        tzset();
        for (const auto& c : cases) {
            ASSERT_TRUE(list().LoadData(List({Entry(1, c.start, c.end)}, lateEvening)));
            EXPECT_EQ(list().IsNewActivityActive(SpecificActivity::listActivitySystem[0]), c.running)
                << zone << ": " << c.what;
        }
    }
    // The device zone is still Los Angeles here, where kNow falls on the afternoon of 31 December.
    // Hour 8 of day 1 therefore shows that the fixed UTC+8 offset is used.
    const Tovrik::DateTime t = SpecificActivity::ConvertSecondsToDateTime(kNow);
    EXPECT_EQ(t.Hour(), 8);
    EXPECT_EQ(t.Day(), 1);
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(SpecificActivityTest, ScoreRewardItemsMatchTheCurrentCharacterAndKeepTheirTakenFlag) {
    // The name is asked of the profile, so the test holds whichever character is the current one.
    const std::string me(NameOf(PlayerInfo::Instance().Collection().currentCharacter()));
    Json score = Entry(1);
    // The item that doesn't match comes first, with a score of 10. Reading 500 below proves that
    // the item was picked by name and not by position.
    score["actlist"] = Json::array({{{"name", "nobody"}, {"score", 10}, {"prizetype", 3}, {"prizenum", 5}},
                                    {{"name", me}, {"score", 500}, {"prizetype", 1}, {"prizenum", 2}}});
    ASSERT_TRUE(list().LoadData(List({score})));
    SpecificActivityItem* item = list().GetActiveActivityItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->scoreRequire, 500);
    item->MarkFinished();
    // The reload replaces the items, so the pointer taken above must not be used after it; the
    // check asks for the active item again.
    ASSERT_TRUE(list().LoadData(List({score})));
    EXPECT_TRUE(list().GetActiveActivityItem()->hasFinished) << "a taken reward stays taken after a reload";
    EXPECT_EQ(list().listActivityItems.size(), 2u) << "a reload replaces the items";
    EXPECT_TRUE(list().HasActivity());
}
