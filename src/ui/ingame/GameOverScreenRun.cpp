// What the game-over screen tells the online features about the finished run: the best-score rules,
// the friend system, the weekly top run and the challenge, the social hub, and the running activities,
// whose rewards of the run join the celebration.
#include <charconv>
#include <cmath>
#include <utility>

#include "data/store/Globals.h"
#include "engine/core/Time.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectManager.h"
#include "events/collection/CollectionRunHooks.h"
#include "events/collection/PickupActivityItem.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/ScoreActivityManager.h"
#include "events/festival/ScoreChallangeManager.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/progression/MysteryBox.h"
#include "online/friends/SocialSystemManager.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/Tournament.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/GameOverScreen.h"
#include "ui/ingame/PauseUploads.h"

// Compares the run with the old best and combines that with the friend result. With total 500 and
// oldBest 500 there is no record, yet beatFriend still makes celebrate true.
GameOverScreen::NewBest GameOverScreen::NewBestRules(int total, int oldBest, bool beatFriend) {
    NewBest r;
    // Strictly greater, so equalling the old best is no record.
    r.record = total > oldBest;
    // Passing a friend counts as a new best too: celebrated, counted and reported to the missions.
    r.celebrate = r.record || beatFriend;
    r.keepFriendScore = beatFriend;
    return r;
}

// Encodes two independent results in one number: 0 neither, 1 the week's best beaten, 2 the
// challenge beaten, 3 both. A total of 12000 against a week best of 9000 gives 1, or 3 when the
// challenge is beaten too. ReportRun submits nothing for 0.
int GameOverScreen::TopRunUpdateType(int total, int weekBest, bool challengeBeaten) {
    const bool week = total > weekBest;
    if (week) return challengeBeaten ? 3 : 1;
    return challengeBeaten ? 2 : 0;
}

bool GameOverScreen::ChallengeBeaten(int total, int minScore) {
    const ChallengeManager& c = ChallengeManager::Instance();
    // Each condition must hold. The minimum is inclusive while the own challenge score must be
    // strictly lower: with minScore 10000, a run of 10000 counts if the board holds 9999 for the
    // player, but not if it already holds 10000.
    return c.IsNetworkConnected && c.ActivityState != ChallengeManager::CHALLENGE_ACTIVITY_STATE::None &&
           total >= minScore && !c.EnteredRewardTime && c.ChallengeLeaderboard().Me().Score() < total;
}

std::string GameOverScreen::TopRunCharacterName() {
    const std::string_view name = NameOf(PlayerInfo::Instance().Collection().currentCharacter());
    // An empty name or "0" is replaced by "slick", so the top-run report always carries a
    // character name.
    return (name.empty() || name == "0") ? std::string("slick") : std::string(name);
}

// Turns a length in minutes into its bucket label. The tests run from longest to shortest and the
// first hit wins, so their order must stay descending. The bounds are exclusive: exactly 30 falls
// through to the 20-30 label, and 4.5 passes the tests down to 3 and gives the 3-5 one.
std::string GameOverScreen::howTimePlayGame(double m) {
    if (m > 30) return "30分钟以上";
    if (m > 20) return "20-30分钟";
    if (m > 15) return "15-20分钟";
    if (m > 10) return "10-15分钟";
    if (m > 5) return "5-10分钟";
    if (m > 3) return "3-5分钟";
    if (m > 2) return "2-3分钟";
    if (m > 1) return "1-2分钟";
    if (m > 0.5) return "30-60秒";
    // 0.167 of a minute is about ten seconds, the lower end of this bucket.
    if (m > 0.167) return "10-30秒";
    return "0-10秒";
}

