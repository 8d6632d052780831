/*
 * Runs a timed token hunt: a table of four dated periods is matched against the local clock,
 * picked-up tokens raise the running period's count, and the token that reaches the target pays
 * the prize. The table holds the compiled definitions and the live counts side by side, and
 * InitIfNeeded lays the saved counts over it before hooking the run-start and menu events.
 * Progress goes back to the profile as comma-separated text headed by period one's start date, so
 * a table with another start date discards the old counts. Anything that moves the dates has to
 * run before that first initialisation, which captures the start date.
 */
#include "events/collection/WeeklyHuntManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Log.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/MysteryBox.h"
#include "meta/progression/Statistics.h"
#include "run/control/Game.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/UIModelController.h"

using Tovrik::DateTime;
using Tovrik::DateTimeKind;
using Tovrik::TimeSpan;
using Id = WeeklyHuntManager::PrizePeriodId;

namespace {

// Periods open and close at midnight on the device's own clock, not at one instant worldwide,
// because Now() reads local time too.
DateTime LocalMidnight(int y, int m, int d) {
    return DateTime::FromParts(y, m, d, 0, 0, 0, 0, DateTimeKind::Local);
}

DateTime Now() {
    return ProfileClock::NowLocal();
}

// PeriodOne is 1 and maps to slot 0. None would wrap round to a huge index, so an id that may be
// None has to go through Find, which checks the range first.
constexpr std::size_t IndexOf(Id p) {
    return static_cast<std::size_t>(p) - 1;
}

// A function-local static is built on first use instead of during static initialisation, and it
// holds the subscription after InitIfNeeded returns. ResetForTests empties it.
eng::ScopedConnection& GameStartedHook() {
    static eng::ScopedConnection c;
    return c;
}
eng::ScopedConnection& MenuShownHook() {
    static eng::ScopedConnection c;
    return c;
}

// The one-argument format of a prize title, filled with the amount.
std::string TitleOf(const char* id) {
    // A null id means the prize has no title and gives an empty string; building a string_view
    // from a null pointer would be undefined.
    return id ? Strings::Get(std::string_view(id)) : std::string();
}

}  // namespace

// Also runs during static initialisation, as the initial value of the table, so it must not lean
// on the profile or on other globals that may not be built yet.
std::array<WeeklyHuntManager::WeeklyHuntPeriodData, WeeklyHuntManager::kPeriodCount>
WeeklyHuntManager::Defaults() {
    using O = ::CelebrationRewardOrigin;
    using T = CelebrationRewardType;
    std::array<WeeklyHuntPeriodData, kPeriodCount> t{};
    auto& one = t[0];
    one.itemsToColect = 10;
    one.periodTitle = "WEEKLY_HUNT_PERIOD_ONE_PERIOD_TITLE";
    // This date doubles as the stamp of the saved progress: changing it makes the next load reset
    // all four counts.
    one.periodStartDate = LocalMidnight(2019, 1, 18);
    one.periodEndDate = LocalMidnight(2019, 1, 25);
    one.mainPrize.amount = 10;
    one.mainPrize.CelebrationRewardOrigin = O::WeeklyChallengeNormal;
    one.mainPrize.rewardType = T::powerup;
    one.mainPrize.powerupType = PowerupType::headstart2000;
    auto& two = t[1];
    two.itemsToColect = 20;
    two.periodTitle = "WEEKLY_HUNT_PERIOD_TWO_PERIOD_TITLE";
    two.periodStartDate = LocalMidnight(2019, 1, 25);
    two.periodEndDate = LocalMidnight(2019, 2, 1);
    // For a box prize the amount is the number of rolls, so this pays two separate rewards. The
    // reward type stays unset because the origin alone selects the box path.
    two.mainPrize.amount = 2;
    two.mainPrize.CelebrationRewardOrigin = O::WeeklyChallengeTokenMysteryBox;
    auto& three = t[2];
    three.itemsToColect = 50;
    three.periodTitle = "WEEKLY_HUNT_PERIOD_THREE_PERIOD_TITLE";
    three.periodStartDate = LocalMidnight(2019, 2, 1);
    three.periodEndDate = LocalMidnight(2019, 2, 15);
    three.mainPrize.amount = 20;
    three.mainPrize.CelebrationRewardOrigin = O::WeeklyChallengeNormal;
    three.mainPrize.rewardType = T::keys;
    three.mainPrize.powerupType = PowerupType::hoverboard;
    auto& four = t[3];
    four.itemsToColect = 10;
    four.itemsCollected = 999;  // stands only until the progress is loaded
    four.periodTitle = "WEEKLY_HUNT_PERIOD_FOUR_PERIOD_TITLE";
    four.periodStartDate = LocalMidnight(2017, 3, 3);
    four.periodEndDate = LocalMidnight(2017, 3, 10);
    four.mainPrize.amount = 2;
    four.mainPrize.CelebrationRewardOrigin = O::WeeklyChallengeNormal;
    four.mainPrize.rewardType = T::powerup;
    four.mainPrize.powerupType = PowerupType::scorebooster;
    return t;
}

