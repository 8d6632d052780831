#pragma once
// Rewards waiting to be revealed, old trophies, and the mystery-box counters and gifts.
#include <vector>

#include "meta/profile/ProfileEvent.h"
#include "meta/progression/Statistics.h"
#include "meta/progression/Trophies.h"
#include "ui/celebration/RewardManager.h"

class PlayerInfo;

class PlayerInfoRewards {
  public:
    explicit PlayerInfoRewards(PlayerInfo& p) : p_(p) {}

    ProfileEvent<Trophies::Trophy> OnTrophyUnlocked;

    // A new high score stays behind every ordinary reward; a character-event super box goes last.
    void AddPendingReward(const CelebrationReward& reward);
    void RemovePendingReward(const CelebrationReward& reward);
    const CelebrationReward& lastAddedReward() const { return lastAddedReward_; }
    void AddSaveMeTokenToUnlock();
    // One more on a statistic counter; marks the profile dirty.
    void IncrementStat(Stat stat);
    int StatCount(Stat stat) const;
    // Puts a counter at that value through the statistics' setter (its watchers run); marks the
    // profile dirty.
    void SetStat(Stat stat, int value);

    // One flag per old trophy, by trophy value.
    const std::vector<bool>& GetUnlockedTrophies() const;
    bool isTrophyUnlocked(Trophies::Trophy t) const;
    int NumberOfUnlockedTrophyForFirstAchievement() const;
    void UnlockTrophy(Trophies::Trophy t);
    static Stat StatForTrophyType(int trophy);
    void OldTrophySpawned(int trophy);
    // Whether a trophy can still be won: its collection award is in progress and its own goal is open.
    static bool shouldSpawnTrophy(Trophies::Trophy t);

    int AmountOfKeysToOpenSuperMysterybox() const;
    void AmountOfKeysToOpenSuperMysterybox(int v);
    int AmountOfCoinsToOpenMysterybox() const;
    void AmountOfCoinsToOpenMysterybox(int v);
    void RewardUnlockCount(int v);
    int RewardUnlockCount() const;
    bool HasShownChallengePrizePopupToday() const;
    void HasShownChallengePrizePopupToday(bool v);
    void HasGetAward(int v);      // saves at once on a change
    void NumDateGetAward(int v);  // a saved count of award days: marks the profile dirty

    bool willShowSMBAfterDailyChallenge = false;

  private:
    PlayerInfo& p_;
    CelebrationReward lastAddedReward_;
};
