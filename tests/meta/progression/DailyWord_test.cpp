/*
 * Runs the daily word download against a local HTTP stub and checks its fixed rules without a
 * network. Start creates the component, whose first frame sends a request, Pump then turns frames
 * until the transfer has ended, and Advance moves the wall clock past the request interval or the
 * word's expiry. The result is read back from the player profile, which keeps its word from one
 * reply to the next, so the order of the cases in the table matters. The last two tests need
 * neither server nor engine: they check rewards, the key format, the hash and how a streak maps to
 * the active day.
 */
#include "meta/progression/DailyWord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/WallClock.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/ProfileFixture.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "ui/framework/UIScreenController.h"

using testkit::HttpStub;
using Key = ProfileKey;

namespace {
// The reply the server sends: two plain members, then the word and its seconds left in an object.
std::string Reply(const std::string& word, const std::string& seconds) {
    // Only the word gets quotes here; the seconds go in raw, so a caller can pass a bare number,
    // one padded with blanks, or a quoted text to break the expected shape.
    return R"({"code":0,"msg":"ok","data":{"word":")" + word + R"(","expireSeconds":)" + seconds + "}}";
}

class DailyWordTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // Has to point at the stub before Start, because the component sends its first request in
        // its first frame.
        Globals::BaseUrlOverride = stub.url();
        // A static counter outlives each component, so it is zeroed here for the tests that
        // compare exact totals.
        DailyWord::requestsSent = 0;
    }
    void TearDown() override {
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        ProfileTest::TearDown();
    }
    // Frames until the download routine has nothing left to wait for.
    void Pump(std::size_t requestsBefore, bool serverUp = true) {
        // Waits in real time for the request to reach the stub. With the server down none ever
        // arrives, and waiting would only use up the five seconds.
        if (serverUp) stub.waitForRequests(requestsBefore + 1, std::chrono::seconds(5));
        for (int i = 0; i < 400; ++i) {
            engine.runFrame(0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // At least seven frames run (i from 0 to 6) even when nothing is in flight, which
            // leaves the routine frames to take in a reply that has already come. 400 frames is
            // the upper limit.
            if (net::WebTransfer::inFlight() == 0 && i > 5) break;
        }
    }
    DailyWord& Start() {
        DailyWord& d = engine.world().create("DailyWord").add<DailyWord>();
        engine.runFrame(0.01);
        return d;
    }
    // The LL suffix makes the product 64 bits wide, so a long jump in seconds does not overflow
    // int.
    static void Advance(int seconds) {
        eng::WallClock::setNowUtcMs(eng::WallClock::nowUtcMs() + seconds * 1000LL);
    }
    static std::string Word() { return PlayerInfo::Instance().Get<Key::DailyWord>(); }

    eng::Engine engine;
    HttpStub stub;
};
}  // namespace

TEST_F(DailyWordTest, AReplyOfTheServersShapeSetsTheWordAndOthersChangeNothing) {
    const auto reply = [](std::string body) {
        return [body](const HttpStub::Request&) { return HttpStub::Reply{200, body}; };
    };
    struct Case {
        const char* what;
        std::function<HttpStub::Reply(const HttpStub::Request&)> reply;
        // Carried over from the cases before: a rejected reply must leave VELMOR standing, and the
        // unreachable server must leave the empty word set just before it.
        const char* word;    // the word afterwards
        const char* logged;  // a fragment of the line logged, or nullptr
        bool serverDown = false;
    };
    // The number 99999999999 has valid digits but is beyond a 32-bit integer (at most 2147483647),
    // and it has to be refused like a text. Surrounding blanks and a leading plus sign are
    // accepted.
    const Case cases[] = {
        // read by its shape: neither the member names nor the key sent are looked at
        {"good", reply(Reply("VELMOR", " 3600 ")), "VELMOR", nullptr},
        {"no word", reply(R"({"code":0,"msg":"ok","data":{"expireSeconds":5}})"), "VELMOR",
         "Checksum failed"},
        // another shape ends the download quietly
        {"too few parts", reply(R"({"data":{"word":"OTHER"}})"), "VELMOR", nullptr},
        {"seconds no number", reply(Reply("OTHER", R"("soon")")), "VELMOR", nullptr},
        {"seconds too large", reply(Reply("OTHER", "99999999999")), "VELMOR", nullptr},
        {"word not quoted", reply(R"({"code":0,"msg":"ok","data":{"word":,"expireSeconds":60}})"), "VELMOR",
         nullptr},
        {"empty word", reply(Reply("", "60")), "", nullptr},
        {"server down", nullptr, "", "DailyWord.DownloadDaily: ", true},
        {"seconds with a plus sign", reply(Reply("SIGN", "+3600")), "SIGN", nullptr},
        {"a new word", reply(Reply("RUN", "7200")), "RUN", nullptr},
    };
    DailyWord& daily = Start();
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.reply) stub.route("/task/daily", c.reply);
        Globals::BaseUrlOverride = c.serverDown ? "http://127.0.0.1:1" : stub.url();
        testkit::LogCapture log;
        const std::size_t before = stub.requests().size();
        if (!first) {
            // The first case lives on the request sent by Start. Each later one sends its own, and
            // 121 seconds is just over the 120 that must lie between two requests.
            Advance(121);
            daily.DownloadDaily();
        }
        first = false;
        Pump(before, !c.serverDown);
        EXPECT_EQ(Word(), c.word);
        if (c.serverDown) {
            const auto& lines = log.lines();
            // rfind with position 0 can only match at the start of the line, so this tests for a
            // prefix.
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const testkit::LogCapture::Line& l) {
                return l.level == eng::LogLevel::Info && l.text.rfind(c.logged, 0) == 0;
            })) << "an unreachable server, warned of by the transfer layer, is only noted by the download";
        } else if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "" : log.lines().back().text);
        } else {
            EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
            EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
        }
    }
    // The last case granted 7200 seconds and the clock has not been moved since, so the full time
    // is left.
    EXPECT_EQ(PlayerInfo::Instance().Missions().dailyWordTimeLeftSeconds(), 7200);

    const auto requests = stub.requests();
    ASSERT_FALSE(requests.empty());
    const auto& form = requests.front().form;
    ASSERT_EQ(form.size(), 1u) << "only the key is sent";
    EXPECT_EQ(form[0].first, "key");
    EXPECT_EQ(requests.front().path, "/task/daily");
}

