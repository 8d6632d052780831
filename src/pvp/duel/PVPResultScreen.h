#pragma once
// The duel result screen's inputs as its openers set them before pushing it by name, and whether the
// result of the current duel has been fetched (every duel run clears it). The screen itself comes
// with the duel's result screens; until then its layout stands in and `isClosed` is set when it goes.
#include <string>

#include "pvp/duel/MatchPlayerData.h"

class PVPResultScreen {
  public:
    static inline bool isGet_ = false;
};

class PVPResultScreen2 {
  public:
    static inline std::string competitorName;
    static inline int oldCup = 0, oldRank = 0, myScore = 0, competitorScore = 0;
    static inline MatchPlayerData::MatchPlayer MyData, OtherData;
    static inline bool isClosed = true;
};
