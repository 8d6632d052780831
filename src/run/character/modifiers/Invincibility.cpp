/*
 * Runs the shared invincibility routine on the record that Prepare starts; Begin takes none
 * itself, so Prepare has to come first. The start and stop callbacks bracket the loop.
 */
#include "run/character/modifiers/Invincibility.h"

#include "run/character/Character.h"
#include "run/control/Game.h"

void Invincibility::Prepare() {
    _powerup = StartRecord(record_);
}

eng::Routine Invincibility::Begin() {
    _paused = false;
    stop = StopSignal::DONT_STOP;
    EndStumble();
    ShowRunnerEffect(effect_, true);
    NotifyOnStart();
    while (TimeLeft(_powerup) > 0.0f && stop == StopSignal::DONT_STOP) {
        if (doublesSpeed_) DoubleRunnerSpeed();
        co_yield nullptr;
    }
    NotifyOnStop();
    stop = StopSignal::STOP;
    ShowRunnerEffect(effect_, false);
    if (TimeLeft(_powerup) <= 0.0f) PlaySound(powerDownSound);
}

void Invincibility::Hit() {
    AbsorbCrash(RemoveObstaclesDistance);
}

// Based on the level speed, not the current one, so repeated calls don't compound: at level speed
// 100 every step gives 200.
void Invincibility::DoubleRunnerSpeed() {
    Game* game = Game::Instance();
    Character* runner = Character::Instance();
    if (game != nullptr && runner != nullptr) runner->SetCurrentSpeed(2.0f * game->CurrentLevelSpeed());
}