// The one checked way from an id to its table entry. None and out-of-range ids give null, which is
// how callers notice that no period runs. It does not initialise the hunt, so the counts are
// loaded only if something else has done that.
WeeklyHuntManager::WeeklyHuntPeriodData* WeeklyHuntManager::Find(PrizePeriodId period) {
    if (period < Id::PeriodOne || period > Id::PeriodFour) return nullptr;
    return &huntPeriodData[IndexOf(period)];
}

// The finished hunt is logged to analytics under these names, so renaming one would split its
// event series.
const char* WeeklyHuntManager::PeriodName(PrizePeriodId period) {
    switch (period) {
        case Id::PeriodOne:
            return "PeriodOne";
        case Id::PeriodTwo:
            return "PeriodTwo";
        case Id::PeriodThree:
            return "PeriodThree";
        case Id::PeriodFour:
            return "PeriodFour";
        default:
            return "None";
    }
}

// ---- initialisation and the run flag ----------------------------------------------------------------------

void WeeklyHuntManager::MovePeriodsForPreview() {
    const DateTime start = huntPeriodData[IndexOf(Id::PeriodTwo)].periodStartDate;
    // Whole days since period two began, with the part day dropped. With a start of 25 January and
    // a clock at 10 February 15:00 this is 16, so the shift is 13 days and period two runs from 7
    // to 14 February, with today as its fourth day.
    const int64_t days = (Now() - start).ticks / Tovrik::TimeSpan::TicksPerDay;
    // Today becomes the period's fourth day: well inside it, away from the days it shares with its
    // neighbours.
    if (days <= 3) return;
    const Tovrik::TimeSpan by = Tovrik::TimeSpan::FromDays(days - 3);
    // All periods move by the same amount, so their lengths and shared boundaries stay as
    // compiled.
    for (WeeklyHuntPeriodData& d : huntPeriodData) {
        d.periodStartDate = d.periodStartDate + by;
        d.periodEndDate = d.periodEndDate + by;
    }
}

void WeeklyHuntManager::InitIfNeeded() {
    if (_hasInited) return;
    // Set before the work below, so that a query reached from inside it returns at once instead of
    // starting a second load.
    _hasInited = true;
    // Has to come before the load, which compares the stored date with this one; against an unset
    // date valid progress would be thrown away.
    START_CHALLANGE_DATE_TIME = huntPeriodData[0].periodStartDate;
    LoadProgressFromResources();
    GameStartedHook() = Game::OnGameStarted().subscribeScoped([] { OnRunStarted(); });
    MenuShownHook() = Game::OnMenuScreenShown().subscribeScoped([] { OnRunEnded(); });
}

// Notes that this run starts from an empty count and so could win the whole period alone. With a
// count above 0 the flag is left as it is; showing the menu is what clears it.
void WeeklyHuntManager::OnRunStarted() {
    const WeeklyHuntPeriodData* d = Find(GetActivePeriode());
    if (d && d->itemsCollected == 0) _canCollectAllTokensInOneRun = true;
}

void WeeklyHuntManager::OnRunEnded() {
    _canCollectAllTokensInOneRun = false;
}

// Adds to the statistic only if the period went from nothing to its target within one run. It just
// marks the profile dirty and relies on ItemPickedUp to save straight after.
void WeeklyHuntManager::OnWeekCompleted() {
    if (!_canCollectAllTokensInOneRun) return;
    PlayerInfo& p = PlayerInfo::Instance();
    if (!p._stats) p._stats = std::make_unique<Statistics>();
    p._stats->Set(Stat::HuntsCompletedInOneRun, p._stats->Get(Stat::HuntsCompletedInOneRun) + 1);
    p.SetDirty();
}

