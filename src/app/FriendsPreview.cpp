/*
 * Puts made-up data behind the friends, invite, request and game-over screens, so that each can be
 * shown by name without a server. The prepare step writes the sample into shared singletons
 * (profile, social manager, invite info) before the screen opens. The finish step needs the screen
 * to exist: it turns it to the page or state the name asks for, relying on what the first step
 * left behind. Both choose their work by comparing the name, and do nothing for one they do not
 * know.
 */
#include "app/FriendsPreview.h"

#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/net/Reach.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "meta/profile/PlayerInfo.h"
#include "online/friends/InviteNewPlayerNetworkInfo.h"
#include "online/friends/SocialSystemManager.h"
#include "online/friends/ui/AddFriendPopup.h"
#include "online/friends/ui/FellowScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/GameOverScreen.h"

namespace {

struct SampleFriend {
    const char* id;
    const char* nick;
    const char* role;
    int score, grade, games, award;
};

// The list as the server sends it: the player first, then the friends; `later` is the next visit's.
std::string FriendList(bool later) {
    // The first row has the id that PrepareFriendsPreview gives the profile, which makes it the
    // player's own; its nick stays empty here.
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
        // On the later visit p2 goes from grade 11 to 12 and from 260 games to 320, while p1 keeps
        // grade 16, since only grades below 15 rise, and still gains 60 games. Score and award
        // stay the same.
        const int games = later && !own ? f.games + 60 : f.games;
        if (!list.empty()) list += ',';
        // The strings go in without JSON escaping, so the table must hold no quotes or
        // backslashes.
        list += R"({"userId":")" + std::string(f.id) + R"(","nick":")" + f.nick + R"(","role":")" + f.role +
                R"(","score":)" + std::to_string(f.score) + R"(,"grade":)" + std::to_string(grade) +
                R"(,"games":)" + std::to_string(games) + R"(,"award":)" + std::to_string(f.award) +
                R"(,"trophyRank":2,"Character":"1","Hoverboard":"0","UsingFrame":0})";
    }
    return R"({"week":52,"day":5,"list":[)" + list + "]}";
}

}  // namespace

// Whole names are compared, suffix included. A new preview has to be added here too, or
// PrepareFriendsPreview returns before seeding anything for it.
bool IsFriendsPreview(const std::string& name) {
    return name == "FriendsUI" || name == "FriendsUI.Leaderboard" || name == "Invite_Friends_Popup" ||
           name == "Invite_Friends_Popup.Near" || name == "RequestsPopup" || name == "InviteNewPlayerPopup" ||
           name == "InputInviterPopup" || name == "GameoverUI.Fellows";
}

