#pragma once
// The platform's raffle ("yyb_lucky_draw_awards" of the SIM-card activity list). One process-wide
// object, made on first use.
#include "events/holiday/ViravevActivityBag.h"

class ViravevRaffleManager : public ViravevActivityBag {
  public:
    static ViravevRaffleManager& Instance() {
        static ViravevRaffleManager m;
        return m;
    }
};