// The profile is left alone, so the next InitIfNeeded reads whatever progress text is stored there
// and subscribes again.
void WeeklyHuntManager::ResetForTests() {
    huntPeriodData = Defaults();
    HIDE_LAST_PERIOD = true;
    START_CHALLANGE_DATE_TIME = {};
    _hasInited = false;
    _canCollectAllTokensInOneRun = false;
    GameStartedHook() = {};
    MenuShownHook() = {};
    ItemCountUpdated().clear();
}

// ---- periods and time -------------------------------------------------------------------------------------

WeeklyHuntManager::PrizePeriodId WeeklyHuntManager::GetActivePeriode() {
    // Initialising here means that callers which first ask for the running period also see loaded
    // counts and not the compiled ones.
    InitIfNeeded();
    const DateTime now = Now();
    for (int i = 0; i < kPeriodCount; ++i) {
        if (i == 3 && HIDE_LAST_PERIOD) continue;
        const auto& d = huntPeriodData[static_cast<std::size_t>(i)];
        // Both ends are inclusive: at the shared instant the earlier period still runs.
        if (d.periodStartDate <= now && now <= d.periodEndDate) return static_cast<Id>(i + 1);
    }
    return Id::None;
}

// More than a query: at a count of 0 it also raises the one-run flag. That covers a run that began
// before the hunt was first used, when the run-start hook was not yet in place. A finished period
// answers false even while its dates still run.
bool WeeklyHuntManager::IsAnyPeriodActive() {
    const WeeklyHuntPeriodData* d = Find(GetActivePeriode());
    if (!d || d->itemsCollected >= d->itemsToColect) return false;
    if (d->itemsCollected == 0) _canCollectAllTokensInOneRun = true;
    return true;
}

bool WeeklyHuntManager::CanSpawnToken() {
    if (!IsAnyPeriodActive()) return false;
    // The period is looked up again with a fresh clock reading, so the one found here may differ
    // from the one just tested, or be gone; hence the second check.
    const WeeklyHuntPeriodData* d = Find(GetActivePeriode());
    return d && d->itemsCollected < d->itemsToColect;
}

bool WeeklyHuntManager::IsHuntStillActive() {
    InitIfNeeded();
    const DateTime now = Now();
    return huntPeriodData[0].periodStartDate <= now &&
           now <= huntPeriodData[IndexOf(LastPeriod())].periodEndDate;
}

// Uses the same limits as IsHuntStillActive, so 0 here matches true there. A gap between two
// periods would also count as 0.
int WeeklyHuntManager::HuntStillActiveState() {
    InitIfNeeded();
    const DateTime now = Now();
    if (now > huntPeriodData[IndexOf(LastPeriod())].periodEndDate) return 1;
    if (now < huntPeriodData[0].periodStartDate) return -1;
    return 0;
}

// Judged by the dates alone. At a shared boundary both neighbours read as Current, and the hidden
// period is judged like the others, whereas GetActivePeriode picks one and skips the hidden one.
WeeklyHuntManager::PeriodStatus WeeklyHuntManager::GetPeriodStatus(PrizePeriodId period) {
    InitIfNeeded();
    const WeeklyHuntPeriodData* d = Find(period);
    if (!d) {
        eng::Log::warning("WeeklyHuntManager GetPeriodStatus: no such period; answered Unstarted");
        return PeriodStatus::Unstarted;
    }
    const DateTime now = Now();
    if (d->periodStartDate <= now && now <= d->periodEndDate) return PeriodStatus::Current;
    if (d->periodEndDate < now) return PeriodStatus::Expired;
    return PeriodStatus::Unstarted;
}

TimeSpan WeeklyHuntManager::GetTimeLeftForActivePeriod() {
    const WeeklyHuntPeriodData* d = Find(GetActivePeriode());
    if (!d) {
        eng::Log::warning("WeeklyHuntManager GetTimeLeftForActivePeriod: no period runs; answered 0");
        return {};
    }
    return d->periodEndDate - Now();
}

