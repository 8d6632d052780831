#include "pvp/rooms/HRealPVPRoomManager.h"

#include <optional>

#include "pvp/net/im/HPhotonServiceManager.h"

void HRealPVPRoomManager::ChangeState(HMemberState s) {
    StandInTrace::Record(s == HMemberState::InGame ? "HRealPVPRoomManager.InGame"
                                                   : "HRealPVPRoomManager.Online");
    if (s == state) return;
    state = s;
    if (HPhotonServiceManager* im = HPhotonServiceManager::Instance())
        im->CommitState({}, static_cast<std::int32_t>(s), std::nullopt);
}
