#pragma once
// The weekly hunt: four prize periods compiled into the build, each with a token target, a title, a
// start and an end (local midnights, compared with the device's local clock) and a prize. Tokens picked
// up in normal runs count toward the running period; the token that reaches the target queues the
// period's prize for the celebration. The counts live in the profile as one progress text
// (SpecialChallengeData), the alternate-prize decisions as a flags text (ShouldUseAlternativeHuntPrizes).
//
// Static state on the main thread only. Without a running period (before, after or between periods) the
// queries that need one answer neutrally and log, so no caller can count, save or pay by mistake.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vec3.h"
#include "framework/text/DateTime.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/WeeklyHuntPrize.h"
#include "meta/progression/PowerupType.h"
#include "ui/celebration/CelebrationReward.h"

class WeeklyHuntManager {
  public:
    enum class PrizePeriodId { None = 0, PeriodOne = 1, PeriodTwo = 2, PeriodThree = 3, PeriodFour = 4 };
    enum class PeriodStatus { Unstarted = 0, Expired = 1, Current = 2 };

    // One prize of a period, copied on every read.
    struct PrizeData {
        int prizeTitle = 0;
        int prizeTitleShort = 0;
        int amount = 0;
        ::CelebrationRewardOrigin CelebrationRewardOrigin = ::CelebrationRewardOrigin::Notset;
        CelebrationRewardType rewardType = CelebrationRewardType::_notset;
        PowerupType powerupType = PowerupType::_notset;
        int characterType = 0;
        Rovurirediz::BoardType boardType{};
        int trophyType = 0;
    };

    // One period of the table; readers get the manager's own object and only read it.
    struct WeeklyHuntPeriodData {
        int itemsToColect = 0;
        int itemsCollected = 0;
        bool hiddenUntilUnlocked = false;
        std::string_view periodTitle;  // string id (a literal: copying the period allocates nothing)
        Tovrik::DateTime periodStartDate;
        Tovrik::DateTime periodEndDate;
        PrizeData mainPrize;
        PrizeData alternatePrize;
        bool hasAlternatePrize = false;
        bool alternatePrizeCondition = false;
    };
    using HuntPrizeData = WeeklyHuntPeriodData;

    static constexpr int kPeriodCount = 4;
    // Period four is not offered: never running, and the last period is period three.
    static inline bool HIDE_LAST_PERIOD = true;
    static inline const eng::Vec3 HUNT_ITEM_POSITION_OFFSET{-1.5f, 9.2f, 0.0f};
    static inline const eng::Vec3 HUNT_ITEM_ROTATION{17.0f, 20.0f, -7.0f};
    static inline const eng::Vec3 HUNT_ITEM_SCALE_OFFSET{1.05f, 1.05f, 1.05f};

    // ---- periods and time ----
    static PrizePeriodId GetActivePeriode();
    // A period runs and its count is below its target; notes a run that may win it from nothing.
    static bool IsAnyPeriodActive();
    static bool CanSpawnToken();
    // Period one's start <= now <= the last period's end.
    static bool IsHuntStillActive();
    // 1 after the last period's end, -1 before period one's start, 0 otherwise.
    static int HuntStillActiveState();
    // Unstarted for None, with a log.
    static PeriodStatus GetPeriodStatus(PrizePeriodId period);
    // Zero with a log when no period runs.
    static Tovrik::TimeSpan GetTimeLeftForActivePeriod();
    // The minimum date with a log when no period runs.
    static Tovrik::DateTime GetEndTimeForActivePeriod();
    // The ticks of that end, 0 while no period runs (no log: the badge asks every frame).
    static long long GetEndTimeForActivePeriodTicks();
    // The start of the first period that starts after now, the minimum date when none does.
    static Tovrik::DateTime GetNextPeriodStart();