DateTime WeeklyHuntManager::GetEndTimeForActivePeriod() {
    const WeeklyHuntPeriodData* d = Find(GetActivePeriode());
    if (!d) {
        eng::Log::warning(
            "WeeklyHuntManager GetEndTimeForActivePeriod: no period runs; answered the minimum date");
        return DateTime::MinValue();
    }
    return d->periodEndDate;
}

long long WeeklyHuntManager::GetEndTimeForActivePeriodTicks() {
    const WeeklyHuntPeriodData* d = Find(GetActivePeriode());
    return d ? d->periodEndDate.Ticks() : 0;
}

DateTime WeeklyHuntManager::GetNextPeriodStart() {
    InitIfNeeded();
    const DateTime now = Now();
    DateTime best = DateTime::MinValue();
    for (int i = 0; i < kPeriodCount; ++i) {
        if (i == 3 && HIDE_LAST_PERIOD) continue;
        const DateTime s = huntPeriodData[static_cast<std::size_t>(i)].periodStartDate;
        // The minimum date serves as the mark for nothing found yet. The smallest later start is
        // kept, so table order does not matter: on 20 January both 25 January and 1 February
        // qualify and 25 January wins. A period starting exactly now is not counted as next.
        if (s > now && (best == DateTime::MinValue() || s < best)) best = s;
    }
    return best;
}

// ---- period data and prizes -------------------------------------------------------------------------------

const WeeklyHuntManager::WeeklyHuntPeriodData& WeeklyHuntManager::GetPrizeDataForPeriod(
    PrizePeriodId period) {
    InitIfNeeded();
    const WeeklyHuntPeriodData* d = Find(period);
    // The reference points into the live table, so later pickups show through it; copy the entry
    // to keep a snapshot.
    return d ? *d : huntPeriodData[IndexOf(LastPeriod())];
}

// Does not initialise the hunt: the definition can be read at any time, but the counts mean
// something only after InitIfNeeded has run.
const WeeklyHuntManager::WeeklyHuntPeriodData& WeeklyHuntManager::GetLastPrize() {
    return huntPeriodData[IndexOf(LastPeriod())];
}

bool WeeklyHuntManager::GetHiddenUntilUnlockedForPeriod(PrizePeriodId period) {
    InitIfNeeded();
    const WeeklyHuntPeriodData* d = Find(period);
    return d && d->hiddenUntilUnlocked;
}

// Needs both an alternate prize in the table and the decision last made by
// SetAlternativeHuntPrizeData; it does not work that decision out itself.
bool WeeklyHuntManager::IsPeriodShowingAlternatePrize(PrizePeriodId period) {
    const WeeklyHuntPeriodData* d = Find(period);
    return d && d->hasAlternatePrize && d->alternatePrizeCondition;
}

// An unknown period gives a blank prize with amount 0 and no reward type, so the board lookups
// that compare the type do not match it.
WeeklyHuntManager::PrizeData WeeklyHuntManager::GetPrizeForPeriod(PrizePeriodId period) {
    const WeeklyHuntPeriodData* d = Find(period);
    if (!d) return {};
    return IsPeriodShowingAlternatePrize(period) ? d->alternatePrize : d->mainPrize;
}

