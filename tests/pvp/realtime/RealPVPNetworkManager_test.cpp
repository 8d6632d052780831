// The PVP web API over loopback: every request's form as the server sees it, with its signature
// checked; the season, match and rank-list replies good, refused, garbled and silent; and the previous
// season's award, granted once across a repeated reply, a restart and a stop between mark and grant.
#include "pvp/realtime/RealPVPNetworkManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/math/Rng.h"
#include "engine/platform/Prefs.h"
#include "meta/catalogue/GeneralItems.h"
#include "meta/profile/PlayerInfo.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/home/RealPvpSeasonPopups.h"
#include "pvp/realtime/RealPvpRankConfig.h"
#include "services/GameApi.h"
#include "services/Store.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "ui/framework/UIScreenController.h"

namespace {

using testkit::HttpStub;
using Json = PvpReply::Json;
using Net = RealPVPNetworkManager;

// Wraps `data` in the envelope of a good answer: code 0 beside the payload. A reply whose code is
// another number, or that has no code, counts as refused even when it carries data, as the
// failed-season cases show.
std::string Reply(const Json& data) {
    return Json{{"code", 0}, {"data", data}}.dump();
}

// A season with two major ranks, the player on the second.
Json Season(const std::string& id = "S8", const std::string& preId = "S7") {
    // Numbers come partly as text and partly as numbers (`starttime` against `endtime`,
    // `userIntegral` against `winTimes`), so a reader that takes just one of the two forms fails
    // the season test. Tests that need a bad reply copy this good one and spoil a single key.
    Json config = {
        {"id", id},
        {"preId", preId},
        {"starttime", "1700000000"},
        {"endtime", 1700864000},
        {"title", "Season 8"},
        {"content", "rules"},
        {"rankConfig", Json::array()},
        {"userInfo",
         {{"rank", 2 * 100000000 + 1 * 10000000 + 2 * 10000 + 40},
          {"userIntegral", "120"},
          {"winTimes", 2},
          {"top", "3"},
          {"best", "41.5"}}},
        {"rankStar", {{"1", 2}, {"2", "1"}, {"3", -1}}},
        {"unDrop", "2"},
        {"rankAwards",
         Json::array(
             {{{"rankRange", "1-3"},
               {"rankAward", Json::array({{{"type", "Currencys"}, {"award", "COIN"}, {"num", "500"}}})}}})}};
    // The reward list starts with a text instead of an object. Reading must step over it and still
    // file the next entry under its own place, "1", with 50 coins.
    config["rankConfig"].push_back(
        {{"rank", 1},
         {"rankName", "Bronze"},
         {"smallRank", 3},
         {"stars", 3},
         {"integralMax", 100},
         {"newRank", 2},
         {"reward",
          Json::array({"bad", {{"rank", "1"}, {"type", "Currencys"}, {"award", "COIN"}, {"num", 50}}})}});
    // The player stands on this rank with two wins in a row on record, so `winConfig` gives 10 for
    // the key "2".
    config["rankConfig"].push_back({{"rank", 2},
                                    {"rankName", "Silver"},
                                    {"smallRank", 3},
                                    {"stars", 3},
                                    {"integralMax", 100},
                                    {"preRank", 1},
                                    {"winConfig", {{"2", 10}}}});
    config["rankConfig"].push_back({{"rank", 0}, {"rankName", "dropped"}});
    // `topRank` here is the player's place in the nationwide list (37). The `top` inside
    // `userInfo` is another value (3), and the two must not end up in the same field.
    return {{"isOpen", 1},   {"limitFunction", "0"}, {"topRank", "37"},
            {"areaRank", 4}, {"area", "19"},         {"matchConfig", config}};
}

// Runs the real network manager against a stub server. The managers, the profile and the screen
// controller are process-wide, so they are reset before and after each test. A test acts, then
// turns engine frames until a callback has run (`pumpUntil`) or the server has counted the
// requests (`waitFor`), and then checks the model or the recorded forms.
class PvpWebTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The stub is a member, so it already listens here. The address has to be in place before
        // a test sends its first request.
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Reset();
        // This id ends up in the signed texts and in the key under which a claimed season is
        // marked, so tests that reload the profile set it again.
        PlayerInfo::Instance().corvalaUserId("u42");
        PlayerInfo::Instance().playerNickName("Me");
        RealPVPManager::Instance().ResetForTests();
        Net::Instance().ResetForTests();
        UIScreenController::ResetForTests();
    }
    void TearDown() override {
        // Runs while the stub still exists. Without it the address of a stub about to be destroyed
        // would stay in a static and reach the next test.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        RealPVPManager::Instance().ResetForTests();
        Net::Instance().ResetForTests();
        UIScreenController::ResetForTests();
        // One test sets the server's time here; clearing it keeps that clock out of the tests that
        // follow.
        OnlineSettings::SetForTests({});
        PlayerInfo::Reset();
    }
    // Advances the engine by a sixtieth of a second but sleeps just half a millisecond, which
    // gives the server's thread time to work. Engine time therefore runs much faster than real
    // time: 200 frames are about 3.3 engine seconds and can pass in little more than 0.1 real
    // seconds.
    void frame() {
        engine.runFrame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // For tests that expect a callback. The limit is 20 seconds of real time; when it runs out the
    // last state of `done` is returned, so the caller must assert on the result.
    bool pumpUntil(const std::function<bool()>& done) {
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             !done() && std::chrono::steady_clock::now() < until;)
            frame();
        return done();
    }
    // Frames until the server has seen `count` requests on `path` and their replies are back.
    void waitFor(const std::string& path, std::size_t count = 1) {
        // `count` is the total since the stub was made, not the number of new requests. A test
        // that sends again passes the running total, or the count taken before plus the new ones.
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             stub.requestCount(path) < count && std::chrono::steady_clock::now() < until;)
            frame();
        // A failed assertion leaves this helper alone; the calling test goes on with its next
        // line.
        ASSERT_GE(stub.requestCount(path), count) << path;
        // The server has seen the request, but its reply still has to travel back and be handled
        // in a frame. Tests that expect nothing to happen rely on these extra frames too: without
        // them they would pass before the reply arrived.
        for (int i = 0; i < 200; ++i) frame();
    }
    // Copies of the requests on one path, in the order in which the stub lists them. Callers take
    // `.at(0)`, which throws and so fails the test when nothing was sent.
    std::vector<HttpStub::Request> sent(const std::string& path) const {
        std::vector<HttpStub::Request> out;
        for (const auto& r : stub.requests())
            if (r.path == path) out.push_back(r);
        return out;
    }
    static RealPvpDataControl& data() { return RealPVPManager::Instance().DataControl(); }
    static RealPvpRankControl& ranks() { return RealPVPManager::Instance().RankControl(); }

    // Members are built in this order and destroyed in reverse: the data path is set before the
    // engine starts and stays until the engine is gone.
    testkit::ScopedDataPath prefs_;
    eng::Engine engine;
    HttpStub stub;
};

