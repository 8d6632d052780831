#pragma once
// The cloud restore's award part, as far as progression reads it: the switch that holds award banners
// and statistic handlers back while restored counters are written, and one award's restored record.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

class DataRestoreManager {
  public:
    // Raised with false after a cloud restore granted double coins.
    static inline eng::Event<bool> eventRefreshDoubleCoin;
    // True only while an award restore runs.
    static inline bool NeedToStopAwardsSlideIn = false;
    // A restore changed the owned boards: the board screen rebuilds its list at its next refresh and
    // clears this.
    static inline bool NeedToRefreshBoardScreen = false;

    struct ParsedAwardData {
        int awardId = 0;
        int type = 0;
        int status = 0;
        std::string savedString;
        int state = 0;
        std::optional<int> num;
        std::optional<std::vector<int>> nums;
    };
};
