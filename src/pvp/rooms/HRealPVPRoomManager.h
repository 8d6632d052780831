#pragma once
// The friend-room state as far as the run and the front screen need it: the member state (recorded
// until the room subsystem lands) and whether the online settings enable friend rooms and matches.
#include "debug/StandInTrace.h"

enum class HMemberState { Online, InGame };

class HRealPVPRoomManager {
  public:
    static inline HMemberState state = HMemberState::Online;
    static void ChangeState(HMemberState s) {
        state = s;
        StandInTrace::Record(s == HMemberState::InGame ? "HRealPVPRoomManager.InGame"
                                                       : "HRealPVPRoomManager.Online");
    }
    // Real-time races on and friend matches switched on.
    static bool isRealPVPFriendMatchEnable();
};