// The request's own fields, in order, before the client's common ones; and its signature over the
// identifier and the texts named.
void ExpectForm(const HttpStub::Request& r, const std::vector<std::string>& names,
                const std::vector<std::string>& signedTexts) {
    // Collects names up to `userid`, the first of the common fields. What comes from there on is
    // not compared.
    std::vector<std::string> own;
    for (const auto& [name, value] : r.form) {
        if (name == "userid") break;
        own.push_back(name);
    }
    EXPECT_EQ(own, names) << r.path;
    // The signed text is the identifier followed by the given texts with nothing between them, so
    // their order matters. For the settle request "room9u42" follows the identifier; "u42room9"
    // would give another checksum.
    std::string text = r.field("identifier");
    for (const std::string& s : signedTexts) text += s;
    EXPECT_EQ(r.field("checksum"), services::signedChecksum(text)) << r.path;
}

// Sends one request of each kind and examines the forms alone; what the replies do is left to the
// other tests.
TEST_F(PvpWebTest, EveryRequestCarriesItsFieldsInOrderAndItsSignature) {
    stub.route("/photon/randUser", HttpStub::Reply{200, R"({"code":6107})"});
    data().ActivityID("S8");
    data().PreId("S7");
    RealPVPManager::Instance().MatchControl.SetRoomID("room9");
    Net& net = Net::Instance();
    // The nickname is emptied between the two match requests. The first must still arrive with
    // "Me", which shows that the name is taken when the call is made and not when the request goes
    // out.
    net.SendRealPvpRandUser(1, 120, true, NetDirectorTypes::tLeagueType::None);
    PlayerInfo::Instance().playerNickName("");
    net.SendRealPvpRandUser(2, 120, false, NetDirectorTypes::tLeagueType::None);
    net.GetRealPvpInfo(3);
    net.GetRealPvpState();
    net.GetRecieveSeasonAward();
    net.RealPvpSettleHeart();
    net.GetRealPvpRankList_All();
    net.GetRealPvpRankList_Region();
    // Waits for the request made last and for the path that is used twice. The remaining requests
    // have the same frames to arrive in.
    waitFor("/photon/getAreaPvpRank");
    waitFor("/photon/randUser", 2);

    // Taken from a request that was sent, so the expected signatures follow the build's own
    // version and channel instead of fixed texts.
    const std::string version = sent("/photon/getPvpInfo").at(0).field("version");
    const std::string channel = sent("/photon/getPvpInfo").at(0).field("channel");
    auto match = sent("/photon/randUser");
    ASSERT_EQ(match.size(), 2u);
    // Sent one after the other, the two may reach the server in either order: the first carries the
    // board and the extra information, so it has the longer form.
    std::sort(match.begin(), match.end(),
              [](const auto& a, const auto& b) { return a.form.size() > b.form.size(); });
    const HttpStub::Request& first = match[0];
    // The signature covers the first two arguments of the call, here 1 and 120, between the role
    // and the season id. The second request differs from this one just in its 2.
    ExpectForm(first,
               {"id", "role", "theme", "nick", "number", "skids", "matchType", "userIntegral", "rank",
                "channel", "hbd", "extraInfo", "best", "PvpCode", "effect"},
               {"u42", version, first.field("role"), "1", "120", "1.5.0", "S8"});
    EXPECT_EQ(first.field("id"), "S8");
    EXPECT_EQ(first.field("nick"), "Me");
    EXPECT_EQ(match[1].field("nick"), "") << "the profile's name as it is: none";
    EXPECT_EQ(first.field("matchType"), "2");
    EXPECT_EQ(first.field("extraInfo"), "0,0");
    EXPECT_EQ(first.field("hbd").find('#'), std::string::npos) << "the board's '#' travel as '^'";
    EXPECT_EQ(first.field("effect"), "") << "no effect skill switched on";
    ExpectForm(match[1],
               {"id", "role", "theme", "nick", "number", "skids", "matchType", "userIntegral", "rank",
                "channel", "best", "PvpCode", "effect"},
               {"u42", version, first.field("role"), "2", "120", "1.5.0", "S8"});

    const auto info = sent("/photon/getPvpInfo");
    ASSERT_EQ(info.size(), 2u);
    for (const auto& r : info)
        ExpectForm(r, {"channel", "version", "type", "id", "PvpCode"}, {"u42", channel, version});
    // Sent one after the other, the two may reach the server in either order.
    std::vector<std::string> types{info[0].field("type"), info[1].field("type")};
    // `GetRealPvpInfo(3)` sends its argument as the type and `GetRealPvpState` sends 2 on the same
    // path. Sorting makes the check independent of arrival order.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<std::string>{"2", "3"}));
    const auto award = sent("/photon/recieveSeasonAward").at(0);
    // The previous season and the current one are both signed, in that order; `id` names the
    // season whose award is claimed.
    ExpectForm(award, {"channel", "version", "id", "curId", "PvpCode"}, {"u42", "S7", "S8"});
    EXPECT_EQ(award.field("id"), "S7");
    const auto settle = sent("/photon/settleHeart").at(0);
    ExpectForm(settle, {"roomId"}, {"room9", "u42"});
    EXPECT_EQ(settle.field("roomId"), "room9");
    for (const char* path : {"/photon/getphotonPvpRank", "/photon/getAreaPvpRank"}) {
        const auto r = sent(path).at(0);
        ExpectForm(r, {"channel", "version", "sortId", "start", "limit"}, {"u42", channel, version});
        // The list asks for 100 places. A row numbered 101 is dropped when such a list is read, as
        // the rank-list test shows.
        EXPECT_EQ(r.field("limit"), "100");
    }
}

