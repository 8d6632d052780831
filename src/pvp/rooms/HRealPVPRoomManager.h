#pragma once
// Stand-in for the friend-room manager until the room subsystem lands: the member state, committed to
// the session server when it changes, the start-up step the session client calls, and whether the
// online settings enable friend rooms and matches.
#include <cstdint>

#include "debug/StandInTrace.h"

// The friend-room member state as the session server stores it.
enum class HMemberState : std::int32_t {
    None = 0,
    Online = 1,
    InGame = 2,
    InRoom = 3,
    Offline = 4,
    Invited = 5
};

class HRealPVPRoomManager {
  public:
    static HRealPVPRoomManager& instance() {
        static HRealPVPRoomManager manager;
        return manager;
    }
    // Real-time races on and friend matches switched on.
    static bool isRealPVPFriendMatchEnable();
    // Registers the friend-room message handlers with the session client (none yet).
    void Init() { StandInTrace::Record("HRealPVPRoomManager.Init"); }

    static inline HMemberState state = HMemberState::Online;
    // Server time (seconds) before which no friend-room invitation is shown: a running purchase holds
    // them back, and its end lets them come five seconds later.
    std::int64_t lastPurchaseEndTime = 0;
    // Stores the state and, when it changed, commits it to the session server.
    static void ChangeState(HMemberState s);
};
