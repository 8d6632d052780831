#pragma once
// Stand-in for the red packets until its subsystem lands: the calls the housekeeper makes are recorded.
#include <cstdint>

#include "debug/StandInTrace.h"
#include "engine/core/Event.h"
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
    // Paid packets per day (0 until the day's data is loaded).
    std::int32_t PayAwardCount = 0;
    std::int32_t TotalAwardCount() const { return freeRedPacketCount + PayAwardCount; }
    // The day's packet data was handled (for the rest of the process), and the event raised then.
    bool IsLoadDataComplete = false;
    eng::Event<> OnLoadDataComplete;
    // While the profile's red-packet index is below the free count.
    bool IsFree() const {
        return PlayerInfo::Instance().Get<PlayerInfo::Key::RedPacketIndex>() < freeRedPacketCount;
    }
};
