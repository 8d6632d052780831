#pragma once
// The award kinds that keep a count of their own: coins of one run (exactly), missions of one run, the
// daily-challenge streak, friends, and owned boards, characters and outfits. Their goals are simple
// goals; they subscribe to the events that change their count while a tier is in progress. Saved text:
// the five common fields (the streak award adds its offset as a sixth).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/progression/Statistics.h"
#include "meta/progression/awards/Award.h"

namespace com::tovrik::awards {

// What every kind of this family shares: simple goals only, one list of subscriptions that
// deactivation drops, and the common saved text.
class CountingAward : public Award {
  public:
    bool isGoalAccomplished(const AwardGoal& goal) override;
    int GetProgressForGoal(const AwardGoal& goal) override;
    void ActivateCurrentAwardTier() override;
    void DeactivateCurrentAwardTier() override;
    void RecordNewOffsets() override {}
    std::optional<std::string> ToString() const override;
    // The kind's reading of a saved text; the constructor runs it.
    void ParseSavedProgressAndCreateAwardState(std::string_view s) override;

  protected:
    CountingAward(const AwardStaticData& data, StateChangedHandler handler)
        : Award(data, std::move(handler)) {}
    // The count every goal is compared with.
    virtual int Count() = 0;
    // Whether the count meets the goal; the kinds that count exactly or move an offset override it.
    virtual bool Meets(int count, int goal) { return count >= goal; }
    virtual void Subscribe() = 0;
    // The kind's name in its parse error lines.
    virtual std::string_view KindName() const = 0;
    // Whether the short-text line carries the saved text (the ownership kinds' lines do).
    virtual bool ShortLineShowsText() const { return true; }

    std::vector<eng::ScopedConnection> _subscriptions;
};

class CompleteMissionsSingleRun : public CountingAward {
  public:
    CompleteMissionsSingleRun(const AwardStaticData& data, std::string_view savedProgress,
                              StateChangedHandler handler);
    ~CompleteMissionsSingleRun() override { DeactivateCurrentAwardTier(); }

  protected:
    int Count() override { return _progress - _offset; }
    // A met goal starts the next tier's count from here, within the same run.
    bool Meets(int count, int goal) override;
    void Subscribe() override;
    std::string_view KindName() const override { return "CompleteMissionsSingleRun"; }
    bool ShortLineShowsText() const override { return false; }

  private:
    // Counted only while the missions manager tracks a run.
    void OnMissionCompleted(const std::string& description);
    void OnRunStarted() { _progress = _offset = 0; }
    // Nothing more counts until the next run starts.
    void OnRunEnded() { _offset = _progress; }
    int _progress = 0;
    int _offset = 0;
};

class DailyChallengesInRowAward : public CountingAward {
  public:
    DailyChallengesInRowAward(const AwardStaticData& data, std::string_view savedProgress,
                              StateChangedHandler handler);
    ~DailyChallengesInRowAward() override { DeactivateCurrentAwardTier(); }
    std::optional<std::string> ToString() const override;
    void ParseSavedProgressAndCreateAwardState(std::string_view s) override;

    int offset() const { return _offset; }
    void offset(int v) { _offset = v; }
    bool IsDailyChallengeCompletedToday() const { return isDailyChallengeCompletedToday; }
    int GetDailyChallengesInRow();
    // The streak the player had before the award counted does not count; a broken streak lowers it.
    void SyncOffset();

  protected:
    int Count() override { return GetDailyChallengesInRow() - _offset; }
    void Subscribe() override;
    std::string_view KindName() const override { return "DailyChallengeInRowAward"; }

