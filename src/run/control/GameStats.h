/*
 * Keeps the counters, distances, score values and running power-ups of a run in one object that
 * game code reaches through Instance. Counter setters take the new total rather than a step, so
 * callers read, add and store: set_jumps(jumps() + 1). Setters written out here store and do
 * nothing more; those without a body here are the ones that can report. A power-up starts in
 * TriggerPowerup, which lists its record as active and hands the same record to the caller;
 * UpdatePowerupTimes then takes the elapsed time, and removal works by type.
 */
#pragma once
// The statistics of the current run. Setting a counter to a non-zero value reports the matching
// mission target; Reset opens a run.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "meta/progression/MissionTarget.h"
#include "meta/progression/PowerupType.h"

// A record is shared and reused, so a write through one pointer shows up for each holder. The
// initial values below apply only when a block is first built; taken again from the stock, it
// carries its old values until they are written over.
struct ActivePowerup {
    PowerupType type = PowerupType::jetpack;
    float timeLeft = 0.0f;
    float timeActivated = 0.0f;
    bool Paused = false;
};

class GameStats {
  public:
    static GameStats* Instance();

    void Reset();
    // Counts the runs opened by Reset: what a finished run books is booked once for its number.
    int runNumber() const { return _runNumber; }
    void ClearPowerups();
    void CalculateScore();
    int CoinToScoreConversion(int coins) const;
    void AddScoreForPickup(PowerupType type);
    // Starts a fresh record (replacing an older one of the type). The record is shared with the modifier
    // that started it: a record dropped from the list on expiry still tells its final time left.
    std::shared_ptr<ActivePowerup> TriggerPowerup(PowerupType type);
    // The live list, not a copy: starting a power-up or dropping one changes it under the caller,
    // so don't trigger or remove while iterating over it. The records themselves stay writable
    // through the pointers.
    const std::vector<std::shared_ptr<ActivePowerup>>& GetActivePowerups() const {
        return _listOfActivePowerups;
    }
    void UpdatePowerupTimes(float deltaTime);
    // These three go by type, so the caller needs no handle to the record.
    void RemoveHoverBoardPowerup() { zeroEntries(PowerupType::hoverboard); }
    void RemoveShieldPowerup() { zeroEntries(PowerupType::shield); }
    void RemoveSwapCharacter() { zeroEntries(PowerupType::swapCharacter); }
    // Requests add up until consumed: from 0, amounts of 30 and then 20 leave 50 for
    // ConsumeAmountNeededToAdjustScoreBy. The sign isn't checked, so a negative amount lowers what
    // is left.
    void IncreaseAmountNeededToAdjustScoreBy(int amount) { _amountLeftToConsume += amount; }
    int ConsumeAmountNeededToAdjustScoreBy(int amount);
    void ResetAmountNeededToAdjustScoreBy() { _amountLeftToConsume = 0; }
    // Const, so look a type up with find or at; operator[] could insert a missing type and does
    // not compile here.
    const std::map<PowerupType, bool>& MissionEachPowerupPickupStatus() const {
        return _missionEachPowerupPickupStatus;
    }
    // One spawned coin moves both totals, so a gap between them can come only from code that sets
    // one of them alone.
    void CoinsSpawnedIncrement() {
        ++_coinsSpawned;
        ++_coinsSpawnedRun;
    }

