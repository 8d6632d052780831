#include "run/character/modifiers/ChangeSpeed.h"

#include "debug/StandInTrace.h"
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
    if (instance == this) instance = nullptr;
}

eng::Routine ChangeSpeed::Begin() {
    _paused = false;
    _powerup = StartRecord(PowerupType::changeSpeed);
    StartChangeSpeed();
    while (_powerup->timeLeft >= 0.0f && stop == StopSignal::DONT_STOP) co_yield nullptr;
    if (_powerup->timeLeft <= 0.0f) PlaySound(powerDownSound);
    StopChangeSpeed();
}

void ChangeSpeed::StartChangeSpeed() {
    if (!_powerup) _powerup = StartRecord(PowerupType::changeSpeed);
    ShowMessage(PowerupType::changeSpeed);
    Game::changeSpeedEnabled = true;
    if (Game* game = Game::Instance()) game->ActivateHighSpeed("changeSpeed");
}

void ChangeSpeed::StopChangeSpeed() {
    Game::changeSpeedEnabled = false;
    Game* game = Game::Instance();
    if (game == nullptr) return;
    game->DeactivateHighSpeed();
    // A board that changes speed takes over again.
    if (game->Modifiers() != nullptr && game->Modifiers()->IsActive(game->Modifiers()->Hoverboard()))
        StandInTrace::Record("ChangeSpeed.RestoreBoardSpeed");
}

void ChangeSpeed::Resume() {
    if (Game* game = Game::Instance()) game->ActivateHighSpeed("changeSpeed");
}
