// The news notices against loopback stand-ins of "/game/readActMd5" and "/game/getNews": the digest
// check that loads the stored set or downloads it, the reply readers, the popup schedule across app
// starts (a restart reads the profile file again), the shop pictures, the jumps and the holiday windows.
#include <gtest/gtest.h>

#include <regex>

#include "../../ui/front/FrontFixture.h"
#include "data/device/DeviceUtility.h"
#include "events/activities/ActivityMD5Manager.h"
#include "events/welfare/LuckyRollManager.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/TimeUtility.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/account/NoticeManager.h"
#include "online/account/NoticeRollMessage.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/realtime/PvpReply.h"
#include "services/GameApi.h"
#include "services/Store.h"
#include "shop/offers/CustomizationDataManager.h"
#include "testkit/FrameWait.h"
#include "testkit/GiftPackages.h"
#include "testkit/HeldNetClock.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"
#include "ui/framework/Strings.h"

namespace {

using testkit::HttpStub;

// Wraps notices in a successful reply envelope. A comma is written after the news list, so the
// schedule text has to hold at least one member and must not begin or end with a comma. The news
// text may be empty, which gives "news":[].
std::string newsReply(const std::string& news,
                      const std::string& schedule =
                          R"("StartDate":"2024-05-01 00:00:00","EndDate":"2024-06-01 00:00:00",)"
                          R"("frequency":1,"frequency_num":0)") {
    return R"({"code":0,"data":{"news":[)" + news + "]," + schedule + "}}";
}
// The plain notice most tests start from. It has no "totalPay", so the payment filter lets it
// through, and no "SkipType", so it names no jump.
const std::string kTextNotice =
    R"({"TypeId":"n1","Type":1,"Title":"新版本","Msg":"内容","BtnText":"去看看"})";

// Two ways lead into the notice manager here: take() feeds it a parsed reply directly, while the
// tests that call pump() let it download from the stub. restart() and jumpFromFront() then begin a
// new app start on what was stored.
class NoticesTest : public fronttest::FrontTest {
  protected:
    // A SIM card is set as present because without one the manager asks the server for nothing and
    // lists no shop pictures. The digest store is loaded here, since the download tests compare
    // and clear its readNewsMd5 entry.
    void SetUp() override {
        FrontTest::SetUp();
        Globals::hasSIM = true;
        ActivityMD5Manager::Instance().LoadData();
    }
    // The notice singletons outlive a test, so they are emptied before the base fixture takes down
    // what they were built on.
    void TearDown() override {
        NoticeManager::ResetForTests();
        NoticeInformation::ResetForTests();
        FrontTest::TearDown();
    }
    // One reply of the news download, taken as the signed client hands it over.
    static void take(const std::string& text) {
        // The parsed reply stays in this local while the callback runs on a pointer to it. A
        // failed ASSERT here leaves this helper alone, and the calling test goes on.
        const auto reply = MyJsonData::Parse(text);
        ASSERT_TRUE(reply) << text;
        NoticeManager::Instance().OnRequestNoticeCallback(0, MyJsonData::GetInt(*reply, "code"), &*reply);
    }
    // A new app start: the profile is read from its file again and the notices from the profile.
    void restart() {
        // The order matters: Save() must come before Reset(), which drops the profile in memory,
        // and the notice manager must load after Init(), because it reads its notices from the
        // profile.
        PlayerInfo::Instance().Save();
        PlayerInfo::Reset();
        PlayerInfo::Instance().Init();
        NoticeManager::ResetForTests();
        NoticeManager::Instance().LoadData();
    }
    // A new app start on the stored set: its front notice pops up over the front screen and is jumped.
    static void jumpFromFront() {
        // Unlike restart(), this leaves the profile in memory and rebuilds the notice manager
        // alone. CheckNotice() has to succeed first, as it picks the notice that
        // ShowNoticeDetials() hands to the jump. The screen name and popup queue are set by hand,
        // so a caller can tell what the jump changed.
        NoticeManager::ResetForTests();
        NoticeManager::Instance().LoadData();
        ASSERT_TRUE(NoticeManager::Instance().CheckNotice());
        UIScreenController::topScreenName = "FrontUI";
        UIScreenController::popupQueue = {"NoticePopup"};
        NoticeManager::Instance().JumpTarget(NoticeManager::Instance().ShowNoticeDetials());
    }
    // Replies are taken in while frames run, so a test waits by running frames until its condition
    // holds.
    bool pump(const std::function<bool()>& done) { return testkit::runFramesUntil(engine, done); }
    eng::Engine engine;
};

TEST_F(NoticesTest, TheDigestDecidesBetweenTheStoredSetAndADownload) {
    GenericNetworkManager::Init();
    Globals::BaseUrlOverride = stub.url();
    // Set before the check, because the news form carries it as "payType".
    PlayerInfo::Instance().Purchases().lastPayType("3");
    Corvala::OnSetNewUID("u7");
    stub.route("/game/readActMd5",
               HttpStub::Reply{200, R"({"code":0,"data":{"readNewsMd5":"d1","other":"x"}})"});
    stub.route(NoticeManager::kNewsPath, HttpStub::Reply{200, newsReply(kTextNotice)});

    // One call makes both requests: the digest is asked for first, and since no matching one is
    // stored, the news download follows.
    NoticeManager::Instance().CheckNoticeUpdate();
    ASSERT_TRUE(pump([&] { return !NoticeManager::Instance().Detials().empty(); }));
    // The digest request may stand first or second in the stub's record, so both places are tried.
    // Index 1 exists because the notices could not have arrived before two requests were made.
    const HttpStub::Request digest =
        stub.requests()[1].path == "/game/readActMd5" ? stub.requests()[1] : stub.requests()[0];
    EXPECT_EQ(digest.field("md5_type"), "readNewsMd5");
    HttpStub::Request news;
    // The request is found by its path, as its place in the record is not fixed.
    for (const auto& r : stub.requests())
        if (r.path == NoticeManager::kNewsPath) news = r;
    // The notice's own fields come first, then the signed client's: userId, t and version twice.
    std::vector<std::string> keys;
    for (const auto& [k, v] : news.form) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"userId", "t", "version", "payType", "userid", "userId",
                                              "identifier", "checksum", "t", "version", "operator"}));
    // Read by position because "userId" occurs twice in the form, and this checks the notice's own
    // copy.
    EXPECT_EQ(news.form[0].second, "u7");
    EXPECT_EQ(news.field("payType"), "3");
    const PlayerInfoEvents& stored = PlayerInfo::Instance().Events();
    // The app version is stored beside the list: a stored set is reused when both the digest and
    // the version still match.
    EXPECT_EQ(stored.NoticeVersion(), Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
    EXPECT_NE(stored.NoticeList().find("n1"), std::string::npos);
    EXPECT_EQ(ActivityMD5Manager::Instance().GetMD5Key(ActivityMD5Type::readNewsMd5), "d1");

    // The same digest with the same version: the stored set, no download.
    NoticeManager::ResetForTests();
    // The reset empties the manager but leaves the profile and the stored digest, so notices that
    // appear again without a further news request must come from the stored copy.
    const std::size_t before = stub.requestCount(NoticeManager::kNewsPath);
    NoticeManager::Instance().CheckNoticeUpdate();
    ASSERT_TRUE(pump([&] { return !NoticeManager::Instance().Detials().empty(); }));
    EXPECT_EQ(stub.requestCount(NoticeManager::kNewsPath), before);

    // Without a SIM card nothing is asked.
    Globals::hasSIM = false;
    // There is no event to wait for when nothing should happen, so 30 frames of 1/60 second, half
    // a second of game time, are run before the requests are counted again.
    const std::size_t all = stub.requests().size();
    NoticeManager::Instance().CheckNoticeUpdate();
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(stub.requests().size(), all);
    EXPECT_FALSE(NoticeManager::Instance().CheckNotice());
}