TEST_F(PvpWebTest, ASeasonReplyFillsTheSeasonTheLadderAndTheLists) {
    // Loads the Chinese texts, from which the name of area 19 comes. It also gives the text table
    // a chance to override "Bronze", which the last check rules out.
    ShippedStringsIn table("chinese");
    stub.route("/photon/getPvpInfo", HttpStub::Reply{200, Reply(Season())});
    int ran = 0;
    Net::Instance().GetAllRealPvpInfo([&] { ++ran; });
    // The action runs after the reply has been read into the model, so all the checks below may
    // follow at once.
    ASSERT_TRUE(pumpUntil([&] { return ran > 0; }));
    RealPVPManager& pvp = RealPVPManager::Instance();
    EXPECT_TRUE(pvp.HasData());
    EXPECT_EQ(pvp.ActivityID(), "S8");
    EXPECT_EQ(pvp.PreId(), "S7");
    EXPECT_TRUE(data().IsActivity());
    EXPECT_FALSE(data().LimitFunction());
    ASSERT_EQ(data().PvpRankConfigs().size(), 2u) << "the record of rank 0 dropped";
    // The rank, its step, stars and points travel in one number. 210020040 divided by 100000000
    // gives rank 2; the remaining 10020040 holds step 1 in the ten millions; the remaining 20040
    // is 2 stars times 10000 plus 40 points.
    EXPECT_EQ(data().PvpRank(), 2);
    EXPECT_EQ(data().PvpSmallRank(), 1);
    EXPECT_EQ(data().PvpRankStar(), 2);
    EXPECT_EQ(data().PvpRankIntergral(), 40);
    EXPECT_EQ(data().UserIntegral(), 120);
    EXPECT_EQ(data().TopRank(), 3);
    EXPECT_FLOAT_EQ(data().BestTime(), 41.5f);
    EXPECT_EQ(data().UnDrop(), 2);
    // Two wins in a row, looked up under "2" in the `winConfig` of the player's rank, give 10.
    EXPECT_EQ(data().WinTimesScore(), 10);
    EXPECT_EQ(data().Season_Name(), "Season 8");
    EXPECT_EQ(pvp.GetRankStarByIndex(3), -1);
    EXPECT_EQ(ranks().allRank, 37);
    EXPECT_EQ(ranks().areaIndex, 19);
    EXPECT_EQ(ranks().CurAreaName(), "广东省");
    ASSERT_EQ(ranks().rankListAward.size(), 1u);
    // The range "1-3" is split at its '-'; the upper end is the 3.
    EXPECT_EQ(ranks().rankListAward[0].rangeUp, 3);
    ASSERT_EQ(ranks().rankListAward[0].awards.size(), 1u);
    const RealPvpRankConfig* bronze = data().GetConfig(1);
    ASSERT_NE(bronze->RewardItem(1), nullptr) << "the entry that is no object skipped";
    EXPECT_EQ(bronze->RewardItem(1)->Num(), 50);
    EXPECT_EQ(bronze->rankName(), "Bronze") << "the server's name, not the text table's";
}

