#include "ui/ingame/GameOverScreen.h"

#include "meta/progression/MissionsManager.h"
#include "run/pickups/PickupManager.h"

void GameOverScreen::GameOverTriggered() {
    ++gameOvers;
    // The run is over for the missions: its end-of-run steps run before the game-over screen reads them.
    MissionsManager::Instance().inRun(false);
    StandInTrace::Record("UIScreenController.GameOverTriggered");
    Show();
}

void GameOverScreen::Show() {
    StandInTrace::Record("GameOverScreen.Show");
    if (PickupManager* pickups = PickupManager::Instance()) pickups->ResetAllPoints();
}
