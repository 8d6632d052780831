/*
 * Gives the friend screens their sample data in two separate families, each with a name test, a
 * Prepare step before the screen opens and, for some names, a Finish step on the live screen. The
 * first family fills SocialSystemManager and the invite info; the second passes a friend list to
 * SocialManager's success handler. The two sets of names do not overlap, so a name is handled by
 * one family at most. Finish relies on what Prepare left in those shared managers.
 */
#include "app/previews/FriendsPreview.h"

#include <any>
#include <fstream>
#include <iterator>
#include <memory>

#include "data/settings/JSONReader.h"
#include "data/settings/SampleReplies.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/net/Reach.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "online/friends/InviteNewPlayerNetworkInfo.h"
#include "online/friends/SocialSystemManager.h"
#include "online/friends/ui/AddFriendPopup.h"
#include "online/friends/ui/FellowScreen.h"
#include "online/platform/SinaRecords.h"
#include "online/social/SocialManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/GameOverScreen.h"

// Both Prepare and its callers' choice of screen data hang on this list: a new preview name has to
// be added here, or PrepareFriendsPreview returns before seeding anything.
bool IsFriendsPreview(const std::string& name) {
    return name == "FriendsUI" || name == "FriendsUI.Leaderboard" || name == "Invite_Friends_Popup" ||
           name == "Invite_Friends_Popup.Near" || name == "RequestsPopup" || name == "InviteNewPlayerPopup" ||
           name == "InputInviterPopup" || name == "GameoverUI.Fellows";
}

