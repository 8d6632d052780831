// The duel model: the cup ladder's lookups as one table, the role text, and the readers of the match,
// ranking and history replies over good, partial and bad replies (a refusal changes nothing, an unreadable
// one keeps what it read), the season's rollover and the claims that grant once.
#include "pvp/duel/PVPManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "data/store/Globals.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"
#include "ui/celebration/RewardManager.h"

namespace {

using Json = MyJsonData::Json;
using RT = PVPRewardData::RewardType;

// Builds the result object that the PVPManager callbacks take, without a network. A nonzero
// resultCode returns before the text is parsed, so cases such as reply("", 2) can pass an empty
// text and leave jsonData and contentCode as constructed. With resultCode 0 the text must be valid
// JSON, and contentCode is its "code" key, or -9999 when the key is absent.
GenericNetworkManager::NetworkResult reply(const std::string& text, int resultCode = 0) {
    GenericNetworkManager::NetworkResult r;
    r.resultCode = resultCode;
    if (resultCode != 0) return r;
    r.jsonData = Json::parse(text);
    r.contentCode = r.jsonData->contains("code") ? (*r.jsonData)["code"].get<int>() : -9999;
    return r;
}

// The fixture gives a test a fresh profile, manager, reward queue and preferences, and clears the
// same state again in TearDown, because these are process-wide and would leak into the next test.
// data_ is a member, so it exists before SetUp runs and outlasts TearDown; both Prefs::discard()
// calls fall within its lifetime.
class DuelModel : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        PVPManager::ResetForTests();
        RewardManager::ResetForTests();
        // The ranking reader gives RewardType::None while hasSIM is false, so the reward checks
        // need it set to true. The value is process-wide and stays set until TearDown unpins it.
        Globals::hasSIM = true;
        // The replies name two users and the readers decide which one is Me by comparing ids with
        // this one, so the "me" in the JSON texts below has to match it.
        PlayerInfo::Instance().corvalaUserId("me");
    }
    void TearDown() override {
        Globals::hasSIM.Unpin();
        PlayerInfo::Instance().corvalaUserId("");
        RewardManager::ResetForTests();
        PVPManager::ResetForTests();
        PlayerInfo::Reset();
        eng::Prefs::discard();
    }
    PVPManager& m() { return PVPManager::Instance(); }
    // Listens to one event from now on (and to no earlier one).
    void codes(eng::Event<int>& e) {
        // Clearing first lets a test call this again for its next phase and compare heard_
        // exactly: an empty vector then means that the event was not raised, and {0} that it was
        // raised once with code 0.
        heard_.clear();
        conn_ = e.subscribeScoped([this](int c) { heard_.push_back(c); });
    }
    testkit::ScopedDataPath data_;
    std::vector<int> heard_;
    // Declared after heard_ and therefore destroyed before it, so the subscribed lambda does not
    // outlive the vector it writes to.
    eng::ScopedConnection conn_;
};

TEST(PvpLadder, LookupsFollowTheLadder) {
    struct Case {
        int cup, rank;
        std::size_t row;
        int inside;
    };
    // A row starts one above the previous row's CupSum, and the last column counts cups from that
    // start: 71 cups lie in row 14, which starts at 65 + 1 = 66, so 5 are inside. From 72 cups the
    // rank matters too: 1 and 100 give row 16 with 0 inside, while 0, 101 and 500 stay in row 15,
    // where 80 cups leave 80 - 72 = 8. Negative cups fall to row 0 and are handed back unchanged.
    const Case cases[] = {
        {0, 0, 0, 0},     {3, 0, 0, 3},     {4, 0, 1, 0},   {5, 0, 1, 1},     {7, 0, 1, 3},
        {71, 0, 14, 5},   {71, 1, 14, 5},   {72, 0, 15, 0}, {72, 101, 15, 0}, {72, 1, 16, 0},
        {72, 100, 16, 0}, {80, 500, 15, 8}, {80, 1, 16, 0}, {-5, 0, 0, -5},   {200000072, 0, 17, 0},
    };
    const auto& list = PVPManager::RankConfigList();
    ASSERT_EQ(list.size(), 18u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cup) + " cups, rank " + std::to_string(c.rank));
        // This compares addresses, not contents: the lookup has to return a reference into the
        // shared table, and a copy of the right row would fail.
        EXPECT_EQ(&PVPManager::GetPvpLevelFromCup(c.cup, c.rank), &list[c.row]);
        EXPECT_EQ(PVPManager::GetCupForThisLevel(c.cup, c.rank), c.inside);
    }
    // The sums, the names and the last rows as the table gives them.
    const int sums[] = {3,  7,  11, 15, 19, 23, 28,        33,        38,
                        43, 48, 53, 59, 65, 71, 100000071, 200000071, 300000070};
    // CupSum is the last cup count that still belongs to a row: row 0 ends at 3, so 4 cups open
    // row 1. Changing one sum therefore also shifts the start of the row after it.
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].CupSum, sums[i]) << i;
    {
        // The same rows give Chinese names here and English ones after the block, so the text is
        // looked up when Name() is called and not stored when the table is built. The inner scope
        // ends the Chinese strings before the English ones are installed.
        const ShippedStringsIn chinese("chinese");
        EXPECT_EQ(list[0].Name(), "新手Ⅲ");
        EXPECT_EQ(list[15].Name(), "王者");
        EXPECT_EQ(list[16].RankName(), "疾行王者");
    }
    const ShippedStringsIn english("english");
    EXPECT_EQ(list[0].Name(), "Rookie III");
    EXPECT_EQ(list[15].Name(), "King");
    EXPECT_EQ(list[16].RankName(), "Swift King");
    EXPECT_EQ(list[14].KeyAward, 20);
    EXPECT_EQ(list[16].dlogKey, EventLogTypeDetail::Pvp_king);
}

