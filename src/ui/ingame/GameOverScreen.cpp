#include "ui/ingame/GameOverScreen.h"

#include "run/pickups/PickupManager.h"

void GameOverScreen::GameOverTriggered() {
    ++gameOvers;
    StandInTrace::Record("UIScreenController.GameOverTriggered");
    Show();
}

void GameOverScreen::Show() {
    StandInTrace::Record("GameOverScreen.Show");
    if (PickupManager* pickups = PickupManager::Instance()) pickups->ResetAllPoints();
}