    // Counters with reports (see the .cpp for what each reports).
    int coins() const { return _coins; }
    // Takes the run's total, not the coins just gained: with 41 coins, one more is set_coins(42).
    void set_coins(int v);
    // Reads the same field as allCoinsInJetpack, so the two getters always agree.
    int coinsWithJetpack() const { return _allCoinsInJetpack; }
    void set_coinsWithJetpack(int v);
    int allCoinsInJetpack() const { return _allCoinsInJetpack; }
    void set_allCoinsInJetpack(int v) { _allCoinsInJetpack = v; }
    int coinsWithPogoStick() const { return _coinsWithPogoStick; }
    void set_coinsWithPogoStick(int v);
    int coinsInAir() const { return _coinsInAir; }
    void set_coinsInAir(int v);
    int coinsCollectedOnLeftTrack() const { return _coinCollectedOnLeftTrack; }
    void set_coinsCollectedOnLeftTrack(int v);
    int coinsCollectedOnCenterTrack() const { return _coinsCollectedOnCenterTrack; }
    void set_coinsCollectedOnCenterTrack(int v);
    int coinsCollectedOnRightTrack() const { return _coinsCollectedOnRightTrack; }
    void set_coinsCollectedOnRightTrack(int v);
    int coinsNotTouchingGround() const { return _coinsNotTouchingGround; }
    void set_coinsNotTouchingGround(int v) { _coinsNotTouchingGround = v; }
    int coinsCoinMagnet() const { return _coinsCoinMagnet; }
    void set_coinsCoinMagnet(int v);
    bool scoreBoosterActivated() const { return _scoreBoosterActivated; }
    void set_scoreBoosterActivated(bool v);
    bool combinationActivated() const { return _combinationActivated; }
    void set_combinationActivated(bool v);
    int scoreBoosterTier() const { return _scoreBoosterTier; }
    void set_scoreBoosterTier(int v);
    bool characterDayEventActivated() const { return _characterDayEventActivated; }
    void set_characterDayEventActivated(bool v);
    int score() const { return _score; }
    // Stores the score without raising OnScoreChanged, so listeners do not hear of a change made
    // through here alone.
    void set_score(int v) { _score = v; }
    int grindedTrains() const { return _grindedTrains; }
    void set_grindedTrains(int v) { _grindedTrains = v; }
    int jumps() const { return _jumps; }
    void set_jumps(int v);
    int rolls() const { return _rolls; }
    void set_rolls(int v);
    int jumpsOverTrains() const { return _jumpsOverTrains; }
    void set_jumpsOverTrains(int v);
    int rollsLeftTrack() const { return _rollsLeftTrack; }
    void set_rollsLeftTrack(int v);
    int rollsCenterTrack() const { return _rollsCenterTrack; }
    void set_rollsCenterTrack(int v);
    int rollsRightTrack() const { return _rollsRightTrack; }
    void set_rollsRightTrack(int v);
    int dodgeBarrier() const { return _dodgeBarrier; }
    void set_dodgeBarrier(int v);
    int jumpBarrier() const { return _jumpBarrier; }
    void set_jumpBarrier(int v);
    int jumpHighBarrier() const { return _jumpHighBarrier; }
    void set_jumpHighBarrier(int v) { _jumpHighBarrier = v; }
    int trainHit() const { return _trainHit; }
    void set_trainHit(int v);
    int movingTrainHit() const { return _movingTrainHit; }
    void set_movingTrainHit(int v);
    int barrierHit() const { return _barrierHit; }
    void set_barrierHit(int v);
    int guardHitScreen() const { return _guardHitScreen; }
    void set_guardHitScreen(int v) { _guardHitScreen = v; }
    int jetpackPickups() const { return _jetpackPickups; }
    void set_jetpackPickups(int v);
    int superSneakerPickups() const { return _superSneakerPickups; }
    void set_superSneakerPickups(int v);
    int powerJumperPickups() const { return _powerJumperPickups; }
    void set_powerJumperPickups(int v);
    int letterPickups() const { return _letterPickups; }
    void set_letterPickups(int v);
    int coinMagnetsPickups() const { return _coinMagnetsPickups; }
    void set_coinMagnetsPickups(int v);
    int mysteryBoxPickups() const { return _mysteryBoxPickups; }
    void set_mysteryBoxPickups(int v);
    int superMysteryBoxPickups() const { return _superMysteryBoxPickups; }
    void set_superMysteryBoxPickups(int v) { _superMysteryBoxPickups = v; }
    int doubleMultiplierPickups() const { return _doubleMultiplierPickups; }
    void set_doubleMultiplierPickups(int v);
    int pickedUpPowerups() const { return _pickedUpPowerups; }
    void set_pickedUpPowerups(int v);
    int saveMeTokenPickup() const { return _saveMeTokenPickup; }
    void set_saveMeTokenPickup(int v);
    int friendsDueled() const { return _friendsDueled; }
    void set_friendsDueled(int v);
    int duelWins() const { return _duelWins; }
    void set_duelWins(int v);
    int duelLosses() const { return _duelLosses; }
    void set_duelLosses(int v);
    int duelDraws() const { return _duelDraws; }
    void set_duelDraws(int v);
    int CoinsSpawned() const { return _coinsSpawned; }
    int CoinsSpawnedRun() const { return _coinsSpawnedRun; }
    int deltaScoreValue() const { return deltaScore; }

