#pragma once
// The award model as far as the statistic and run award kinds and their manager need it: the records of
// the award table, and the base of every award kind with its progress tier (the tier being worked on)
// and its active tier (the tier the player sees and collects), which lags behind while rewards wait.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/text/DateTime.h"
#include "framework/util/EnumNames.h"
#include "meta/progression/Statistics.h"
#include "meta/progression/awards/AwardFinshType.h"

enum class AwardState : int32_t { NotSet = 0, InProgress = 1, Collectible = 2, Finished = 3 };

namespace com::tovrik::awards {

enum class AwardTierType : int32_t {
    None = 0,
    Bronze = 1,
    Silver = 2,
    Gold = 3,
    Diamond = 4,
    SuperMysteryBox = 5
};

enum class AwardId : int32_t {
    COLLECT_OLD_TROPHY_ITEMS_MB = 0,
    COLLECT_OLD_TROPHY_ITEMS_SMB = 1,
    COLLECT_X_COINS_FROM_FRIENDS = 2,
    OWN_X_CHARACTERS = 3,
    COMPLETE_X_MISSIONS = 4,
    COMPLETE_DAILY_CHALLANGES_INROW = 5,
    OWN_X_BOARDS = 6,
    TOPRUN_RANK5_OR_BETTER = 7,
    PICKUP_POWERUPS = 8,
    OWN_CHARACTER_OUTFITS = 9,
    SCORE_POINTS_SINGLE_RUN_NO_COINS = 10,
    COMPLETE_MISSIONS_SINGLE_RUN = 11,
    TOPRUN_RANK_1 = 12,
    HAVE_SUPERSNICKERS_ACTIVE_X_MIN_IN_A_ROW = 13,
    COLLECT_COINS_SINGLE_RUN = 14,
    POKE_FRIENDS_X_TIMES = 15,
    PICK_X_KEYS_INGAME = 16,
    OPEN_X_MYSTERY_BOXES = 17,
    BEAT_X_TOPRUN_FRIENDS = 18,
    SCORE_POINTS_SINGLE_RUN_NO_JUMP_OR_ROLL = 19,
    COMPLETE_X_WORDY_WEEKEND_CHALLENGES = 20,
    COMPLETE_X_WORDY_WEEKEND_CHALLENGES_IN_ONE_WEEKEND = 21,
    WIN_X_JACKPOTS = 22,
    OPEN_X_SUPER_MYSTERY_BOXES = 23,
    COMPLETE_HUNT_SINGLE_RUN_X_TIMES = 24,
    SCORE_POINTS_SINGLE_LANE = 25,
    REAL_PVP_FIGHT_King = 26,
    REAL_PVP_FIGHT_Win = 27,
    Treasure_Upgrade = 28,
    Treasure_Get = 29,
    Give_Friend_Skateboard_Count = 30,
    REAL_PVP_FIGHT_Beyond = 31,
    REAL_PVP_FIGHT_Beyond_Self = 32,
    REAL_PVP_FIGHT_NumberOne = 33,
    REAL_PVP_FIGHT_WIN_MAX = 34,
    REAL_PVP_FIGHT_Friend = 35,
};
inline constexpr std::size_t kAwardIdCount = 36;

struct AwardGoal {
    virtual ~AwardGoal() = default;
    int32_t goal = 0;
    bool hasIcon = false;
    std::string_view iconName;
};
struct AwardStatGoal : AwardGoal {
    Stat stat = Stat::NotSet;
};
struct AwardSimpleGoal : AwardGoal {};

struct AwardTier {
    AwardTierType tierType = AwardTierType::None;
    int32_t reward = 0;
    std::vector<std::shared_ptr<const AwardGoal>> listGoals;
};

struct AwardStaticData {
    enum class AwardType : int32_t {
        NotSet = 0,
        Stat = 1,
        DailyChallengeInRow = 2,
        OwnCharacters = 3,
        OwnBoards = 4,
        OwnCharacterOutfits = 5,
        ScorePointsSingleRunNoCoins = 6,
        CompleteMissionsSingleRun = 7,
        HaveSupersneakersXTime = 8,
        CollectCoinsSingleRun = 9,
        ScorePointsSingleRunNoJumpOrRoll = 10,
        ScorePointsSingleLane = 11,
        FriendCount = 12,
        StatInheritance = 13,
    };
    AwardId id = AwardId::COLLECT_OLD_TROPHY_ITEMS_MB;
    bool isHidden = false;
    // Text ids by their names in the localisation table; empty for none.
    std::string_view title;
    std::string_view description;
    bool hasDescription = true;
    std::map<AwardTierType, AwardTier> missionTiers;
    bool useFacebook = false;
    bool useGameCenter = false;
    bool useStatOffset = true;
    bool migrateToUseStatOffset = false;
    AwardType awardType = AwardType::NotSet;
    bool hasAnotherDescriptionForOneItemGoal = false;
    std::string_view descriptionForOneItemGoal;