// Builds the payout and is not a plain getter: boxes are rolled afresh on each call, a special
// board is unlocked, and the alternate-prize flags are written to the profile. Call it once per
// prize won.
std::vector<CelebrationReward> WeeklyHuntManager::GetRewardsForPeriod(PrizePeriodId period) {
    using O = ::CelebrationRewardOrigin;
    using T = CelebrationRewardType;
    std::vector<CelebrationReward> out;
    if (!Find(period)) return out;
    // Has to precede the prize lookup, which reads the decision this call refreshes.
    SetAlternativeHuntPrizeData();
    const PrizeData prize = GetPrizeForPeriod(period);
    const int n = prize.amount;
    // Makes one reward per roll, so an amount of 2 gives two entries and 0 gives none. The origin
    // is overwritten so that the celebration sees the hunt's prize and not an ordinary box.
    auto rolls = [&](MysteryBox::Type type, O tag) {
        for (int i = 0; i < n; ++i) {
            CelebrationReward r = MysteryBox::Roll(type);
            r.origin = tag;
            out.push_back(r);
        }
    };
    // Makes a single reward carrying the full amount: period one yields one entry with amount 10,
    // not ten entries.
    auto direct = [&](O tag) {
        CelebrationReward r;
        r.origin = tag;
        r.rewardType = prize.rewardType;
        r.amount = prize.amount;
        // Each detail field is copied only for the reward type it belongs to; otherwise it keeps
        // the reward's own default.
        if (prize.rewardType == T::powerup) r.powerupType = prize.powerupType;
        if (prize.rewardType == T::token || prize.rewardType == T::character)
            r.characterType = prize.characterType;
        if (prize.rewardType == T::specialBoard) {
            r.boardType = static_cast<int>(prize.boardType);
            PlayerInfo::Instance().Boards().UnlockHoverboard(prize.boardType, false);
        }
        out.push_back(r);
    };
    switch (prize.CelebrationRewardOrigin) {
        case O::MysteryBox:
        case O::WeeklyChallengeMysteryBox:
            rolls(MysteryBox::Type::Normal, prize.CelebrationRewardOrigin);
            break;
        case O::SuperMysteryBox:
        case O::WeeklyChallengeSuperMysteryBox:
            rolls(MysteryBox::Type::Super, prize.CelebrationRewardOrigin);
            break;
        case O::WeeklyChallengeNormal:
            direct(O::WeeklyChallengeNormal);
            break;
        case O::WeeklyChallengeHiddenPrize:
            direct(O::WeeklyChallengeHiddenPrize);
            // Beyond the unlock in the shared step, a hidden board is also passed to the profile
            // as the current hoverboard and to the model controller, if one exists.
            if (prize.rewardType == T::specialBoard) {
                PlayerInfo::Instance().Boards().currentHoverboard(prize.boardType);
                if (UIModelController* m = UIModelController::Instance())
                    m->SelectCurrentlyShownBoard(prize.boardType);
            }
            break;
        case O::WeeklyChallengeTokenMysteryBox:
            rolls(MysteryBox::Type::Token, O::WeeklyChallengeTokenMysteryBox);
            break;
        // An origin not handled above still pays: one normal box roll, whatever the amount, tagged
        // as an ordinary weekly prize.
        default: {
            CelebrationReward r = MysteryBox::Roll(MysteryBox::Type::Normal);
            r.origin = O::WeeklyChallengeNormal;
            out.push_back(r);
            break;
        }
    }
    return out;
}

// Origin is tested before reward type, and reward type before power-up, and the order matters.
// Period two has no reward type and is known by its origin alone; period three stops at its keys
// type; period one passes both tests and becomes Headstart through its power-up.
WeeklyHuntPrize WeeklyHuntManager::DeterminePrize(const PrizeData& prize) {
    using O = ::CelebrationRewardOrigin;
    using T = CelebrationRewardType;
    using B = Rovurirediz::BoardType;
    if (prize.CelebrationRewardOrigin == O::WeeklyChallengeSuperMysteryBox)
        return WeeklyHuntPrize::SuperMysteryBox;
    if (prize.CelebrationRewardOrigin == O::WeeklyChallengeTokenMysteryBox)
        return WeeklyHuntPrize::TokenMysteryBox;
    if (prize.rewardType == T::specialBoard) {
        switch (prize.boardType) {
            case B::cherry:
                return WeeklyHuntPrize::CherryBoard;
            case B::londonBoard01:
                return WeeklyHuntPrize::ChristmasBoard;
            case B::londonBoard03:
                return WeeklyHuntPrize::NorthpoleBoard2016;
            case B::rioBoard02:
                return WeeklyHuntPrize::RioBoard2;
            default:
                eng::Log::error("Unknown BoardType");
                break;
        }
    } else if (prize.rewardType == T::keys) {
        return WeeklyHuntPrize::Key;
    } else if (prize.rewardType == T::coins) {
        return WeeklyHuntPrize::Coin;
    }
    switch (prize.powerupType) {
        case PowerupType::hoverboard:
            return WeeklyHuntPrize::Hoverboard;
        case PowerupType::headstart2000:
            return WeeklyHuntPrize::Headstart;
        case PowerupType::scorebooster:
            return WeeklyHuntPrize::ScoreBooster;
        default:
            return WeeklyHuntPrize::NotAvailable;
    }
}

