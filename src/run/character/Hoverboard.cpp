#include "run/character/Hoverboard.h"

#include "run/control/SceneInstance.h"

Hoverboard* Hoverboard::Instance() {
    return FindSceneInstance(instance);
}
void Hoverboard::awake() {
    instance = this;
}
void Hoverboard::onDestroy() {
    if (instance == this) instance = nullptr;
}

eng::Routine Hoverboard::Begin() {
    _paused = false;
    _powerup = StartRecord(PowerupType::hoverboard);
    StandInTrace::Record("Hoverboard.Start");
    while (_powerup->timeLeft > 0.0f && stop == StopSignal::DONT_STOP) co_yield nullptr;
    StandInTrace::Record(stop == StopSignal::STOP ? "Hoverboard.CrashEnding" : "Hoverboard.End");
    if (_powerup->timeLeft <= 0.0f) PlaySound(powerDownSound);
}