// The three failures take different ways: an error status, a body that does not parse, and a reply
// the stub holds back until release(), which ends in a time-out.
TEST_F(NoticesTest, AFailedGarbledOrSilentDownloadClearsTheDigestAndKeepsTheNotices) {
    GenericNetworkManager::Init();
    Globals::BaseUrlOverride = stub.url();
    take(newsReply(kTextNotice));
    const struct {
        const char* name;
        HttpStub::Reply reply;
    } cases[] = {
        {"failing", HttpStub::Reply{500, "oops"}},
        {"garbage", HttpStub::Reply{200, "{not json"}},
        {"silent", HttpStub::Reply{200, "", "text/plain", {}, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each look at the condition moves this clock on by half a second, so the silent server's
        // time-out is reached without waiting for it in real time.
        testkit::HeldNetClock clock;
        // Set again for each row, because the row before has cleared it and the wait below would
        // otherwise end at once.
        ActivityMD5Manager::Instance().SetMD5Key(ActivityMD5Type::readNewsMd5, "d1");
        stub.route(NoticeManager::kNewsPath, c.reply);
        NoticeManager::Instance().RequestNotice();
        ASSERT_TRUE(pump([&] {
            clock.advance(0.5);
            // Clearing the digest is what makes a later check download again: an empty one cannot
            // match the server's, so the old notices are not taken for the current set.
            return ActivityMD5Manager::Instance().GetMD5Key(ActivityMD5Type::readNewsMd5).empty();
        }));
        ASSERT_EQ(NoticeManager::Instance().Detials().size(), 1u);
        // Lets the held reply of the silent row go, so that no open request is carried on past it.
        stub.release();
    }
    // A refused reply changes nothing; a reply without "data" empties the stored copy only.
    take(R"({"code":3,"data":{"news":[]}})");
    // The refused reply carries an empty news list, which would have brought the count down to 0
    // had it been read.
    EXPECT_EQ(NoticeManager::Instance().Detials().size(), 1u);
    take(R"({"code":0})");
    EXPECT_EQ(NoticeManager::Instance().Detials().size(), 1u);
    EXPECT_TRUE(PlayerInfo::Instance().Events().NoticeList().empty());
    EXPECT_TRUE(PlayerInfo::Instance().Events().NoticePopupData().empty());
}

TEST_F(NoticesTest, TheReaderFiltersByPaymentSkipsRepeatedIdsAndNeedsBothDates) {
    // "totalPay" is a range with both ends included: 100 and 500 pass "100-500", while 99 and 501
    // do not. Text that is not two numbers with a dash sets no limit at all: "x-5" keeps the
    // notice for a player who paid 9, so its readable half is not applied either.
    const struct {
        const char* totalPay;
        int paid;
        bool kept;
    } pays[] = {{"100-500", 100, true},  {"100-500", 500, true}, {"100-500", 99, false},
                {"100-500", 501, false}, {"abc", 0, true},       {"100", 0, true},
                {"", 0, true},           {"x-5", 9, true}};
    for (const auto& c : pays) {
        SCOPED_TRACE(std::string(c.totalPay) + " paid " + std::to_string(c.paid));
        // The amount must be set before take(), as the filter works while the reply is read. Each
        // reply replaces the set before it, so the count drops from 1 to 0 and rises again from
        // row to row.
        PlayerInfo::Instance().Purchases().TotalPay(c.paid);
        take(newsReply(R"({"TypeId":"a","Type":1,"totalPay":")" + std::string(c.totalPay) + R"("})"));
        EXPECT_EQ(NoticeManager::Instance().Detials().size(), c.kept ? 1u : 0u);
    }
    // The schedule lists the notices in reply order; a repeated id ends the reading there, keeping the
    // notices before it.
    take(newsReply(R"({"TypeId":"b","Type":1},"x",{"TypeId":"c","Type":2},{"TypeId":"d"})"));
    ASSERT_NE(NoticeManager::Instance().Schedule(), nullptr);
    // The bare string "x" is passed over without ending the reading, and "d" is listed although it
    // has no "Type".
    EXPECT_EQ(NoticeManager::Instance().Schedule()->showList, (std::vector<std::string>{"b", "c", "d"}));
    {
        testkit::LogCapture log;
        take(newsReply(
            R"({"TypeId":"b","Type":1},{"TypeId":"c","Type":2},{"TypeId":"b","Type":2},{"TypeId":"d"})"));
        EXPECT_TRUE(log.contains("ParseNoticeDetials Error Msg = "));
    }
    ASSERT_NE(NoticeManager::Instance().Schedule(), nullptr);
    // The third entry repeats "b", so reading stops there and "d", which is sound in itself, is
    // not reached.
    EXPECT_EQ(NoticeManager::Instance().Schedule()->showList, (std::vector<std::string>{"b", "c"}));
    // The first "b" has Type 1 and its repeat has Type 2; the type still being Text shows that the
    // repeat did not overwrite it.
    EXPECT_EQ(NoticeManager::Instance().Detials()[0].type, NoticeType::Text);
    // A missing or malformed date builds no schedule: nothing pops up.
    for (const char* schedule :
         {R"("StartDate":"2024-05-01")", R"("StartDate":"2024-13-01","EndDate":"2024-06-01")"}) {
        // The first text has no end date and the second has a month 13. The notice itself is good
        // in both, so the dates alone keep it from popping up.
        take(newsReply(kTextNotice, schedule));
        EXPECT_EQ(NoticeManager::Instance().Schedule(), nullptr) << schedule;
        EXPECT_FALSE(NoticeManager::Instance().CheckNotice());
    }
    // An empty list still has a schedule, with nothing to show.
    take(newsReply(""));
    ASSERT_NE(NoticeManager::Instance().Schedule(), nullptr);
    EXPECT_FALSE(NoticeManager::Instance().CheckNotice());
}

TEST_F(NoticesTest, TheScheduleHoldsAcrossAppStartsAndDays) {
    // Each row: the schedule, then app starts at the given day offsets (from 5 May 2024) with whether the
    // popup comes at that start.
    struct Start {
        // Days after 5 May 2024. Each start is at noon, and several starts may fall on one day.
        int day;
        bool pops;
    };
    // With "frequency" 1 the popup comes once in each app start inside the window, whether
    // "frequency_num" is 0 or left out. With 2 it comes at most "frequency_num" times a day,
    // counted across starts: with a limit of 2, three starts on day 0 give yes, yes, no, and day 1
    // begins a new count.
    const struct {
        const char* name;
        const char* schedule;
        std::vector<Start> starts;
    } cases[] = {
        {"once per start",
         R"("StartDate":"2024-05-01","EndDate":"2024-06-01","frequency":1,"frequency_num":0)",
         {{0, true}, {0, true}, {1, true}}},
        {"twice a day",
         R"("StartDate":"2024-05-01","EndDate":"2024-06-01","frequency":2,"frequency_num":2)",
         {{0, true}, {0, true}, {0, false}, {1, true}, {1, true}, {1, false}}},
        {"once a day, a year later on the same day of the year counting as that day",
         R"("StartDate":"2024-05-01","EndDate":"2026-01-01","frequency":2,"frequency_num":1)",
         {{0, true}, {0, false}, {366, false}, {367, true}, {367, false}}},
        {"window ends at the start of its end day",
         R"("StartDate":"2024-05-01","EndDate":"2024-05-06","frequency":1,"frequency_num":0)",
         {{0, true}, {1, false}}},
        {"not yet begun",
         R"("StartDate":"2024-05-06 00:00:00","EndDate":"2024-06-01","frequency":1)",
         {{0, false}, {1, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(2024, 5, 5);
        // The rows share one profile, so the popup record of the row before is dropped; otherwise
        // its showings on 5 May would count against this row's limit.
        PlayerInfo::Instance().Events().NoticePopupData("");
        take(newsReply(kTextNotice, c.schedule));
        for (std::size_t i = 0; i < c.starts.size(); ++i) {
            // Noon puts day 1 past an end date of 6 May, which means that day's midnight. Day 366
            // is 6 May 2025. As 2024 is a leap year, it is the 126th day of its year
            // (31+28+31+30+6), just as 5 May 2024 was (31+29+31+30+5), so the day's one showing
            // counts as used. Day 367 is the 127th and pops up again.
            const auto day =
                *DateTime::TryFromParts(2024, 5, 5, 12) + Tovrik::TimeSpan::FromDays(c.starts[i].day);
            // Ticks are 100 nanoseconds long, so 10,000 of them make a millisecond. The clock is
            // moved before restart(), so that the new start sees the new day from its beginning.
            eng::WallClock::setNowUtcMs((day.Ticks() - DateTime::UnixEpoch().Ticks()) / 10'000);
            restart();
            EXPECT_EQ(NoticeManager::Instance().CheckNotice(), c.starts[i].pops) << "start " << i;
            // A second look in the same start never pops up again.
            EXPECT_FALSE(NoticeManager::Instance().CheckNotice()) << "start " << i;
        }
    }
}

TEST_F(NoticesTest, ThePopupRecordIsWrittenInOneFormAndReadCarefully) {
    const DateTime at = *DateTime::TryFromParts(2024, 5, 5, 13, 4, 5);
    // The writer and the reader are checked against each other: what PopupRecordText() writes must
    // come back with the same second and the same count.
    const std::string text = NoticeManager::PopupRecordText(at, 3);
    DateTime date;
    int32_t times = 0;
    ASSERT_TRUE(NoticeManager::ReadPopupRecord(text, date, times));
    EXPECT_EQ(date, at);
    EXPECT_EQ(times, 3);
    // The record is a date, a comma and a count. An empty text or an empty date is accepted. A bad
    // date fails the read, yet the count after it is still taken, as in "garbage,4". A count that
    // is no number, or does not fit 32 bits like 99999999999, fails and leaves the caller's value,
    // here 7, as it was.
    const struct {
        const char* text;
        bool ok;
        int times;
    } cases[] = {
        {"", true, 7},    {"2024-05-05 10:00:00,2", true, 2},  {"garbage,4", false, 4},
        {",5", true, 5},  {"05/05/2024 10:00:00,x", false, 7}, {"05/05/2024 10:00:00,99999999999", false, 7},
        {",,,", false, 7}};
    for (const auto& c : cases) {
        // Put back to 7 for each row, so that an untouched count can be told from one left by the
        // row before.
        times = 7;
        EXPECT_EQ(NoticeManager::ReadPopupRecord(c.text, date, times), c.ok) << c.text;
        EXPECT_EQ(times, c.times) << c.text;
    }
}

TEST_F(NoticesTest, ClosingWalksTheListAndTheShopListsThreePicturesById) {
    take(newsReply(kTextNotice + R"(,{"TypeId":"n2","Type":2},{"TypeId":"s","Type":3})"));
    // Counts the change events over three closes of a two-notice list. The last close finds the
    // list used up, and the total stays at 2.
    int changes = 0;
    auto c = NoticeManager::OnChangeNoticeDetials().subscribeScoped([&] { ++changes; });
    ASSERT_TRUE(NoticeManager::Instance().CheckNotice());
    ASSERT_EQ(NoticeManager::Instance().ShowList().size(), 2u) << "a shop picture never pops up";
    NoticeManager::Instance().CloseNotice();
    EXPECT_EQ(NoticeManager::Instance().ShowNoticeDetials()->id, "n2");
    NoticeManager::Instance().CloseNotice();
    NoticeManager::Instance().CloseNotice();
    EXPECT_EQ(NoticeManager::Instance().ShowNoticeDetials(), nullptr);
    EXPECT_EQ(changes, 2);

    // Five shop pictures and one text notice. Ids are ordered as numbers, with the unreadable "x"
    // ahead of them all, giving x, 2, 3, 5, 7; the first three are kept, and "1" is left out
    // because it is not a shop picture.
    take(newsReply(R"({"TypeId":"7","Type":3},{"TypeId":"2","Type":3},{"TypeId":"x","Type":3},)"
                   R"({"TypeId":"5","Type":3},{"TypeId":"3","Type":3},{"TypeId":"1","Type":1})"));
    std::vector<std::string> ids;
    for (const NoticeDetials& d : NoticeManager::Instance().GetShopNoticeList()) ids.push_back(d.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"x", "2", "3"}));
    Globals::hasSIM = false;
    EXPECT_TRUE(NoticeManager::Instance().GetShopNoticeList().empty());
}

TEST_F(NoticesTest, EachJumpGoesWhereItsTargetSays) {
    level(3);
    // The duel and the race open by their settings; the race also needs its season under way and its
    // ranks loaded.
    constexpr std::int64_t kNow = 1767225600 + 10 * 86400;
    // What the player finds running: Closed leaves the settings, season and lucky roll at their
    // reset state, Open sets up all three around kNow, and RollAwardOnly gives the lucky roll an
    // award but no dates. A row that names no mode is Closed.
    enum class Modes { Closed, Open, RollAwardOnly };
    const struct {
        NoticeJumpTarget target;
        const char* productId;
        const char* screen;               // the top screen after the jump (from the front screen)
        std::vector<std::string> popups;  // the popups then (from the notice's popup on screen)
        // Whether the manager has no current notice after the jump. This is separate from the
        // popup queue: a jump to the item shop empties the queue but keeps the notice current,
        // while the lucky roll ends the notice and leaves "NoticePopup" in the queue.
        bool closesNotice;
        Modes modes = Modes::Closed;
    } cases[] = {
        {NoticeJumpTarget::UI_ItemShop, "", "UpgradesUI_shop", {}, false},
        {NoticeJumpTarget::UI_SkillShop, "", "UpgradesUI_shop_Permanent", {}, false},
        {NoticeJumpTarget::UI_TreasureShop, "", "CoinsUI_shop", {}, false},
        {NoticeJumpTarget::UI_PVP, "", "FrontUI", {}, false},
        {NoticeJumpTarget::UI_PVP, "", "PVPEntry", {}, false, Modes::Open},
        {NoticeJumpTarget::UI_REAL_PVP, "", "FrontUI", {}, false},
        {NoticeJumpTarget::UI_REAL_PVP, "", RealPVPManager::LOBBY_SCREEN, {}, false, Modes::Open},
        {NoticeJumpTarget::UI_ACTIVITY, "", "ChallengesScreen", {}, false},
        {NoticeJumpTarget::UI_Character, "nimble", "CharacterScreen", {}, false},
        {NoticeJumpTarget::UI_Character, "nobody", "FrontUI", {"NoticePopup"}, false},
        {NoticeJumpTarget::UI_TreasureLottery, "", "TreasureScreen", {"TreasureLotteryPop"}, true},
        {NoticeJumpTarget::UI_LuckyRoll, "", "FrontUI", {"NoticePopup"}, true},
        {NoticeJumpTarget::UI_LuckyRoll, "", "FrontUI", {"NoticePopup", "WelfarePopup"}, true, Modes::Open},
        // An award is enough, whatever the activity's dates.
        {NoticeJumpTarget::UI_LuckyRoll,
         "",
         "FrontUI",
         {"NoticePopup", "WelfarePopup"},
         true,
         Modes::RollAwardOnly},
        {NoticeJumpTarget::UI_BIRTHDAY, "", "FrontUI", {}, false},
        {NoticeJumpTarget::UI_LEAGUE_MATCH, "", "FrontUI", {}, false},
        {NoticeJumpTarget::None, "", "FrontUI", {"NoticePopup"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NoticeJumpTargetName(c.target) + " " + c.productId +
                     (c.modes == Modes::Open ? " open" : ""));
        // A season loaded for an earlier row would keep the race open for this one.
        RealPVPManager::Instance().ResetForTests();
        if (c.modes == Modes::Open) {
            OnlineSettings::SetForTests(
                {{"IsPvpOn", "true"},
                 {"share_systime",
                  ProfileClock::GeneralDateTime(Tovrik::Common::TimeUtility::FromUnixTime(kNow))}});
            // The season runs from one day before kNow to one day after it. With its ranks loaded
            // too, the race jump enters the lobby at once instead of asking the server first.
            RealPvpDataControl& season = RealPVPManager::Instance().DataControl();
            season.SetPvpInfo(PvpReply::Json{{"starttime", kNow - 86400}, {"endtime", kNow + 86400}});
            season.SetPvpRankConfigData(PvpReply::Json::array(
                {{{"rank", 1}, {"smallRank", 1}, {"rankName", "青铜"}, {"stars", 3}, {"integralMax", 100}}}));
            // The lucky roll runs today.
            ServerTimeManager::pinnedForTests = kNow;
            // The lucky roll is dated like the season, and its clock is the pinned server time, so
            // the result does not depend on the day the test runs.
            LuckyRollInfo& roll = LuckyRollManager::Instance().info;
            roll.awardList = {LuckyRollAward{}};
            roll.startTime = Tovrik::Common::TimeUtility::FromUnixTime(kNow - 86400);
            roll.endTime = Tovrik::Common::TimeUtility::FromUnixTime(kNow + 86400);
        } else {
            // Takes back what an Open row set, since these are shared objects and the rows run in
            // turn.
            OnlineSettings::ResetForTests();
            ServerTimeManager::pinnedForTests.reset();
            LuckyRollManager::ResetForTests();
            if (c.modes == Modes::RollAwardOnly)
                LuckyRollManager::Instance().info.awardList = {LuckyRollAward{}};
        }
        // Cleared so that a value found after the jump was set by this row's jump and not by an
        // earlier one.
        WelfarePopup::NeedShowType.reset();
        // "SkipType" 2 jumps inside the game, with the target's number in "SkipModel"; the web
        // address case further down uses "SkipType" 1 with "SkipUrl".
        take(newsReply(R"({"TypeId":"j","Type":1,"SkipType":2,"SkipModel":)" +
                       std::to_string(static_cast<int>(c.target)) + R"(,"ProductId":")" + c.productId +
                       "\"}"));
        jumpFromFront();
        EXPECT_EQ(UIScreenController::GetTopScreenName(), c.screen);
        EXPECT_EQ(UIScreenController::popupQueueNames(), c.popups);
        EXPECT_EQ(NoticeManager::Instance().ShowNoticeDetials() == nullptr, c.closesNotice);
        if (c.target == NoticeJumpTarget::UI_LuckyRoll) {
            EXPECT_TRUE(
                WelfarePopup::NeedShowType ==
                (c.modes != Modes::Closed ? std::optional(WelfarePopup::WelfareType::Lottery) : std::nullopt))
                << "the hub opens on its lottery";
        }
    }
    ServerTimeManager::pinnedForTests.reset();
    LuckyRollManager::ResetForTests();
    OnlineSettings::ResetForTests();
    RealPVPManager::Instance().ResetForTests();
    // An offer of a product that cannot be bought is neither shown nor listed in the shop: no package
    // sells it, or its package may not pop up any more (a first-recharge pack once the first recharge
    // was bought).
    CustomizationDataManager::ResetForTests();
    CustomizationDataManager::mData.push_back(testkit::giftPackage("pkg.first", 45));
    // This is what stops the pack from popping up; the package itself is present in the data.
    PlayerInfo::Instance().Purchases().HasBuyFirstRecharge(true);
    for (const char* product : {"no.such.product", "pkg.first"}) {
        SCOPED_TRACE(product);
        // "p" would pop up and "s" would stand in the shop, both for the product that cannot be
        // bought. "t" offers no product, so it is the one picture that remains.
        take(newsReply(R"({"TypeId":"p","Type":1,"SkipType":2,"SkipModel":1,"ProductId":")" +
                       std::string(product) + R"("},{"TypeId":"s","Type":3,"SkipType":2,"SkipModel":1,)" +
                       R"("ProductId":")" + product + R"("},{"TypeId":"t","Type":3})"));
        NoticeManager::ResetForTests();
        NoticeManager::Instance().LoadData();
        EXPECT_FALSE(NoticeManager::Instance().CheckNotice());
        ASSERT_EQ(NoticeManager::Instance().GetShopNoticeList().size(), 1u);
        ASSERT_NE(NoticeManager::Instance().GetShopNotice(), nullptr);
        EXPECT_EQ(NoticeManager::Instance().GetShopNotice()->id, "t");
    }
    CustomizationDataManager::ResetForTests();
    // A web address opens only when it is one; the notice stays.
    take(newsReply(R"({"TypeId":"u","Type":1,"SkipType":1,"SkipUrl":"file:///etc/passwd"})"));
    NoticeManager::ResetForTests();
    NoticeManager::Instance().LoadData();
    ASSERT_TRUE(NoticeManager::Instance().CheckNotice());
    // The list of opened addresses is not emptied here, so its length before the jump is compared
    // with its length after it.
    const std::size_t opened = eng::Application::openedURLs().size();
    NoticeManager::Instance().JumpTarget(NoticeManager::Instance().ShowNoticeDetials());
    EXPECT_EQ(eng::Application::openedURLs().size(), opened);
    EXPECT_NE(NoticeManager::Instance().ShowNoticeDetials(), nullptr);
}

// The local services' birthday season, end to end: their notice, downloaded by the game, opens the
// birthday popup from the front screen, as their settings put the jinli board on sale.
TEST_F(NoticesTest, TheLocalServicesBirthdayNoticeOpensTheBirthdayPopup) {
    // The order of these three keeps them usable: locals are destroyed in reverse, so the services
    // go before their store, and the store before the directory its file lies in.
    testkit::TempDir dir;
    services::Store store{dir.file("state.sqlite")};
    services::GameApi api{stub, store, [] {
                              services::GameApi::Config c;
                              // The services count in seconds and follow the game's wall clock, so
                              // both sides agree on what day it is.
                              c.now = [] { return eng::WallClock::nowUtcMs() / 1000; };
                              c.birthdaySeason = true;
                              return c;
                          }()};
    GenericNetworkManager::Init();
    Globals::BaseUrlOverride = stub.url();
    Corvala::OnSetNewUID("u7");
    // The services' own settings document is handed to the game directly, without a settings
    // download. The birthday jump depends on it: with the settings reset, the same jump opens no
    // popup.
    const auto settings = OnlineSettings::Parse(api.settingsDocument());
    OnlineSettings::SetForTests({settings.begin(), settings.end()});
    // Asks for the news directly, without the digest check that usually decides on it.
    NoticeManager::Instance().RequestNotice();
    ASSERT_TRUE(pump([&] { return !NoticeManager::Instance().Detials().empty(); }));
    jumpFromFront();
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"BirthdayPopup"});
    OnlineSettings::ResetForTests();
}

// Without the season's information loaded, the race jump asks for it and leaves the notice up meanwhile;
// the answer closes the popup on screen, whichever it is then, and enters the race.
TEST_F(NoticesTest, TheRaceJumpWaitsForTheSeasonAndThenClosesThePopupOnScreen) {
    level(3);
    constexpr std::int64_t kNow = 1767225600 + 10 * 86400;
    Globals::BaseUrlOverride = stub.url();
    // The season as the server sends it. Its "rankConfig" is what the bare dates set below lack,
    // and the race cannot be entered without it.
    const PvpReply::Json config = {
        {"id", "S1"},
        {"starttime", kNow - 86400},
        {"endtime", kNow + 86400},
        {"userInfo", PvpReply::Json::object()},
        {"rankConfig",
         PvpReply::Json::array(
             {{{"rank", 1}, {"smallRank", 1}, {"rankName", "青铜"}, {"stars", 3}, {"integralMax", 100}}})}};
    stub.route("/photon/getPvpInfo",
               HttpStub::Reply{200, PvpReply::Json{{"code", 0}, {"data", {{"matchConfig", config}}}}.dump()});
    OnlineSettings::SetForTests(
        {{"IsPvpOn", "true"},
         {"share_systime", ProfileClock::GeneralDateTime(Tovrik::Common::TimeUtility::FromUnixTime(kNow))}});
    // Target 9 is the race: this jump ends in RealPVPManager's lobby.
    take(newsReply(R"({"TypeId":"j","Type":1,"SkipType":2,"SkipModel":9})"));
    // The second row puts another popup in front of the notice before the answer comes; that front
    // one is closed, and "NoticePopup" stays in the queue.
    const struct {
        std::vector<std::string> popupsAtReply;
        std::vector<std::string> popupsAfter;
    } cases[] = {{{"NoticePopup"}, {}}, {{"WelfarePopup", "NoticePopup"}, {"NoticePopup"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popupsAtReply.front());
        RealPVPManager::Instance().ResetForTests();
        // Dates without ranks give the state between: the race counts as open, but HasData() is
        // false, so the jump has to ask the server. The reset above is needed because the row
        // before has loaded the ranks.
        RealPVPManager::Instance().DataControl().SetPvpInfo(
            PvpReply::Json{{"starttime", kNow - 86400}, {"endtime", kNow + 86400}});
        ASSERT_TRUE(RealPVPManager::Instance().IsRealPvpOpen());
        ASSERT_FALSE(RealPVPManager::Instance().HasData());
        jumpFromFront();
        EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"NoticePopup"})
            << "the notice stays until the season is known";
        // No frame has run since the jump, so the queue is in place before the answer is handled.
        UIScreenController::popupQueue = c.popupsAtReply;
        // The checks follow as soon as the data is there, so the popup must be closed and the
        // lobby entered by the end of the frame that loads it.
        ASSERT_TRUE(pump([] { return RealPVPManager::Instance().HasData(); }));
        EXPECT_EQ(UIScreenController::popupQueueNames(), c.popupsAfter);
        EXPECT_EQ(UIScreenController::GetTopScreenName(), RealPVPManager::LOBBY_SCREEN);
    }
    OnlineSettings::ResetForTests();
    RealPVPManager::Instance().ResetForTests();
}

TEST_F(NoticesTest, TheHolidayWindowIncludesItsEndDayAndABadDayIsNoWindow) {
    NoticeInformation::ResetForTests();
    OnlineSettings::SetForTests({{"notice_start_time", "20160501"}, {"notice_end_time", "20160503"}});
    // The window closes 24 hours after the start of its end day: with 3 May as the end, 4 May
    // 00:00 is still inside and 01:00 is outside. The news schedule differs, as it ends at the
    // very start of its end date.
    const struct {
        int month, day, hour;
        bool open;
    } cases[] = {{4, 30, 23, false}, {5, 1, 0, true}, {5, 3, 23, true}, {5, 4, 0, true}, {5, 4, 1, false}};
    for (const auto& c : cases) {
        SetNow(2016, c.month, c.day, c.hour);
        EXPECT_EQ(NoticeInformation::isPushNotice(), c.open) << c.month << "/" << c.day << " " << c.hour;
    }
    // The platform's shop notice has the same window.
    Corvala::notice_startTimeShop = *DateTime::TryFromParts(2016, 5, 1);
    // The shop window takes its dates from these two shared values and not from the online
    // settings.
    Corvala::notice_endTimeShop = *DateTime::TryFromParts(2016, 5, 3);
    SetNow(2016, 5, 3, 23);
    EXPECT_TRUE(NoticeInformation::isPushNoticeFromHBShop());
    SetNow(2016, 5, 4, 1);
    EXPECT_FALSE(NoticeInformation::isPushNoticeFromHBShop());
    // Put back to empty dates, because they are shared by the whole program and would hold the
    // window open for later tests.
    Corvala::notice_startTimeShop = Corvala::notice_endTimeShop = DateTime{};
    // Inside the window a character or board notice promotes an award; a coin notice does not.
    SetNow(2016, 5, 2);
    for (const auto& [holiday, award] : {std::pair{"hoverboard", true}, std::pair{"coin", false}}) {
        // The holiday type is kept once it has been read, so without this reset the "coin" pass
        // would still see "hoverboard".
        NoticeInformation::ResetForTests();
        OnlineSettings::SetForTests(
            {{"notice_start_time", "20160501"}, {"notice_end_time", "20160503"}, {"holiday", holiday}});
        EXPECT_EQ(NoticeInformation::isAnyAward(), award) << holiday;
    }
    NoticeInformation::ResetForTests();
    // The end date has month 13 and day 45. It makes the whole window void, although the start
    // date can be read and the clock stands at 2 May 2016.
    OnlineSettings::SetForTests({{"notice_start_time", "20160501"}, {"notice_end_time", "20161345"}});
    EXPECT_FALSE(NoticeInformation::isPushNotice());
    OnlineSettings::ResetForTests();
    EXPECT_FALSE(NoticeInformation::isPushNotice()) << "the defaults lie in the year 1010";

    OnlineSettings::SetForTests({{"holiday", "hoverboard"}});
    EXPECT_EQ(NoticeInformation::currentType(), NoticeInformation::NoticeType::hoverboard);
    OnlineSettings::SetForTests({{"holiday", "coin"}});
    EXPECT_EQ(NoticeInformation::currentType(), NoticeInformation::NoticeType::hoverboard) << "kept once set";
    // Drops the kept type, so that the next setting is read; a name that is not known gives none.
    NoticeInformation::ResetForTests();
    OnlineSettings::SetForTests({{"holiday", "nosuch"}});
    EXPECT_EQ(NoticeInformation::currentType(), NoticeInformation::NoticeType::none);
    NoticeInformation::ResetForTests();
}

TEST(RollMessage, TheLineScrollsItsWidthPlusATailInThePlayersLanguage) {
    // The end point is minus half the width minus 150: a width of 1000 gives -(500 + 150) = -650.
    // The time is 0.015 seconds for each unit of the width plus 150: 1150 x 0.015 = 17.25, and 150
    // x 0.015 = 2.25 for an empty line.
    EXPECT_FLOAT_EQ(RollMessage::EndX(0), -150.0f);
    EXPECT_FLOAT_EQ(RollMessage::Duration(0), 2.25f);
    EXPECT_FLOAT_EQ(RollMessage::EndX(1000), -650.0f);
    EXPECT_FLOAT_EQ(RollMessage::Duration(1000), 17.25f);
    EXPECT_TRUE(RollMessage::BuildLine(0).empty());
    struct Case {
        const char* language;
        std::regex winner;
    };
    // Matches one red, underlined piece of text, used for both the player and the prize. The text
    // may hold no "[", so a match cannot run on over the closing tags into the next winner. The
    // brackets are escaped because they are part of the markup.
    const std::string name = "\\[ff0000\\]\\[u\\][^\\[]+\\[-\\]\\[/u\\]";
    // Each winner's sentence ends in exactly 20 spaces, which part it from the next one. The order
    // of the pieces differs by language: the prize comes last in Chinese and before the place in
    // English.
    const std::vector<Case> cases = {
        {"chinese",
         std::regex("恭喜" + name + "在\\[ff0000\\]\\[u\\]幸运寻宝\\[-\\]\\[/u\\]中获得：" + name + " {20}")},
        {"english",
         std::regex(name + " won " + name + " in the \\[ff0000\\]\\[u\\]Lucky Hunt\\[-\\]\\[/u\\]! {20}")},
    };
    // The texts of both languages are read from the content directory, so it must be set before
    // SetLanguage() is called.
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Strings::SetLanguage(c.language);
        // Kept in a named string because the match results point into it.
        const std::string two = RollMessage::BuildLine(2);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(two, m, c.winner)) << two;
        EXPECT_EQ(m.position(0), 0);
        // The first match starts at 0 and the rest must match as a whole, so the line is two
        // winners with nothing before, between or after them.
        EXPECT_TRUE(std::regex_match(two.substr(static_cast<std::size_t>(m.length(0))), c.winner)) << two;
    }
    // The language and the content root are shared by the whole program, so both are set back for
    // the tests that follow.
    Strings::SetLanguage("english");
    eng::Resources::setContentRoot("");
}

}  // namespace
