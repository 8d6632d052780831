/*
 * Keeps the running totals of a run and passes their changes on to missions, daily tasks and
 * listeners. The counters are written as absolute values through setters: a value other than zero
 * also reports mission progress, while zero reports none, which is how Reset can reuse some of the
 * setters. Score comes from distance, since CalculateScore turns the metres gained since its last
 * mark into points, and pickups add a fixed bonus on top. Active power-ups live in a list of
 * shared records drawn from a pool; TriggerPowerup adds to it, UpdatePowerupTimes ages and removes
 * entries, and both then report the new size.
 */
#include "run/control/GameStats.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "events/holiday/DailyTaskLogic.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/MissionsManager.h"
#include "run/character/AdditionManager.h"
#include "run/character/Hoverboard.h"
#include "run/control/Game.h"

namespace {
// TriggerPowerup gives these kinds no duration from the profile.
bool isHeadstart(PowerupType t) {
    switch (t) {
        case PowerupType::headstart500:
        case PowerupType::headstart2000:
        case PowerupType::headstartShort:
        case PowerupType::headstartLong:
        case PowerupType::headstart:
        case PowerupType::turboHeadstart1:
        case PowerupType::turboHeadstart2:
            return true;
        default:
            return false;
    }
}
}  // namespace

// Built on the first call and never null, so the singleton's address can be kept.
GameStats* GameStats::Instance() {
    static GameStats stats;
    return &stats;
}

// The pool and the list get their room up front, so pickups during a run allocate no records until
// more than kPowerupRecordRoom of them are held at once.
GameStats::GameStats() {
    _listOfActivePowerups.reserve(kPowerupRecordRoom);
    _powerupRecords.reserve(kPowerupRecordRoom);
    for (std::size_t i = 0; i < kPowerupRecordRoom; ++i)
        _powerupRecords.push_back(std::make_shared<ActivePowerup>());
}

// A use count of 1 means the pool's own reference is the last one. The caller has to keep the
// returned pointer: if it were dropped, the next call would find the same record free and wipe it.
std::shared_ptr<ActivePowerup> GameStats::FreshPowerupRecord() {
    // A record nobody else holds any more (the list dropped it and its modifier let go) is free.
    for (const std::shared_ptr<ActivePowerup>& r : _powerupRecords)
        if (r.use_count() == 1) {
            *r = ActivePowerup{};
            return r;
        }
    // With all records held, the pool grows by one. It keeps a reference of its own, so the new
    // record can be reused later like the first ones.
    auto r = std::make_shared<ActivePowerup>();
    _powerupRecords.push_back(r);
    return r;
}

void GameStats::report(MissionTarget t, int magnitude) {
    MissionsManager::Instance().PlayerDidThis(t, magnitude, false);
}
// The daily tasks lose their count of active power-ups whenever the set of active power-ups changes.
void GameStats::clear(MissionTarget t) {
    MissionsManager::Instance().RemoveProgressForThis(t);
    if (t == MissionTarget::ActivePowerups) DailyTaskLogic::GetInstance().RemoveProgressForThis(t);
}

// Starts the counters of a new run. The list of active power-ups is left alone; ClearPowerups
// empties that.
void GameStats::Reset() {
    ++_runNumber;
    bragNotifyDone = bragFacebookDone = false;
    duration = 0.0f;
    set_score(0);
    // This mark must return to zero together with meters below. Left at 900, it would keep the
    // next run from earning distance points until the runner had passed 900 m.
    _metersLastUsedForScore = _meterScore = 0.0f;
    _amountLeftToConsume = 0;
    set_coins(0);
    _coinsCoinMagnet = 0;
    _allCoinsInJetpack = 0;
    set_scoreBoosterActivated(false);
    set_combinationActivated(false);
    meters = metersRunLeftTrack = metersRunCenterTrack = metersRunRightTrack = metersFly = metersRunGround =
        metersRunTrain = metersRunStation = 0.0f;
    _grindedTrains = 0;
    // Written directly, so the event has to be raised by hand; the outcome is that of
    // set_jumps(0). Rolls are handled the same way.
    _jumps = 0;
    OnJumpsChanged.invoke();
    _jumpsOverTrains = 0;
    _rolls = 0;
    OnRollsChanged.invoke();
    _guardHitScreen = _barrierHit = _dodgeBarrier = _jumpBarrier = _jumpHighBarrier = _trainHit = 0;
    _rollsLeftTrack = _rollsCenterTrack = _rollsRightTrack = 0;
    trackChanges = 0;
    // The zero matters for these four: besides clearing the count, it re-arms the kind in
    // oneOfEach, so its next pickup can count again towards that mission.
    set_jetpackPickups(0);
    set_superSneakerPickups(0);
    set_coinMagnetsPickups(0);
    set_doubleMultiplierPickups(0);
    _letterPickups = _mysteryBoxPickups = _pickedUpPowerups = 0;
    coinsSummerized.clear();
    // Every other counter keeps its value across runs: the lane, air and pogo coins, the spawned coins,
    // the part-filled 500-point block, the moving-train hits, the pogo, super-box and key pickups and
    // the duel counters.
}

