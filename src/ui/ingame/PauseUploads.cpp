/*
 * Hands the paused run's values to missions, activities and leaderboards, reading score and coins
 * from GameStats at each call. The class keeps no state; the one thing it changes itself is the
 * runner's lane time stamp.
 */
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

// The run summary is the activity manager's; the pause and game-over uploads carry it.
std::string PauseUploads::GetUserInfo() {
    return ActivityDataManager::GetUserInfo();
}

void PauseUploads::ReportOneLaneSeconds() {
    auto* runner = NORVAK::Velmor::Characters::Character::Instance();
    if (!runner) return;
    const float now = PvpBehaviour::Time::time();
    // The cast drops the fraction: a lane entered at 12.0 and reported at 19.5 counts 7 seconds,
    // and the clock restarts at 19.5.
    MissionsManager::Instance().PlayerDidThis(MissionTarget::StayInOneLane,
                                              static_cast<int>(now - runner->sameLaneTimeStamp), false);
    runner->sameLaneTimeStamp = now;
}

// The flag affects only the score: 5000 points with coins worth 300 upload as 5300 or 5000, while
// the coin count is passed either way. Without stats both values are 0.
void PauseUploads::ActivityUploads(bool scoreWithCoins) {
    const GameStats* stats = GameStats::Instance();
    const int score = stats ? stats->score() : 0;
    const int coins = stats ? stats->coins() : 0;
    // The count holds this run's value at the moment of the pause, never a sum over pauses.
    CollectGreatWallManager::UploadRun(
        score + (scoreWithCoins && stats ? stats->CoinToScoreConversion(coins) : 0), coins);
    if (LuckyHolidayManager::Instance().HasActivity())
        LuckyHolidayManager::Instance().SubmitData(GetUserInfo());
    if (ScoreChallangeManager::Instance().HasActivity()) ScoreChallangeManager::Instance().SubmitData();
}

void PauseUploads::TopRunUpload() {
    const GameStats* stats = GameStats::Instance();
    const int s = stats ? stats->score() : 0;
    // Exactly a million is not enough. Missing stats give 0 and also end here, so stats is not
    // null below.
    if (s <= 1000000) return;
    const ChallengeManager& c = ChallengeManager::Instance();
    // The challenge counts only while connected, with an activity set, before its reward time, and
    // for a score strictly above the player's own entry.
    const bool challenge = c.IsNetworkConnected &&
                           c.ActivityState != ChallengeManager::CHALLENGE_ACTIVITY_STATE::None &&
                           !c.EnteredRewardTime && c.ChallengeLeaderboard().Me().Score() < s;
    // The decision uses the score without coins, while the submitted value includes them: 1200000
    // with coins worth 5000 is judged as 1200000 and sent as 1205000. Type 0 sends nothing.
    const int type = GameOverScreen::TopRunUpdateType(s, Tournament::Instance().scoreOfThisWeek, challenge);
    if (type == 0) return;
    SocialManager::instance().StartCoroutineTopRunSubmitScore(
        s + stats->CoinToScoreConversion(stats->coins()), GameOverScreen::TopRunCharacterName(), type,
        GetUserInfo());
}
