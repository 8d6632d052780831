/*
 * Turns the popup's buttons into run starts, screen changes and platform calls. StartGame and
 * StartFriendsButton ask for availability before they close anything, so a refusal shows the toast
 * and leaves the popup open. When allowed, they close it first and then push the next screen.
 */
#include "pvp/duel/DuelScreen.h"

#include "data/settings/OnlineSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "online/platform/Corvala.h"
#include "run/control/Game.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SaveMeManager.h"

void DuelScreen::start() {
    if (!_startChallenge || !_medalRank || !_myRank || !_moreGames || !_backGame) return;
    _startChallenge->text = Strings::Get(std::string_view("DUEL_STARTCHALLENGE"));
    _medalRank->text = Strings::Get(std::string_view("DUEL_MEDALRANK"));
    _myRank->text = Strings::Get(std::string_view("DUEL_MYRANK"));
    _moreGames->text = Strings::Get(std::string_view("DUEL_MOREGAME"));
    _backGame->text = Strings::Get(std::string_view("DUEL_BACKGAME"));
}

void DuelScreen::StartGame() {
    if (!Corvala::isCompetitionAvailable()) {
        Corvala::ShowToast(NotAvailableToast);
        return;
    }
    // Closes whichever popup is on top, which is expected to be this one. No member is used after
    // this call.
    UIScreenController::CloseTopPopup();
    if (Game* game = Game::Instance()) game->StartNewCompetition();
    UIScreenController::PushScreen("IngameUI");
    // Reached only when the competition was available, so a refused tap leaves the save-me state
    // untouched.
    SaveMeManager::ResetSaveMeForNewRun();
}

void DuelScreen::ShowGameInfo() {
    // Neither branch closes the popup, so the player comes back to it from the leaderboard.
    if (Corvala::isCompetitionAvailable())
        Corvala::showCompetitionLeaderboard();
    else
        Corvala::ShowToast(NotAvailableToast);
}

void DuelScreen::StartFriendsButton() {
    if (!Corvala::isCompetitionAvailable()) {
        Corvala::ShowToast(NotAvailableToast);
        return;
    }
    UIScreenController::CloseTopPopup();
    UIScreenController::PushScreen("TopRunUI");
}

void DuelScreen::MoreGames() {
    const std::string url = OnlineSettings::instance().oppoMoreGameUrl();
    if (!url.empty()) eng::Application::openURL(url);
}

void DuelScreen::Return() {
    UIScreenController::CloseTopPopup();
    // The event is static and does not depend on this popup, so it can be raised after the close.
    // With no listener nothing is invoked.
    if (!refreshInEvent().empty()) refreshInEvent().invoke();
}

void DuelScreen::registerType() {
    // Registers the caption links by field name; start sets no caption unless all five are filled.
    eng::TypeRegistry::add<DuelScreen>("DuelScreen",
                                       {UISCREEN_FIELDS(DuelScreen), ENG_FIELD(DuelScreen, _startChallenge),
                                        ENG_FIELD(DuelScreen, _medalRank), ENG_FIELD(DuelScreen, _myRank),
                                        ENG_FIELD(DuelScreen, _moreGames), ENG_FIELD(DuelScreen, _backGame)});
}
