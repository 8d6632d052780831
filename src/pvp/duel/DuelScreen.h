#pragma once
// The duel popup the platform's competition opens: start a competition run, the platform's competition
// leaderboard, the tournament screen, the more-games page, or back. Every button but the last two asks
// the platform whether the competition is still available and shows a toast when it is not.
//
// Ownership: the screen controller owns the popup's object; the five caption labels are links into it.
// refreshInEvent is process-wide: the front screen refreshes itself when the player goes back.
#include "engine/core/Event.h"
#include "engine/ui/Label.h"
#include "ui/framework/UIScreen.h"

class DuelScreen : public UIPopUpScreen {
    ENG_MESSAGES(DuelScreen, M("StartGame", &DuelScreen::StartGame),
                 M("ShowGameInfo", &DuelScreen::ShowGameInfo),
                 M("StartFriendsButton", &DuelScreen::StartFriendsButton),
                 M("MoreGames", &DuelScreen::MoreGames), M("Return", &DuelScreen::Return))
  public:
    static constexpr const char* Name = "DuelScreen";
    static constexpr const char* NotAvailableToast = "Competitio not available";

    ui::Label* _startChallenge = nullptr;
    ui::Label* _medalRank = nullptr;
    ui::Label* _myRank = nullptr;
    ui::Label* _moreGames = nullptr;
    ui::Label* _backGame = nullptr;

    static eng::Event<>& refreshInEvent() {
        static eng::Event<> e;
        return e;
    }

    // The captions from the text table, all five or none (a layout missing one keeps its own texts).
    void start() override;
    void StartGame();
    void ShowGameInfo();
    void StartFriendsButton();
    // The channel's more-games page (online "oppoMoreGameUrl"); nothing without one.
    void MoreGames();
    void Return();
    static void registerType();
};