namespace {
// The short form differs only for the token box, which has a short title and no full one, so
// GetPrizeTitle gives an empty string for it. Null stands for no title.
const char* TitleId(WeeklyHuntPrize kind, bool shortTitle) {
    switch (kind) {
        case WeeklyHuntPrize::Key:
            return "WEEKLYHUNT_PRIZE_KEYS_TITLE";
        case WeeklyHuntPrize::SuperMysteryBox:
            return "WEEKLYHUNT_PRIZE_SUPERMYSTERYBOX_TITLE";
        case WeeklyHuntPrize::Hoverboard:
            return "WEEKLYHUNT_PRIZE_HOVERBOARD_TITLE";
        case WeeklyHuntPrize::ScoreBooster:
            return "WEEKLYHUNT_PRIZE_SCOREBOOSTER_TITLE";
        case WeeklyHuntPrize::Headstart:
            return "WEEKLYHUNT_PRIZE_HEADSTART_TITLE";
        case WeeklyHuntPrize::ChristmasBoard:
            return "ROVURIREDIZ_LONDONBOARD01";
        case WeeklyHuntPrize::RioBoard2:
            return "WEEKLYHUNT_PRIZE_RIO";
        case WeeklyHuntPrize::NorthpoleBoard2016:
            return "ROVURIREDIZ_LONDONBOARD03";
        case WeeklyHuntPrize::CherryBoard:
            return "WEEKLYHUNT_PRIZE_CHERRY";
        case WeeklyHuntPrize::Coin:
            return "WEEKLYHUNT_PRIZE_COINS_TITLE";
        case WeeklyHuntPrize::TokenMysteryBox:
            return shortTitle ? "WEEKLYHUNT_PRIZE_TOKENMYSTERYBOX_TITLE" : nullptr;
        default:
            return nullptr;
    }
}
}  // namespace

std::string WeeklyHuntManager::GetPrizeTitle(const PrizeData& prize) {
    return TitleOf(TitleId(DeterminePrize(prize), false));
}

std::string WeeklyHuntManager::GetPrizeTitleShort(const PrizeData& prize) {
    return TitleOf(TitleId(DeterminePrize(prize), true));
}

// ---- board prizes -----------------------------------------------------------------------------------------

bool WeeklyHuntManager::IsBoardAwardedInCurrentPeriod(Rovurirediz::BoardType b) {
    const Id p = GetActivePeriode();
    if (!Find(p)) return false;
    // Compares with the prize in force: while the alternate prize is shown, the board of the main
    // prize is not reported as awarded.
    const PrizeData prize = GetPrizeForPeriod(p);
    return prize.rewardType == CelebrationRewardType::specialBoard && prize.boardType == b;
}

const WeeklyHuntManager::WeeklyHuntPeriodData* WeeklyHuntManager::PeriodAwardingBoard(
    Rovurirediz::BoardType b) {
    // Looks through all four periods, running or not and the hidden one included. If two award the
    // same board, the earlier in the table wins.
    for (int i = 1; i <= kPeriodCount; ++i) {
        const PrizeData prize = GetPrizeForPeriod(static_cast<Id>(i));
        if (prize.rewardType == CelebrationRewardType::specialBoard && prize.boardType == b)
            return &huntPeriodData[static_cast<std::size_t>(i - 1)];
    }
    return nullptr;
}

int WeeklyHuntManager::ItemsCollectedForBoardType(Rovurirediz::BoardType b) {
    const WeeklyHuntPeriodData* d = PeriodAwardingBoard(b);
    return d ? d->itemsCollected : 0;
}

// A board that no period awards gives 0 here and in ItemsCollectedForBoardType, so check this
// target before dividing by it.
int WeeklyHuntManager::ItemsToCollectForBoardType(Rovurirediz::BoardType b) {
    const WeeklyHuntPeriodData* d = PeriodAwardingBoard(b);
    return d ? d->itemsToColect : 0;
}

// ---- progress ---------------------------------------------------------------------------------------------

