/*
 * Runs the change-speed power-up as a routine: it switches the game to its speed settings, waits
 * until the time runs out or a stop is requested, then switches back. StopChangeSpeed is the
 * common way out, used by the routine's end, Pause and Reset. A speed board still on the runner
 * gets its own settings back there.
 */
#include "run/character/modifiers/ChangeSpeed.h"

#include "run/character/Character.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/control/Game.h"
#include "run/control/SceneInstance.h"

ChangeSpeed* ChangeSpeed::Instance() {
    return FindSceneInstance(instance);
}
void ChangeSpeed::awake() {
    instance = this;
}
void ChangeSpeed::onDestroy() {
    // Clears the link only if it still points here, so a newer instance stays registered.
    if (instance == this) instance = nullptr;
}

eng::Routine ChangeSpeed::Begin() {
    _paused = false;
    // A stop request from an earlier run would otherwise still be set and end the wait at its
    // first check.
    stop = StopSignal::DONT_STOP;
    _powerup = StartRecord(PowerupType::changeSpeed);
    StartChangeSpeed();
    while (_powerup->timeLeft >= 0.0f && stop == StopSignal::DONT_STOP) co_yield nullptr;
    // The sound marks a timer that ran out; a stop with, say, 3 s left ends silently.
    if (_powerup->timeLeft <= 0.0f) PlaySound(powerDownSound);
    StopChangeSpeed();
}

void ChangeSpeed::StartChangeSpeed() {
    _powerup = StartRecord(PowerupType::changeSpeed);
    ShowMessage(PowerupType::changeSpeed);
    ChangeSpeed::changeSpeedEnabled = true;
    if (Game* game = Game::Instance()) game->ActivateHighSpeed("changeSpeed");
}

void ChangeSpeed::StopChangeSpeed() {
    ChangeSpeed::changeSpeedEnabled = false;
    Game* game = Game::Instance();
    if (game == nullptr) return;
    // The power-up's speed goes first, because the board's settings are activated after it; a
    // high-speed board takes precedence over a speed board.
    game->DeactivateHighSpeed();
    // A board that changes speed takes over again.
    Character* runner = Character::Instance();
    const RovurirediZtate* board = runner != nullptr ? runner->BoardState() : nullptr;
    if (board == nullptr || !board->isActive()) return;
    if (board->IsHighSpeedBoard())
        game->ActivateHighSpeed("highSpeedboard");
    else if (board->IsSpeedBoard())
        game->ActivateHighSpeed("speedboard");
}

void ChangeSpeed::Resume() {
    if (Game* game = Game::Instance()) game->ActivateHighSpeed("changeSpeed");
}
