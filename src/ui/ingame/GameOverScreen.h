#pragma once
// The game-over screen "GameoverUI" that follows every normal run: it records the best score and
// credits the run's coins in the profile (and saves it), then counts the score and the coins up on its
// labels with a rising tick while the top bar's coin balance climbs to the new amount. Play again
// starts the next normal run; home goes back to the front screen.
#include <deque>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Label.h"
#include "ui/framework/UIScreen.h"

class GameOverScreen : public UIScreen {
    ENG_MESSAGES(GameOverScreen, M("OnClickStart", &GameOverScreen::OnClickStart),
                 M("OnClickMenu", &GameOverScreen::OnClickMenu))
  public:
    ui::Label* scoreLabel = nullptr;
    ui::Label* collectedCoinLabel = nullptr;
    ui::Label* topScoreLabel = nullptr;
    ui::Label* coinBoxLabel = nullptr;  // the top bar's coin balance
    ui::Label* newBestLabel = nullptr;

    static void SetBackground(bool on);
    // The run controller's hand-over after a normal run: records the run and shows the screen unless
    // it is on top already.
    static void GameOverTriggered();
    static inline int gameOvers = 0;
    // Raised each time the screen is shown, after the run has been recorded.
    static eng::Event<>& OnGameOverScreenShown();
    static GameOverScreen* gameOver_() { return current_; }

    // The sales popups prepared for the end of a run, first in first out; one is taken per game over.
    std::deque<std::string> gameoverPopup;
    bool shouldShowCharacterAd = false, showCharacterAd = false;
    bool shouldShowHoverboardAd = false, showHoverboardAd = false;
    bool shouldShowDoubleCoinsAd = false, showDoubleCoinsAd = false;
    bool shouldShowSpecialHoverboardAndChineseCharacter = false;
    bool shouldShowLimitTimeGift_Board_Character = false;
    // Around the celebration the end of a run may open: before it, and once no reward waits.
    void SetupBeforeMysteryBox() { _setupAfterPending = true; }
    void SetupAfterMysteryBox() { _setupAfterPending = false; }
    bool setupAfterPending() const { return _setupAfterPending; }

    void Show() override;
    void Hide() override;
    void onDestroy() override;
    void OnClickStart();
    void OnClickMenu();
    void StopCoinsCountUp();
    bool countingUpCoins() const { return countingUpCoins_; }
    static void registerType();

    // The smooth step from a to b at t (clamped to 0..1), rounded half to even.
    static int SmoothCount(int a, int b, float t);

  private:
    eng::Routine CountUpCoins();

    int scoreFrom = 0, scoreTo = 0, coinboxFrom = 0, coinboxTo = 0, collectedCoinsFrom = 0,
        collectedCoinsTo = 0;
    bool countingUpCoins_ = false;
    bool _setupAfterPending = false;
    static inline GameOverScreen* current_ = nullptr;
};