// The dropped records stay in the pool and become free once their other holders let go.
void GameStats::ClearPowerups() {
    _listOfActivePowerups.clear();
    clear(MissionTarget::ActivePowerups);
}

// Turns new distance into points, except in a real-time race, where neither points nor blocks are
// handled. From a mark of 100 m to 112.5 m with a multiplier of 3, 12.5 * 3 = 37.5 is cut to 37
// points, and the mark moves to 112.5.
void GameStats::CalculateScore() {
    if (const Game* g = Game::Instance(); g != nullptr && g->type_ == GameType::RealPVP) return;
    const bool moved = meters > _metersLastUsedForScore;
    if (moved) {
        const float d = meters - _metersLastUsedForScore;
        _metersLastUsedForScore = meters;
        _meterScore = d;
        deltaScoretemp =
            static_cast<int>(d * static_cast<float>(PlayerInfo::Instance().Powerups().scoreMultiplier()));
        _score += deltaScoretemp;
        deltaScore += deltaScoretemp;
    }
    // One 500-point block per call: a jump in distance leaves the rest carried to the next calls, which
    // report it even when the runner has not moved since.
    if (deltaScore >= 500) {
        // The "without" targets measure a streak: they gain with the score here, and the coin,
        // roll, jump and power-up setters wipe them when the forbidden thing happens.
        report(MissionTarget::Score, 500);
        report(MissionTarget::NoCoinsWithoutScore, 500);
        report(MissionTarget::NoRollsWithoutScore, 500);
        report(MissionTarget::NoJumpsWithoutScore, 500);
        // A hoverboard as the sole active entry still counts as having no power-ups.
        const bool noPowerups =
            _listOfActivePowerups.empty() || (_listOfActivePowerups.size() == 1 &&
                                              _listOfActivePowerups.front()->type == PowerupType::hoverboard);
        if (noPowerups) report(MissionTarget::NoPowerUpsWithoutScore, 500);
        if (_scoreBoosterActivated) report(MissionTarget::ScoreWithScorebooster, 500);
        // With 1200 points gathered, this call reports 500 and leaves 700, the next leaves 200,
        // and those wait for more score.
        deltaScore -= 500;
    }
    // Raised after the missions have been told, and just for calls in which the distance grew.
    if (moved) OnScoreChanged.invoke();
}

// Uses the raw multiplier, not the one distance and pickups use: 10 coins at a raw multiplier of 3
// give 60 points.
int GameStats::CoinToScoreConversion(int coins) const {
    return coins * PlayerInfo::Instance().Powerups().rawMultiplier() * 2;
}

// Four power-ups and two other pickups earn 30 points times the multiplier, 120 at a multiplier of
// 4; the remaining kinds, the hoverboard among them, earn nothing. The bonus is reported at once
// and in full, so it stays out of the 500-point blocks.
void GameStats::AddScoreForPickup(PowerupType type) {
    const bool powerup = type == PowerupType::jetpack || type == PowerupType::supersneakers ||
                         type == PowerupType::coinmagnet || type == PowerupType::doubleMultiplier;
    const bool other = type == PowerupType::mysterybox || type == PowerupType::letters;
    if (!powerup && !other) return;
    const int p = 30 * PlayerInfo::Instance().Powerups().scoreMultiplier();
    _score += p;
    report(MissionTarget::Score, p);
    report(MissionTarget::NoCoinsWithoutScore, p);
    report(MissionTarget::NoRollsWithoutScore, p);
    report(MissionTarget::NoJumpsWithoutScore, p);
    // Power-ups are left out here, since picking one up is what this target forbids.
    if (other) report(MissionTarget::NoPowerUpsWithoutScore, p);
}

