#include "run/character/states/JetpackState.h"

#include "run/character/Character.h"
#include "run/character/states/RunningState.h"
#include "run/control/Game.h"

eng::Routine JetpackState::Begin() {
    ++ridesBegun;
    const bool headStart = IsHeadStart;
    isActive = true;
    OnStart.invoke(headStart);
    const float start = PvpBehaviour::Time::time();
    for (;;) {
        Game* game = Game::Instance();
        if (game == nullptr) co_return;
        if (Character* runner = Character::Instance()) {
            eng::Vec3 p = runner->GamePosition();
            p.z += game->CurrentLevelSpeed() * PvpBehaviour::Time::deltaTime();
            runner->SetCurrentSpeed(game->CurrentLevelSpeed());
            runner->SetGamePosition(p);
            game->UpdateMeters();
        }
        if (PvpBehaviour::Time::time() - start >= rideDuration) {
            IsHeadStart = false;
            TurboHeadstart = 0;
            isActive = false;
            OnStop.invoke(headStart);
            game->SetCharacterState(RunningState::Instance());
            co_return;
        }
        co_yield nullptr;
    }
}