void PrepareFriendsPreview(const std::string& name) {
    if (!IsFriendsPreview(name)) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.playerNickName(SampleReplies::Pick("跑酷小王", "Parkour Kid"));
    profile.corvalaUserId("20251230");
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    // Only a policy of Nowhere is raised; a wider one already chosen is kept.
    if (net::ReachPolicy::current() == net::Reach::Nowhere) net::ReachPolicy::set(net::Reach::LoopbackOnly);
    SocialSystemManager& m = SocialSystemManager::Instance();
    // The list as the server sends it, the player first; between this visit and the next most friends
    // made progress: levels passed, runs played.
    for (const char* visit : {"fellows", "fellowsLater"}) {
        const auto data = SampleReplies::Get("Friends", visit);
        m.LoadFellowRankData(&data, true);
    }
    const auto requests = SampleReplies::Get("Friends", "requests");
    // Each name loads just one request list: RequestsPopup takes "requestsWaiting" below, the
    // others take this one.
    if (name != "RequestsPopup") m.LoadRequestListData(&requests);
    m.IsNetworkConnected = true;
    if (name == "RequestsPopup") {
        const auto waiting = SampleReplies::Get("Friends", "requestsWaiting");
        m.LoadRequestListData(&waiting);
    }
    if (name == "Invite_Friends_Popup" || name == "Invite_Friends_Popup.Near") {
        // A search already answered, and a queue of nearby players as the platform and the server gave it.
        m.SocialSystem.CheckIdInfo = {
            "20251188", "nimble", SampleReplies::Pick("疾风少年", "Gale Kid"), 2, 0, 51800, 3, 0};
        // The same id stands in CheckIdInfo above and is typed into the search field by
        // FinishFriendsPreview; the three have to match for the answer to fit the search.
        m.checkId = "20251188";
        const std::pair<std::string, int> near[] = {{SampleReplies::Pick("铁轨飞人", "Rail Flyer"), 120},
                                                    {SampleReplies::Pick("滑板达人", "Board Ace"), 860},
                                                    {SampleReplies::Pick("金币猎手", "Coin Hunter"), 1500},
                                                    {SampleReplies::Pick("夜跑者", "Night Owl"), 3200},
                                                    {SampleReplies::Pick("追风", "Wind Chaser"), 25999},
                                                    {SampleReplies::Pick("小火车", "Choo Choo"), 48000},
                                                    {SampleReplies::Pick("闪电侠", "Lightning"), 51000}};
        // Indexed in step with the array above, so it needs at least as many entries.
        const char* roles[] = {"fresh", "spike", "tag", "lucy", "king", "slick", "nimble"};
        int i = 0;
        for (const auto& [nick, metres] : near) {
            // The braces fill the record by position, so the order of its fields matters. For the
            // last player, i = 6: id "20251306", 6 % 5 = 1, and 40000 - 24600 = 15400. Entries are
            // appended, so a second call would list the players twice.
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
        // Both preview names share one screen, cached under its plain name; the ".Near" suffix is
        // not part of it.
        UIScreen* popup = UIScreenController::GetScreenFromCache("Invite_Friends_Popup");
        if (!popup) return;
        if (name == "Invite_Friends_Popup.Near") {
            if (eng::Node* tabs = popup->node().findChild("Tabs"))
                if (auto* strip = tabs->get<AddFriendTabHelpler>()) strip->ClickTabForNear();
            // Raised after the tab is turned, standing in for a finished nearby search; the
            // players are those Prepare queued.
            SocialSystemManager::Instance().GetSearchNearBySuccessEvent.invoke();
            return;
        }
        if (eng::Node* content = popup->node().findChild("IdContent"))
            if (auto* search = content->get<SearchByIdHelper>()) {
                if (search->checkIdInput) search->checkIdInput->setValue("20251188");
                // Reports success with no request made; the answer is the CheckIdInfo seeded in
                // Prepare.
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
    // The cast gives null if the screen is not cached or is of another type, and the page is then
    // left alone.
    if (auto* screen = dynamic_cast<FellowScreen*>(UIScreenController::GetScreenFromCache("FriendsUI")))
        screen->ShowLeaderboard();
}

bool IsHubFriendsPreview(const std::string& name) {
    return name == "FriendsUI_online" || name == "LeaderboardUI_online" || name == "BragPopup" ||
           name == "GameoverUI.Friends";
}

void PrepareHubFriendsPreview(const std::string& name) {
    if (!IsHubFriendsPreview(name)) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.playerNickName(SampleReplies::Pick("跑酷小王", "Parkour Kid"));
    profile.corvalaUserId("20251230");
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    profile.highestScore(15200);
    // The order matters: the second write raises the best from 15200 to 21450, so it counts as an
    // improvement on an earlier score.
    profile.highestScore(21450);
    const auto data = SampleReplies::Get("Friends", "channelFriends");
    // The shared pointer takes ownership of the object the reader returns. std::any matches on the
    // exact type, so the handler can unpack it only as this same shared_ptr type.
    std::shared_ptr<SinaFriendList> friends(JSONReader().GetObjectFromHashtable<SinaFriendList>(data));
    SocialManager& hub = SocialManager::instance();
    hub.getSinaFriendSuccess(std::any(friends));
    if (!hub._friends) return;
    const std::string folder = eng::Application::contentPath() + "/Textures/Friends/";
    int sample = 0;
    for (const auto& f : *hub._friends) {
        // Skipped before the counter moves, so this friend stays without a picture and uses up no
        // sample number.
        if (f->userid == "f4") continue;
        auto picture = std::make_shared<eng::Texture2D>();
        // The counter cycles through four files: 0 gives 1, 3 gives 4, and 4 gives 1 again.
        std::ifstream in(folder + "SampleFriend" + std::to_string(sample++ % 4 + 1) + ".png",
                         std::ios::binary);
        // The extra parentheres keep this from being parsed as a function declaration. A file that
        // does not open yields an empty string.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The picture is attached only if the friend has a profile and the bytes decode.
        if (f->fbProfile && picture->loadImage(bytes)) f->fbProfile->image = picture;
        // Last poked three days ago: due again.
        if (f->userid == "f3" && f->status)
            f->status->lastPokeTime = Tovrik::CDateTime::UtcNow() - Tovrik::TimeSpan::FromHours(72);
    }
}

void FinishHubFriendsPreview(const std::string& name) {
    // The other hub names need no step after opening; Prepare has done all their work.
    if (name != "GameoverUI.Friends") return;
    if (GameOverScreen* screen = GameOverScreen::gameOver_()) {
        screen->TopRunTabTapped();
        screen->RefreshFriends();
    }
}
