#pragma once
// Rewards waiting to be revealed, old trophies, and the mystery-box counters and gifts.
#include <cstdint>
#include <string>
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
    void NumDateGetAward(int v);  // quiet: the award's claim saves the profile itself

    int HasGetAward() const;
    int NumDateGetAward() const;

    // The lists and records this page keeps.
    const std::vector<CelebrationReward>& pendingRewards() const;
    const std::vector<int>& achievementProgress() const;
    // Null until a load or the new-player reset made the record.
    const Statistics* stats() const;

    // Plain values: stored and marked dirty on a change.
    const std::string& trophyMissionData() const;
    void trophyMissionData(const std::string& v);
    bool hasCollectedFirstAwardReward() const;
    void hasCollectedFirstAwardReward(bool v);
    bool hasShownAwardsIntroductionPopup() const;
    void hasShownAwardsIntroductionPopup(bool v);
    int amountOfMysteryBoxesOpened() const;
    void amountOfMysteryBoxesOpened(int v);
    int amountOfMiniMysteryBoxesOpened() const;
    void amountOfMiniMysteryBoxesOpened(int v);
    int amountOfSuperMysteryBoxesOpened() const;
    void amountOfSuperMysteryBoxesOpened(int v);
    bool hasReceivedFirstMBKey() const;
    void hasReceivedFirstMBKey(bool v);
    bool hasReceivedFirstSMBKey() const;
    void hasReceivedFirstSMBKey(bool v);
    bool hasReceivedFirstMBToken() const;
    void hasReceivedFirstMBToken(bool v);
    bool hasReceivedFreeTokenMysteryBox() const;
    void hasReceivedFreeTokenMysteryBox(bool v);
    // Earlier builds kept the free token box's mark with the preferences under this key.
    static constexpr const char* kLegacyFreeTokenBoxKey = "hasReceivedFreeTokenMysteryBox";
    // At load: a set legacy mark becomes the profile's, and the key goes once the profile holding the
    // mark is on disk (until then it stays, so a stop in between loses no mark: the free box is given
    // once).
    void FoldLegacyFreeTokenBoxMark();
    const std::string& weeklyChallangeData() const;
    void weeklyChallangeData(const std::string& v);
    const std::string& startPrizeData() const;
    void startPrizeData(const std::string& v);
    const std::string& endPrizeData() const;
    void endPrizeData(const std::string& v);
    const std::string& ShouldUseAlternativeHuntPrizes() const;
    void ShouldUseAlternativeHuntPrizes(const std::string& v);
    std::uint8_t inviteNewPlayerAward1Index() const;
    void inviteNewPlayerAward1Index(std::uint8_t v);
    std::uint8_t inviteNewPlayerAward2Index() const;
    void inviteNewPlayerAward2Index(std::uint8_t v);

    bool willShowSMBAfterDailyChallenge = false;

  private:
    PlayerInfo& p_;
    CelebrationReward lastAddedReward_;
};