// The target follows how many power-ups are active now, not a sum over time, so the old progress
// is removed before the current size is reported.
void GameStats::reportActivePowerups() {
    clear(MissionTarget::ActivePowerups);
    report(MissionTarget::ActivePowerups, static_cast<int>(_listOfActivePowerups.size()));
}

// Starts a power-up and returns the record the list holds too, so the caller sees its time run
// down. The new record is taken while the list still holds the old one of the same kind; the old
// one therefore can't be handed out and overwritten here.
std::shared_ptr<ActivePowerup> GameStats::TriggerPowerup(PowerupType type) {
    std::shared_ptr<ActivePowerup> entry = FreshPowerupRecord();
    entry->type = type;
    entry->timeActivated = eng::Time::time();
    entry->timeLeft = PlayerInfo::Instance().Powerups().GetPowerupDuration(type);
    // Zeroed before the addition below, so a headstart lasts just as long as AdditionManager
    // grants.
    if (isHeadstart(type)) entry->timeLeft = 0.0f;
    entry->timeLeft += AdditionManager::AddPowerupTime(type);
    // Leaves one entry per kind: picking up a kind again replaces its entry instead of adding the
    // times. Walking backwards keeps the indices still to be visited valid after an erase.
    for (std::size_t i = _listOfActivePowerups.size(); i-- > 0;) {
        if (_listOfActivePowerups[i]->type != type) continue;
        // Composed in place: a second power-up of a kind picked up in a run allocates nothing.
        constexpr std::string_view lead = "Removing existing powerup: ";
        const std::string_view name = NameOf(type);
        char line[96];
        // The lead takes 27 of the 96 bytes, so a name is cut after 69. No terminator is needed,
        // as the view carries its length.
        const std::size_t n = std::min(name.size(), sizeof line - lead.size());
        std::memcpy(line, lead.data(), lead.size());
        std::memcpy(line + lead.size(), name.data(), n);
        eng::Log::info(std::string_view(line, lead.size() + n));
        _listOfActivePowerups.erase(_listOfActivePowerups.begin() + static_cast<std::ptrdiff_t>(i));
    }
    AddScoreForPickup(type);
    _listOfActivePowerups.push_back(entry);
    report(MissionTarget::CollectPowerups, 1);
    reportActivePowerups();
    return entry;
}

// Ages the active power-ups by dt and drops those that have run out, backwards because of the
// erase. While the runner flies by jetpack or pogo stick, the ground power-ups tested first stand
// still and lose no time.
void GameStats::UpdatePowerupTimes(float dt) {
    const Game* game = Game::Instance();
    const bool flying = game != nullptr && (game->IsInJetpackMode() || game->IsInPogostickMode());
    for (std::size_t i = _listOfActivePowerups.size(); i-- > 0;) {
        ActivePowerup& e = *_listOfActivePowerups[i];
        if (flying && (e.type == PowerupType::hoverboard || e.type == PowerupType::supersneakers ||
                       e.type == PowerupType::doubleJump))
            continue;
        if (Hoverboard::activeWithJumperBoard() && e.type == PowerupType::supersneakers) continue;
        e.timeLeft -= dt;
        // An entry at exactly zero survives this step and goes on the next one that takes it
        // below.
        if (!(e.timeLeft < 0.0f)) continue;
        // A jetpack whose time is up stays listed until the flight itself has ended, its time
        // running on below zero.
        if (e.type == PowerupType::jetpack && game != nullptr && game->IsInJetpackMode()) continue;
        if (e.type == PowerupType::hoverboard) {
            const float coolDown = PlayerInfo::Instance().Boards().GetHoverBoardCoolDown();
            // A spent hoverboard stays listed through its particle delay and cooldown: with 1 s
            // and 4 s it goes once timeLeft reaches -5. Until then it still counts as active.
            if (e.timeLeft > -(Hoverboard::particleWaitDelay() + coolDown)) continue;
            Hoverboard::HardReset();
        }
        _listOfActivePowerups.erase(_listOfActivePowerups.begin() + static_cast<std::ptrdiff_t>(i));
        reportActivePowerups();
    }
}

// Ends a kind without erasing it: the next UpdatePowerupTimes that ages the entry takes it below
// zero and applies the usual removal rules, including the hoverboard's cooldown.
void GameStats::zeroEntries(PowerupType type) {
    for (const auto& e : _listOfActivePowerups)
        if (e->type == type) e->timeLeft = 0.0f;
}

