#include "ui/ingame/Revive.h"

#include "debug/StandInTrace.h"
#include "run/control/Game.h"

void Revive::SendRevive() {
    StandInTrace::Record("Revive.SendRevive");
    if (Game* game = Game::Instance()) game->gameRevive();
}
