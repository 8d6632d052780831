#include "run/environment/Tunnel.h"

#include "engine/core/Node.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/environment/CharacterTriggers.h"

namespace {
bool InRealTimeRace() {
    Game* game = Game::Instance();
    return game && game->type_ == GameType::RealPVP;
}
}  // namespace

void Tunnel::Game_OnStageMenuSequence() {
    if (CharacterCamera* cam = CharacterCamera::Instance()) cam->ExitCameraModifierCollider();
}

void Tunnel::awake() {
    if (InRealTimeRace()) return;
    Game* game = Game::Instance();
    if (!game) return;
    // Every tunnel that wakes adds the shared handler once more; the registrations live as long as the
    // run controller's event (the handler only drops the camera offset, however often it runs).
    game->OnStageMenuSequence.subscribe(&Tunnel::Game_OnStageMenuSequence);
}

void Tunnel::onTriggerEnter(eng::Script& other) {
    if (!other.hasNode() || !other.node().compareTag(kPlayerTag) || InRealTimeRace()) return;
    if (CharacterCamera* cam = CharacterCamera::Instance()) cam->EnterCameraModifierCollider(_tunnelLength);
}
