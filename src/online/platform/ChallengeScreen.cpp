#include "online/platform/ChallengeScreen.h"

#include "run/control/Game.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SaveMeManager.h"

void ChallengeScreen::PlayCompetition() {
    UIScreenController::CloseTopPopup();
    if (Game* game = Game::Instance()) game->StartNewChallenge();
    UIScreenController::PushScreen("IngameUI");
    SaveMeManager::ResetSaveMeForNewRun();
}