TEST(PvpLadder, PicturesRewardClassesAndResultWords) {
    const auto& list = PVPManager::RankConfigList();
    EXPECT_EQ(PVPManager::GetBannerTexture(&list[0]), "A_003");
    EXPECT_EQ(PVPManager::GetBannerTexture(&list[7]), "C_002");
    EXPECT_EQ(PVPManager::GetBannerTexture(&list[14]), "E_001");
    EXPECT_EQ(PVPManager::GetBannerTexture(&list[15]), "F");
    EXPECT_EQ(PVPManager::GetBannerTexture(&list[16]), "G");
    EXPECT_EQ(PVPManager::GetBannerTexture(nullptr), "");
    // Indexes count from 0 and picture names from 1, hence 0 gives "Frame_001" and 6 gives
    // "Awards_007". An index outside the range gives an empty name, not a clamped one.
    EXPECT_EQ(PVPManager::GetFrameTexture(0), "Frame_001");
    EXPECT_EQ(PVPManager::GetAwardTexture(6), "Awards_007");
    EXPECT_EQ(PVPManager::GetAwardTexture(7), "");
    EXPECT_EQ(PVPManager::GetFrameTexture(-1), "");
    EXPECT_EQ(PVPManager::GetPVPFrameSpriteName(2), "Award_Frame_Golden");
    EXPECT_EQ(PVPManager::GetPVPFrameSpriteName(5), "");
    EXPECT_EQ(PVPManager::GetPVPFrameSpriteName(9), "");
    // The lower bounds are inclusive: 1000 is already Legend while 999 is Epic, and 100 is Common
    // while 99 is None. Negative cups are None as well.
    const std::pair<int, RT> classes[] = {{1000, RT::Legend}, {999, RT::Epic},   {600, RT::Epic},
                                          {300, RT::Rare},    {100, RT::Common}, {99, RT::None},
                                          {-3, RT::None}};
    for (const auto& [cups, type] : classes)
        EXPECT_EQ(PVPManager::CalculatePVPRewardType(cups), type) << cups;
    // The lead is weighed against the other score and not counted in points: 105 to 100 is a lead
    // of 5 and still a narrow win, but 1 to 0 is a complete one. Equal zeros are a draw and must
    // not end up in the branch for a zero opponent score.
    const std::tuple<int, int, const char*> words[] = {{105, 100, "险胜"}, {110, 100, "胜利"},
                                                       {116, 100, "完胜"}, {1, 0, "完胜"},
                                                       {0, 0, "平局"},     {5, 9, "失败"}};
    {
        const ShippedStringsIn chinese("chinese");
        for (const auto& [mine, other, word] : words) EXPECT_EQ(PVPManager::GetResultStr(mine, other), word);
    }
    const ShippedStringsIn english("english");
    EXPECT_EQ(PVPManager::GetResultStr(105, 100), "Narrow win");
    EXPECT_EQ(PVPManager::GetResultStr(0, 0), "Draw");
    EXPECT_EQ(PVPManager::Instance().ListPointsMall().size(), 5u);
    EXPECT_EQ(PVPManager::Instance().ListPointsMall()[2].BoardType, Rovurirediz::BoardType::halloweenBoard02);
    EXPECT_EQ(PVPManager::Instance().ListPointsMall()[0].RequirePoints, 1000);
}

