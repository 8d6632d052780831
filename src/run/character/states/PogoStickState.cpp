#include "run/character/states/PogoStickState.h"

#include "run/character/Character.h"
#include "run/character/states/RunningState.h"
#include "run/control/Game.h"

eng::Routine PogoStickState::Begin() {
    isActive = true;
    OnStart.invoke();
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
            isActive = false;
            OnStop.invoke();
            game->SetCharacterState(RunningState::Instance());
            co_return;
        }
        co_yield nullptr;
    }
}