// Hands out at most what is left: asked for 30 with 20 left, it returns 20, and later calls get 0.
// Amounts below 1 take nothing, so a negative one can't raise the remainder.
int GameStats::ConsumeAmountNeededToAdjustScoreBy(int amount) {
    if (amount < 1 || _amountLeftToConsume < 1) return 0;
    const int taken = std::min(amount, _amountLeftToConsume);
    _amountLeftToConsume -= taken;
    return taken;
}

// Counts each kind once until it is re-armed with zero. That zero also creates the entry; a kind
// without one is ignored below.
void GameStats::oneOfEach(PowerupType type, int value) {
    if (value == 0) {
        _missionEachPowerupPickupStatus[type] = false;
        return;
    }
    // Leaves the flag untouched while the mission is inactive, so a pickup made before it starts
    // doesn't use up that kind.
    if (!MissionsManager::Instance().IsMissionTargetActive(MissionTarget::OneOfEachPowerup)) return;
    auto it = _missionEachPowerupPickupStatus.find(type);
    if (it == _missionEachPowerupPickupStatus.end() || it->second) return;
    it->second = true;
    report(MissionTarget::OneOfEachPowerup, 1);
}

// Listeners hear of a reset to zero too, but the increase event and the mission reports are for
// other values. The report is made per call, whatever the difference from the old count: one coin,
// or two with doubled coins.
void GameStats::set_coins(int v) {
    _coins = v;
    OnCoinsChanged.invoke();
    if (v == 0) return;
    OnCoinsIncreased.invoke();
    report(MissionTarget::EarnCoin, PlayerInfo::Instance().Get<PlayerInfo::Key::DoubleCoins>() ? 2 : 1);
    clear(MissionTarget::NoCoinsWithoutScore);
}

// Stores the new total and reports once to each listed target. Zero is stored silently, so a reset
// makes no progress.
#define VELMOR_REPORTING_SETTER(prop, field, ...)        \
    void GameStats::set_##prop(int v) {                  \
        field = v;                                       \
        if (v == 0) return;                              \
        for (MissionTarget t : {__VA_ARGS__}) report(t); \
    }

// Some setters share a target: rolled and jumped barriers both feed DodgeBarriers, and standing
// and moving train hits both feed CrashTrains.
VELMOR_REPORTING_SETTER(coinsWithJetpack, _allCoinsInJetpack, MissionTarget::CoinsWithJetpack)
VELMOR_REPORTING_SETTER(coinsWithPogoStick, _coinsWithPogoStick, MissionTarget::CollectCoinsWithPowerJumper)
VELMOR_REPORTING_SETTER(coinsInAir, _coinsInAir, MissionTarget::EarnCoinWithoutTouchingGround)
VELMOR_REPORTING_SETTER(coinsCollectedOnLeftTrack, _coinCollectedOnLeftTrack,
                        MissionTarget::CollectCoinsLeftLane)
VELMOR_REPORTING_SETTER(coinsCollectedOnCenterTrack, _coinsCollectedOnCenterTrack,
                        MissionTarget::CollectCoinsCenterLane)
VELMOR_REPORTING_SETTER(coinsCollectedOnRightTrack, _coinsCollectedOnRightTrack,
                        MissionTarget::CollectCoinsRightLane)
VELMOR_REPORTING_SETTER(coinsCoinMagnet, _coinsCoinMagnet, MissionTarget::CoinsWithMagnet)
VELMOR_REPORTING_SETTER(jumpsOverTrains, _jumpsOverTrains, MissionTarget::JumpTrain)
VELMOR_REPORTING_SETTER(rollsLeftTrack, _rollsLeftTrack, MissionTarget::RollLeft)
VELMOR_REPORTING_SETTER(rollsCenterTrack, _rollsCenterTrack, MissionTarget::RollCenter)
VELMOR_REPORTING_SETTER(rollsRightTrack, _rollsRightTrack, MissionTarget::RollRight)
VELMOR_REPORTING_SETTER(dodgeBarrier, _dodgeBarrier, MissionTarget::RollUnderBarriers,
                        MissionTarget::DodgeBarriers)
VELMOR_REPORTING_SETTER(jumpBarrier, _jumpBarrier, MissionTarget::JumpBarriers, MissionTarget::DodgeBarriers)
VELMOR_REPORTING_SETTER(trainHit, _trainHit, MissionTarget::CrashTrains)
VELMOR_REPORTING_SETTER(movingTrainHit, _movingTrainHit, MissionTarget::DieToTrain,
                        MissionTarget::CrashTrains)
