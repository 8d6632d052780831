#include "ui/ingame/PauseUploads.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/ScoreChallangeManager.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MissionsManager.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/Tournament.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/control/PvpBehaviour.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/GameOverScreen.h"

namespace {

// A float in the platform's default text form: the shortest that reads back ("12.5", "3").
std::string FloatText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

std::string PauseUploads::GetUserInfo() {
    const GameStats* stats = GameStats::Instance();
    PlayerInfo& profile = PlayerInfo::Instance();
    const Game* game = Game::Instance();
    const EventLog& log = EventLog::Instance();
    const int seconds = game ? static_cast<int>(std::ceil(eng::Time::time() - game->clickTime)) : 0;
    std::string info;
    auto add = [&info](const char* id, const std::string& value) { info += Strings::Get(id) + value; };
    add("COLECT_COINS_IN_ONEGAME", std::to_string(stats ? stats->coins() : 0));
    add("DISTANCE_IN_ONEGAME", FloatText(stats ? stats->meters : 0.0f));
    add("SCORES_IN_ONEGAME", std::to_string(stats ? stats->score() : 0));
    add("RAWMULTIPLIER", std::to_string(profile.Powerups().rawMultiplier()));
    add("TOTALKEYS", std::to_string(Corvala::amountOfKeys));
    add("COLECT_PLAY_TIME_IN_GAME", std::to_string(seconds));
    add("TOTALCOINS", std::to_string(Corvala::amountOfCoins));
    add("TOTALHOVERBOARDNUM", std::to_string(Corvala::hoverboardNum));
    add("HOVERBOARD_USED_NUM", std::to_string(profile.Powerups().hoverboard_used_num));
    add("ACTIVATE_TIMES", std::to_string(log.ActivateTimes() + log.ActivateTimesWithMoney()));
    return info + "||imei:" + Corvala::getImei();
}

void PauseUploads::ReportOneLaneSeconds() {
    auto* runner = NORVAK::Velmor::Characters::Character::Instance();
    if (!runner) return;
    const float now = PvpBehaviour::Time::time();
    MissionsManager::Instance().PlayerDidThis(MissionTarget::StayInOneLane,
                                              static_cast<int>(now - runner->sameLaneTimeStamp), false);
    runner->sameLaneTimeStamp = now;
}

void PauseUploads::ActivityUploads(bool scoreWithCoins) {
    const GameStats* stats = GameStats::Instance();
    const int score = stats ? stats->score() : 0;
    const int coins = stats ? stats->coins() : 0;
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    // The count holds this run's value at the moment of the pause, never a sum over pauses.
    if (CollectGreatWallManager::IsScoreCollect()) {
        wall.ResetCollectNum();
        wall.AddCollectNum(score + (scoreWithCoins && stats ? stats->CoinToScoreConversion(coins) : 0),
                           false);
    } else if (CollectGreatWallManager::IsCoinCollect()) {
        wall.ResetCollectNum();
        wall.AddCollectNum(coins, false);
    }
    const auto& list = SpecificActivity::listActivitySystem;
    if (!SpecificActivity::Instance().IsActivityFinished && list && !list->empty() &&
        list->front().sortId == 5 && !list->front().bshowGetPrize) {
        const int id = list->front().activityId;
        CollectGoldBoxManager& boxes = CollectGoldBoxManager::Instance();
        if (wall.IsNetworkConnected && wall.GetCollectNum() > 0) {
            if (id == 1 || id == 5 || id == 6 || id == 7) {
                ActivityDataManager::instance().StartCoroutineGreatWallSubmitScore(wall.GetCollectNum(),
                                                                                   GetUserInfo());
            } else if (const int n = wall.GetCollectNum() - wall.GrandTotalUploadScore; n > 0) {
                ActivityDataManager::instance().StartCoroutineGreatWallSubmitScore(n, GetUserInfo());
            }
        } else if (boxes.GetCollectNum() > 0) {
            const int n = boxes.GetCollectNum() - boxes.GrandTotalUploadScore;
            if (n > 0 && id == 4)
                ActivityDataManager::instance().StartCoroutineGoldBoxNum(n, GetUserInfo(), "");
        }
    }
    if (LuckyHolidayManager::HasActivity) LuckyHolidayManager::SubmitData(GetUserInfo());
    if (ScoreChallangeManager::HasActivity) ScoreChallangeManager::SubmitData();
}

void PauseUploads::TopRunUpload() {
    const GameStats* stats = GameStats::Instance();
    const int s = stats ? stats->score() : 0;
    if (s <= 1000000) return;
    const ChallengeManager& c = ChallengeManager::Instance();
    const bool challenge = c.IsNetworkConnected &&
                           c.ActivityState != ChallengeManager::CHALLENGE_ACTIVITY_STATE::None &&
                           !c.EnteredRewardTime && c.ChallengeLeaderboard().Me().Score() < s;
    const int type = GameOverScreen::TopRunUpdateType(s, Tournament::Instance().scoreOfThisWeek, challenge);
    if (type == 0) return;
    SocialManager::instance().StartCoroutineTopRunSubmitScore(
        s + stats->CoinToScoreConversion(stats->coins()), GameOverScreen::TopRunCharacterName(), type,
        GetUserInfo());
}
