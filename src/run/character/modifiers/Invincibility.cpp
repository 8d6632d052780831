#include "run/character/modifiers/Invincibility.h"

void Invincibility::Prepare() {
    _powerup = StartRecord(record_);
}

eng::Routine Invincibility::Begin() {
    _paused = false;
    stop = StopSignal::DONT_STOP;
    EndStumble();
    ShowRunnerEffect(effect_, true);
    NotifyOnStart();
    while (TimeLeft(_powerup) > 0.0f && stop == StopSignal::DONT_STOP) co_yield nullptr;
    NotifyOnStop();
    stop = StopSignal::STOP;
    ShowRunnerEffect(effect_, false);
    if (TimeLeft(_powerup) <= 0.0f) PlaySound(powerDownSound);
}

void Invincibility::Hit() {
    AbsorbCrash(RemoveObstaclesDistance);
}