VELMOR_REPORTING_SETTER(barrierHit, _barrierHit, MissionTarget::CrashBarriers)
VELMOR_REPORTING_SETTER(powerJumperPickups, _powerJumperPickups, MissionTarget::PickUpPowerJumpers,
                        MissionTarget::PickUpPowerJumpersSingleRun)
VELMOR_REPORTING_SETTER(letterPickups, _letterPickups, MissionTarget::Letters)
VELMOR_REPORTING_SETTER(mysteryBoxPickups, _mysteryBoxPickups, MissionTarget::MysteryBoxes)
VELMOR_REPORTING_SETTER(saveMeTokenPickup, _saveMeTokenPickup, MissionTarget::PickupKeys)
VELMOR_REPORTING_SETTER(friendsDueled, _friendsDueled, MissionTarget::DuelFriends)
VELMOR_REPORTING_SETTER(duelWins, _duelWins, MissionTarget::WinDuels, MissionTarget::WinDuelsInARow)
#undef VELMOR_REPORTING_SETTER

void GameStats::set_duelLosses(int v) {
    // A loss breaks the row of wins that set_duelWins builds up; setting zero leaves it standing.
    _duelLosses = v;
    if (v != 0) clear(MissionTarget::WinDuelsInARow);
}
// A draw breaks the row just as a loss does.
void GameStats::set_duelDraws(int v) {
    _duelDraws = v;
    if (v != 0) clear(MissionTarget::WinDuelsInARow);
}

// A jump makes progress for its own target and ends the streak of score earned without jumping.
void GameStats::set_jumps(int v) {
    _jumps = v;
    OnJumpsChanged.invoke();
    if (v == 0) return;
    report(MissionTarget::Jump);
    clear(MissionTarget::NoJumpsWithoutScore);
}
void GameStats::set_rolls(int v) {
    _rolls = v;
    OnRollsChanged.invoke();
    if (v == 0) return;
    report(MissionTarget::Roll);
    clear(MissionTarget::NoRollsWithoutScore);
}

// Unlike the setters above, these pass zero on to oneOfEach, which needs it to re-arm the kind.
#define VELMOR_PICKUP_SETTER(prop, field, type, target) \
    void GameStats::set_##prop(int v) {                 \
        field = v;                                      \
        oneOfEach(type, v);                             \
        if (v != 0) report(target);                     \
    }
VELMOR_PICKUP_SETTER(jetpackPickups, _jetpackPickups, PowerupType::jetpack, MissionTarget::Jetpack)
VELMOR_PICKUP_SETTER(superSneakerPickups, _superSneakerPickups, PowerupType::supersneakers,
                     MissionTarget::SuperSneakers)
VELMOR_PICKUP_SETTER(coinMagnetsPickups, _coinMagnetsPickups, PowerupType::coinmagnet, MissionTarget::Magnets)
VELMOR_PICKUP_SETTER(doubleMultiplierPickups, _doubleMultiplierPickups, PowerupType::doubleMultiplier,
                     MissionTarget::DoubleMultiplier)
#undef VELMOR_PICKUP_SETTER

void GameStats::set_pickedUpPowerups(int v) {
    // Besides the mission target, this raises a lifetime-style stat in the profile's rewards and
    // ends the streak of score without power-ups.
    _pickedUpPowerups = v;
    if (v == 0) return;
    PlayerInfo::Instance().Rewards().IncrementStat(Stat::PickupPowerup);
    report(MissionTarget::Powerups);
    clear(MissionTarget::NoPowerUpsWithoutScore);
}

// Each of these flags is a term of the profile's score multiplier; its listeners (the HUD) re-read it.
void GameStats::set_scoreBoosterActivated(bool v) {
    _scoreBoosterActivated = v;
    PlayerInfo::Instance().Powerups().TriggerOnScoreMultiplierChanged();
}
void GameStats::set_combinationActivated(bool v) {
    _combinationActivated = v;
    PlayerInfo::Instance().Powerups().TriggerOnScoreMultiplierChanged();
}
void GameStats::set_scoreBoosterTier(int v) {
    _scoreBoosterTier = v;
    PlayerInfo::Instance().Powerups().TriggerOnScoreMultiplierChanged();
}
void GameStats::set_characterDayEventActivated(bool v) {
    _characterDayEventActivated = v;
    PlayerInfo::Instance().Powerups().TriggerOnScoreMultiplierChanged();
}