TEST(PvpRoleText, PartsReadAsFarAsTheTextGoes) {
    struct Case {
        const char* text;
        const char* role;
        int theme, cup, rank, preCup, preRank;
        const char* effects;
        int multiply;
        const char* treasures;
    };
    // The text is split at "|", and its first item again at "_" into role, theme and cups; rank,
    // previous cups, previous rank, effects, multiplier and treasures follow. Missing or empty
    // parts keep 0 or "". A number that does not read becomes 0 without stopping the rest:
    // "slick_x_5|y|3|4" loses theme and rank but still yields cups 5 and previous values 3 and 4.
    const Case cases[] = {
        {"slick_0_12|3|20|8|0,2|7|101,205", "slick", 0, 12, 3, 20, 8, "0,2", 7, "101,205"},
        {"slick_2", "slick", 2, 0, 0, 0, 0, "", 0, ""},
        {"slick", "slick", 0, 0, 0, 0, 0, "", 0, ""},
        {"slick_1_5|2", "slick", 1, 5, 2, 0, 0, "", 0, ""},
        {"slick_1_5|2|3|4|||", "slick", 1, 5, 2, 3, 4, "", 0, ""},
        {"slick_x_5|y|3|4", "slick", 0, 5, 0, 3, 4, "", 0, ""},
        {"", "", 0, 0, 0, 0, 0, "", 0, ""},
        {"a_b_c_d", "a", 0, 0, 0, 0, 0, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PVPManager::RoleParts r = PVPManager::ParseRole(c.text);
        EXPECT_EQ(r.role, c.role);
        EXPECT_EQ(r.theme, c.theme);
        EXPECT_EQ(r.curCup, c.cup);
        EXPECT_EQ(r.curRank, c.rank);
        EXPECT_EQ(r.preCup, c.preCup);
        EXPECT_EQ(r.preRank, c.preRank);
        EXPECT_EQ(r.effectList, c.effects);
        EXPECT_EQ(r.multiply, c.multiply);
        EXPECT_EQ(r.treasureList, c.treasures);
    }
    // A text that ends before its four numbers goes to the debug log, and only while it is on.
    for (const bool debugOn : {false, true}) {
        testkit::LogCapture logs;
        // The switch is a predicate shared by the whole process. It is removed right after the
        // call, before the checks, so that later tests do not run with this one's setting.
        CDebugLog::SetSwitch([debugOn] { return debugOn; });
        PVPManager::ParseRole("slick_1_5|2");
        CDebugLog::SetSwitch(nullptr);
        EXPECT_EQ(logs.contains("see log --- "), debugOn);
        // The count is of items between bars: "slick_1_5|2" has two, although it holds role,
        // theme, cups and rank. Four items are needed to reach the previous rank.
        EXPECT_EQ(logs.contains("the role text ends after 2 items"), debugOn);
    }
    // The lists are stricter than the numbers in ParseRole. Empty items are skipped, but one item
    // that is no number voids the whole list, and the match and history readers then treat the
    // reply as unreadable. An empty text is a valid empty list and not a failure.
    EXPECT_EQ(PVPManager::ParseEffectList("0,2"), (std::vector<int>{0, 2}));
    EXPECT_EQ(PVPManager::ParseEffectList(",3,,"), (std::vector<int>{3}));
    EXPECT_FALSE(PVPManager::ParseEffectList("1,x").has_value());
    EXPECT_EQ(PVPManager::ParseTreasureWear(""), std::vector<int>{});
}

TEST_F(DuelModel, TheLocalRoleTextReadsBackAsTheStanding) {
    m().MyPlayerData.AmountOfCups = 12;
    m().MyPlayerData.Rank = 3;
    m().MyPlayerData.PreTrophy = 20;
    m().MyPlayerData.PreRank = 8;
    // A switch stored past the effect table (an old save) is not sent.
    EffectSkillManager::TurnOnEffectSkill(1, true);
    EffectSkillManager::TurnOnEffectSkill(7, true);
    // Reading the text back through ParseRole ties writer and reader together: a change of field
    // order in only one of them shows up here. The four standing values differ from each other, so
    // a swap cannot pass unnoticed.
    const PVPManager::RoleParts r = PVPManager::ParseRole(m().LocalRoleText());
    EffectSkillManager::TurnOnEffectSkill(1, false);
    EffectSkillManager::TurnOnEffectSkill(7, false);
    EXPECT_EQ(r.effectList, "1");
    EXPECT_EQ(r.role, "slick");
    EXPECT_EQ(r.curCup, 12);
    EXPECT_EQ(r.curRank, 3);
    EXPECT_EQ(r.preCup, 20);
    EXPECT_EQ(r.preRank, 8);
    EXPECT_GE(r.multiply, 1);
}

// The keys come in two sets, "from" and "to", and here the user is on the "from" side. Several
// values disagree on purpose so that the test can tell which source is kept: the role text says 12
// cups but fromTrophy says 40, and fromSuperVIP is 1 although the own value must stay 0.
constexpr const char* kMatch =
    R"({"code":0,"systime":1000,"data":{"pvpId":"p7","actId":"9","ctime":900,"fromId":"me","fromScore":10,)"
    R"("fromRole":"slick_1_12|3|20|8|0,2|7|101","fromNick":"Me","fromGrade":4,"fromTrophy":40,"fromSuperVIP":1,)"
    R"("toId":"op","toScore":420,"toRole":"tag_2_5|9|0|0||3|","toNick":"Rival","toGrade":3,"toWin":1,)"
    R"("toEnd":0,"toHead":"http://pic.example/a","toSkids":"cherry","toSuperVIP":1}})";

TEST_F(DuelModel, MatchRepliesPickTheSidesAndKeepWhatALaterReplyLacks) {
    codes(m().eventMatchPlayerCallback);
    m().OnMatchPlayerCallback(reply(kMatch));
    EXPECT_EQ(heard_, std::vector<int>{0});
    // A reference and not a copy, so the checks after the heartbeat and after the second match
    // reply see what those calls changed in the same object.
    const MatchPlayerData& r = m().MatchPlayer;
    EXPECT_EQ(r.PvpId, "p7");
    EXPECT_EQ(r.SystemTime, 1000);
    EXPECT_EQ(r.CreatTime, 900);
    EXPECT_EQ(r.Me.Id, "me");
    EXPECT_EQ(r.Me.AmountOfCups, 40) << "the trophy key replaces the role text's cups";
    EXPECT_EQ(r.Me.EffectList, (std::vector<int>{0, 2}));
    EXPECT_EQ(r.Me.TreasureList, std::vector<int>{101});
    EXPECT_EQ(r.Me.Multiply, 7);
    EXPECT_EQ(r.Me.SuperVIP, 0) << "the own super-VIP state is the profile's";
    EXPECT_EQ(r.Other.Role, "tag");
    EXPECT_EQ(r.Other.ThemeIndex, 2);
    EXPECT_EQ(r.Other.Rank, 9);
    EXPECT_TRUE(r.Other.IsFirstWin);
    EXPECT_EQ(r.Other.SuperVIP, 1);
    EXPECT_EQ(r.Other.Hoverboard, "cherry");

    // A heartbeat without names, avatars or boards keeps those of the match reply.
    codes(m().eventHeartbeatCallback);
    // This reply carries toRole but no toTrophy, so the cups are taken from the role text again
    // and drop to 5. Nick and avatar have no such second source, which is why a missing key must
    // leave them alone.
    m().OnHeartbeatCallback(
        reply(R"({"code":0,"systime":1005,"data":{"pvpId":"p7","fromId":"me","fromScore":30,)"
              R"("toId":"op","toScore":450,"toEnd":1,"toRole":"tag_2_5|9|0|0||3|"}})"));
    EXPECT_EQ(heard_, std::vector<int>{0});
    EXPECT_EQ(r.Other.Nick, "Rival");
    EXPECT_EQ(r.Other.HeadURL, "http://pic.example/a");
    EXPECT_EQ(r.Other.Score, 450);
    EXPECT_TRUE(r.Other.IsEnd);
    EXPECT_EQ(r.Other.AmountOfCups, 5) << "without the trophy key the role text's cups";

    // The sides follow the user id, whichever key set carries it.
    PlayerInfo::Instance().corvalaUserId("op");
    m().OnMatchPlayerCallback(reply(kMatch));
    EXPECT_EQ(r.Me.Id, "op");
    EXPECT_EQ(r.Other.Id, "me");
}

// A refusal is told with its code; a reply that does not read is logged, raises nothing and keeps what
// it gave before the fault, the two players untouched.
TEST_F(DuelModel, MatchAndHeartbeatRepliesThatFail) {
    // The two code columns differ because the readers report failures differently: 300 passes
    // through both, but another server code such as 7 becomes -1 for the match event and stays 7
    // for the heartbeat. An empty column stands for an unreadable reply, which is logged and
    // raises no event.
    struct Case {
        const char* name;
        GenericNetworkManager::NetworkResult nr;
        std::vector<int> match, heart;
        int64_t systemTime;
        const char* pvpId;
    };
    // The last three cases show the order of reading: systime first, then pvpId, then the players.
    // "bad effect item" keeps 6 and "p9" but not the score 99, because both players are taken over
    // only once both have been read. "bad treasure item" has no systime, so the seeded 1 remains.
    const Case cases[] = {
        {"no opponent yet", reply(R"({"code":300})"), {300}, {300}, 1, ""},
        {"server refusal", reply(R"({"code":7})"), {-1}, {7}, 1, ""},
        {"transport failure", reply("", 2), {-1}, {-1}, 1, ""},
        {"garbage", reply("", 1), {-1}, {-1}, 1, ""},
        {"no data", reply(R"({"code":0,"systime":5})"), {}, {}, 5, ""},
        {"bad effect item",
         reply(
             R"({"code":0,"systime":6,"data":{"pvpId":"p9","fromId":"me","fromRole":"slick_0_1|2|3|4|x|1|",)"
             R"("toId":"op","toScore":99}})"),
         {},
         {},
         6,
         "p9"},
        {"bad treasure item",
         reply(R"({"code":0,"data":{"pvpId":"p8","fromId":"me","toId":"op","toScore":99,)"
               R"("toRole":"slick_0_1|2|3|4||1|7,q"}})"),
         {},
         {},
         1,
         "p8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PVPManager::ResetForTests();
        // Marker values that differ from the replies: the score must still be 7 after both
        // readers, and the time 1 is what the table expects wherever a reply gives no systime.
        m().MatchPlayer.Other.Score = 7;
        m().MatchPlayer.SystemTime = 1;
        testkit::LogCapture logs;
        codes(m().eventMatchPlayerCallback);
        m().OnMatchPlayerCallback(c.nr);
        EXPECT_EQ(heard_, c.match);
        EXPECT_EQ(logs.contains("OnMatchPlayerCallback Exception======================="), c.match.empty());
        codes(m().eventHeartbeatCallback);
        // The heartbeat reader gets the same reply with no reset in between, so the state checks
        // below hold for the two calls together.
        m().OnHeartbeatCallback(c.nr);
        EXPECT_EQ(heard_, c.heart);
        EXPECT_EQ(logs.contains("OnHeartbeatCallback Exception======================="), c.heart.empty());
        EXPECT_EQ(m().MatchPlayer.Other.Score, 7);
        EXPECT_EQ(m().MatchPlayer.SystemTime, c.systemTime);
        EXPECT_EQ(m().MatchPlayer.PvpId, c.pvpId);
    }
}

// curRank appears twice, 38 beside the user object and 40 inside it, to show which one is kept.
// The own reward class follows from preTrophy, where 650 is Epic, while a list entry brings its
// class as trophyRank: 2 is Epic and 7 is out of range.
constexpr const char* kRanking =
    R"({"code":0,"data":{"curMonth":6,"lastDay":12,"preTrophy":650,"curRank":38,"preRank":4,"award":0,)"
    R"("isShield":1,"user":{"win":1,"userId":"me","curRank":40,"trophy":33,"topRank":2,"Character":"",)"
    R"("Hoverboard":"3","SuperVIP":0,"keys":5,"score":120},)"
    R"("list":[{"userid":"a","rank":1,"trophy":80,"role":"http://pic.example/a","nick":"A","Character":"4",)"
    R"("trophyRank":2},{"userid":"b","rank":2,"trophy":70,"nick":"B","trophyRank":7}]}})";

TEST_F(DuelModel, TheRankingReplyIsTheMainRefreshAndPagesAppend) {
    codes(m().eventGetRankListCallback);
    std::vector<bool> told;
    // The flag marks the first page: true raises the event and replaces the list, false appends to
    // it and leaves the event silent. The callback is told in both cases.
    m().OnGetRankListCallback(reply(kRanking), true, [&](bool ok) { told.push_back(ok); });
    EXPECT_EQ(heard_, std::vector<int>{0});
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_EQ(m().SeasonId, 6);
    EXPECT_EQ(eng::Prefs::getInt(PVPManager::SeasonIdKey), 6) << "the first season seen is settled";
    EXPECT_EQ(m().RemainingDays, 12);
    EXPECT_TRUE(m().CanCollectFirstWinToday);
    EXPECT_FALSE(m().HasCompletedFirstWinToday);
    EXPECT_TRUE(m().IsShield);
    EXPECT_EQ(m().Points, 120);
    const PVPPlayerData& me = m().MyPlayerData;
    EXPECT_EQ(me.Rank, 38) << "the data's rank replaces the user's";
    EXPECT_EQ(me.AmountOfCups, 33);
    EXPECT_EQ(me.PreTrophy, 650);
    EXPECT_EQ(me.RewardType, RT::Epic);
    // The user's "Character" is an empty string here and falls back to slick, whereas the list
    // entry's "4" is a number in a string that is converted to the enum.
    EXPECT_EQ(me.characterType, Characters::CharacterType::slick);
    EXPECT_EQ(me.AmountOfRewardKeys, 5);
    ASSERT_EQ(m().ListPlayerData.size(), 2u);
    EXPECT_EQ(m().ListPlayerData[0].RewardType, RT::Epic);
    EXPECT_EQ(m().ListPlayerData[0].characterType, static_cast<Characters::CharacterType>(4));
    EXPECT_EQ(m().ListPlayerData[1].TrophyRank, 7);
    EXPECT_EQ(m().ListPlayerData[1].RewardType, RT{}) << "a class outside 1 to 5 stays unset";
    EXPECT_EQ(PlayerInfo::Instance().Pvp().MaxPvpGrade(), 33);

    // A later page appends and tells only its callback.
    heard_.clear();
    m().OnGetRankListCallback(
        reply(R"({"code":0,"data":{"user":{"trophy":33},"list":[{"userid":"c","rank":3}]}})"), false,
        [&](bool ok) { told.push_back(ok); });
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(m().ListPlayerData.size(), 3u);
    EXPECT_EQ(told.back(), true);

    // A first page without a list refreshes the standing and keeps the ranking.
    m().OnGetRankListCallback(reply(R"({"code":0,"data":{"user":{"trophy":34}}})"), true, {});
    EXPECT_EQ(m().MyPlayerData.AmountOfCups, 34);
    EXPECT_EQ(m().ListPlayerData.size(), 3u);

    // Without a SIM card no reward class shows, though the cups are kept.
    Globals::hasSIM = false;
    m().OnGetRankListCallback(reply(kRanking), true, {});
    // The class is decided while a reply is being read, so the same reply had to be sent again
    // after hasSIM changed.
    EXPECT_EQ(m().MyPlayerData.RewardType, RT::None);
    EXPECT_EQ(m().MyPlayerData.PreTrophy, 650);
    EXPECT_EQ(m().ListPlayerData[0].RewardType, RT::None);
}

// A refusal tells the event and the callback and changes nothing; a reply that does not read tells only
// the callback and keeps what it gave before the fault.
TEST_F(DuelModel, ARankingReplyThatFails) {
    // The last three columns are the state after the failure, starting from season 6, 33 cups and
    // 2 players. The reader goes through curMonth, user and list in that order, so a missing user
    // still moves the season to 9. A list of the wrong type leaves the 2 old players, but a proper
    // list with a bad second entry has already replaced them and keeps its first, hence 1.
    const struct {
        const char* name;
        GenericNetworkManager::NetworkResult nr;
        std::vector<int> heard;
        int season, cups;
        std::size_t players;
    } cases[] = {
        {"refused", reply(R"({"code":3})"), {-1}, 6, 33, 2},
        {"garbage", reply("", 1), {-1}, 6, 33, 2},
        {"no connection", reply("", 2), {-1}, 6, 33, 2},
        {"no user object", reply(R"({"code":0,"data":{"curMonth":9,"list":[]}})"), {}, 9, 33, 2},
        {"a list entry that is no object",
         reply(R"({"code":0,"data":{"curMonth":9,"user":{"trophy":70},"list":[{"userid":"x"},3]}})"),
         {},
         9,
         70,
         1},
        {"a list that is no list",
         reply(R"({"code":0,"data":{"curMonth":9,"user":{"trophy":70},"list":{}}})"),
         {},
         9,
         70,
         2},
        {"data that is no object", reply(R"({"code":0,"data":[1]})"), {}, 6, 33, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the starting state for the next case, since the partial ones before it leave
        // season 9 or a shorter list behind.
        m().OnGetRankListCallback(reply(kRanking), true, {});
        testkit::LogCapture logs;
        codes(m().eventGetRankListCallback);
        // Starts as true so that the check for false also proves that the callback was called.
        bool told = true;
        m().OnGetRankListCallback(c.nr, true, [&](bool ok) { told = ok; });
        EXPECT_EQ(heard_, c.heard);
        EXPECT_FALSE(told);
        EXPECT_EQ(logs.contains("OnGetRankListCallback Exception======================="), c.heard.empty());
        EXPECT_EQ(m().SeasonId, c.season);
        EXPECT_EQ(m().MyPlayerData.AmountOfCups, c.cups);
        EXPECT_EQ(m().ListPlayerData.size(), c.players);
    }
    // A success without data changes nothing and reports success.
    codes(m().eventGetRankListCallback);
    m().OnGetRankListCallback(reply(R"({"code":0})"), true, {});
    EXPECT_EQ(heard_, std::vector<int>{0});
    EXPECT_EQ(m().ListPlayerData.size(), 2u);
}

TEST_F(DuelModel, HistoryRepliesRefillTheListEntryByEntry) {
    // The user is on the "from" side in the first duel and on the "to" side in the second, so the
    // sides have to be chosen per entry.
    const char* good =
        R"({"code":0,"data":[)"
        R"({"pvpId":"d1","fromId":"me","fromRole":"slick_0_12|3|0|0|1|2|","fromNick":"Me",)"
        R"("fromScore":50,"fromEnd":1,"toId":"op","toRole":"tag_1_30|7","toNick":"R","toScore":40,)"
        R"("toEnd":1,"toHead":"http://pic.example/r"},)"
        R"({"pvpId":"d2","fromId":"op2","fromScore":9,"toId":"me","toScore":3,"toEnd":0}]})";
    codes(m().eventGetRecordListCallback);
    m().OnGetRecordListCallback(reply(good));
    EXPECT_EQ(heard_, std::vector<int>{0});
    ASSERT_EQ(m().ListRecordData.size(), 2u);
    // Points into the list, which the next good reply refills; it must not be used after the cases
    // below begin.
    const PVPRecordData& d1 = m().ListRecordData[0];
    EXPECT_EQ(d1.Me.Nick, "Me");
    EXPECT_EQ(d1.Me.AmountOfCups, 12);
    EXPECT_EQ(d1.Me.EffectList, std::vector<int>{1});
    EXPECT_EQ(d1.Other.Rank, 7);
    EXPECT_EQ(d1.Other.HeadURL, "http://pic.example/r");
    EXPECT_EQ(d1.Other.ThemeIndex, 0) << "the history keeps only some of the role text";
    EXPECT_EQ(m().ListRecordData[1].Me.Id, "me") << "the to-keys are mine here";
    EXPECT_EQ(m().ListRecordData[1].Other.Score, 9);

    // An answer without "data" counts as a success and leaves the list alone, whereas "data" of
    // the wrong type empties it first. In the last case "n2" is missing because an entry joins the
    // list only after its role text has been read.
    const struct {
        const char* name;
        GenericNetworkManager::NetworkResult nr;
        std::vector<int> heard;
        std::vector<std::string> ids;
    } cases[] = {
        {"refused", reply(R"({"code":2})"), {-1}, {"d1", "d2"}},
        {"no connection", reply("", 2), {-1}, {"d1", "d2"}},
        {"no data", reply(R"({"code":0})"), {0}, {"d1", "d2"}},
        // Unreadable: logged, no event, the history emptied and the entries before the fault kept.
        {"data that is no list", reply(R"({"code":0,"data":{}})"), {}, {}},
        {"a bad item in the second entry",
         reply(R"({"code":0,"data":[{"pvpId":"n1"},{"pvpId":"n2","fromRole":"slick_0_1|2|3|4|z"}]})"),
         {},
         {"n1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m().OnGetRecordListCallback(reply(good));
        testkit::LogCapture logs;
        codes(m().eventGetRecordListCallback);
        m().OnGetRecordListCallback(c.nr);
        EXPECT_EQ(heard_, c.heard);
        EXPECT_EQ(logs.contains("OnGetRecordListCallback Exception======================="), c.heard.empty());
        std::vector<std::string> ids;
        for (const PVPRecordData& r : m().ListRecordData) ids.push_back(r.PvpId);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(DuelModel, TheSeasonRollsOverFromTheActivityAndTheRanking) {
    using Tovrik::DateTime;
    // The hour matters: the start at midnight is only 9 hours away and still counts as 1 day. The
    // end date tested further down passed 15 hours earlier and still leaves 1 remaining day, so
    // the last day is included.
    const DateTime today = DateTime::FromParts(2026, 12, 30, 15);
    PvpSeasonActivity a;
    a.serverNow = today;
    a.startTime = DateTime::FromParts(2026, 12, 31, 0);
    a.endTime = DateTime::FromParts(2027, 1, 30, 0);
    m().LoadData(Json::parse(R"({"number":7})"), a);
    EXPECT_EQ(m().ActivityState, 1);
    EXPECT_EQ(m().DaysBeforeStart, 1);
    EXPECT_EQ(m().SeasonId, 7);
    a.startTime = DateTime::FromParts(2026, 12, 29, 0);
    a.endTime = DateTime::FromParts(2026, 12, 30, 0);
    a.active = true;
    m().LoadData(Json::parse("{}"), a);
    EXPECT_EQ(m().ActivityState, 2);
    EXPECT_EQ(m().RemainingDays, 1);
    EXPECT_EQ(m().SeasonId, 7) << "no number keeps the season";
    a.prizeShown = true;
    m().LoadData(Json::parse("{}"), a);
    // The activity is still marked active here, so a shown prize takes precedence over the running
    // state.
    EXPECT_EQ(m().ActivityState, 3);

    // The previous season's prize is due once a later season is seen, until it is settled.
    EXPECT_FALSE(m().CanCollectReward()) << "no season settled yet";
    // Nothing is stored under SeasonIdKey yet, so the first ranking reply stores its own season,
    // 5. Season and stored value are then equal and no prize is due; a new player is not offered
    // one for a season before the first seen.
    m().OnGetRankListCallback(reply(R"({"code":0,"data":{"curMonth":5,"preTrophy":300,"user":{}}})"), true,
                              {});
    EXPECT_EQ(eng::Prefs::getInt(PVPManager::SeasonIdKey), 5);
    EXPECT_FALSE(m().CanCollectReward());
    m().OnGetRankListCallback(reply(R"({"code":0,"data":{"curMonth":6,"preTrophy":300,"user":{}}})"), true,
                              {});
    EXPECT_EQ(eng::Prefs::getInt(PVPManager::SeasonIdKey), 5) << "a later season does not overwrite it";
    EXPECT_EQ(m().MyPlayerData.RewardType, RT::Rare);
    EXPECT_TRUE(m().CanCollectReward());
    // With an argument the method sets the state instead of asking for it. true leaves the prize
    // due; false settles it by storing the current season, 6, after which the stored season is no
    // longer behind.
    m().CanCollectReward(true);
    EXPECT_TRUE(m().CanCollectReward());
    m().CanCollectReward(false);
    EXPECT_FALSE(m().CanCollectReward());
    EXPECT_EQ(eng::Prefs::getInt(PVPManager::SeasonIdKey), 6);
}

TEST_F(DuelModel, TheSeasonAwardAndTheKingCountGrantOncePerSeason) {
    m().SeasonId = 6;
    // 30 cups lie above the sum 28 and within 33, which is row 7 of the ladder, and that row's key
    // award is the 10 expected below.
    m().MyPlayerData.PreTrophy = 30;  // 高手Ⅱ last season: 10 keys
    m().MyPlayerData.hasReceiveAward = 0;
    ASSERT_TRUE(m().SeasonAwardDue());
    EXPECT_EQ(m().GrantSeasonAward(), 10);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    // Since no mark is stored locally, whether the award is due rests on hasReceiveAward and
    // PreTrophy, which the checks below change one at a time.
    EXPECT_EQ(eng::Prefs::getInt("PVPAwardSeason", 0), 0) << "no season mark of the phone's own";
    m().MyPlayerData.hasReceiveAward = 1;
    EXPECT_FALSE(m().SeasonAwardDue()) << "received, as the standing says";
    m().MyPlayerData.hasReceiveAward = 0;
    m().MyPlayerData.PreTrophy = 0;
    EXPECT_FALSE(m().SeasonAwardDue()) << "no cups last season";

    PlayerInfoRewards& rewards = PlayerInfo::Instance().Rewards();
    // The count is compared with its value beforehand, so the test does not depend on what a fresh
    // profile starts with.
    const int kings = rewards.StatCount(Stat::PVP_King);
    m().ChecPVPKing_Mission(5);
    EXPECT_EQ(rewards.StatCount(Stat::PVP_King), kings);
    // Both calls fall in the same season, so together they may add no more than one; the call with
    // 5 before them added nothing.
    m().ChecPVPKing_Mission(6);
    m().ChecPVPKing_Mission(7);
    EXPECT_EQ(rewards.StatCount(Stat::PVP_King), kings + 1);
}

TEST_F(DuelModel, TheDailyLevelLogComparesTheDayOfTheYear) {
    PlayerInfoPvp& pvp = PlayerInfo::Instance().Pvp();
    constexpr int64_t kNoon = 1798718400000;  // 2026-12-31 12:00 UTC: the same date in every zone near it
    eng::WallClock::setNowUtcMs(kNoon);
    m().DlogRankInfo();
    const Tovrik::DateTime first = pvp.PvpDlogEventDate();
    // A default DateTime means that nothing was reported yet, so this proves that the first call
    // stored a date. Without it the equality checks below could pass on two empty values.
    EXPECT_NE(first, Tovrik::DateTime{});
    eng::WallClock::setNowUtcMs(kNoon + 3600000);
    m().DlogRankInfo();
    EXPECT_EQ(pvp.PvpDlogEventDate(), first) << "once a day";
    // Neither 2026 nor 2027 is a leap year, so 365 days lead from 31 December to 31 December, day
    // 365 both times, and the stored date stays. One day more is 1 January 2028, day 1, and the
    // report goes out again.
    eng::WallClock::setNowUtcMs(kNoon + 365LL * 86400000);  // the same day of the next year
    m().DlogRankInfo();
    EXPECT_EQ(pvp.PvpDlogEventDate(), first) << "the day of the year was already reported";
    eng::WallClock::setNowUtcMs(kNoon + 366LL * 86400000);
    m().DlogRankInfo();
    EXPECT_NE(pvp.PvpDlogEventDate(), first);
    // The fixture does not restore the clock, so this line has to be reached. The checks above are
    // EXPECTs, which carry on after a failure; an ASSERT would return early and leave later tests
    // on the driven time.
    eng::WallClock::clearOverride();
}

}  // namespace
