#pragma once
// The sales-popup schedule, as far as the online settings read it. Stand-in until the store lands.
#include <vector>

#include "debug/StandInTrace.h"

struct PopupListEntry {
    int popType = 0;   // 2 character offer, 3 board offer
    int useCoins = 0;  // 1 = the offer can be paid with coins
};

class PopupManager {
  public:
    static inline std::vector<PopupListEntry> PopupList;
    static void Init() { StandInTrace::Record("PopupManager.Init"); }
};
