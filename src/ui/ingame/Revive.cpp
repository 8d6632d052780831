#include "ui/ingame/Revive.h"

#include "debug/StandInTrace.h"
#include "run/control/Game.h"

Revive& Revive::Instance() {
    static Revive instance;
    return instance;
}

void Revive::SendRevive() {
    StandInTrace::Record("Revive.SendRevive");
    if (Game* game = Game::Instance()) game->gameRevive();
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
