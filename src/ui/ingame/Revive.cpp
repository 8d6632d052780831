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
