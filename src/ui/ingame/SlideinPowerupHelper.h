#pragma once
// The in-run slide-in power-ups' score booster: raised with the tier (1 to 3) when a score booster is
// activated. The slide-in panel that raises it belongs to the in-run screens; the runner's rendering
// listens for its effect.
#include "engine/core/Event.h"

class SlideinPowerupHelper {
  public:
    static inline eng::Event<int> OnScoreBoostActivated;
};