namespace {

// The reward item of a character or board activity, paid once when the run reaches its score.
void PushActivityCelebrationScreen(const SpecificActivityItem& item) {
    PlayerInfo& profile = PlayerInfo::Instance();
    // Prize type 3 gives coins, 2 a powerup and 1 keys. Any other number becomes _notset and is
    // still handed to the reward keeper.
    const CelebrationRewardType type = item.prizeType == 3   ? CelebrationRewardType::coins
                                       : item.prizeType == 2 ? CelebrationRewardType::powerup
                                       : item.prizeType == 1 ? CelebrationRewardType::keys
                                                             : CelebrationRewardType::_notset;
    CelebrationReward reward(CelebrationRewardOrigin::ActivityAward, type, item.prizeAmount,
                             static_cast<int>(profile.Collection().currentCharacter()), 0);
    // A powerup reward needs to say which one it is; here it is the hoverboard.
    if (type == CelebrationRewardType::powerup) reward.powerupType = PowerupType::hoverboard;
    reward.characterOutfitIndex = profile.Collection().currentThemeIndex();
    RewardManager::AddRewardToUnlock(reward, true);
}

// The common base of the screen's rewards: it stamps the character and outfit selected at the
// moment of the call, and the caller may still change origin and type before handing it over.
CelebrationReward RunReward(CelebrationRewardOrigin origin, CelebrationRewardType type, int amount) {
    PlayerInfo& profile = PlayerInfo::Instance();
    CelebrationReward reward(origin, type, amount, static_cast<int>(profile.Collection().currentCharacter()),
                             0);
    reward.characterOutfitIndex = profile.Collection().currentThemeIndex();
    return reward;
}

// A collect activity's award by its kind: "1" keys, "2" boards, "3" coins, "4" and "5" that many
// mystery or super mystery boxes (the award itself then names nothing and is refused by the keeper),
// anything else the activity's own reward.
void PushCollectActivityCelebrationScreen(int awardNum, const std::optional<std::string>& type) {
    using O = CelebrationRewardOrigin;
    using T = CelebrationRewardType;
    // Begins as the activity's own reward, which is what an unknown or absent kind leaves
    // untouched. The branches below overwrite only what differs.
    CelebrationReward award = RunReward(O::CollectActivity, T::collectActivity, awardNum);
    const std::string kind = type.value_or("");
    if (kind == "1" || kind == "2" || kind == "3") {
        // Keys, boards and coins are reported under their own origin, with awardNum kept as the
        // amount.
        award.origin = O::CollectActivityVirtualRaward;
        award.rewardType = kind == "1" ? T::keys : kind == "2" ? T::powerup : T::coins;
        if (kind == "2") award.powerupType = PowerupType::hoverboard;
    } else if (kind == "4" || kind == "5") {
        const bool super = kind == "5";
        // Each box is rolled and queued separately, so awardNum 3 gives three rewards and 0 gives
        // none.
        for (int i = 0; i < awardNum; ++i) {
            CelebrationReward box =
                MysteryBox::Roll(super ? MysteryBox::Type::Super : MysteryBox::Type::Normal);
            box.origin = super ? O::CollectAcitvitySuperMysteryBox : O::CollectActivityMysteryBox;
            RewardManager::AddRewardToUnlock(box, true);
        }
        // Runs only after the normal boxes have been added; super boxes skip it.
        if (!super) RewardManager::QueuePendingMysteryboxesIfNeeded();
        award.origin = O::Notset;
        award.rewardType = T::_notset;
    }
    RewardManager::AddRewardToUnlock(award, true);
}

}  // namespace

void GameOverScreen::PushFirstPlayGiftCelebrationScreen() {
    RewardManager::AddRewardToUnlock(
        RunReward(CelebrationRewardOrigin::FirstPlayGift, CelebrationRewardType::firstplaygift, 0), true);
    // Cleared once the gift is queued, so whatever reads the flag afterwards no longer sees a
    // first play.
    PlayerInfo::firstPlay = false;
}

void GameOverScreen::PushHongbaoCelebrationScreen() {
    RewardManager::AddRewardToUnlock(
        RunReward(CelebrationRewardOrigin::ShareHongbao, CelebrationRewardType::hongbao, 0), true);
}