    // ---- period data and prizes ----
    // None gives the last period's data.
    static const WeeklyHuntPeriodData& GetPrizeDataForPeriod(PrizePeriodId period);
    static const WeeklyHuntPeriodData& GetLastPrize();
    static bool GetHiddenUntilUnlockedForPeriod(PrizePeriodId period);
    static bool IsPeriodShowingAlternatePrize(PrizePeriodId period);
    static PrizeData GetPrizeForPeriod(PrizePeriodId period);
    static std::vector<CelebrationReward> GetRewardsForPeriod(PrizePeriodId period);
    // The kind a prize is shown as: the two weekly boxes by their origin, the four hunt boards, keys
    // and coins by their type, then the three power-ups; NotAvailable for anything else. A special
    // board of no hunt logs "Unknown BoardType" and is tried as a power-up.
    static WeeklyHuntPrize DeterminePrize(const PrizeData& prize);
    static std::string GetPrizeTitle(const PrizeData& prize);
    static std::string GetPrizeTitleShort(const PrizeData& prize);
    static int GetPrizeDataCount() { return kPeriodCount; }
    static const char* PeriodName(PrizePeriodId period);

    // ---- board prizes ----
    static bool IsBoardAwardedInCurrentPeriod(Rovurirediz::BoardType b);
    static int ItemsCollectedForBoardType(Rovurirediz::BoardType b);
    static int ItemsToCollectForBoardType(Rovurirediz::BoardType b);

    // ---- progress ----
    // Counts one token for the running period; the one that reaches the target queues the prize.
    static void ItemPickedUp();
    static eng::Event<>& ItemCountUpdated() {
        static eng::Event<> e;
        return e;
    }
    static std::array<int, kPeriodCount> GetItemsCollected();
    // Raises each period's count to the restored one, capped at its target; never lowers a count. A list
    // of any other length than four changes nothing.
    static void SetItemsCollected(const std::vector<int>& counts);
    static void SetAlternativeHuntPrizeData();
    static std::string SerializeAlternativeHuntPrizeData(const std::vector<bool>& flags);
    static std::vector<bool> DeserializeAlternativeHuntPrizeData(std::string_view text);
    static void SaveNewProgress(bool shouldStartNewProgress);
    static void LoadProgressFromResources();
    static bool ShouldResetChallangeData(std::string_view text);
    static void InitIfNeeded();
    static void OnRunStarted();
    static void OnRunEnded();
    static bool CanCollectAllTokensInOneRun() { return _canCollectAllTokensInOneRun; }

    static Tovrik::DateTime StartDate() { return START_CHALLANGE_DATE_TIME; }
    // The compiled periods moved on by whole days so that the second one runs today, before the hunt
    // is first used: what `velmor --open ItemHuntPopup.Running` shows. Nothing else of the hunt changes.
    static void MovePeriodsForPreview();
    // The table's defaults back, not initialised, no handlers: for a test that starts afresh.
    static void ResetForTests();
    // The table itself, for tests that need a period of their own (a zone or a board prize).
    static std::array<WeeklyHuntPeriodData, kPeriodCount>& TableForTests() { return huntPeriodData; }

  private:
    static std::array<WeeklyHuntPeriodData, kPeriodCount> Defaults();
    static WeeklyHuntPeriodData* Find(PrizePeriodId period);
    // The first period whose prize is the special board, or none.
    static const WeeklyHuntPeriodData* PeriodAwardingBoard(Rovurirediz::BoardType b);
    static PrizePeriodId LastPeriod() {
        return HIDE_LAST_PERIOD ? PrizePeriodId::PeriodThree : PrizePeriodId::PeriodFour;
    }
    static void OnWeekCompleted();

    static inline Tovrik::DateTime START_CHALLANGE_DATE_TIME{};
    static inline bool _hasInited = false;
    static inline bool _canCollectAllTokensInOneRun = false;
    static inline std::array<WeeklyHuntPeriodData, kPeriodCount> huntPeriodData = Defaults();
};
