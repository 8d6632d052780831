/*
 * Answers the buttons of the competition popup by asking the platform facade whether a competition
 * is available, then passing the request on or showing a toast. Starting a run takes a second
 * check, for a competition that is already active, before PlayCompetition closes the popup and
 * begins the run. Both ways of closing go through UIScreenController, and one of them also raises
 * the static refresh event.
 */
#include "online/platform/ChallengeScreen.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "online/platform/Corvala.h"
#include "run/control/Game.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SaveMeManager.h"

void ChallengeScreen::awake() {
    // The app-store build shows the friends button and lifts the top row to make room for it.
    if (!Corvala::Version_Halvex()) return;
    // Both node links are optional and tested separately, so a layout that lacks one still gets
    // the other change.
    if (goButtonFriends) goButtonFriends->activate(true);
    if (trfTopButtons) {
        eng::Vec3 p = trfTopButtons->xform().localPosition();
        p.y = 46.0f;
        trfTopButtons->xform().setLocalPosition(p);
    }
}

void ChallengeScreen::ShowPrize() {
    if (Corvala::isCompetitionAvailable())
        Corvala::AcceptPrize();
    else
        Corvala::ShowToast(NOT_AVAILABLE_TOAST);
}

void ChallengeScreen::StartGame() {
    if (!Corvala::isCompetitionAvailable()) return Corvala::ShowToast(NOT_AVAILABLE_TOAST);
    if (Corvala::HasActiveCompetition()) return PlayCompetition();
    Corvala::ShowToast(Strings::Get(std::string_view("UI_SCREEN_NO_RACE")));
}

void ChallengeScreen::ShowGameInfo() {
    if (Corvala::isCompetitionAvailable())
        Corvala::ShowCompetitionLeaderboard();
    else
        Corvala::ShowToast(NOT_AVAILABLE_TOAST);
}

void ChallengeScreen::Return() {
    UIScreenController::CloseTopPopup();
    // Raised after the close request, so subscribers refresh once the popup has been told to go;
    // without subscribers nothing is raised.
    if (!refreshInEvent().empty()) refreshInEvent().invoke();
}

void ChallengeScreen::OnClosePopup() {
    UIScreenController::CloseTopPopup();
}

void ChallengeScreen::PlayCompetition() {
    UIScreenController::CloseTopPopup();
    if (Game* game = Game::Instance()) game->StartNewChallenge();
    UIScreenController::PushScreen("IngameUI");
    SaveMeManager::ResetSaveMeForNewRun();
}

void ChallengeScreen::registerType() {
    using S = ChallengeScreen;
    eng::TypeRegistry::add<S>(
        "ChallengeScreen", {UISCREEN_FIELDS(S), ENG_FIELD(S, goButtonFriends), ENG_FIELD(S, trfTopButtons)});
}
