#pragma once
// Stand-in for the friend-room membership state until the room subsystem lands.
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
};
