/*
 * Runs the double-coins timer and keeps a static flag on for its length, so code that values coins
 * can read the flag without an instance. Begin switches it on through StartDoubleCoins, and both
 * the routine's end and Reset switch it off through StopDoubleCoins.
 */
#include "run/character/modifiers/DoubleCoins.h"

#include "run/control/SceneInstance.h"

DoubleCoins* DoubleCoins::Instance() {
    return FindSceneInstance(instance);
}
void DoubleCoins::awake() {
    instance = this;
}
void DoubleCoins::onDestroy() {
    if (instance == this) instance = nullptr;
}

eng::Routine DoubleCoins::Begin() {
    _paused = false;
    stop = StopSignal::DONT_STOP;
    numberOfAnimationBlinks = 0;
    CountPickedUpPowerup();
    _powerup = StartRecord(PowerupType::doubleCoinsMysteryPowerup);
    // Assigns _powerup again, so the loop below watches the record taken there.
    StartDoubleCoins();
    while (_powerup->timeLeft >= 0.0f && stop == StopSignal::DONT_STOP) co_yield nullptr;
    StopDoubleCoins();
    if (_powerup->timeLeft <= 0.0f) PlaySound(powerDownSound);
}

void DoubleCoins::StartDoubleCoins() {
    _powerup = StartRecord(PowerupType::doubleCoinsMysteryPowerup);
    ShowMessage(PowerupType::doubleCoinsMysteryPowerup);
    HasDoubleCoinsModifier = true;
}

void DoubleCoins::StopDoubleCoins() {
    HasDoubleCoinsModifier = false;
    numberOfAnimationBlinks = 0;
}

void DoubleCoins::Reset() {
    _paused = false;
    // Reset can come before any run has started a record.
    if (_powerup) _powerup->Paused = false;
    StopDoubleCoins();
}

void DoubleCoins::ExpireSoon() {
    ShortenToExpireSoon(_powerup);
}
