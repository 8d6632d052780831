#include "pvp/rooms/HRealPVPRoomManager.h"

#include <optional>

#include "data/settings/OnlineSettings.h"
#include "pvp/net/im/HPhotonServiceManager.h"

bool HRealPVPRoomManager::isRealPVPFriendMatchEnable() {
    const OnlineSettings& s = OnlineSettings::instance();
    return s.IsRealPvpOn() && s.isRealPVPFriendMatchEnable();
}

void HRealPVPRoomManager::ChangeState(HMemberState s) {
    StandInTrace::Record(s == HMemberState::InGame ? "HRealPVPRoomManager.InGame"
                                                   : "HRealPVPRoomManager.Online");
    if (s == state) return;
    state = s;
    if (HPhotonServiceManager* im = HPhotonServiceManager::Instance())
        im->CommitState({}, static_cast<std::int32_t>(s), std::nullopt);
}
