#include "meta/models/TryEffectSkillFinishPopup.h"

#include "run/control/Game.h"
#include "ui/framework/UIScreenController.h"

void TryEffectSkillFinishPopup::Queue() {
    UIScreenController::QueuePopup(Name);
    isShowing = true;
}

void TryEffectSkillFinishPopup::Confirm() {
    if (!isShowing) return;
    isShowing = false;
    UIScreenController::CloseTopPopup();
    Game* game = Game::Instance();
    if (game == nullptr) return;
    game->TriggerPause(false);
    game->ChangeState(nullptr, Game::GameStateCoroutineType::SkipRevive);
}
