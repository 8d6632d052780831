#include "app/TopRunPreview.h"

#include "data/settings/MyJsonData.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/net/Reach.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/leaderboards/Tournament.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "ui/ingame/GameOverScreen.h"

namespace toprunpreview {

namespace {

const char* const kNicks[] = {"疾风少年", "铁轨飞人", "滑板达人", "金币猎手",
                              "夜跑者",   "追风",     "小火车",   "闪电"};
const char* const kRoles[] = {"nimble", "fresh", "spike", "tag", "lucy", "king", "frank", "zoz"};
constexpr const char* kOwnId = "20251230";

// Fourteen players spread over the bands (none in the diamond band), the player among them.
std::string Players() {
    static constexpr int kScores[] = {480000, 455000, 300000, 262000, 251000, 240500, 180000,
                                      120000, 99000,  64000,  30500,  12000,  9000,   2500};
    std::string list;
    for (int i = 0; i < static_cast<int>(std::size(kScores)); ++i) {
        if (!list.empty()) list += ',';
        const bool me = i == 6;
        list += R"({"userid":")" + std::string(me ? kOwnId : "p" + std::to_string(i)) + R"(","score":)" +
                std::to_string(kScores[i]) + R"(,"nick":")" + kNicks[i % 8] + R"(","role":")" +
                kRoles[i % 8] + R"(","topRank":)" + std::to_string(i % 6) +
                (i == 1 ? R"(,"SuperVIP":1)" : "") + "}";
    }
    return list;
}

}  // namespace

bool IsTopRunPreview(const std::string& name) {
    return name == "TopRunUI" || name == "TopRunUI.Results" || name == "TopRunRewardPopup" ||
           name == "IngameUI.Rival" || name == "GameoverUI.TopRun";
}

void Prepare(const std::string& name) {
    if (!IsTopRunPreview(name)) return;
    // The game-over page lists the tournament only while it is on.
    if (name == "GameoverUI.TopRun" && !OnlineSettings::instance().IsToprunOn())
        OnlineSettings::SetForTests({{"IsToprunOn", "true"}});
    // Against servers the screen shows the week they answer, for the data folder's own player (the
    // platform's login does not run for a screen opened by name).
    if (net::ReachPolicy::current() != net::Reach::Nowhere) {
        PlayerInfo& p = PlayerInfo::Instance();
        if (p.corvalaUserId().empty()) p.corvalaUserId(Corvala::desktopUserId);
        return SocialManager::instance().GetTopRunRank();
    }
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.playerNickName("跑酷小王");
    profile.hadChangeNickName(true);
    profile.hadShowNickName(true);
    profile.corvalaUserId(kOwnId);
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    net::ReachPolicy::set(net::Reach::LoopbackOnly);
    // The run's rivals: the week's players above the player's own score.
    if (name == "IngameUI.Rival") profile.Prompts().IsTutorialCompleted(true);
    const bool results = name == "TopRunUI.Results" || name == "TopRunRewardPopup";
    const std::string old =
        results ? std::string(R"(,"oldlist":{"info":[{"userid":"p3","score":90000,"topRank":4},)"
                              R"({"userid":")") +
                      kOwnId + R"(","score":260000,"topRank":2},{"userid":"p9","score":4000}]})"
                : std::string();
    Tournament::Instance().LoadData(*MyJsonData::Parse(
        R"({"week":43,"limitTime":187200,"day":3,"list":{"scores":[500000,250000,100000,10000,0],"info":[)" +
        Players() + "]}" + old + "}"));
}

void Finish(const std::string& name) {
    if (name != "GameoverUI.TopRun") return;
    // The game-over screen opens on its challenge page; the preview turns the page as a tap would.
    if (GameOverScreen* screen = GameOverScreen::gameOver_()) {
        screen->TopRunTabTapped();
        screen->RefreshFriends();
    }
}

}  // namespace toprunpreview
