#pragma once
// The board screen's process-wide state: the board and theme it shows, and the one-shot requests
// through which popups, shops and events steer it before they open "BoardScreen". Each request is
// cleared by the one consumer named on it. Created on first use, kept for the process; main thread only.
#include "meta/catalogue/Rovurirediz.h"

class BoardScreenManager {
  public:
    static BoardScreenManager& Instance() {
        static BoardScreenManager m;
        return m;
    }
    // Stores the board as the shown one, then resets the preview's displayed custom sets for it.
    void ChangedDisplayedHoverboard(Rovurirediz::BoardType newBoard);

    // Rebuild the carousel on the next refresh (a board was unlocked elsewhere); the refresh clears it.
    bool forceRefreshOnBoardScreen = false;
    // Set by the board customisation popup's OK: the board screen opens centred on the board the running
    // event names; the refresh's centring clears it.
    bool forceCenterOnSpecificBoard = false;
    // The board screen is being opened from the board customisation popup; cleared by the refresh.
    bool comingFromHoverboardCustomizationPopup = false;
    // Next frame, replay the shown board under the character without its signature move, keeping the
    // theme index; cleared by the carousel's frame step.
    bool willResetBoardAnimation = false;
    // The board screen's one-time set-up has run.
    bool inBoardScreen = false;
    // Set when the shown board changes: the theme row goes back to the plain board on the next info
    // refresh, which clears it.
    bool shouldResetThemeSelection = false;
    Rovurirediz::BoardType currentlyShownBoard = Rovurirediz::BoardType::normal;
    // 0 the board's own look, n >= 1 custom theme n - 1 of the board's list.
    int currentlyShownThemeIndex = 0;

    // Back to the start-up values (tests).
    void ResetForTests() { *this = BoardScreenManager(); }
};
