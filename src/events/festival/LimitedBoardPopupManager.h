#pragma once
// Stand-in for the limited-board offer until it lands: the board and theme index the offer shows.
#include "meta/catalogue/Rovurirediz.h"

class LimitedBoardPopupManager {
  public:
    static inline Rovurirediz::BoardType currentBoardType = Rovurirediz::BoardType::normal;
    static inline int currentlyShownThemeIndex = 0;
};
