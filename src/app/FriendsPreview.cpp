#include "app/FriendsPreview.h"

#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/net/Reach.h"
#include "meta/profile/PlayerInfo.h"
#include "online/friends/SocialSystemManager.h"
#include "online/friends/ui/FellowScreen.h"
#include "ui/framework/UIScreenController.h"

namespace {

struct SampleFriend {
    const char* id;
    const char* nick;
    const char* role;
    int score, grade, games, award;
};

// The list as the server sends it: the player first, then the friends; `later` is the next visit's.
std::string FriendList(bool later) {
    const SampleFriend friends[] = {
        {"20251230", "", "slick", 36200, 6, 40, 0},     {"p1", "疾风少年", "nimble", 51800, 16, 420, 0},
        {"p2", "铁轨飞人", "fresh", 48210, 11, 260, 1}, {"p3", "滑板达人", "spike", 30500, 4, 90, 0},
        {"p4", "金币猎手", "tag", 45200, 15, 380, 3},   {"p5", "夜跑者", "lucy", 12800, 2, 30, 0},
        {"p6", "追风", "king", 27500, 8, 150, 0}};
    std::string list;
    for (const SampleFriend& f : friends) {
        const bool own = std::string(f.id) == "20251230";
        // Between the two visits most friends made progress: levels passed, runs played.
        const int grade = later && !own ? f.grade + (f.grade < 15 ? 1 : 0) : f.grade;
        const int games = later && !own ? f.games + 60 : f.games;
        if (!list.empty()) list += ',';
        list += R"({"userId":")" + std::string(f.id) + R"(","nick":")" + f.nick + R"(","role":")" + f.role +
                R"(","score":)" + std::to_string(f.score) + R"(,"grade":)" + std::to_string(grade) +
                R"(,"games":)" + std::to_string(games) + R"(,"award":)" + std::to_string(f.award) +
                R"(,"trophyRank":2,"Character":"1","Hoverboard":"0","UsingFrame":0})";
    }
    return R"({"week":52,"day":5,"list":[)" + list + "]}";
}

}  // namespace

bool IsFriendsPreview(const std::string& name) {
    return name == "FriendsUI" || name == "FriendsUI.Leaderboard";
}

void PrepareFriendsPreview(const std::string& name) {
    if (!IsFriendsPreview(name)) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.playerNickName("跑酷小王");
    profile.corvalaUserId("20251230");
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    if (net::ReachPolicy::current() == net::Reach::Nowhere) net::ReachPolicy::set(net::Reach::LoopbackOnly);
    SocialSystemManager& m = SocialSystemManager::Instance();
    for (bool later : {false, true}) {
        const auto data = MyJsonData::Parse(FriendList(later));
        if (data) m.LoadFellowRankData(&*data, true);
    }
    const auto requests = MyJsonData::Parse(R"({"list":[{"userId":"p9","nick":"小火车","type":1},)"
                                            R"({"userId":"p10","nick":"闪电","type":3}]})");
    if (requests) m.LoadRequestListData(&*requests);
    m.IsNetworkConnected = true;
}

void FinishFriendsPreview(const std::string& name) {
    if (name != "FriendsUI.Leaderboard") return;
    if (auto* screen = dynamic_cast<FellowScreen*>(UIScreenController::GetScreenFromCache("FriendsUI")))
        screen->ShowLeaderboard();
}
