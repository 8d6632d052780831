#include "run/character/states/RunningState.h"

#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"

eng::Routine RunningState::Begin() {
    for (;;) {
        Game* game = Game::Instance();
        Character* runner = Character::Instance();
        if (game != nullptr && runner != nullptr) {
            const float speed = game->CurrentLevelSpeed();
            const float step = speed * PvpBehaviour::Time::deltaTime();
            runner->CurrentSpeed = speed;
            runner->gamePosition.z += step;
            GameStats& stats = *GameStats::Instance();
            if (runner->lane == 0)
                stats.metersRunLeftTrack += step;
            else if (runner->lane == 1)
                stats.metersRunCenterTrack += step;
            else
                stats.metersRunRightTrack += step;
            stats.metersRunGround += step;
            game->UpdateMeters();
        }
        co_yield nullptr;
    }
}

void RunningState::HandleSwipe(SwipeDir swipeDir) {
    Character* runner = Character::Instance();
    if (runner == nullptr) return;
    switch (swipeDir) {
        case SwipeDir::Left:
            runner->ChangeLane(-1);
            break;
        case SwipeDir::Right:
            runner->ChangeLane(1);
            break;
        case SwipeDir::Up:
            runner->Jump();
            break;
        case SwipeDir::Down:
            runner->Roll();
            break;
        case SwipeDir::None:
            break;
    }
}
