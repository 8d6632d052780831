#include "ui/ingame/Revive.h"

#include "debug/StandInTrace.h"
#include "engine/core/Node.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "run/routes/builders/RouteBuilder.h"
#include "run/routes/level/GamePositionRoot.h"

Revive& Revive::Instance() {
    static Revive instance;
    return instance;
}

namespace {
// Track units cleared of obstacles ahead of a revived runner at the minimum speed; more when faster.
constexpr float kRemoveObstaclesDistance = 250.0f;
constexpr float kReviveJumpHeight = 15.0f;
}  // namespace

void Revive::SendRevive() {
    StandInTrace::Record("Revive.SendRevive");
    using NORVAK::Velmor::Routes::RouteManager;
    Character* runner = Character::Instance();
    // The obstacle that downed the runner, and the next ones, would down it again at once.
    if (runner && RouteManager::IsInstantiated())
        if (NORVAK::Velmor::Routes::Route* route = RouteManager::Instance().CharacterRoute()) {
            const float z = NORVAK::Velmor::Level::GamePositionRoot::Get().GetGamePosition(runner->node()).z;
            route->Builder().HideLogic(z, kRemoveObstaclesDistance * runner->CurrentSpeedNormalized());
        }
    if (Game* game = Game::Instance()) game->gameRevive();
    if (runner) {
        runner->IsJumping(true);
        runner->IsFalling(false);
        runner->verticalSpeed = runner->CalculateJumpVerticalSpeed(kReviveJumpHeight);
    }
    Revive& r = Instance();
    r.OnRevive.invoke();
    r.OnSwitchToRunning.invoke();
}

void Revive::SendSkipRevive() {
    StandInTrace::Record("Revive.SendSkipRevive");
    if (Game* game = Game::Instance(); game && game->isDead)
        game->ChangeState(nullptr, Game::GameStateCoroutineType::SkipRevive);
}

void Revive::SendCancelRevive() {
    StandInTrace::Record("Revive.SendCancelRevive");
    if (Game* game = Game::Instance(); game && game->isDead)
        game->startRoutine(game->CancelRevive(), "CancelRevive");
}