void PrepareFriendsPreview(const std::string& name) {
    if (!IsFriendsPreview(name)) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.playerNickName("跑酷小王");
    profile.corvalaUserId("20251230");
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    // Only Nowhere is widened, and no further than loopback; another reach already in force is
    // kept.
    if (net::ReachPolicy::current() == net::Reach::Nowhere) net::ReachPolicy::set(net::Reach::LoopbackOnly);
    SocialSystemManager& m = SocialSystemManager::Instance();
    // The earlier list goes in first, so that the second shows progress over it; the other way
    // round, grades and games would fall.
    for (bool later : {false, true}) {
        const auto data = MyJsonData::Parse(FriendList(later));
        if (data) m.LoadFellowRankData(&*data, true);
    }
    const auto requests = MyJsonData::Parse(R"({"list":[{"userId":"p9","nick":"小火车","type":1},)"
                                            R"({"userId":"p10","nick":"闪电","type":3}]})");
    // RequestsPopup is left out because it gets its own, longer list below.
    if (requests && name != "RequestsPopup") m.LoadRequestListData(&*requests);
    m.IsNetworkConnected = true;
    if (name == "RequestsPopup") {
        const auto waiting = MyJsonData::Parse(
            R"({"list":[{"userId":"p21","nick":"小火车","role":"fresh","score":28800,"topRank":1,"type":3},)"
            R"({"userId":"p22","nick":"闪电","role":"spike","score":16400,"topRank":3,"type":4},)"
            R"({"userId":"p23","nick":"风一样","role":"tag","score":9100,"type":5},)"
            R"({"userId":"p24","nick":"跑跑","role":"lucy","score":4300,"type":1}]})");
        if (waiting) m.LoadRequestListData(&*waiting);
    }
    if (name == "Invite_Friends_Popup" || name == "Invite_Friends_Popup.Near") {
        // A search already answered, and a queue of nearby players as the platform and the server gave it.
        m.SocialSystem.CheckIdInfo = {"20251188", "nimble", "疾风少年", 2, 0, 51800, 3, 0};
        // The same id stands in CheckIdInfo above and is typed into the search field by
        // FinishFriendsPreview; change all three together.
        m.checkId = "20251188";
        const std::pair<const char*, int> near[] = {{"铁轨飞人", 120}, {"滑板达人", 860}, {"金币猎手", 1500},
                                                    {"夜跑者", 3200},  {"追风", 25999},   {"小火车", 48000},
                                                    {"闪电侠", 51000}};
        // Indexed by the loop's counter without a check, so it needs at least as many entries as
        // `near`; both have seven.
        const char* roles[] = {"fresh", "spike", "tag", "lucy", "king", "slick", "nimble"};
        int i = 0;
        for (const auto& [nick, metres] : near) {
            // Entries are appended to what the queue already holds. The first gets id 20251300 and
            // 40000, the seventh 20251306 and 40000 - 6 * 4100 = 15400.
            m.SocialSystem.CheckNearInfos.push_back(
                {"2025130" + std::to_string(i), roles[i], nick, i % 5, metres, 40000 - i * 4100, 2, 0});
            ++i;
        }
    }
    InviteNewPlayerNetworkInfo& invite = InviteNewPlayerNetworkInfo::Instance();
    if (name == "InviteNewPlayerPopup") {
        invite.invitedPlayerCount_ = 4;
        invite.inviteAward_ = "|2";
    }
    if (name == "InputInviterPopup") invite.InviteUserid = "20250777";
}

void FinishFriendsPreview(const std::string& name) {
    if (name == "Invite_Friends_Popup" || name == "Invite_Friends_Popup.Near") {
        UIScreen* popup = UIScreenController::GetScreenFromCache("Invite_Friends_Popup");
        if (!popup) return;
        if (name == "Invite_Friends_Popup.Near") {
            // The tab is turned before the event is raised, so the near page is the current one
            // when listeners hear of the result. The event goes out even if no tab strip was
            // found.
            if (eng::Node* tabs = popup->node().findChild("Tabs"))
                if (auto* strip = tabs->get<AddFriendTabHelpler>()) strip->ClickTabForNear();
            SocialSystemManager::Instance().GetSearchNearBySuccessEvent.invoke();
            return;
        }
        if (eng::Node* content = popup->node().findChild("IdContent"))
            if (auto* search = content->get<SearchByIdHelper>()) {
                // The field is filled before the success handler runs, so the answer appears
                // beside the id it belongs to.
                if (search->checkIdInput) search->checkIdInput->setValue("20251188");
                search->CheckIdSuccess("1");
            }
        return;
    }
    // The game-over screen turned to its top-run page, as the friends tab's tap would.
    if (name == "GameoverUI.Fellows") {
        if (GameOverScreen* screen = GameOverScreen::gameOver_()) {
            screen->TopRunTabTapped();
            screen->RefreshFriends();
        }
        return;
    }
    if (name != "FriendsUI.Leaderboard") return;
    // The cast gives null both for a screen that is not cached and for one of another class, and
    // either way nothing is turned.
    if (auto* screen = dynamic_cast<FellowScreen*>(UIScreenController::GetScreenFromCache("FriendsUI")))
        screen->ShowLeaderboard();
}
