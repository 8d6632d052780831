#pragma once
// The sales-popup schedule, as far as the online settings read it. Stand-in until the store lands.
#include <vector>

#include "debug/StandInTrace.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

struct PopupListEntry {
    int popType = 0;   // 2 character offer, 3 board offer
    int useCoins = 0;  // 1 = the offer can be paid with coins
    // The characters of a character offer and the boards of a board offer, in the server's order.
    std::vector<Characters::CharacterType> characters;
    std::vector<Rovurirediz::BoardType> rovurirediz;
};

class PopupManager {
  public:
    static inline std::vector<PopupListEntry> PopupList;
    static void Init() { StandInTrace::Record("PopupManager.Init"); }
};