    // There is no game centre on this system's platforms.
    bool ShouldInsertIfUsesGameCenter() const { return false; }
};

class Award {
  public:
    using StateChangedHandler = std::function<void(Award&)>;
    static constexpr const char* AWARD_ISNEW_KEY_PREFIX = "isAwardNew";
    static constexpr const char* AWARD_HASPAYED_OUT_KEY_PREFIX = "hasPayed";

    virtual ~Award() = default;
    Award(const Award&) = delete;
    Award& operator=(const Award&) = delete;

    virtual bool isGoalAccomplished(const AwardGoal& goal) = 0;
    virtual int GetProgressForGoal(const AwardGoal& goal) = 0;
    virtual void ActivateCurrentAwardTier() = 0;
    virtual void DeactivateCurrentAwardTier() = 0;
    virtual void RecordNewOffsets() = 0;
    // The saved-progress text, or nothing without an active or a progress tier.
    virtual std::optional<std::string> ToString() const = 0;
    // Reads a saved-progress text into the saved tier types, both states and the date. Each kind's
    // constructor runs it on the text it was given: a base constructor cannot reach the kind's reading.
    virtual void ParseSavedProgressAndCreateAwardState(std::string_view s) = 0;

    const AwardStaticData& trophyData() const { return *_awardStaticData; }
    AwardState awardState() const { return _currentActiveAwardState; }
    void awardState(AwardState state) { _currentActiveAwardState = state; }
    AwardState progressState() const { return _currentProgressAwardState; }
    bool complete() const { return _currentActiveAwardState == AwardState::Finished; }
    const std::vector<std::shared_ptr<const AwardGoal>>* goals() const {
        return _awardActiveTier ? &_awardActiveTier->listGoals : nullptr;
    }
    // Keys paid when the active tier is collected; 0 without an active tier.
    int reward() const { return _awardActiveTier ? _awardActiveTier->reward : 0; }
    AwardTierType activeTierType() const {
        return _awardActiveTier ? _awardActiveTier->tierType : AwardTierType::None;
    }
    AwardTierType progressTierType() const {
        return _awardProgressTier ? _awardProgressTier->tierType : AwardTierType::None;
    }
    Tovrik::DateTime lastStateChangeDateTime() const {
        return isInPreview ? _previewDateTime : _lastActiveStateChangeDateTime;
    }
    bool isNew() const;
    void isNew(bool v);
    bool BelongsToState(AwardState state) const {
        return isInPreview ? state == AwardState::Collectible : state == _currentActiveAwardState;
    }

    bool hasFinishedAnyTier() const;
    // The active tier's progress over its goals, 0 to 100; 100 once collectible or finished.
    int GetProgressAsPercentage();
    virtual void OnGameStarted() {}
    virtual void OnGameEnded() {}
    void Complete() { DeactivateCurrentAwardTier(); }

    void Activate();
    void CheckAndUpdateProgress();
    void RewardPayedOut();
    void ResetAwardToDefaultState();

    bool isInPreview = false;

  protected:
    // The kind's parser runs from the kind's constructor, before its own members are used.
    Award(const AwardStaticData& data, StateChangedHandler handler);
    void GoToState(AwardState state);
    void MoveToNextTierOrFinishIfLast();
    void CalculateNextActiveTier();
    void CheckTierValues();
    const AwardTier* TierOf(AwardTierType type) const;
    // The common five fields: tier types and states and the change time. False (with the error logged and
    // the award reset) on too few fields or a field that does not read. `kind` names the award kind in
    // the error lines; `shortLine` replaces the too-few-fields line when given.
    bool ParseCommonFields(const std::vector<std::string_view>& fields, std::size_t minimum, bool logShort,
                           std::string_view kind = {}, std::string_view shortLine = {});
    std::string CommonFields() const;
    static std::vector<std::string_view> Split(std::string_view s, char sep);

    const AwardStaticData* _awardStaticData;
    AwardState _currentActiveAwardState = AwardState::NotSet;
    const AwardTier* _awardActiveTier = nullptr;
    AwardTierType _savedActiveTierType = AwardTierType::None;
    Tovrik::DateTime _lastActiveStateChangeDateTime = Tovrik::DateTime::MinValue();
    Tovrik::DateTime _previewDateTime = Tovrik::DateTime::MinValue();
    AwardState _currentProgressAwardState = AwardState::NotSet;
    const AwardTier* _awardProgressTier = nullptr;
    AwardTierType _savedProgressTierType = AwardTierType::None;
    StateChangedHandler onStateChangedHandler;
};

}  // namespace com::tovrik::awards

