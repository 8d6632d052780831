#pragma once
// Stand-in for the red packets until its subsystem lands: the calls the housekeeper makes are recorded.
#include <cstdint>

#include "debug/StandInTrace.h"
#include "meta/profile/PlayerInfo.h"

class RedPacketManager {
  public:
    static RedPacketManager& instance() {
        static RedPacketManager m;
        return m;
    }
    void Init() { StandInTrace::Record("RedPacketManager.Init"); }
    // The red packets a player opens for free before they cost anything.
    std::int32_t freeRedPacketCount = 1;
    // While the profile's red-packet index is below the free count.
    bool IsFree() const {
        return PlayerInfo::Instance().Get<PlayerInfo::Key::RedPacketIndex>() < freeRedPacketCount;
    }
};
