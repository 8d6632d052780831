/*
 * Runs the shield as a routine that idles until stop changes, then chooses between the protective
 * burst and a quiet end.
 */
#include "run/character/modifiers/Shield.h"

#include "run/control/SceneInstance.h"

Shield* Shield::Instance() {
    return FindSceneInstance(instance);
}
void Shield::awake() {
    instance = this;
}
void Shield::onDestroy() {
    if (instance == this) instance = nullptr;
}

eng::Routine Shield::Begin() {
    _paused = false;
    // A stop request made before the first step is overwritten here.
    stop = StopSignal::DONT_STOP;
    ShowRunnerEffect("ShieldEffect", true);
    while (stop == StopSignal::DONT_STOP) co_yield nullptr;
    PlaySound(powerDownSound);
    ShowRunnerEffect("ShieldEffect", false);
    if (stop == StopSignal::STOP) AbsorbCrash(RemoveObstaclesDistance);
}