// A season reply that fails or does not read keeps the model and the waiting action, which the next
// season reply that reads runs once.
TEST_F(PvpWebTest, AFailedOrUnreadableSeasonReplyKeepsTheModelAndTheWaitingAction) {
    Json notAnObject = Season(), missing = Season();
    notAnObject["matchConfig"]["userInfo"] = "nope";
    missing["matchConfig"].erase("userInfo");
    // A race reward naming no place, and a list range without its '-', end the reading there.
    Json placeless = Season();
    placeless["matchConfig"]["rankConfig"][0]["reward"] = Json::array({{{"num", 1}}});
    Json rangeless = Season();
    rangeless["matchConfig"]["rankAwards"] =
        Json::array({{{"rankRange", "1-3"}, {"rankAward", Json::array()}}, {{"rankRange", "4"}}});
    // Reading goes key by key and keeps what came before a fault, so the flags tell where each
    // case stopped. A reward without its place ends the reading before the stars are read; a bad
    // list range ends it after the stars and after one list award.
    const struct {
        const char* name;
        HttpStub::Reply reply;
        bool activityRead;  // keys before the fault were kept
        bool starsRead = false;
        std::size_t listAwards = 0;  // list rewards read before the fault
    } cases[] = {
        {"refused", {200, R"({"code":3,"data":{"isOpen":1}})"}, false},
        {"no code", {200, R"({"data":{"isOpen":1}})"}, false},
        {"garbage", {200, "<html>oops"}, false},
        {"server error", {500, "down"}, false},
        {"userInfo not an object", {200, Reply(notAnObject)}, true},
        {"userInfo missing", {200, Reply(missing)}, true},
        {"reward without its place", {200, Reply(placeless)}, true},
        {"list range without its '-'", {200, Reply(rangeless)}, true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ended with a good season in the model, which would make the checks for
        // nothing read fail.
        RealPVPManager::Instance().ResetForTests();
        stub.route("/photon/getPvpInfo", c.reply);
        int ran = 0;
        // The stub's count runs on through the loop. With three requests a case, the second case
        // starts from 3 and waits for 4 and then for 6.
        const std::size_t before = stub.requestCount("/photon/getPvpInfo");
        Net::Instance().GetAllRealPvpInfo([&] { ++ran; });
        waitFor("/photon/getPvpInfo", before + 1);
        // The action was handed over with the failed request and must not run on it. It stays with
        // the network manager, which is why only the PVP manager is reset at the top of the loop.
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(RealPVPManager::Instance().HasRankStarConfig(), c.starsRead);
        EXPECT_EQ(data().IsActivity(), c.activityRead);
        EXPECT_EQ(ranks().rankListAward.size(), c.listAwards);

        stub.route("/photon/getPvpInfo", HttpStub::Reply{200, Reply(Season())});
        // Neither request brings an action of its own. The first good reply runs the one left
        // waiting and clears it, the second finds none, so `ran` ends at 1 and the next case
        // starts with nothing waiting.
        Net::Instance().GetRealPvpInfo(3);
        Net::Instance().GetRealPvpInfo(3);
        waitFor("/photon/getPvpInfo", before + 3);
        EXPECT_EQ(ran, 1) << "the next season reply that reads runs it, once";
    }
}

TEST_F(PvpWebTest, ASilentServerLeavesTheCallerWaitingUntilItAnswers) {
    HttpStub::Reply held{200, Reply(Season())};
    // A held request is counted by the stub although no reply leaves it. `waitFor` therefore
    // returns, and its extra frames show that the caller really is kept waiting.
    held.hold = true;
    stub.route("/photon/getPvpInfo", held);
    int ran = 0;
    Net::Instance().GetAllRealPvpInfo([&] { ++ran; });
    waitFor("/photon/getPvpInfo");
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(RealPVPManager::Instance().HasData());
    stub.release();
    ASSERT_TRUE(pumpUntil([&] { return ran > 0; }));
    EXPECT_TRUE(RealPVPManager::Instance().HasData());
}

// The match reply: the race server, the players with names, the first shared index; robots drawn
// from their own tables without touching the race's generator.
TEST_F(PvpWebTest, AMatchReplyFillsTheMatchAndSkipsBadEntries) {
    Json players = Json::array();
    players.push_back({{"uid", "u42"},
                       {"nick", "Me"},
                       {"role", "4"},
                       {"skids", "x"},
                       {"topRank", 12},
                       {"areaRank", "3"},
                       {"area", 2},
                       {"extraInfo", "1,205"},
                       {"hbd", "a^b,c^d"}});
    // This player is left out for want of a name, yet its `pvpRand` still counts: it is the first
    // entry that has one, so the shared index becomes 3 and the robot's 9 is ignored.
    players.push_back({{"uid", "u7"}, {"role", "999"}, {"pvpRand", "3"}});  // no name: left out
    players.push_back("not an object");  // the index found already: left out like a nameless one
    // The `role` and `theme` sent for a robot are not used: its character is drawn from a table
    // and its theme stays 0. The `aiId` is read, as level 5.
    players.push_back({{"uid", "-20000"},
                       {"nick", "Bot"},
                       {"role", "4"},
                       {"theme", 3},
                       {"aiId", "5"},
                       {"extraInfo", "0"},
                       {"pvpRand", 9}});
    stub.route("/photon/randUser",
               HttpStub::Reply{200, Reply({{"roomId", "r1"}, {"master", "m"}, {"player", players}})});
    int events = 0;
    // `sub` holds the subscription. It is declared after `events`, which the handler refers to, so
    // it is destroyed first.
    auto sub = RealPVPManager::Instance().MatchControl.MatchPlayerData.subscribeScoped(
        [&](const std::vector<RealPvpRankPlayer>& list, const std::string& room, const std::string& master,
            NetDirectorTypes::tLeagueType) {
            ++events;
            EXPECT_EQ(list.size(), 2u);
            EXPECT_EQ(room, "r1");
            EXPECT_EQ(master, "m");
        });
    bool done = false;
    Net::Instance().SendRealPvpRandUser(1, 0, false, NetDirectorTypes::tLeagueType::League,
                                        [&](const auto&) { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(events, 1);
    RealPvpMatchControl& match = RealPVPManager::Instance().MatchControl;
    EXPECT_EQ(match.RoomID(), "r1");
    EXPECT_EQ(match.randomIndex(), 3) << "the first entry that has it";
    ASSERT_EQ(match.PvpRankPlayers().size(), 2u);
    const RealPvpRankPlayer& me = match.PvpRankPlayers()[0];
    EXPECT_EQ(me.role, 4);
    EXPECT_EQ(me.skids, 0) << "a board that does not read";
    EXPECT_TRUE(me.isSuperVip);
    // "1,205" is split at the comma: the 1 marks the super VIP and 205 is the treasure. The
    // robot's "0" has no second piece, so its treasure is -1.
    EXPECT_EQ(me.treasureID, 205);
    // Undoes the replacement made when sending, where each '#' of the board travels as '^'.
    EXPECT_EQ(me.hoverboardData, "a#b,c#d");
    // The player's own entry also refreshes the places held by the rank control: 12 nationwide and
    // 3 in the area.
    EXPECT_EQ(ranks().allRank, 12);
    EXPECT_EQ(ranks().areaRank, 3);
    const RealPvpRankPlayer& bot = match.PvpRankPlayers()[1];
    EXPECT_EQ(bot.theme, 0);
    EXPECT_EQ(bot.aiLevel, 5);
    EXPECT_EQ(bot.treasureID, -1);
    const auto& roles = RealPvpMatchControl::randCharacter();
    const auto& boards = RealPvpMatchControl::boardType();
    EXPECT_NE(std::find(roles.begin(), roles.end(), bot.role), roles.end());
    EXPECT_NE(std::find(boards.begin(), boards.end(), bot.skids), boards.end());
    // A robot's character and board: each from a generator seeded by the engine's random numbers.
    eng::Rng::global().seed(77);
    // A second generator with the same seed foretells the draws of the global one. For each value
    // one global draw seeds a fresh generator, and that one picks the index; its upper bound is
    // exclusive, so the table's size is a valid limit.
    eng::Rng engineDraws(77);
    const auto drawn = [&](const std::vector<int>& table) {
        eng::Rng own(static_cast<uint32_t>(engineDraws.range(0, 99999999)));
        return table[static_cast<std::size_t>(own.range(0, static_cast<int>(table.size())))];
    };
    // Each robot takes two global draws, the character's before the board's. An extra draw or a
    // swapped order would put all later robots out of step, which is why five are read in a row.
    for (int i = 0; i < 5; ++i) {
        const RealPvpRankPlayer robot =
            RealPvpMatchControl::ReadPlayer(Json{{"uid", "10000"}, {"nick", "Bot"}});
        EXPECT_EQ(robot.role, drawn(roles));
        EXPECT_EQ(robot.skids, drawn(boards));
    }
    // With true the robot's id is left out; with false the ids of all the match's players are
    // joined by commas.
    EXPECT_EQ(match.PlayerIDS(true), "u42");
    EXPECT_EQ(match.PlayerIDS(false), "u42,-20000");

    // An empty list, or an entry that is no object while the index is still looked for, raises nothing
    // and keeps the match's room.
    for (const Json& list : {Json::array(), Json::array({"not an object", players[0], players[1]})}) {
        // Position decides what a bad entry does. In the first reply the text came after the index
        // had been found and was merely skipped; here it comes first, so the reading stops before
        // the room is set.
        SCOPED_TRACE(list.dump());
        stub.route("/photon/randUser", HttpStub::Reply{200, Reply({{"roomId", "r2"}, {"player", list}})});
        done = false;
        Net::Instance().SendRealPvpRandUser(2, 0, false, NetDirectorTypes::tLeagueType::None,
                                            [&](const auto&) { done = true; });
        ASSERT_TRUE(pumpUntil([&] { return done; }));
        EXPECT_EQ(events, 1);
        EXPECT_EQ(match.RoomID(), "r1");
    }
    // The plain form keeps every entry as it is, the nameless one too, and leaves the index and room.
    const int index = match.randomIndex();
    // All four entries stay, the bare text among them, because this form neither filters by name
    // nor looks for the index.
    match.SetPvpRankPlayersData(players);
    EXPECT_EQ(match.PvpRankPlayers().size(), players.size());
    EXPECT_EQ(match.randomIndex(), index);
    EXPECT_EQ(match.RoomID(), "r1");
}

TEST_F(PvpWebTest, RankListsPutAnUnlistedOwnEntryFirstAndDropPlacesBeyondTheList) {
    // This value is remembered with a fetched list. The cache counts as fresh as long as the
    // player's rank data still equals it.
    data().PvpRankData(300000000);
    Json list = Json::array();
    list.push_back(
        {{"userid", "a"}, {"rank", 1}, {"n", "x"}, {"nick", "A"}, {"score", "5"}, {"extr", "1,3"}});
    // Place 101 lies beyond the 100 asked for, so the row is dropped. The text after it is kept as
    // a row of default values, which makes three rows together with the player's own.
    list.push_back({{"userid", "b"}, {"rank", "101"}});
    list.push_back("junk");
    stub.route(
        "/photon/getphotonPvpRank",
        HttpStub::Reply{200, Reply({{"myrank", {{"userid", "u42"}, {"rank", 0}}}, {"ranklist", list}})});
    bool called = false;
    Net::Instance().GetRealPvpRankList_All([&](const auto& self, const auto& rows) {
        // Set before the assertions, because a failed one returns from the lambda and the pump
        // would otherwise wait out its 20 seconds.
        called = true;
        ASSERT_TRUE(self.has_value());
        // Rank 0 in `myrank` means that the player is not on the list. The own entry is then
        // marked special and put in front, with the name from the profile since the reply gives
        // none.
        EXPECT_TRUE(self->isSpecial);
        EXPECT_EQ(self->_nickName, "Me");
        ASSERT_EQ(rows.size(), 3u) << "own entry, A, and the junk entry with the defaults";
        EXPECT_EQ(rows[0]._userid, "u42");
        EXPECT_EQ(rows[1]._nickName, "A");
        EXPECT_EQ(rows[1]._vip, 1);
    });
    ASSERT_TRUE(pumpUntil([&] { return called; }));
    EXPECT_FALSE(ranks().NeedGetRankListData_All(300000000));
    EXPECT_TRUE(ranks().NeedGetRankListData_All(300000001)) << "the player moved since";

    // The own row takes the profile's name as it stands.
    PlayerInfo::Instance().playerNickName("");
    stub.route(
        "/photon/getAreaPvpRank",
        HttpStub::Reply{200, Reply({{"myrank", {{"userid", "u42"}, {"rank", 3}}}, {"ranklist", list}})});
    called = false;
    Net::Instance().GetRealPvpRankList_Region([&](const auto& self, const auto&) {
        called = true;
        ASSERT_TRUE(self.has_value());
        EXPECT_EQ(self->_nickName, "");
    });
    ASSERT_TRUE(pumpUntil([&] { return called; }));
}

// A rank list that fails, cannot be read or is refused never calls back and leaves the cache as it
// was, so the tab asks again the next time it is chosen.
TEST_F(PvpWebTest, AFailedRankListNeverCallsBackAndKeepsTheCacheToRefresh) {
    data().PvpRankData(300000000);
    const struct {
        const char* name;
        HttpStub::Reply reply;
    } cases[] = {
        {"refused", {200, R"({"code":3})"}},
        {"garbage", {200, "<html>oops"}},
        {"server error", {500, "down"}},
    };
    for (const auto& c : cases) {
        for (const bool region : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (region ? " regional" : " nationwide"));
            const char* path = region ? "/photon/getAreaPvpRank" : "/photon/getphotonPvpRank";
            stub.route(path, c.reply);
            int called = 0;
            auto heard = [&](const auto&, const auto&) { ++called; };
            // The two lists have separate paths and separate counts, and each grows by one with
            // every case.
            const std::size_t before = stub.requestCount(path);
            if (region)
                Net::Instance().GetRealPvpRankList_Region(heard);
            else
                Net::Instance().GetRealPvpRankList_All(heard);
            waitFor(path, before + 1);
            EXPECT_EQ(called, 0);
            // A failed fetch must not record the rank data as fetched; otherwise the tab would
            // take an empty cache for a fresh one.
            EXPECT_TRUE(region ? ranks().NeedGetRankListData_Region(300000000)
                               : ranks().NeedGetRankListData_All(300000000));
        }
    }
}

// Starts each test in season S8 with the award of S7 still to be claimed, and a server that
// answers the claim with 500 coins. Resetting the profile and loading it again plays the part of a
// restart.
class SeasonAwardTest : public PvpWebTest {
  protected:
    void SetUp() override {
        // Has to come first: it resets the PVP manager and would wipe the season ids set below.
        PvpWebTest::SetUp();
        data().ActivityID("S8");
        data().PreId("S7");
        Json user = {
            {"rank", 100000000},
            {"seasonRank", 2},
            {"rankAwards",
             {{"rankAward", Json::array({{{"type", "Currencys"}, {"award", "COIN"}, {"num", "500"}}})}}},
            {"title", "Season 7"}};
        stub.route("/photon/recieveSeasonAward", HttpStub::Reply{200, Reply({{"userInfo", user}})});
    }
    // Asks for the profile anew on each call, as some tests reset and reload it between two
    // readings.
    int coins() const { return PlayerInfo::Instance().amountOfCoins(); }
    // The mark belongs to one user and one season, so a claim for S7 does not block one for S6.
    std::string key() const { return RealPvpDataControl::SeasonAwardKey("u42", "S7"); }
};

TEST_F(SeasonAwardTest, TheAwardIsGrantedOnceAcrossARepeatedReplyAndARestart) {
    const int before = coins();
    // True means that an award is still to be claimed. The value turns false once the claim has
    // been marked.
    ASSERT_TRUE(data().HasGetPrfSeasonArard());
    RealPVPManager::Instance().InPvpGame();  // claims instead of opening the lobby
    waitFor("/photon/recieveSeasonAward");
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPSinglePropScreen")
        << "the lobby, for the grant";
    // Cleared so that the later check proves the lobby was opened again and does not find the name
    // left by the first claim.
    UIScreenController::topScreenName.clear();
    Net::Instance().GetRecieveSeasonAward();  // the same claim again: its reply comes twice
    waitFor("/photon/recieveSeasonAward", 2);
    // Two good replies have been handled by now, but the second finds the mark and adds nothing:
    // 500 coins, not 1000.
    EXPECT_EQ(coins(), before + 500);
    EXPECT_EQ(ranks().seasonRank, 2);
    EXPECT_EQ(Net::Instance().LastSeasonReward().SeaonTitle, "Season 7");
    EXPECT_FALSE(data().HasGetPrfSeasonArard());
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPSinglePropScreen")
        << "a claimed award still lets the player into the mode";

    // A restart: the mark was saved; a late reply of the claimed season grants nothing.
    eng::Prefs::reload();
    // The preferences were just read back from their file, so a 1 here proves that the claim
    // itself saved the mark.
    EXPECT_EQ(eng::Prefs::getInt(key()), 1);
    EXPECT_FALSE(data().HasGetPrfSeasonArard());
    UIScreenController::topScreenName.clear();
    Net::Instance().GetRecieveSeasonAward();
    waitFor("/photon/recieveSeasonAward", 3);
    EXPECT_EQ(coins(), before + 500);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPSinglePropScreen");
}

TEST_F(SeasonAwardTest, AStopBetweenMarkAndGrantNeverGrantsTwice) {
    // The stop: the mark reached the file, the grant did not (the profile went back to before).
    eng::Prefs::setInt(key(), 1);
    // Saving and reloading puts the mark where a restarted game would find it, not just in memory.
    ASSERT_TRUE(eng::Prefs::save());
    eng::Prefs::reload();
    const int before = coins();
    EXPECT_FALSE(data().HasGetPrfSeasonArard());
    RealPVPManager::Instance().InPvpGame();
    testkit::LogCapture log;
    // Claims although the season is marked, so that a full award reply arrives and has to be
    // turned down by the mark.
    Net::Instance().GetRecieveSeasonAward();
    waitFor("/photon/recieveSeasonAward");
    EXPECT_EQ(coins(), before);
    EXPECT_FALSE(log.contains("RealPVPNetworkManager")) << "a claimed award is no event of the log";
}

// The reverse of the stop tested before. The mark is kept in two places, the preferences and the
// profile; with the preference set back to 0, the one in the profile must be enough to refuse a
// second grant.
TEST_F(SeasonAwardTest, TheProfilesWriteHoldsTheMarkWithThePrize) {
    const int before = coins();
    Net::Instance().GetRecieveSeasonAward();
    waitFor("/photon/recieveSeasonAward");
    ASSERT_EQ(coins(), before + 500);
    // The stop: the profile's write reached the file, the preference's did not.
    eng::Prefs::setInt(key(), 0);
    ASSERT_TRUE(eng::Prefs::save());
    eng::Prefs::reload();
    PlayerInfo::Reset();
    PlayerInfo::Instance().Load();
    PlayerInfo::Instance().corvalaUserId("u42");
    EXPECT_EQ(coins(), before + 500) << "the prize went into the same write as the mark";
    EXPECT_FALSE(data().HasGetPrfSeasonArard());
    Net::Instance().GetRecieveSeasonAward();
    waitFor("/photon/recieveSeasonAward", 2);
    EXPECT_EQ(coins(), before + 500);
}

// The season's rank reward ("settleReward") is paid with the claim's mark, not when the reward popup
// shows: the claim is made once, so a stop after the reply and before the popup (the popup still
// queued) would otherwise keep the mark and lose the reward for good.
TEST_F(SeasonAwardTest, AStopBeforeTheRewardPopupShowsKeepsTheSeasonsRankReward) {
    // Rewards are joined by '-', and the parts of each by '#', with the count last. This text pays
    // 300 coins and 2 keys.
    stub.route("/photon/recieveSeasonAward",
               HttpStub::Reply{200, Reply({{"userInfo",
                                            {{"rank", 100000000},
                                             {"preRank", 200000000},
                                             {"settleReward", "COIN#Currencys#300-KEY#Currencys#2"}}}})});
    const int coinsBefore = coins();
    const int keysBefore = PlayerInfo::Instance().amountOfKeys();
    Net::Instance().GetRecieveSeasonAward();
    waitFor("/photon/recieveSeasonAward");
    const auto queued = UIScreenController::popupQueueNames();
    // The popup is still in the queue, so the coins and keys found after the restart cannot have
    // been paid by showing it.
    ASSERT_EQ(std::count(queued.begin(), queued.end(), "RealPvpSeasonRewardPopup"), 1) << "not shown yet";
    // The stop: nothing after the reply ran; the restart reads the files.
    eng::Prefs::reload();
    // The test saves nothing itself. The amounts survive the reset just because handling the reply
    // wrote the profile.
    PlayerInfo::Reset();
    PlayerInfo::Instance().Load();
    PlayerInfo::Instance().corvalaUserId("u42");
    EXPECT_FALSE(data().HasGetPrfSeasonArard()) << "the claim is not asked again";
    EXPECT_EQ(coins(), coinsBefore + 300);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keysBefore + 2);
}

// Another season's reply while the reward popup stands open: its rank list of another shape keeps the
// list shown, and neither the lobby nor a second popup is queued.
TEST_F(SeasonAwardTest, AReplyWhileThePopupIsOpenKeepsTheShownListAndQueuesNothing) {
    const int before = coins();
    Net::Instance().GetRecieveSeasonAward();
    waitFor("/photon/recieveSeasonAward");
    ASSERT_EQ(Net::Instance().LastSeasonReward().rankAwards.size(), 1u);
    // Stands for a popup on screen. The flag is static and has to be taken back by the test.
    RealPvpSeasonRewardPopup::isOpen = true;
    UIScreenController::topScreenName.clear();
    // Another season has another key, so the mark of S7 does not stop this reply and it is read as
    // a new award.
    data().PreId("S6");
    stub.route("/photon/recieveSeasonAward",
               HttpStub::Reply{200, Reply({{"userInfo", {{"rank", 100000000}, {"rankAwards", "none"}}}})});
    Net::Instance().GetRecieveSeasonAward();
    waitFor("/photon/recieveSeasonAward", 2);
    // Taken back ahead of the assertions: a failed `ASSERT` returns at once and would leave the
    // flag set for later tests.
    RealPvpSeasonRewardPopup::isOpen = false;
    EXPECT_EQ(coins(), before + 500);
    ASSERT_EQ(Net::Instance().LastSeasonReward().rankAwards.size(), 1u) << "the list shown before";
    const auto queued = UIScreenController::popupQueueNames();
    // The one entry is the popup queued by the first claim.
    EXPECT_EQ(std::count(queued.begin(), queued.end(), "RealPvpSeasonRewardPopup"), 1);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "");
}

