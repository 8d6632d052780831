#pragma once
// The platform's gift bag ("viravev_awards_bag" of the SIM-card activity list). One process-wide
// object, made on first use.
#include "events/holiday/ViravevActivityBag.h"

class ViravevGiftManager : public ViravevActivityBag {
  public:
    static ViravevGiftManager& Instance() {
        static ViravevGiftManager m;
        return m;
    }
};
