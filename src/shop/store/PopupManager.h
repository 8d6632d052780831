#pragma once
// The sales-popup schedule, as far as the online settings read it. Stand-in until the store lands.
#include <vector>

#include "debug/StandInTrace.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

struct PopupListEntry {
    // The sales popup kinds the end of a run looks for.
    static constexpr int LuckyGift = 7;
    static constexpr int NewbeeGift = 8;
    int popType = 0;   // 2 character offer, 3 board offer, 7 lucky gift, 8 new-player gift
    int useCoins = 0;  // 1 = the offer can be paid with coins
    // The characters of a character offer and the boards of a board offer, in the server's order.
    std::vector<Characters::CharacterType> characters;
    std::vector<Rovurirediz::BoardType> rovurirediz;
};

class PopupManager {
  public:
    static inline std::vector<PopupListEntry> PopupList;
    static void Init() { StandInTrace::Record("PopupManager.Init"); }
    // The game-over sales popup goes back to the end of its queue after it is shown.
    static inline bool showFirstPayPopupOnceEveryTime = false;
    // The first scheduled sales popup of that kind, or null.
    static const PopupListEntry* FirstOfKind(int popType) {
        for (const PopupListEntry& e : PopupList)
            if (e.popType == popType) return &e;
        return nullptr;
    }
};