TEST_F(SeasonAwardTest, AFailedClaimStillOpensTheLobby) {
    stub.route("/photon/recieveSeasonAward", HttpStub::Reply{200, R"({"code":1})"});
    const int before = coins();
    Net::Instance().GetRecieveSeasonAward();
    waitFor("/photon/recieveSeasonAward");
    EXPECT_EQ(coins(), before);
    // A refused claim sets no mark, so the award is not lost, and the player gets into the mode
    // all the same.
    EXPECT_TRUE(data().HasGetPrfSeasonArard()) << "asked again next time";
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPSinglePropScreen");
}

// The shipped game against the local services: their season reads and is open at their clock.
TEST_F(PvpWebTest, TheLocalServicesSeasonOpensTheModeNow) {
    testkit::TempDir dir;
    // `api` uses the store and is declared after it, so it is destroyed before the store and its
    // folder.
    services::Store store{dir.file("state.sqlite")};
    services::GameApi::Config config;
    config.now = [] { return std::int64_t{1767225600 + 40 * 86400}; };  // 2026-02-10 00:00 UTC
    services::GameApi api{stub, store, config};
    const std::string document = api.settingsDocument();
    const std::string key = "[share_systime]";
    const std::size_t at = document.find(key);
    ASSERT_NE(at, std::string::npos);
    const std::size_t from = at + key.size();
    // The document is a run of bracketed keys, each followed by its value up to the next '['. If
    // this key is the last, `find` returns `npos` and `substr` simply runs to the end of the text.
    const std::string time = document.substr(from, document.find('[', from) - from);
    // Gives the client the services' clock. Whether the season is open is judged against this
    // time, so the result does not depend on the day the test runs.
    OnlineSettings::SetForTests({{"share_systime", time}});
    bool ran = false;
    Net::Instance().GetAllRealPvpInfo([&] { ran = true; });
    ASSERT_TRUE(pumpUntil([&] { return ran; }));
    EXPECT_TRUE(RealPVPManager::Instance().HasData());
    EXPECT_TRUE(RealPVPManager::Instance().SeasonOpenByTime());
    EXPECT_EQ(RealPVPManager::Instance().ActivityID(), "S202602");
    EXPECT_FALSE(data().HasGetPrfSeasonArard());
    EXPECT_EQ(data().Season_Time(), "2026.02.01-2026.03.01") << "its last second, in China time";
    // the home screen's reward slot: the season-end prize of the best rank reached
    const RealPvpRankConfig* top = data().TopConfig();
    ASSERT_NE(top, nullptr);
    const AGeneralItem* prize = top->Season_Reward();
    ASSERT_NE(prize, nullptr) << "the rank names no season reward";
    EXPECT_EQ(prize->itemType(), ItemType::Currencys);
    EXPECT_GT(prize->Num(), 0);
}

