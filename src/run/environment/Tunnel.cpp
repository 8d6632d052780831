#include "run/environment/Tunnel.h"

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/environment/CharacterTriggers.h"

namespace {
bool InRealTimeRace() {
    Game* game = Game::Instance();
    return game && game->type_ == GameType::RealPVP;
}
// The run controller the shared handler is registered with, and that registration.
eng::Ref<Game>& RegisteredGame() {
    static eng::Ref<Game> g;
    return g;
}
eng::ScopedConnection& StageMenuConnection() {
    static eng::ScopedConnection c;
    return c;
}
}  // namespace

void Tunnel::Game_OnStageMenuSequence() {
    if (CharacterCamera* cam = CharacterCamera::Instance()) cam->ExitCameraModifierCollider();
}

void Tunnel::awake() {
    if (InRealTimeRace()) return;
    Game* game = Game::Instance();
    if (!game) return;
    // One registration per run controller: the handler only drops the camera offset, so running it
    // once per tunnel ever woken would only grow the event's list with every tunnel made.
    if (RegisteredGame().get() == game && StageMenuConnection().connected()) return;
    RegisteredGame() = game;
    StageMenuConnection() = game->OnStageMenuSequence.subscribeScoped(&Tunnel::Game_OnStageMenuSequence);
}

void Tunnel::onTriggerEnter(eng::Script& other) {
    if (!other.hasNode() || !other.node().compareTag(kPlayerTag) || InRealTimeRace()) return;
    if (CharacterCamera* cam = CharacterCamera::Instance()) cam->EnterCameraModifierCollider(_tunnelLength);
}
