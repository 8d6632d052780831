#include "pvp/rooms/HRealPVPRoomManager.h"

#include "data/settings/OnlineSettings.h"

bool HRealPVPRoomManager::isRealPVPFriendMatchEnable() {
    const OnlineSettings& s = OnlineSettings::instance();
    return s.IsRealPvpOn() && s.isRealPVPFriendMatchEnable();
}