void WeeklyHuntManager::ItemPickedUp() {
    InitIfNeeded();
    // The id is read once and kept for the whole payout, so a boundary passing meanwhile cannot
    // switch the count, the log and the prize to different periods.
    const Id p = GetActivePeriode();
    WeeklyHuntPeriodData* d = Find(p);
    if (!d) {
        // A token can only exist while a period runs; one picked up as its period closed counts nowhere.
        eng::Log::warning("WeeklyHuntManager ItemPickedUp without a running period; nothing counted");
        return;
    }
    if (d->itemsCollected >= d->itemsToColect) {
        eng::Log::warning("WeeklyHuntManager ItemPickedUp but collected items has been completed already");
    } else {
        // With a target of 10, the tenth token moves the count from 9 to 10 and pays below; an
        // eleventh meets the check above and only logs. As the count rises by one here, the
        // equality holds once per period.
        ++d->itemsCollected;
        SaveNewProgress(false);
        if (d->itemsCollected == d->itemsToColect) {
            // The won count is on disk before the prize is queued: a crash in between cannot pay twice.
            PlayerInfo& profile = PlayerInfo::Instance();
            profile.SaveIfDirty();
            EventLog::LogStr(EventLogType::WeeklyMission, "WeeklyMission", PeriodName(p));
            UIScreenController::QueueSlideIn(UIScreenController::SlideInType::ItemHunt);
            // The rewards are built once, before the loop starts, so the box rolls are not
            // repeated per entry.
            for (const CelebrationReward& r : GetRewardsForPeriod(p)) {
                RewardManager::AddRewardToUnlock(r, true);
                if (r.rewardType == CelebrationRewardType::specialBoard)
                    profile.Boards().UnlockHoverboard(static_cast<Rovurirediz::BoardType>(r.boardType),
                                                      false);
            }
            // Comes before the second save, so that the statistic is stored along with the queued
            // rewards, and before the log below, which reports its new value.
            OnWeekCompleted();
            profile.SaveIfDirty();
            // The statistics object may not exist if no hunt was finished in one run, in which
            // case 0 is logged.
            const int stat = profile._stats ? profile._stats->Get(Stat::HuntsCompletedInOneRun) : 0;
            EventLog::LogStr(EventLogType::WeeklyHunt, "WeeklyHunt", std::to_string(stat));
        }
    }
    // Listeners are also told about a surplus token that changed nothing, but not about one picked
    // up with no period running, as that path has already returned.
    ItemCountUpdated().invoke();
}

// The counts come in table order, the same order and length that SetItemsCollected accepts.
std::array<int, WeeklyHuntManager::kPeriodCount> WeeklyHuntManager::GetItemsCollected() {
    InitIfNeeded();
    std::array<int, kPeriodCount> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = huntPeriodData[i].itemsCollected;
    return out;
}

void WeeklyHuntManager::SetItemsCollected(const std::vector<int>& counts) {
    if (counts.size() != static_cast<std::size_t>(kPeriodCount)) return;
    InitIfNeeded();
    for (std::size_t i = 0; i < counts.size(); ++i) {
        auto& d = huntPeriodData[i];
        // With a count of 4 and a target of 10, a restored 7 becomes 7, a 3 is ignored and a 25
        // becomes 10. Reaching the target this way queues no prize; only ItemPickedUp pays.
        if (counts[i] > d.itemsCollected)
            d.itemsCollected = std::min(counts[i], std::max(d.itemsToColect, 0));
    }
    SaveNewProgress(false);
}

// Four flags with only the first set give "True;False;False;False"; an empty list gives an empty
// text.
std::string WeeklyHuntManager::SerializeAlternativeHuntPrizeData(const std::vector<bool>& flags) {
    std::string out;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (i) out += ';';
        out += flags[i] ? "True" : "False";
    }
    return out;
}

