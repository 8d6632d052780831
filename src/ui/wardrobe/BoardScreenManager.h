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
};
