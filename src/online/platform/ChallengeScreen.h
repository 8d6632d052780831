#pragma once
// The competition hosted by the platform SDK ("ChallengeScreen", a popup the front screen queues): play
// a competition run, accept its prize, show its leaderboard. Each button answers with a toast when the
// SDK has no competition. The front screen subscribes to refreshInEvent to be refreshed when the
// player goes back.
//
// Ownership: the screen controller owns the node; fields are links into it.
#include "engine/core/Event.h"
#include "ui/framework/UIScreen.h"

class ChallengeScreen : public UIPopUpScreen {
    ENG_MESSAGES(ChallengeScreen, M("ShowPrize", &ChallengeScreen::ShowPrize),
                 M("StartGame", &ChallengeScreen::StartGame),
                 M("ShowGameInfo", &ChallengeScreen::ShowGameInfo), M("Return", &ChallengeScreen::Return),
                 M("OnClosePopup", &ChallengeScreen::OnClosePopup))
  public:
    eng::Node* goButtonFriends = nullptr;
    eng::Node* trfTopButtons = nullptr;

    static eng::Event<>& refreshInEvent() {
        static eng::Event<> e;
        return e;
    }
    static constexpr const char* NOT_AVAILABLE_TOAST = "Competitio not available";

    void awake() override;
    void ShowPrize();
    void StartGame();
    void ShowGameInfo();
    // Closes the popup on screen, then raises refreshInEvent.
    void Return();
    // Closes the popup on screen.
    void OnClosePopup();
    // Closes the popup on screen, starts a challenge-mode run, shows the in-run screen and resets the
    // revive cost for the new run.
    static void PlayCompetition();
    static void registerType();
};