// Inverse of the serializer, except that an empty text reads as one false flag and not as an empty
// list. A trailing separator adds a further false. Letter case is ignored, and a part that is not
// exactly the word true, even by a space, is false.
std::vector<bool> WeeklyHuntManager::DeserializeAlternativeHuntPrizeData(std::string_view text) {
    std::vector<bool> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(';', start);
        std::string part(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // The parameter is unsigned char because tolower is undefined for negative values, which a
        // plain char can hold.
        std::transform(part.begin(), part.end(), part.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        out.push_back(part == "true");
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

void WeeklyHuntManager::SetAlternativeHuntPrizeData() {
    PlayerInfo& profile = PlayerInfo::Instance();
    std::vector<bool> flags =
        DeserializeAlternativeHuntPrizeData(profile.Rewards().ShouldUseAlternativeHuntPrizes());
    // One flag is what an unwritten text parses to, so it is read as no decisions at all; a lone
    // true is dropped as well.
    if (flags.size() == 1) flags.assign(kPeriodCount, false);
    // A shorter text than the table (never written by the hunt) reads its missing flags as false.
    if (flags.size() < static_cast<std::size_t>(kPeriodCount)) flags.resize(kPeriodCount, false);
    const Id running = GetActivePeriode();
    for (int i = 0; i < kPeriodCount; ++i) {
        auto& d = huntPeriodData[static_cast<std::size_t>(i)];
        // A finished period keeps its stored decision. Winning the main board unlocks it, so
        // asking again afterwards would find it owned and switch an already won prize to the
        // alternate.
        if (d.itemsCollected == d.itemsToColect) {
            d.alternatePrizeCondition = flags[static_cast<std::size_t>(i)];
            continue;
        }
        bool c = false;
        // Only the running period is decided afresh: if the player already owns the board offered
        // as main prize, the alternate takes its place.
        if (d.hasAlternatePrize && static_cast<Id>(i + 1) == running &&
            d.mainPrize.rewardType == CelebrationRewardType::specialBoard) {
            c = profile.Boards().isHoverboardUnlocked(d.mainPrize.boardType);
            d.alternatePrizeCondition = c;
        }
        flags[static_cast<std::size_t>(i)] = c;
    }
    // Cuts a longer stored list to the table's length, so the text written back has four flags.
    flags.resize(kPeriodCount);
    profile.Rewards().ShouldUseAlternativeHuntPrizes(SerializeAlternativeHuntPrizeData(flags));
}

void WeeklyHuntManager::SaveNewProgress(bool shouldStartNewProgress) {
    if (shouldStartNewProgress)
        for (auto& d : huntPeriodData) d.itemsCollected = 0;
    // One invariant date form, whatever the device language: the text must read back on any locale.
    std::string text = ProfileClock::GeneralDateTime(START_CHALLANGE_DATE_TIME);
    // Counts of 3, 0, 0 and 0 are written as the date followed by ",3,0,0,0". Loading splits at
    // commas, so the date form must not contain one.
    for (const auto& d : huntPeriodData) {
        text += ',';
        text += std::to_string(d.itemsCollected);
    }
    // The text is handed to the profile without a SaveIfDirty call here; ItemPickedUp makes that
    // call when a target is reached.
    PlayerInfo::Instance().Rewards().weeklyChallangeData(text);
}

// An unreadable date counts as a different hunt, just like a readable one that does not equal
// period one's start.
bool WeeklyHuntManager::ShouldResetChallangeData(std::string_view text) {
    const auto parsed = ProfileClock::ParseDateTime(text);
    return !parsed || *parsed != START_CHALLANGE_DATE_TIME;
}

void WeeklyHuntManager::LoadProgressFromResources() {
    const std::string text = PlayerInfo::Instance().Rewards().weeklyChallangeData();
    std::vector<std::string_view> fields;
    std::string_view rest(text);
    while (true) {
        const std::size_t comma = rest.find(',');
        // A field is added before the end is tested, so even an empty text leaves one field and
        // the front() below is valid.
        fields.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (ShouldResetChallangeData(fields.front())) {
        // Writes zero counts under the current start date, so the next load finds a matching date
        // and does not reset again.
        SaveNewProgress(true);
        return;
    }
    // Every count comes from the text: a count the text lacks reads as 0.
    for (auto& d : huntPeriodData) d.itemsCollected = 0;
    // Field 0 is the date, so field i holds the count of table slot i - 1.
    for (std::size_t i = 1; i < fields.size(); ++i) {
        // A count past the table (never written by the hunt) has no period and is ignored.
        if (i > static_cast<std::size_t>(kPeriodCount)) {
            eng::Log::warning(
                "WeeklyHuntManager: the stored progress holds a count past the last period; ignored");
            break;
        }
        int v = 0;
        const auto f = fields[i];
        const auto [ptr, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
        // The whole field has to be a number: "12x" stops early and becomes 0, as do an empty
        // field and a value too large for an int.
        if (ec != std::errc() || ptr != f.data() + f.size()) v = 0;
        huntPeriodData[i - 1].itemsCollected = v;
    }
}