// Takes its amount from keysValue, so the caller has to set that field first, as RunActivityHooks
// does for each step.
void GameOverScreen::PushValenvtineCelebrationScreen() const {
    RewardManager::AddRewardToUnlock(
        RunReward(CelebrationRewardOrigin::ValenvtineAward, CelebrationRewardType::keys, keysValue), true);
}

// The argument is ignored; the reward is queued whatever is passed.
void GameOverScreen::PushNewHighScoreCelebrationScreen(bool) {
    RewardManager::AddRewardToUnlock(
        RunReward(CelebrationRewardOrigin::NewHighScore, CelebrationRewardType::highscore, 0), true);
}

std::string GameOverScreen::GetUserInfo() {
    return PauseUploads::GetUserInfo();
}

// Builds the run summary from three sources: the run's statistics, the profile's multiplier and
// the Corvala totals, plus the revive counts from the event log. Without a GameStats instance,
// coins and metres are given as 0.
std::string GameOverScreen::CompetitionText(int scoreTo) {
    const GameStats* stats = GameStats::Instance();
    const EventLog& log = EventLog::Instance();
    // The metres as the float's own shortest text (1234.567, not the six digits of %g).
    char meters[32];
    const float m = stats ? stats->meters : 0.0f;
    // to_chars writes no terminating zero, so the text below is built from the range that ends at
    // written.ptr.
    const auto written = std::to_chars(meters, meters + sizeof meters, m);
    return "本局获得金币:" + std::to_string(stats ? stats->coins() : 0) +
           " 路程:" + std::string(meters, written.ptr) + " 分数:" + std::to_string(scoreTo) +
           " 得分倍数:" + std::to_string(PlayerInfo::Instance().Powerups().rawMultiplier()) +
           " 钥匙:" + std::to_string(Corvala::amountOfKeys) +
           " 金币:" + std::to_string(Corvala::amountOfCoins) +
           " 滑板:" + std::to_string(Corvala::hoverboardNum) +
           " 复活次数:" + std::to_string(log.ActivateTimes() + log.ActivateTimesWithMoney());
}

// Looks for a friend whose score lies strictly between the player's old and new scores. With 5000
// before and 8000 now, a friend at 6000 was passed, but one at 5000 or 8000 was not. The new score
// is the one ReportToFriends stores, so this sees a run only after that call.
bool GameOverScreen::BeatFellow() {
    // num outlives the call, so it is reset before each search.
    num = 0;
    PlayerInfoSocial& social = PlayerInfo::Instance().Social();
    const std::string& own = PlayerInfo::Instance().corvalaUserId();
    for (const GFellow& f : SocialSystemManager::Instance().SetToLeaderboard()) {
        // The list may contain the player's own entry, which must not count as a friend passed.
        if (f.Id != own && f.Score > social.socialsystemOldScore() &&
            f.Score < social.socialsystemNewScore()) {
            // One hit settles the answer: num is a yes-or-no flag here, not a count of friends.
            num = 1;
            break;
        }
    }
    return num > 0;
}

void GameOverScreen::ReportToFriends(int total) {
    PlayerInfo& profile = PlayerInfo::Instance();
    PlayerInfoSocial& social = profile.Social();
    const GFellow& me = SocialSystemManager::Instance().SocialSystem.Me;
    const int level = profile.Missions().missionCompletedSum();
    // Runs are counted only from a certain progress on: a Mission above 15 in the player's friend
    // entry, or at least 15 completed missions in the profile.
    if (me.Mission > 15 || level >= 15) social.runForSocialSystem(social.runForSocialSystem() + 1);
    // Submits when the run beats the old score, or when the counter has passed 4. A counter that
    // stood at 4 and has just been raised to 5 therefore submits even after a low score. The
    // counter is not reset here.
    if (social.runForSocialSystem() > 4 || total > social.socialsystemOldScore()) {
        // The stored new score moves only when the run beats the score in the player's friend
        // entry, though the submission below is made either way.
        if (me.Score < total) social.socialsystemNewScore(total);
        SocialManager::instance().StartCoroutineSocialSystemSubmitUserInfo(level, social.runForSocialSystem(),
                                                                           total);
    }
    // If the stored new score is still behind the old one after the step above, this run's total
    // replaces it.
    if (social.socialsystemOldScore() > social.socialsystemNewScore()) social.socialsystemNewScore(total);
}

