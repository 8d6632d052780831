#pragma once
// The keeper of the rewards waiting for the celebration popup. Class-wide state, main thread only.
// Every reward it takes is normalised (fresh unique id, duplicates dropped, characters and boards
// turned into coins for origins that may not grant them), kept in reveal order, and mirrored at once
// into the profile's pending list, which is saved, so that a prize survives a restart until it is paid.
#include <string>
#include <string_view>
#include <vector>

#include "ui/celebration/CelebrationReward.h"

class RewardManager {
  public:
    // Chooses between all and the newest pending reward for the celebration; cleared when the
    // celebration popup closes.
    static inline bool openCelebrationFromGameOverScreen = false;

    // Rolls a box of the kind the origin names and queues the result.
    static void AddRewardToUnlock(CelebrationRewardOrigin origin);
    // Queues a ready reward; the record is normalised in place. The flag is kept for the callers: a
    // queued reward is always mirrored and saved.
    static void AddRewardToUnlock(CelebrationReward& reward, bool shouldSaveToDisk = true);
    static void AddRewardToUnlock(const CelebrationReward& reward, bool shouldSaveToDisk = true);
    // As AddRewardToUnlock, without moving the score rewards last.
    static void AddScoreRewardToUnlock(CelebrationReward& reward, bool shouldSaveToDisk = true);
    // Puts the profile's pending box rewards back into the waiting list.
    static void QueuePendingMysteryboxesIfNeeded();
    static std::vector<CelebrationReward> GetAndClearRewardsToUnlock();
    static std::vector<CelebrationReward> GetAndClearWeeklyHuntRewardsToUnlock();
    static int rewardsToUnlockCount() { return static_cast<int>(Waiting().size()); }
    static const std::vector<CelebrationReward>& RewardsToUnlock() { return Waiting(); }
    static void RewardPayedOut(const CelebrationReward& reward);
    // Pays out, without a reveal, the pending rewards that need none (the front screen after a start).
    static void PayoutNonMysteryBoxRewards();
    static std::vector<CelebrationReward> GetRewardsToUnlockForCelebration();
    static std::vector<CelebrationReward> GetWeeklyHuntRewardsToUnlock();

    static std::string GetStringFromRewards(const std::vector<CelebrationReward>& rewards);
    // The same text added to the end of `out`.
    static void AppendRewards(std::string& out, const std::vector<CelebrationReward>& rewards);
    // An entry that cannot be read is left out with a warning naming it; the others are kept.
    static std::vector<CelebrationReward> GetRewardsFromString(std::string_view text);

    // The origins revealed out of a box, which the keeper re-queues from the profile.
    static bool IsRewardMysteryBox(const CelebrationReward& reward);
    // Pays a reward that needs no reveal (coins, power-ups, tokens, trophies, keys), removes it from
    // the pending list and saves.
    static void PayoutWeeklyHuntReward(const CelebrationReward& reward);
    // A reward that needs no reveal, paid at once through the keeper: kept (pending, saved) first, then
    // paid and let go, so a stop between the two pays it at the next start instead of losing it. For
    // coins, keys, power-ups, tokens and trophies; false (nothing kept) for a reward not set.
    static bool PayOutNow(CelebrationReward reward);

    static void ResetForTests();

  private:
    static std::vector<CelebrationReward>& Waiting();
    static void AddMysteryBoxToUnlock(CelebrationReward& reward);
    static void PutNewHighScoreLast();
    static void PutVideoMysteryboxFirst();
};