template <>
struct Tovrik::Common::EnumNames<com::tovrik::awards::AwardId> {
    using E = com::tovrik::awards::AwardId;
    static constexpr std::array<std::pair<E, std::string_view>, 36> entries{{
        {E::COLLECT_OLD_TROPHY_ITEMS_MB, "COLLECT_OLD_TROPHY_ITEMS_MB"},
        {E::COLLECT_OLD_TROPHY_ITEMS_SMB, "COLLECT_OLD_TROPHY_ITEMS_SMB"},
        {E::COLLECT_X_COINS_FROM_FRIENDS, "COLLECT_X_COINS_FROM_FRIENDS"},
        {E::OWN_X_CHARACTERS, "OWN_X_CHARACTERS"},
        {E::COMPLETE_X_MISSIONS, "COMPLETE_X_MISSIONS"},
        {E::COMPLETE_DAILY_CHALLANGES_INROW, "COMPLETE_DAILY_CHALLANGES_INROW"},
        {E::OWN_X_BOARDS, "OWN_X_BOARDS"},
        {E::TOPRUN_RANK5_OR_BETTER, "TOPRUN_RANK5_OR_BETTER"},
        {E::PICKUP_POWERUPS, "PICKUP_POWERUPS"},
        {E::OWN_CHARACTER_OUTFITS, "OWN_CHARACTER_OUTFITS"},
        {E::SCORE_POINTS_SINGLE_RUN_NO_COINS, "SCORE_POINTS_SINGLE_RUN_NO_COINS"},
        {E::COMPLETE_MISSIONS_SINGLE_RUN, "COMPLETE_MISSIONS_SINGLE_RUN"},
        {E::TOPRUN_RANK_1, "TOPRUN_RANK_1"},
        {E::HAVE_SUPERSNICKERS_ACTIVE_X_MIN_IN_A_ROW, "HAVE_SUPERSNICKERS_ACTIVE_X_MIN_IN_A_ROW"},
        {E::COLLECT_COINS_SINGLE_RUN, "COLLECT_COINS_SINGLE_RUN"},
        {E::POKE_FRIENDS_X_TIMES, "POKE_FRIENDS_X_TIMES"},
        {E::PICK_X_KEYS_INGAME, "PICK_X_KEYS_INGAME"},
        {E::OPEN_X_MYSTERY_BOXES, "OPEN_X_MYSTERY_BOXES"},
        {E::BEAT_X_TOPRUN_FRIENDS, "BEAT_X_TOPRUN_FRIENDS"},
        {E::SCORE_POINTS_SINGLE_RUN_NO_JUMP_OR_ROLL, "SCORE_POINTS_SINGLE_RUN_NO_JUMP_OR_ROLL"},
        {E::COMPLETE_X_WORDY_WEEKEND_CHALLENGES, "COMPLETE_X_WORDY_WEEKEND_CHALLENGES"},
        {E::COMPLETE_X_WORDY_WEEKEND_CHALLENGES_IN_ONE_WEEKEND,
         "COMPLETE_X_WORDY_WEEKEND_CHALLENGES_IN_ONE_WEEKEND"},
        {E::WIN_X_JACKPOTS, "WIN_X_JACKPOTS"},
        {E::OPEN_X_SUPER_MYSTERY_BOXES, "OPEN_X_SUPER_MYSTERY_BOXES"},
        {E::COMPLETE_HUNT_SINGLE_RUN_X_TIMES, "COMPLETE_HUNT_SINGLE_RUN_X_TIMES"},
        {E::SCORE_POINTS_SINGLE_LANE, "SCORE_POINTS_SINGLE_LANE"},
        {E::REAL_PVP_FIGHT_King, "REAL_PVP_FIGHT_King"},
        {E::REAL_PVP_FIGHT_Win, "REAL_PVP_FIGHT_Win"},
        {E::Treasure_Upgrade, "Treasure_Upgrade"},
        {E::Treasure_Get, "Treasure_Get"},
        {E::Give_Friend_Skateboard_Count, "Give_Friend_Skateboard_Count"},
        {E::REAL_PVP_FIGHT_Beyond, "REAL_PVP_FIGHT_Beyond"},
        {E::REAL_PVP_FIGHT_Beyond_Self, "REAL_PVP_FIGHT_Beyond_Self"},
        {E::REAL_PVP_FIGHT_NumberOne, "REAL_PVP_FIGHT_NumberOne"},
        {E::REAL_PVP_FIGHT_WIN_MAX, "REAL_PVP_FIGHT_WIN_MAX"},
        {E::REAL_PVP_FIGHT_Friend, "REAL_PVP_FIGHT_Friend"},
    }};
};
template <>
struct Tovrik::Common::EnumNames<com::tovrik::awards::AwardTierType> {
    using E = com::tovrik::awards::AwardTierType;
    static constexpr std::array<std::pair<E, std::string_view>, 6> entries{{
        {E::None, "None"},
        {E::Bronze, "Bronze"},
        {E::Silver, "Silver"},
        {E::Gold, "Gold"},
        {E::Diamond, "Diamond"},
        {E::SuperMysteryBox, "SuperMysteryBox"},
    }};
};
template <>
struct Tovrik::Common::EnumNames<AwardState> {
    using E = AwardState;
    static constexpr std::array<std::pair<E, std::string_view>, 4> entries{{
        {E::NotSet, "NotSet"},
        {E::InProgress, "InProgress"},
        {E::Collectible, "Collectible"},
        {E::Finished, "Finished"},
    }};
};