  private:
    void OnDailyWordInRowChanged() { CheckAndUpdateProgress(); }
    bool isDailyChallengeCompletedToday = false;
    int _offset = -1;
};

// The friend count; a tier whose goal is a statistic goal (the poke award's diamond tier) counts that
// statistic instead, so that the tier can be reached.
class FriendCountAward : public CountingAward {
  public:
    FriendCountAward(const AwardStaticData& data, std::string_view savedProgress,
                     StateChangedHandler handler);
    ~FriendCountAward() override { DeactivateCurrentAwardTier(); }
    bool isGoalAccomplished(const AwardGoal& goal) override;
    int GetProgressForGoal(const AwardGoal& goal) override;
    void DeactivateCurrentAwardTier() override;
    static int GetNumberOfFriends();
    static Statistics& stats();

  protected:
    int Count() override { return GetNumberOfFriends(); }
    void Subscribe() override;
    std::string_view KindName() const override { return "FriendCountAward"; }
    bool ShortLineShowsText() const override { return false; }

  private:
    void FriendListChange() { CheckAndUpdateProgress(); }
    void OnStatChanged(Stat, int) { CheckAndUpdateProgress(); }
    std::vector<Stat> _listenedStats;
};

class OwnBoardsAward : public CountingAward {
  public:
    OwnBoardsAward(const AwardStaticData& data, std::string_view savedProgress, StateChangedHandler handler);
    ~OwnBoardsAward() override { DeactivateCurrentAwardTier(); }
    static int GetNumberOfOwnedBoards();

  protected:
    int Count() override { return GetNumberOfOwnedBoards(); }
    void Subscribe() override;
    std::string_view KindName() const override { return "OwnBoardsAward"; }

  private:
    void OnBoardUnlocked(Rovurirediz::BoardType) { CheckAndUpdateProgress(); }
};

class OwnCharactersAward : public CountingAward {
  public:
    OwnCharactersAward(const AwardStaticData& data, std::string_view savedProgress,
                       StateChangedHandler handler);
    ~OwnCharactersAward() override { DeactivateCurrentAwardTier(); }
    static int GetNumberOfOwnedCharacters();

  protected:
    int Count() override { return GetNumberOfOwnedCharacters(); }
    void Subscribe() override;
    std::string_view KindName() const override { return "OwnCharactersAward"; }

  private:
    // Checks only once the character's tokens reach its price.
    void OnTokenPickUp(Characters::CharacterType type);
};

class OwnCharactersOutfitsAward : public CountingAward {
  public:
    OwnCharactersOutfitsAward(const AwardStaticData& data, std::string_view savedProgress,
                              StateChangedHandler handler);
    ~OwnCharactersOutfitsAward() override { DeactivateCurrentAwardTier(); }
    static int GetNumberOfOwnedCharacterOutfits();

  protected:
    int Count() override { return GetNumberOfOwnedCharacterOutfits(); }
    void Subscribe() override;
    std::string_view KindName() const override { return "OwnCharacterOutfitAward"; }

  private:
    void OnOutfitUnlocked(Characters::CharacterType, int) { CheckAndUpdateProgress(); }
};

}  // namespace com::tovrik::awards

// The award kind for collecting an exact number of coins in one run; unlike its siblings it stands outside
// the awards' namespace.
class CollectCoinsSingleRun : public com::tovrik::awards::CountingAward {
  public:
    CollectCoinsSingleRun(const com::tovrik::awards::AwardStaticData& data, std::string_view savedProgress,
                          StateChangedHandler handler);
    ~CollectCoinsSingleRun() override { DeactivateCurrentAwardTier(); }
    void ResetProgress() { _progress = _offset = 0; }
    int progress() const { return _progress; }

  protected:
    int Count() override { return _progress - _offset; }
    bool Meets(int count, int goal) override { return count == goal; }
    void Subscribe() override;
    std::string_view KindName() const override { return "CollectCoinsSingleRun"; }
    bool ShortLineShowsText() const override { return false; }

  private:
    void OnCoinsIncreased();
    void OnRunStarted() { ResetProgress(); }
    // The tier is reached only when the run's count equals its goal as the end-of-run screen shows.
    void OnRunEnded() { CheckAndUpdateProgress(); }
    // The front screen ends the run's count.
    void OnFrontScreen(const std::string& screenName);
    int _progress = 0;
    int _offset = 0;
};
