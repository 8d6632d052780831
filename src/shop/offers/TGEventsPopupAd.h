#pragma once
// The board-offer advert as far as the board screen reads it: the board it advertises on the board
// screen, and whether the offer changed since the board screen last looked. Stand-in until the offer
// popups land; the popup writes both when it shows.
#include <optional>

#include "meta/catalogue/Rovurirediz.h"

class TGEventsPopupAd {
  public:
    static inline std::optional<Rovurirediz::BoardType> boardTypeShowInBoardScreen;
    // Set when the popup shows an offer; the board screen reads and clears it.
    static inline bool hasChangedCurrentType = false;
    static std::optional<Rovurirediz::BoardType> GetBoardTypeShowInBoardScreen() {
        return boardTypeShowInBoardScreen;
    }
    static void ResetForTests() {
        boardTypeShowInBoardScreen.reset();
        hasChangedCurrentType = false;
    }
};
