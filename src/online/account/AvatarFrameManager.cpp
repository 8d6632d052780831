#include "online/account/AvatarFrameManager.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"

AvatarFrameManager& AvatarFrameManager::instance() {
    static AvatarFrameManager manager;
    return manager;
}

bool AvatarFrameManager::IsDefined(AvatarFrameId id) {
    const int v = static_cast<int>(id);
    return v >= static_cast<int>(AvatarFrameId::NewYear_2019) &&
           v <= static_cast<int>(AvatarFrameId::Own_50_Rovurirediz);
}

bool AvatarFrameManager::IsOwned(AvatarFrameId id) const {
    if (!IsDefined(id)) return false;
    const unsigned mask = static_cast<unsigned>(PlayerInfo::Instance().Boards().OwnedAvatarFrame());
    return ((mask >> (static_cast<int>(id) - 1)) & 1u) != 0;
}

bool AvatarFrameManager::RewardAvatarFrame(AvatarFrameId id) {
    if (!IsDefined(id)) {
        eng::Log::warning("No avatar frame " + std::to_string(static_cast<int>(id)));
        return false;
    }
    if (IsOwned(id)) return true;
    PlayerInfo& p = PlayerInfo::Instance();
    const unsigned mask =
        static_cast<unsigned>(p.Boards().OwnedAvatarFrame()) | (1u << (static_cast<int>(id) - 1));
    p.Boards().OwnedAvatarFrame(static_cast<int>(mask));
    p.Save();
    EventLog::LogStr(EventLogType::AvatarFrame, "AvatarFrame", std::to_string(static_cast<int>(id)));
    return true;
}
