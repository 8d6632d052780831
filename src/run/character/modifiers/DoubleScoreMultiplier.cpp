/*
 * Holds the profile's score doubling on while the timer record runs, and takes it back at the end.
 */
#include "run/character/modifiers/DoubleScoreMultiplier.h"

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"

eng::Routine DoubleScoreMultiplier::Begin() {
    _paused = false;
    stop = StopSignal::DONT_STOP;
    CountPickedUpPowerup();
    _powerup = StartRecord(PowerupType::doubleMultiplier);
    PlayerInfo::Instance().Powerups().doubleScore(true);
    while (_powerup->timeLeft > 0.0f && stop == StopSignal::DONT_STOP) co_yield nullptr;
    PlayerInfo::Instance().Powerups().doubleScore(false);
    if (_powerup->timeLeft <= 0.0f) PlaySound(powerDownSound);
}

// A routine dropped at its yield never reaches its own closing call, so the doubling is also
// switched off here.
void DoubleScoreMultiplier::Reset() {
    PlayerInfo::Instance().Powerups().doubleScore(false);
}
