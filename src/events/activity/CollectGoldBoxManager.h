#pragma once
#include <cstdint>

// The gold-box manager as far as the profile reads it: the server time of its last time request.
class CollectGoldBoxManager {
  public:
    static CollectGoldBoxManager& Instance() {
        static CollectGoldBoxManager m;
        return m;
    }
    // Whole seconds; 0 before the first reply.
    std::int64_t ServerTime = 0;
};
