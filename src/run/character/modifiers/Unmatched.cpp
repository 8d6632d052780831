#include "run/character/modifiers/Unmatched.h"

#include "run/control/SceneInstance.h"

Unmatched* Unmatched::Instance() {
    return FindSceneInstance(instance);
}
void Unmatched::awake() {
    instance = this;
}
void Unmatched::onDestroy() {
    if (instance == this) instance = nullptr;
}

void Unmatched::Prepare() {
    _powerup = StartRecord(PowerupType::unmatched);
}

eng::Routine Unmatched::Begin() {
    _paused = false;
    EndStumble();
    ShowRunnerEffect("Unmathedffect", true);
    NotifyOnStart();
    while (TimeLeft(_powerup) > 0.0f && stop == StopSignal::DONT_STOP) co_yield nullptr;
    NotifyOnStop();
    stop = StopSignal::STOP;
    ShowRunnerEffect("Unmathedffect", false);
    if (TimeLeft(_powerup) <= 0.0f) PlaySound(powerDownSound);
}

void Unmatched::Hit() {
    AbsorbCrash(RemoveObstaclesDistance);
}
