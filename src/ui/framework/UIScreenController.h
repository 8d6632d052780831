#pragma once
// The screen controller as far as the profile calls it. Until it lands, the requests are kept in lists.
#include <string>
#include <vector>

#include "meta/catalogue/Rovurirediz.h"

enum class SlideInType { LettersCompleteMysteryBox = 4, LettersCompleteCoins = 5 };

class UIScreenController {
  public:
    static UIScreenController& Instance() {
        static UIScreenController c;
        return c;
    }
    void QueueSlideIn(SlideInType type) { slideIns.push_back(type); }
    void ShowUnlockAnimationForHoverboard(Rovurirediz::BoardType board) { boardUnlocks.push_back(board); }
    // The coin reward label.
    void NewCoinAmount(int amount) { coinRewardLabel = amount; }

    std::vector<SlideInType> slideIns;
    std::vector<Rovurirediz::BoardType> boardUnlocks;
    int coinRewardLabel = 0;
};
