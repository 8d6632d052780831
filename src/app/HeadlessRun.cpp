#include "app/HeadlessRun.h"

#include "run/control/Game.h"
#include "run/control/GameStats.h"

namespace velmor_app {

void HeadlessRun::update() {
    Game* game = Game::Instance();
    if (game == nullptr) return;
    if (!started_) {
        // The controller's start-up step hands over to the menu stage first; a run starts from there.
        if (!game->IsInTopMenu.Value()) return;
        started_ = true;
        game->StartNewRun(GameType::Normal);
        return;
    }
    GameStats::Instance()->CalculateScore();
}

}  // namespace velmor_app
