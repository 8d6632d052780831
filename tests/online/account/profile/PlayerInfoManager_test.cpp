// Other players' public profiles: the reply's reading rules as a table, and the fetch through the signed
// client against a loopback stand-in (good, failing, garbage and silent replies, one fetch at a time).
#include "online/account/profile/PlayerInfoManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/net/NetClock.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "online/social/SocialManager.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/ShortTransferLimit.h"
#include "testkit/TempDir.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using testkit::HttpStub;
using Json = MyJsonData::Json;

// Turns reply text into PlayerInfoData and checks the outcome at two levels. The PlayerInfoData
// tests call the reading directly and touch neither network nor singletons, so a wrong field shows
// up there first. The PlayerInfoFetch tests send real requests to a local HttpStub, run engine
// frames until the manager stops requesting, then look at the stored record, the announced ids,
// the banners and the log. The manager, the player and the banner list are process-wide, so the
// fixture sets them up and puts them back around each test.
PlayerInfoData read(const char* text) {
    return PlayerInfoManager::ReadPlayerInfoData(Json::parse(text));
}

// Thresholds in "scores" run from best to worst, and the trophy is the position of the first one
// the score reaches. With 5000,3000,1000 a score of 3500 misses 5000 and reaches 3000, so the
// trophy is 2; 500 reaches none and gives 0. An empty entry is passed over but keeps its place,
// which is why 2000 against 5000,,1000 gives 3 and not 2. A lower trophy number is the better one,
// while 0 means none.
TEST(PlayerInfoData, ReadsEachFieldByItsRuleAndCorrectsTheBests) {
    const struct {
        const char* data;
        std::function<void(const PlayerInfoData&)> check;
    } cases[] = {
        {R"({})",
         [](const PlayerInfoData& d) {
             EXPECT_EQ(d.level, 1) << "no grade reads as level 1";
             EXPECT_EQ(d.hasCharacters, 1);
             EXPECT_EQ(d.hasRovurirediz, 1);
             EXPECT_EQ(d.realPvpLevel, 1);
             EXPECT_EQ(d.realPvpMaxLevel, 1);
             EXPECT_FALSE(d.wearTreasure.has_value());
             EXPECT_EQ(d.topRunWeekTrophy, 0);
         }},
        {R"({"grade":""})", [](const PlayerInfoData& d) { EXPECT_EQ(d.level, 1); }},
        {R"({"grade":"abc"})", [](const PlayerInfoData& d) { EXPECT_EQ(d.level, 0); }},
        {R"({"grade":"17","hscore":"98000","roleNum":0,"skidsNum":"0","collectednum":"4"})",
         [](const PlayerInfoData& d) {
             EXPECT_EQ(d.level, 17);
             EXPECT_EQ(d.maxScore, 98000);
             EXPECT_EQ(d.hasCharacters, 1);
             EXPECT_EQ(d.hasRovurirediz, 1);
             EXPECT_EQ(d.hasTreasures, 4);
         }},
        {R"({"scores":"5000,3000,1000","score":"3500"})",
         [](const PlayerInfoData& d) {
             EXPECT_EQ(d.topRunWeekTrophy, 2);
             EXPECT_EQ(d.topRunMaxTrophy, 2) << "the best ever takes the week's when it had none";
         }},
        {R"({"scores":"5000,3000,1000","score":"500"})",
         [](const PlayerInfoData& d) { EXPECT_EQ(d.topRunWeekTrophy, 0); }},
        {R"({"scores":"5000,,1000","score":"2000"})",
         [](const PlayerInfoData& d) { EXPECT_EQ(d.topRunWeekTrophy, 3); }},
        {R"({"scores":"5000,3000","score":"6000","MaxTopRunTrophy":"3"})",
         [](const PlayerInfoData& d) {
             EXPECT_EQ(d.topRunMaxTrophy, 1) << "a better week trophy replaces it";
         }},
        {R"({"RealPvpLevel":250000000,"MaxRealPvpLevel":1})",
         [](const PlayerInfoData& d) {
             EXPECT_EQ(d.realPvpLevel, 2);
             EXPECT_EQ(d.realPvpMaxLevel, 2);
         }},
        {R"({"wearId":"12,,7"})",
         [](const PlayerInfoData& d) {
             ASSERT_TRUE(d.wearTreasure.has_value());
             EXPECT_EQ(*d.wearTreasure, (std::vector<std::string>{"12", "", "7"}));
         }},
        {R"({"wearId":""})", [](const PlayerInfoData& d) { EXPECT_FALSE(d.wearTreasure.has_value()); }},
        {R"({"wearId":null})", [](const PlayerInfoData& d) { EXPECT_FALSE(d.wearTreasure.has_value()); }},
        {R"({"MaxHighRank":0,"rank":"40"})",
         [](const PlayerInfoData& d) { EXPECT_EQ(d.highScoreMaxRank, 40); }},
        {R"({"MaxHighRank":"12","rank":"40"})",
         [](const PlayerInfoData& d) { EXPECT_EQ(d.highScoreMaxRank, 12); }},
        {R"({"trophy":1600,"MaxPvpGrade":"100"})",
         [](const PlayerInfoData& d) {
             EXPECT_EQ(d.pvpSeasonGrade, 6);
             EXPECT_EQ(d.pvpMaxGrade, 6) << "the best ever is never below this season";
         }},
        {R"({"Character":"5","Hoverboard":3,"CharacterTheme":"2","HoverboardTheme":"3","SuperVIP":"1",
             "TenTimesScore":2,"ReviveRelay":"1","doubleCoin":1})",
         [](const PlayerInfoData& d) {
             EXPECT_EQ(d.currentCharacter, 5);
             EXPECT_EQ(d.currentHoverboard, 3);
             EXPECT_EQ(d.characterTheme, 2);
             EXPECT_EQ(d.hoverboardTheme, 3);
             EXPECT_EQ(d.SuperVIP, 1);
             EXPECT_EQ(d.TenTimesScore, 2);
             EXPECT_EQ(d.Revive, 1);
             EXPECT_EQ(d.DoubleCoin, 1);
         }},
        {R"({"hscore":"99999999999","Character":"x","rank":[1]})",
         [](const PlayerInfoData& d) {
             EXPECT_EQ(d.maxScore, 0) << "out of range reads as 0";
             EXPECT_EQ(d.currentCharacter, 0);
             EXPECT_EQ(d.highScoreMonthRank, 0);
         }},
    };
    // The trace carries the row's JSON, so a failed expectation inside a check tells which reply
    // it read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        c.check(read(c.data));
    }
}

