#include "app/previews/TopRunPreview.h"

#include <optional>

#include "data/settings/OnlineSettings.h"
#include "data/settings/SampleReplies.h"
#include "data/store/Globals.h"
#include "engine/net/Reach.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/leaderboards/Tournament.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "ui/ingame/GameOverScreen.h"
#include "ui/wardrobe/MedalBoardPopup.h"
#include "ui/wardrobe/MedalCharacterPopup.h"

namespace toprunpreview {

namespace {

constexpr const char* kOwnId = "20251230";

}  // namespace

bool IsTopRunPreview(const std::string& name) {
    return name == "TopRunUI" || name == "TopRunUI.Results" || name == "TopRunRewardPopup" ||
           name == "IngameUI.Rival" || name == "GameoverUI.TopRun" || name == "MedalBoardPopup" ||
           name == "MedalCharacterPopup";
}

void Prepare(const std::string& name) {
    if (!IsTopRunPreview(name)) return;
    // A board award of the award list the player cannot redeem yet.
    if (name == "MedalBoardPopup") {
        MedalBoardPopup::data_ = {std::nullopt, Rovurirediz::BoardType::cloudBoard, 12};
        return;
    }
    // And a character award of the list, which asks for more medals.
    if (name == "MedalCharacterPopup") {
        MedalCharacterPopup::data_ = {Characters::CharacterType::carmen, std::nullopt, 100};
        return;
    }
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
    profile.playerNickName(SampleReplies::Pick("跑酷小王", "Parkour Kid"));
    profile.hadChangeNickName(true);
    profile.hadShowNickName(true);
    profile.corvalaUserId(kOwnId);
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    net::ReachPolicy::set(net::Reach::LoopbackOnly);
    // The run's rivals: the week's players above the player's own score.
    if (name == "IngameUI.Rival") profile.Prompts().IsTutorialCompleted(true);
    const bool results = name == "TopRunUI.Results" || name == "TopRunRewardPopup";
    // Fourteen players spread over the bands (none in the diamond band), the player among them; the
    // results also hold last week's list.
    Tournament::Instance().LoadData(SampleReplies::Get("TopRun", results ? "weekWithResults" : "week"));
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
