/*
 * Asks the live singletons on each call and keeps no state; a missing board, game or modifier
 * collection counts as not ridden.
 */
#include "run/rendering/RunnerBoard.h"

#include "run/character/Hoverboard.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/control/Game.h"

namespace RunnerBoard {

bool IsActive() {
    Hoverboard* board = Hoverboard::Instance();
    Game* game = Game::Instance();
    return board && game && game->Modifiers() && game->Modifiers()->IsActive(*board);
}

bool IsSpeedBoard() {
    return IsActive() && Hoverboard::activeWithSpeedBoard;
}

}  // namespace RunnerBoard
