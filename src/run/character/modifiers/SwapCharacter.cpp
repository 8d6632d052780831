#include "run/character/modifiers/SwapCharacter.h"

#include "debug/StandInTrace.h"
#include "run/control/SceneInstance.h"

SwapCharacter* SwapCharacter::Instance() {
    return FindSceneInstance(instance);
}
void SwapCharacter::awake() {
    instance = this;
}
void SwapCharacter::onDestroy() {
    if (instance == this) instance = nullptr;
}

eng::Routine SwapCharacter::Begin() {
    _paused = false;
    _powerup = StartRecord(PowerupType::swapCharacter);
    swapCharacterEnabled = true;
    StandInTrace::Record("SwapCharacter.Start");
    while (_powerup->timeLeft > 0.0f && stop == StopSignal::DONT_STOP) co_yield nullptr;
    StopSwapCharacter();
}

void SwapCharacter::StopSwapCharacter() {
    if (!swapCharacterEnabled) return;
    swapCharacterEnabled = false;
    StandInTrace::Record("SwapCharacter.Stop");
}
