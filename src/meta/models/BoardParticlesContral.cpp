/*
 * Chooses between a board model's two particle nodes when the model wakes; SetEffect later
 * overrides that choice for both.
 */
#include "meta/models/BoardParticlesContral.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "run/control/Game.h"

void BoardParticlesContral::awake() {
    const Game* game = Game::Instance();
    // Without a Game the menu particles show. The state is read once, so a later change of
    // IsInGame does not switch them.
    const bool inGame = game && game->IsInGame.Value();
    if (MenuParticles) MenuParticles->activate(!inGame);
    if (GameParticles) GameParticles->activate(inGame);
}

void BoardParticlesContral::SetEffect(bool show) {
    if (MenuParticles) MenuParticles->activate(show);
    if (GameParticles) GameParticles->activate(show);
}

void BoardParticlesContral::remapReferences(const eng::CloneMap& map) {
    // The clone must point at its own nodes, or it would switch the source's particles.
    MenuParticles = map.map(MenuParticles);
    GameParticles = map.map(GameParticles);
}

void BoardParticlesContral::registerType() {
    eng::TypeRegistry::add<BoardParticlesContral>(
        "BoardParticlesContral",
        {ENG_FIELD(BoardParticlesContral, MenuParticles), ENG_FIELD(BoardParticlesContral, GameParticles)});
}
