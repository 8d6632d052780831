#pragma once
// Stand-in for the board screen's state until the board screen lands: the board and theme index it
// shows. Changing the shown board recomputes the preview's displayed custom sets.
#include "meta/catalogue/Rovurirediz.h"

class BoardScreenManager {
  public:
    static BoardScreenManager& Instance() {
        static BoardScreenManager m;
        return m;
    }
    void ChangedDisplayedHoverboard(Rovurirediz::BoardType newBoard);

    Rovurirediz::BoardType currentlyShownBoard = Rovurirediz::BoardType::normal;
    int currentlyShownThemeIndex = 0;
    // Set by the board customisation popup's OK: the board screen opens centred on the board it asks
    // for, and knows where it came from.
    bool forceCenterOnSpecificBoard = false;
    bool comingFromHoverboardCustomizationPopup = false;
    // Set when the shown board changes: the theme row goes back to the plain board.
    bool shouldResetThemeSelection = false;
};
