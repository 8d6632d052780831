#include "run/character/modifiers/UnmatchedEx.h"

#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/SceneInstance.h"

UnmatchedEx* UnmatchedEx::Instance() {
    return FindSceneInstance(instance);
}
void UnmatchedEx::awake() {
    instance = this;
}
void UnmatchedEx::onDestroy() {
    if (instance == this) instance = nullptr;
}

void UnmatchedEx::Prepare() {
    _powerup = StartRecord(PowerupType::unmatchedex);
}

eng::Routine UnmatchedEx::Begin() {
    _paused = false;
    EndStumble();
    ShowRunnerEffect("UnmathedExffect", true);
    NotifyOnStart();
    while (TimeLeft(_powerup) > 0.0f && stop == StopSignal::DONT_STOP) {
        Game* game = Game::Instance();
        Character* runner = Character::Instance();
        if (game != nullptr && runner != nullptr) runner->SetCurrentSpeed(2.0f * game->CurrentLevelSpeed());
        co_yield nullptr;
    }
    NotifyOnStop();
    stop = StopSignal::STOP;
    ShowRunnerEffect("UnmathedExffect", false);
    if (TimeLeft(_powerup) <= 0.0f) PlaySound(powerDownSound);
}

void UnmatchedEx::Hit() {
    AbsorbCrash(RemoveObstaclesDistance);
}