// Effect texts: decimal pieces joined by ","; a piece that is not a number throws to the caller.
TEST(RealPVPNetworkManager, EffectListsReadEveryPieceOrThrow) {
    struct Case {
        std::string text;
        std::vector<int> list;  // unused when it throws
        bool throws;
    };
    // Empty pieces are skipped, so "1,,3" gives 1 and 3, but a piece must be a number as a whole:
    // the blank in "3 ,7" makes it throw. 99999999999 exceeds an int's 2147483647 and throws the
    // same `invalid_argument`, not `out_of_range`.
    const Case cases[] = {
        {"", {}, false},    {"3", {3}, false},           {"3,7,12", {3, 7, 12}, false}, {"3,", {3}, false},
        {",3", {3}, false}, {"1,,3", {1, 3}, false},     {"-1,2", {-1, 2}, false},      {"1,x,3", {}, true},
        {"3 ,7", {}, true}, {"99999999999,4", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        if (c.throws) {
            EXPECT_THROW(RealPVPNetworkManager::ParseEffectList(c.text), std::invalid_argument);
            // The variant that does not throw gives up the whole list: "1,x,3" yields nothing, not
            // the 1 read before the fault.
            EXPECT_EQ(RealPVPNetworkManager::EffectListOrNone(c.text), std::vector<int>{});
        } else {
            EXPECT_EQ(RealPVPNetworkManager::ParseEffectList(c.text), c.list);
        }
    }
}

}  // namespace