void GameOverScreen::ReportRun(int total, int oldBest) {
    const GameStats* stats = GameStats::Instance();
    // The weekly top run and the challenge.
    const int type =
        TopRunUpdateType(total, Tournament::Instance().scoreOfThisWeek, ChallengeBeaten(total, 10000));
    // Type 0 means neither the week's best nor the challenge was beaten, so nothing is sent.
    if (type != 0)
        SocialManager::instance().StartCoroutineTopRunSubmitScore(total, TopRunCharacterName(), type,
                                                                  GetUserInfo());
    // The ranking tabs come between the top-run and the social hub's reports.
    stopRoutines("ChooseLeaderboardToShow");
    // The routine is stopped by name just before, so one still running from earlier is replaced
    // instead of running twice.
    startRoutine(ChooseLeaderboardToShow(), "ChooseLeaderboardToShow");
    // The social hub's score report.
    if (SocialManager::HasInstance()) {
        // Rounded to whole metres and never below 1: 12.6 gives 13, while 0.3 rounds to 0 and is
        // raised to 1, as is a run without statistics.
        const int meters = std::max(1, static_cast<int>(std::lround(stats ? stats->meters : 0.0f)));
        SocialManager::instance().ReportScore(total, total > oldBest, meters);
    }
}

void GameOverScreen::RunActivityHooks(int total, int coins) {
    // The heart items' random characters last for their run only.
    PickupActivityItem::RestoreRunCharacter();
    // The server activity of the run: the collect rankings.
    const auto& list = SpecificActivity::listActivitySystem;
    // Only the front entry of the list matters: its sortId picks which of the blocks below apply.
    if (!SpecificActivity::Instance().IsActivityFinished && !list.empty()) {
        const SpecificActivitySystem& first = list.front();
        PlayerInfo& profile = PlayerInfo::Instance();
        // The item is paid when it is unfinished, the score reaches scoreRequire (equal is
        // enough), and the run used what it asks for: the named character under sortId 1 with
        // activityType 1, or the named board under sortId 4 with activityType 3.
        if (SpecificActivityItem* item = SpecificActivity::Instance().GetActiveActivityItem();
            item && !item->hasFinished && total >= item->scoreRequire &&
            ((first.sortId == 1 && item->activityType == 1 &&
              item->roleName == NameOf(profile.Collection().currentCharacter())) ||
             (first.sortId == 4 && item->activityType == 3 &&
              item->boardName == NameOf(profile.Boards().currentHoverboard())))) {
            PushActivityCelebrationScreen(*item);
            // Sets the mark that the hasFinished test above looks at, so a later run does not earn
            // the item again.
            item->MarkFinished();
        }
        if (first.sortId == 4 && !profile.Boards().HasSendHolidayBoardInfo()) {
            // The profile flag is raised along with the log entry, which limits the participation
            // event to one.
            profile.Boards().HasSendHolidayBoardInfo(true);
            EventLog::LogStr(EventLogType::ParticipateActivity, "HolidayActivity", "1");
        }
        // The Valentine keys of every step the run reached, each step paid once.
        if (first.sortId == 2) {
            // In this loop hasFinished means reached but not yet paid: steps without it are
            // skipped, and paying a step takes it away.
            for (ActivityPrize& step : ActivityData::ActivityPrize) {
                if (!step.hasFinished) continue;
                // Marked paid before the reward keeper takes it.
                step.hasFinished = false;
                // Passes the step's amount to the push below, which reads keysValue instead of
                // taking a parameter. Each step must set it before its own push.
                keysValue = step._rewardKeysNum;
                PushValenvtineCelebrationScreen();
            }
        }
        if (first.sortId == 7) {
            // The kind "0" matches no branch of the push function, so the sets are paid as the
            // activity's own reward: two sets give a single reward with amount 2.
            if (const int sets = CollectActivityManager::JudgeColletFinish(); sets >= 1)
                PushCollectActivityCelebrationScreen(sets, "0");
            // Fragments picked up in the run are submitted whether or not a set was completed.
            if (CollectActivityManager::hadGetFragmentsInGame())
                ActivityDataManager::instance().StartCoroutineCollectActivitySubmitFragment(
                    CollectActivityManager::collectActivityNoSubmit1,
                    CollectActivityManager::collectActivityNoSubmit2,
                    CollectActivityManager::collectActivityNoSubmit3,
                    CollectActivityManager::collectActivityNoSubmit4, GetUserInfo());
            // Each unlocked award level once: marked received and saved before it joins the celebration.
            for (const CollectActivityManager::AwardCells& cell :
                 CollectActivityManager::GetCollectActivityAward())
                if (CollectActivityManager::MarkStepReceived(cell.awardLevel))
                    PushCollectActivityCelebrationScreen(cell.awardAmount, cell.awardType);
        }
    }
    // The Great Wall's per-run count holds this run's value alone.
    CollectGreatWallManager::UploadRun(total, coins);
    // A collect ranking's keys still pending (the long march pays its own as it reaches them): once,
    // zeroed as they join the celebration.
    if (!SpecificActivity::Instance().IsActivityFinished && !list.empty() && list.front().sortId == 5 &&
        !list.front().bshowGetPrize) {
        CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
        // Needs a connection, at least one collected item and at least one pending key.
        if (wall.IsNetworkConnected && wall.GetCollectNum() >= 1 &&
            !CollectGreatWallManager::IsLongMarchActivity() && wall.rewardAmount >= 1) {
            // With rewardAmount at 5 the exchange yields 5 and leaves 0, so another pass fails the
            // test above. The kind "1" makes the award keys.
            const int keys = std::exchange(wall.rewardAmount, 0);
            PushCollectActivityCelebrationScreen(keys, "1");
        }
    }
    // The festival activities.
    if (LuckyHolidayManager::Instance().HasActivity())
        LuckyHolidayManager::Instance().SubmitData(GetUserInfo());
    // Without a connection the gather-and-exchange items of the run cannot reach the server: said.
    if (!Corvala::isServerReachable() && GatherExchangeManager::HasActivity() &&
        GatherExchangeManager::currentGameCollectCakeNum > 0)
        UIScreenController::QueueErrorMessageSlidein(Strings::Get("LUCKY_HOLIDAY_SUMBIT_ERROR"));
    // Reset only after the message check has read it, and with or without a connection, so the
    // next run counts from zero.
    GatherExchangeManager::currentGameCollectCakeNum = 0;
    if (ScoreChallangeManager::Instance().HasActivity()) ScoreChallangeManager::Instance().SubmitData();
}

void GameOverScreen::RunScoreGoalHooks(int total) {
    const GameStats* stats = GameStats::Instance();
    ScoreActivityManager& goals = ScoreActivityManager::Instance();
    // Progress is added only while the activity has data, is active and its top score has not been
    // reached.
    if (goals.HasActivityData() && goals.IsActivityActive() && !goals.HasReachedTopScore()) {
        if (goals.ActivityId() == 0) {
            // Activity 0 collects whole run scores.
            goals.CurrentScore += total;
        } else if (goals.ActivityId() == 1 && stats) {
            // Activity 1 collects the coins counted by coinsCoinMagnet, doubled when the profile
            // has double coins: 40 become 80. Without run statistics nothing is added.
            const int doubled = PlayerInfo::Instance().Powerups().hasDoubleCoins() ? 2 : 1;
            goals.CurrentScore += stats->coinsCoinMagnet() * doubled;
        }
    }
    // Independent of the goals above; a run without fragments submits nothing.
    if (RorizActivityManager::Instance().IsActivityActive())
        if (const int pieces = RorizActivityManager::Instance().GetCurrentRunCollectFragments(); pieces >= 1)
            ActivityDataManager::instance().StartCoroutineGreatWallSubmitScore(pieces, GetUserInfo());
}