TEST_F(DailyWordTest, RequestsKeepTwoMinutesApartAndFollowTheScreens) {
    stub.route("/task/daily", [](const HttpStub::Request&) {
        return HttpStub::Reply{200, Reply("RUN", "600")};
    });
    DailyWord& daily = Start();
    Pump(0);
    EXPECT_EQ(DailyWord::requestsSent, 1) << "a start sends at once";
    Advance(30);
    daily.DownloadDaily();
    engine.runFrame(0.01);
    EXPECT_EQ(DailyWord::requestsSent, 1) << "30 seconds later: none";
    // 30 of the word's 600 seconds have passed, so 570 are left when the front screen appears.
    UIScreenController::OnChangedScreen().invoke("FrontUI");
    engine.runFrame(0.01);
    EXPECT_EQ(DailyWord::requestsSent, 1) << "the word still has time left";
    // Brings the total to 630 seconds: the word ran out 30 seconds ago and the request interval is
    // long over, so from here on only the name of the screen decides.
    Advance(600);
    UIScreenController::OnChangedScreen().invoke("ShopUI");
    engine.runFrame(0.01);
    EXPECT_EQ(DailyWord::requestsSent, 1) << "only the front and game-over screens ask";
    UIScreenController::OnChangedScreen().invoke("GameoverUI");
    Pump(1);
    EXPECT_EQ(DailyWord::requestsSent, 2) << "expired, and more than 120 seconds since the last request";
}

TEST(DailyWordRules, RewardsPayloadKeysAndChecks) {
    using T = DailyWord::DailyWordRewardType;
    EXPECT_EQ(DailyWord::GetRewardForDay(0).type, T::MysteryBox);
    EXPECT_EQ(DailyWord::GetRewardForDay(0).mysteryBoxType, MysteryBox::Type::Normal);
    EXPECT_EQ(DailyWord::GetRewardForDay(2).coins, 1050);
    EXPECT_EQ(DailyWord::GetRewardForDay(4).mysteryBoxType, MysteryBox::Type::Super);
    EXPECT_EQ(DailyWord::GetRewardForDay(9).mysteryBoxType, MysteryBox::Type::Super);
    for (int i = 0; i < 50; ++i) {
        const std::string key = DailyWord::GenerateKey();
        // A key is four letters, one to three digits and two letters. With 7 characters only index
        // 4 is a digit; with 9 it is indexes 4 to 6.
        ASSERT_GE(key.size(), 7u);
        ASSERT_LE(key.size(), 9u);
        for (std::size_t k = 0; k < key.size(); ++k) {
            const bool letter = key[k] >= 'A' && key[k] <= 'Z';
            const bool digit = key[k] >= '0' && key[k] <= '9';
            // The conditional binds more loosely than ||, so both range tests together choose
            // between letter and digit.
            EXPECT_TRUE(k < 4 || k >= key.size() - 2 ? letter : digit) << key;
        }
    }
    EXPECT_FALSE(DailyWord::SHA1HashCheck(std::vector<std::string>(9, "1"), "KEY"));
    // The well-known SHA-1 test value for "abc", which also pins the output to lower-case hex.
    EXPECT_EQ(DailyWord::GetSHA1Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(ProfileTest, DailyWordPayloadFollowsTheStreak) {
    auto& p = PlayerInfo::Instance();
    // 5 May 2024 is the 126th day of its year. A last payout on that day means today is done, one
    // on the day before means the streak is still running; a date in mid-year keeps day - 1 within
    // the same year.
    const auto set = [&](int streak, bool today) {
        p.Ref<Key::DailyWordExpireTime>() = *DateTime::TryFromParts(2024, 5, 5, 12, 0, 0);
        const int day = p.Get<Key::DailyWordExpireTime>().DayOfYear();
        p.Ref<Key::DailyWordLastPayoutDayOfYear>() = today ? day : day - 1;
        p.Ref<Key::DailyWordInRow>() = streak;
    };
    set(8, false);
    // A streak of 8 is held at index 5 while today is still open, and at index 4 once today has
    // been paid out.
    EXPECT_EQ(DailyWord::GetDailyWordPayload().activeDayIndex, 5);
    EXPECT_FALSE(DailyWord::GetDailyWordPayload().todayCompleted);
    set(8, true);
    EXPECT_EQ(DailyWord::GetDailyWordPayload().activeDayIndex, 4);
    EXPECT_TRUE(DailyWord::GetDailyWordPayload().todayCompleted);
    set(0, false);
    EXPECT_EQ(DailyWord::GetDailyWordPayload().activeDayIndex, 0);
}