// The walk stops at the first threshold reached, so a bad entry matters only when the score gets
// that far. A score of 4000 misses 5000 and runs into the x, which throws.
TEST(PlayerInfoData, AThresholdThatIsNoNumberAbortsTheReading) {
    EXPECT_THROW(read(R"({"scores":"5000,x","score":"4000"})"), std::runtime_error);
    // A reply whose data is a list instead of an object throws as well; it is not read as a
    // profile full of defaults.
    EXPECT_THROW(PlayerInfoManager::ReadPlayerInfoData(Json::array()), std::runtime_error);
    // A matching threshold before the bad one ends the walk first.
    EXPECT_EQ(read(R"({"scores":"5000,x","score":"6000"})").topRunWeekTrophy, 1);
}

// Fixture for the fetch tests: a running engine, a local server and a subscriber that notes
// announced ids. Members are destroyed in reverse order, so ids goes before heard; TearDown
// therefore ends the subscription itself while the vector still exists.
class PlayerInfoFetch : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PlayerInfoManager::ResetForTests();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u7");
        PlayerInfo::Instance().channelId("ch4");
        // The banner list is static and networkBanners counts what is in it, so a leftover from
        // another test would be counted here.
        UIScreenController::detachedSlideIns.clear();
        heard = PlayerInfoManager::OnGetPlayerInfoDataSuccess().subscribeScoped(
            [this](const std::string& id) { ids.push_back(id); });
    }
    void TearDown() override {
        // A reply still on hold would keep requesting() true, and the pump below would run through
        // its whole allowance. Letting it go first allows the fetch to finish before the manager
        // is reset.
        stub.release();
        pump([] { return !PlayerInfoManager::Instance().requesting(); });
        heard.reset();
        PlayerInfoManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Reset();
    }
    // Runs frames until done() holds, testing it before each frame and once more at the end. The
    // limit is 6000 frames: 100 seconds of engine time, and at least 3 seconds of real time
    // through the half-millisecond sleeps that give the network a chance to answer. A false result
    // means the limit ran out, so callers assert on it.
    bool pump(const std::function<bool()>& done, double ahead = 0) {
        for (int i = 0; i < 6000; ++i) {
            if (done()) return true;
            net::NetClock::advanceForTesting(ahead);
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    bool answered() {
        return pump([] { return !PlayerInfoManager::Instance().requesting(); });
    }
    // Counts slide-ins of the month card type, which is the type the network error banner comes up
    // as in these tests.
    static int networkBanners() {
        int n = 0;
        for (SlideInType t : UIScreenController::detachedSlideInTypes())
            if (t == SlideInType::MonthCard) ++n;
        return n;
    }

    // Declared ahead of the engine and the stub, so the data path is in place before they are
    // built and outlasts them.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
    eng::ScopedConnection heard;
    std::vector<std::string> ids;
};

TEST_F(PlayerInfoFetch, SendsTheSignedFieldsStoresTheRecordAndNamesThePlayer) {
    stub.route("/game/getUserInfo",
               HttpStub::Reply{200, R"({"code":0,"data":{"grade":"9","hscore":"1234"}})"});
    PlayerInfoManager& m = PlayerInfoManager::Instance();
    m.RequestPlayerInfo("p42");
    m.RequestPlayerInfo("p43");  // dropped: one fetch at a time
    ASSERT_TRUE(answered());
    // Asserted, not merely expected, because the next line takes the first request without a
    // check.
    ASSERT_EQ(stub.requestCount("/game/getUserInfo"), 1u);
    const HttpStub::Request r = stub.requests()[0];
    EXPECT_EQ(r.field("playerId"), "p42");
    EXPECT_EQ(r.field("t"), "ch4");
    EXPECT_TRUE(r.has("sortId"));
    // The checksum covers identifier, player id, channel and version in exactly this order. It is
    // recomputed from the fields that arrived, so a change of order or a field left out shows up
    // here.
    EXPECT_EQ(r.field("checksum"),
              SocialManager::GetChecksum(r.field("identifier") + "p42" + "ch4" + r.field("version")));
    EXPECT_EQ(ids, (std::vector<std::string>{"p42"}));
    ASSERT_NE(m.GetData("p42"), nullptr);
    EXPECT_EQ(m.GetData("p42")->level, 9);
    EXPECT_EQ(m.GetData("p42")->maxScore, 1234);
    EXPECT_EQ(m.GetData("p43"), nullptr) << "the dropped id is never fetched";
    EXPECT_EQ(networkBanners(), 0);
}

// Two kinds of failure are told apart. A bad code, an unreadable body, a server error or silence
// shows one banner and logs nothing. A reply with code 0 whose data cannot be read logs an error
// and shows no banner. Either way nothing is announced and the score of 500 stored first stays.
TEST_F(PlayerInfoFetch, FailuresShowTheNetworkBannerAndKeepTheOlderRecord) {
    stub.route("/game/getUserInfo", HttpStub::Reply{200, R"({"code":0,"data":{"hscore":"500"}})"});
    PlayerInfoManager& m = PlayerInfoManager::Instance();
    m.RequestPlayerInfo("p1");
    ASSERT_TRUE(answered());
    ASSERT_NE(m.GetData("p1"), nullptr);
    HttpStub::Reply silent{200, R"({"code":0,"data":{}})"};
    silent.hold = true;
    const struct {
        const char* what;
        HttpStub::Reply reply;
        int banners;
        bool logged;
    } cases[] = {
        {"a code other than 0", {200, R"({"code":1,"data":{"hscore":"9"}})"}, 1, false},
        {"garbage", {200, "<html>busy</html>"}, 1, false},
        {"a server error", {500, R"({"code":0})"}, 1, false},
        {"no data", {200, R"({"code":0})"}, 0, true},
        {"a bad threshold", {200, R"({"code":0,"data":{"hscore":"9","scores":"1,x","score":"0"}})"}, 0, true},
        {"silence", silent, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UIScreenController::detachedSlideIns.clear();
        ids.clear();
        // Each round ends by releasing the stub, so it is armed again before the next reply is
        // routed; the last row needs its reply held.
        stub.rearm();
        stub.route("/game/getUserInfo", c.reply);
        // What an earlier banner left: the network banner shows none of it.
        UISlideInMonthCard::listAwards = std::vector<UISlideInMonthCard::Award>{{1, 3}};
        testkit::LogCapture log;
        // The client waits for a silent server until the transfer's own limit ends it.
        std::optional<testkit::ShortTransferLimit> limit;
        // Only the held reply gets the short limit; the other rows answer by themselves.
        if (c.reply.hold) limit.emplace();
        m.RequestPlayerInfo("p1");
        ASSERT_TRUE(pump([] { return !PlayerInfoManager::Instance().requesting(); }));
        stub.release();
        EXPECT_EQ(networkBanners(), c.banners);
        for (const auto& banner : UIScreenController::detachedSlideIns) {
            EXPECT_EQ(banner.payload(), Strings::Get("MONTH_CARD_TO_COLLECT"));
            // The banner carries a number, and Take exchanges it for the request behind it. The
            // awards planted above must not turn up in that request.
            const UISlideInMonthCard::Request shown = UISlideInMonthCard::Take(banner.payloadInt());
            EXPECT_FALSE(shown.awards.has_value());
            EXPECT_EQ(shown.netError, Strings::Get("ACTIVITY_NETWORK_ERROR"));
        }
        EXPECT_EQ(log.contains("OnRequestPlayerInfoCallback Error Msg = "), c.logged);
        EXPECT_TRUE(ids.empty());
        ASSERT_NE(m.GetData("p1"), nullptr);
        // The "bad threshold" row shows why this matters: its hscore of 9 is readable, but the
        // score 0 misses 1 and meets the x, so the reading throws and the 9 never replaces the
        // 500.
        EXPECT_EQ(m.GetData("p1")->maxScore, 500);
    }
}

// The exception must cost neither the record nor the end of the fetch: answered() needs
// requesting() to fall back to false although a subscriber threw.
TEST_F(PlayerInfoFetch, ASubscriberThatThrowsLeavesTheRecordStored) {
    stub.route("/game/getUserInfo", HttpStub::Reply{200, R"({"code":0,"data":{"grade":"3"}})"});
    auto thrower = PlayerInfoManager::OnGetPlayerInfoDataSuccess().subscribeScoped(
        [](const std::string&) { throw std::runtime_error("subscriber failed"); });
    testkit::LogCapture log;
    PlayerInfoManager::Instance().RequestPlayerInfo("p5");
    ASSERT_TRUE(answered());
    EXPECT_TRUE(log.contains("subscriber failed"));
    ASSERT_NE(PlayerInfoManager::Instance().GetData("p5"), nullptr);
    EXPECT_EQ(PlayerInfoManager::Instance().GetData("p5")->level, 3);
}

}  // namespace