    bool bragNotifyDone = false, bragFacebookDone = false;
    // Public fields are written directly, so no report or event follows from changing them.
    float duration = 0.0f;
    // The events carry no arguments: a listener reads the new value through the getter, so the
    // counter must be stored before the event is raised.
    eng::Event<> OnCoinsChanged, OnCoinsIncreased, OnScoreChanged, OnJumpsChanged, OnRollsChanged;
    float meters = 0.0f;
    // Not derived from meters or from each other; code that advances the run has to add to each
    // one that applies.
    float metersRunLeftTrack = 0, metersRunCenterTrack = 0, metersRunRightTrack = 0, metersFly = 0,
          metersRunGround = 0, metersRunTrain = 0, metersRunStation = 0;
    int trackChanges = 0;
    std::vector<std::pair<int, int>> coinsSummerized;

  private:
    GameStats();
    // The magnitude defaults to 1 for things counted singly; pass it when one call stands for
    // more.
    void report(MissionTarget t, int magnitude = 1);
    void clear(MissionTarget t);
    void oneOfEach(PowerupType type, int value);
    void reportActivePowerups();
    void zeroEntries(PowerupType type);

    int _coinsSpawned = 0, _coinsSpawnedRun = 0;
    int _runNumber = 0;
    int _coins = 0, _coinsWithPogoStick = 0, _coinsInAir = 0;
    int _coinCollectedOnLeftTrack = 0, _coinsCollectedOnCenterTrack = 0, _coinsCollectedOnRightTrack = 0;
    int _coinsNotTouchingGround = 0, _coinsCoinMagnet = 0;
    bool _scoreBoosterActivated = false, _combinationActivated = false;
    int _scoreBoosterTier = 0;
    bool _characterDayEventActivated = false;
    int _score = 0;
    float _metersLastUsedForScore = 0, _meterScore = 0;
    int _amountLeftToConsume = 0;
    int deltaScore = 0, deltaScoretemp = 0;
    // Dropping a record from this list does not free it, since _powerupRecords holds its own
    // pointer to each one. A record held by the stock alone has a use count of 1 and is free to be
    // taken again.
    std::vector<std::shared_ptr<ActivePowerup>> _listOfActivePowerups;
    // Every record made, kept for reuse: a power-up picked up in a run takes one nobody holds any more
    // instead of a new block. Stocked when the stats are made; grows only past that many held at once.
    static constexpr std::size_t kPowerupRecordRoom = 16;
    std::vector<std::shared_ptr<ActivePowerup>> _powerupRecords;
    // A holder that keeps its pointer after expiry keeps that record out of reuse. While 16 are
    // held, a seventeenth power-up makes the stock grow.
    std::shared_ptr<ActivePowerup> FreshPowerupRecord();
    std::map<PowerupType, bool> _missionEachPowerupPickupStatus;
    int _grindedTrains = 0, _jumps = 0, _rolls = 0, _allCoinsInJetpack = 0, _jumpsOverTrains = 0;
    int _rollsLeftTrack = 0, _rollsCenterTrack = 0, _rollsRightTrack = 0;
    int _dodgeBarrier = 0, _jumpBarrier = 0, _jumpHighBarrier = 0;
    int _trainHit = 0, _movingTrainHit = 0, _barrierHit = 0, _guardHitScreen = 0;
    int _jetpackPickups = 0, _superSneakerPickups = 0, _powerJumperPickups = 0, _letterPickups = 0,
        _coinMagnetsPickups = 0, _mysteryBoxPickups = 0, _superMysteryBoxPickups = 0,
        _doubleMultiplierPickups = 0, _pickedUpPowerups = 0, _saveMeTokenPickup = 0;
    int _friendsDueled = 0, _duelWins = 0, _duelLosses = 0, _duelDraws = 0;
};
